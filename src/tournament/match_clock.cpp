// The server clock and the match countdowns, the match button's captions and the table
// mode by match type.
//
// The clock pass runs outside the frame handlers' failure path, so nothing here raises:
// control array members are used only when loaded, list indices stay inside the lists.
// Every countdown is taken from the server seconds (ServerTime and the records' start
// seconds), never from the "hh:mm:ss" texts, which are only shown.

#include <QDateTime>
#include <QTimeZone>
#include <algorithm>
#include <limits>

#include "common/picture_loaders.h"
#include "common/palette.h"
#include "tournament/frame_read.h"
#include "tournament/time_text.h"
#include "tournament/tournament.h"

namespace tournament {

namespace {

namespace ui = platform::ui;

using common::kGif;
// The ranking panel's refresh button: its normal picture, and the time after a ranking
// request before it may be pressed again.
constexpr int kRefreshPicture = 1552;
constexpr uint32_t kRefreshWaitMs = 15500;
// The time reply's age after which the match panel asks for the time again.
constexpr uint32_t kTimeRequestAfterMs = 180000;
// The minimum time between two rotations of the match button's captions.
constexpr uint32_t kCaptionTurnMs = 14500;
// Rows of a match list page.
constexpr int kPageRows = 5;
constexpr double kLeftTimeFontSize = 18;
using common::kWhite;

// The number of records 1..count that a 1-based list really holds.
int listed(int16_t count, size_t size) {
    return static_cast<int>(std::min<size_t>(static_cast<size_t>(std::max<int16_t>(count, 0)), size - 1));
}

int32_t clampToLong(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Seconds a match's countdown shows, e seconds after its start (negative before it):
// to the start, to the end, or since the end; 3 while the state change is overdue.
int32_t countdown(uint8_t state, int64_t e, int32_t duration) {
    constexpr int32_t kOverdue = 3;
    switch (state) {
        case 0:
            return e < 0 ? clampToLong(-e) : e == 0 ? 0 : kOverdue;
        case 1:
            return e < 0 || e > duration ? kOverdue : e == 0 ? duration : clampToLong(duration - e);
        default:
            if (e < 0) return clampToLong(-e);
            if (e == 0) return duration;
            return clampToLong(e <= duration ? duration - e : e - duration);
    }
}

// Whole minutes of a span of seconds, rounded up; a span below one second counts as one.
int64_t minutesUp(int64_t secs) {
    secs = std::max<int64_t>(secs, 1);
    return secs / 60 + (secs % 60 != 0 ? 1 : 0);
}

// The match panel's clock: the date and time of the server seconds, no time zone.
QString serverClockText(int32_t secs) {
    return QDateTime::fromSecsSinceEpoch(secs, QTimeZone::utc()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString gameCaption() {
    return QStringLiteral("   ") + table_window::MainForm::kDesignCaption;
}

// The score as its shortest decimal form, without an exponent.
QString scoreText(double score) {
    return QString::number(score, 'f', QLocale::FloatingPointShortest);
}

}  // namespace

void Tournament::refreshLeftTime() {
    if (!MatchListShown || ServerTime == 0 || TimeReplyTick == 0 || !links_.pump.LoggedIn) return;
    const uint32_t now = links_.clock.tickCount();
    const uint32_t sinceClock = now - ClockTick;
    // The first tick after a reply runs the pass; after that a pass runs once the clock
    // has a whole second to gain.
    const bool newReply = ClockTick == TimeReplyTick && replyPassed_ != std::pair{TimeReplyTick, ServerTime};
    if (!newReply && sinceClock < 1000) return;

    // Whole seconds are added and ClockTick moves on by exactly as much, so the
    // milliseconds left over count towards the next second.
    const uint32_t gained = sinceClock / 1000;
    ServerTime = clampToLong(int64_t{ServerTime} + gained);
    ClockTick += gained * 1000;
    if (ClockTick == TimeReplyTick) replyPassed_ = std::pair{TimeReplyTick, ServerTime};
    links_.form.LblServerTime.setCaption(serverClockText(ServerTime));

    clockRefreshButton(now);
    clockStatusRequests(now);
    clockShownRows();
    clockCaptions(now);
    if (!links_.form.Pic_sortDetail.isHidden())
        clockRankingPanel();
    else
        clockMatchPanel(now);
}

void Tournament::clockRefreshButton(uint32_t now) {
    if (!SortReqTick || now - *SortReqTick < kRefreshWaitMs) return;
    SortReqTick.reset();
    auto& f = links_.form;
    if (f.Pic_sortDetail.isHidden() || !f.ImgRefresh.visible() || f.ImgRefresh.enabled()) return;
    f.ImgRefresh.tag = QStringLiteral("0");
    common::LoadResToControl(kRefreshPicture, kGif, f.ImgRefresh);
    f.ImgRefresh.setEnabled(true);
}

void Tournament::clockStatusRequests(uint32_t now) {
    if (MatchLeadTime <= 0) return;
    const int n = listed(CurMatchNum, CurMatch.size());
    for (int i = 1; i <= n; ++i) {
        auto& r = CurMatch[static_cast<size_t>(i)];
        if (r.CPstate != 0 || r.CMstate != 0 || r.StateTick || !r.StratSecs) continue;
        const int64_t toStart = StartTimeDifference(ServerTime, *r.StratSecs);
        if (toStart < 1 || toStart > MatchLeadTime) continue;
        Send72(r.CId);
        r.StateTick = now;
    }
}

void Tournament::clockShownRows() {
    auto& f = links_.form;
    const int n = listed(CurMatchShowNum, CurMatchShow.size());
    for (int i = 1; i <= n; ++i) {
        auto& r = CurMatchShow[static_cast<size_t>(i)];
        if (!r.StratSecs || r.CLastFlg) continue;
        r.LeftSecs = countdown(r.CMstate, StartTimeDifference(*r.StratSecs, ServerTime), r.Duration);
        if (r.CPstate != 1 || r.CMstate > 1) continue;
        // Own records write in list order: the last one listed decides the strip.
        if (r.CMstate == 0) {
            f.lbl_matchtime.setVisible(true);
        } else {
            f.lbl_matchtime.setCaption({});
            f.lbl_matchtime.setVisible(false);
        }
        if (f.lbl_matchinfo.isLoaded(0))
            f.lbl_matchinfo[0].setCaption(r.CMstate == 0 ? QString() : GetLeftTimeText(r.LeftSecs));
        if (f.lbl_matchinfo.isLoaded(1)) f.lbl_matchinfo[1].setCaption(QString::number(r.SignNum));
    }
}

void Tournament::clockCaptions(uint32_t now) {
    auto& button = links_.form.ImgShowMatch;
    if (!button.Enabled()) return;
    bool changed = false;
    // Restarts the rotation at text 0 when the number of texts changes.
    auto texts = [&](size_t count) {
        if (MatchTipTexts.size() != count) {
            button.tag = QStringLiteral("0");
            changed = true;
        }
        MatchTipTexts.assign(count, QString());
        MatchTipTexts[0] = gameCaption() + QStringLiteral("...");
    };
    const int n = listed(CurMatchNum, CurMatch.size());
    auto firstOwn = [&](bool running) -> const MatchRecord* {
        for (int i = 1; i <= n; ++i) {
            const auto& r = CurMatch[static_cast<size_t>(i)];
            if (r.CPstate == 1 && (!running || r.CMstate == 1)) return &r;
        }
        return nullptr;
    };

    if (const MatchRecord* r = firstOwn(true)) {
        // A record without a start counts as having no time left.
        const int64_t left = r->StratSecs ? int64_t{r->Duration} - StartTimeDifference(*r->StratSecs, ServerTime) : 0;
        texts(5);
        MatchTipTexts[1] = scoreText(r->MyScore) + QStringLiteral("积分");
        MatchTipTexts[2] = r->MyPlace == 0 ? QStringLiteral("无排名") : QStringLiteral("第%1名").arg(r->MyPlace);
        MatchTipTexts[3] = QStringLiteral("剩%1分结束").arg(minutesUp(left));
        MatchTipTexts[4] = QStringLiteral("点击查看排名");
    } else if (const MatchRecord* r = firstOwn(false)) {
        const int64_t left = r->StratSecs ? StartTimeDifference(ServerTime, *r->StratSecs) : 0;
        texts(4);
        MatchTipTexts[1] = QString::number(r->SignNum) + QStringLiteral("人已报名");
        MatchTipTexts[2] = QStringLiteral("剩%1分开始").arg(minutesUp(left));
        MatchTipTexts[3] = QStringLiteral("点击查看详细");
    } else if (MatchTipTexts.size() != 3) {
        // Built once: the texts stay while there is no own match.
        texts(3);
        if (AllMatch.size() > 1) {
            const auto& prizes = AllMatch[1].MPrizeTable[1];
            if (!prizes.empty() && !prizes[0].trimmed().isEmpty())
                MatchTipTexts[1] = prizes[0].left(7) + QStringLiteral("...");
        }
        if (MatchTipTexts[1].isEmpty()) MatchTipTexts[1] = QStringLiteral("奖励丰富");
        MatchTipTexts[2] = QStringLiteral("点击报名");
    }

    if (!changed && now - MatchTipTick < kCaptionTurnMs) return;
    MatchTipTick = now;
    if (MatchTipTexts.size() < 3) return;
    bool ok = false;
    int k = button.tag.toInt(&ok);
    if (!ok || k < 0 || static_cast<size_t>(k) >= MatchTipTexts.size()) k = 0;
    button.setiCaption(MatchTipTexts[static_cast<size_t>(k)]);
    button.tag = QString::number((k + 1) % static_cast<int>(MatchTipTexts.size()));
}

void Tournament::clockRankingPanel() {
    auto& f = links_.form;
    if (!f.LblSortInfo.isLoaded(3)) return;
    auto& line = f.LblSortInfo[3];
    bool ok = false;
    const qlonglong id = f.ListSort.tag.toLongLong(&ok);
    if (!ok) return;
    const int n = listed(CurMatchNum, CurMatch.size());
    MatchRecord* r = nullptr;
    for (int i = 1; i <= n && !r; ++i)
        if (CurMatch[static_cast<size_t>(i)].CId == id) r = &CurMatch[static_cast<size_t>(i)];
    if (!r) return;
    auto clear = [&] {
        line.setCaption({});
        line.setVisible(false);
    };
    if (!r->StratSecs && !r->EndStrTime.isEmpty() && r->CLastFlg) return clear();
    if (!r->StratSecs || r->CMstate != 1) return;
    const int64_t e = StartTimeDifference(*r->StratSecs, ServerTime);
    if (e < 0 || e > r->Duration) return clear();
    r->LeftSecs = std::max(clampToLong(r->Duration - e), 1);
    line.setCaption(QStringLiteral("还有") + GetTimeText(r->LeftSecs, false));
    if (!line.visible()) line.setVisible(true);
}

void Tournament::clockMatchPanel(uint32_t now) {
    auto& f = links_.form;
    if (f.Pic_matchDetail.isHidden()) return;
    bool ok = false;
    const int page = f.Pic_matchDetail.tag.toInt(&ok);
    if (!ok || page < 1) return;
    const int64_t first = int64_t{page - 1} * kPageRows + 1;
    const int n = listed(CurMatchShowNum, CurMatchShow.size());
    if (first > n) return;
    const QString finished = QStringLiteral("已结束");
    for (int j = 0; j < kPageRows && first + j <= n; ++j) {
        if (!f.ImgMatch.isLoaded(j) || !f.LblMathLeft.isLoaded(j) || !f.LblMathNum.isLoaded(j)) continue;
        auto& r = CurMatchShow[static_cast<size_t>(first + j)];
        auto& left = f.LblMathLeft[j];
        auto& num = f.LblMathNum[j];
        if (!r.StratSecs || !f.ImgMatch[j].visible()) {
            if (left.caption() != finished) {
                left.setCaption(finished);
                num.setCaption({});
            }
            continue;
        }
        if (r.CLastFlg) {
            left.setCaption(finished);
            num.setCaption({});
            continue;
        }
        r.LeftSecs = countdown(r.CMstate, StartTimeDifference(*r.StratSecs, ServerTime), r.Duration);
        if (r.CMstate > 1) {
            left.setCaption({});
            num.setCaption({});
            continue;
        }
        const QString span = GetTimeText(r.LeftSecs, false);
        left.setCaption((r.CMstate == 0 ? QStringLiteral("距离开赛时间：") : QStringLiteral("距离结束时间：")) + span);
        num.setCaption(QString::number(r.SignNum) + QStringLiteral("人已报名"));

        // The detail area shows this match: its name and start are the row's.
        const bool configured = r.AllIndex >= 1 && static_cast<size_t>(r.AllIndex) < AllMatch.size();
        const bool inDetail = configured && f.LblShowInfo.isLoaded(0) &&
                              f.LblShowName.caption() == gameCaption() + AllMatch[static_cast<size_t>(r.AllIndex)].MName &&
                              f.LblShowInfo[0].caption() == r.StratTime;
        if (!inDetail || r.CMstate != 1) continue;
        auto& shown = f.LblShowLeftTime;
        if (!shown.visible()) shown.setVisible(true);
        if (shown.fontSize() != kLeftTimeFontSize) {
            shown.setFontSize(kLeftTimeFontSize);
            shown.setForeColor(kWhite);
        }
        shown.setCaption(QStringLiteral("剩余时间：") + span);
    }

    // Only a pass through the match panel asks for the time again.
    if (now - TimeReplyTick > kTimeRequestAfterMs && !TimeReqTick) Send81();
}

void Tournament::ShowMainFormByMatchType() {
    // Every table is an ordinary one: nothing gives a table a match type above 1, so this
    // sets up the ordinary table only (no match table picture, strip or standings at the
    // seats).
    auto& f = links_.form;
    f.Pic_prize.show();
    f.pic_matchinfo.hide();
    for (int v = 0; v < 4; ++v) {
        if (f.lbl_score.isLoaded(v)) f.lbl_score[v].setVisible(false);
        if (f.lbl_sort.isLoaded(v)) f.lbl_sort[v].setVisible(false);
        if (f.Cash.isLoaded(v)) f.Cash[v].setVisible(true);
        if (f.Level.isLoaded(v)) f.Level[v].setVisible(true);
    }
    f.lbl_matchtime.setCaption({});
    f.lbl_matchtime.setVisible(false);
}

void Tournament::MsgDecode_47(state::WireFrame& msg) {
    constexpr int kStripByte = 16;
    constexpr int kCountByte = 24;
    constexpr int kFirstEntry = 28;
    constexpr int kEntrySize = 28;
    constexpr int kNameBytes = 16;
    constexpr int kScoreOffset = 20;
    constexpr int kPlaceOffset = 24;
    auto& s = links_.shared;

    const int32_t strip = frame_read::s32(msg, kStripByte);
    // At most the four players of the table; a negative count reads none.
    const int count = std::clamp<int32_t>(frame_read::s32(msg, kCountByte), 0, 4);
    for (int k = 0; k < count; ++k) {
        const int at = kFirstEntry + k * kEntrySize;
        QString name;
        for (int b = 0; b < kNameBytes; ++b) {
            const uint8_t c = msg[static_cast<size_t>(at + b)];
            if (c == 0) break;
            name += QChar(c);
        }
        auto& seat = s.MatchSeat[static_cast<size_t>(k)];
        seat.username = name;
        seat.match_score = frame_read::s32(msg, at + kScoreOffset);
        seat.match_sort = frame_read::s32(msg, at + kPlaceOffset);
    }
    if (links_.form.lbl_matchinfo.isLoaded(2)) links_.form.lbl_matchinfo[2].setCaption(QString::number(strip));

    // The next seat draw starts afresh.
    s.hand.NameCount = 0;
    for (auto& seat : s.custom) seat.seat = 0;
    for (auto& name : s.proto.SeatNames) name.clear();
}

}  // namespace tournament
