// A match's start and end, its sign-up counters and its champion. Every frame names an
// instance by its start in server seconds, which is compared as seconds: the clock texts
// of two days are equal, the seconds are not.

#include "common/picture_loaders.h"
#include "state/checked.h"
#include "tournament/frame_read.h"
#include "tournament/time_text.h"
#include "tournament/tournament.h"

namespace tournament {

namespace {
// Every frame handled here carries the match id at bytes 16-19 and the instance's start, in server
// seconds, at bytes 20-23.
constexpr int kStartByte = 20;
// 75: the state byte and the text.
constexpr int kStateByte = 24;
constexpr int kStateTextFirst = 25;
constexpr int kStateTextLast = 255;
// 87: the signed-up count and the prize count; 88: the prize count.
constexpr int kSignedUpByte = 24;
constexpr int kCountersPrizeByte = 26;
constexpr int kCounters2PrizeByte = 24;
// 89: the champion's name and the prize text.
constexpr int kChampionFirst = 24;
constexpr int kChampionLast = 55;
constexpr int kPrizeFirst = 56;
constexpr int kPrizeLast = 255;

// The values of frame 75's state byte that change a record. Any other value is only stored in
// CMstate and getCmd75_3.
constexpr uint8_t kStarted = 1;
constexpr uint8_t kEnded = 2;
constexpr uint8_t kDropped = 3;

constexpr int kRefreshNormal = 1552;
using common::kGif;
}  // namespace

std::optional<size_t> Tournament::currentInstanceOf(const state::WireFrame& msg) const {
    const auto id = frame_read::count32(msg, frame_read::kMatchIdByte);
    const auto start = frame_read::count32(msg, kStartByte);
    if (!id || !start) return std::nullopt;
    // An empty StratSecs never equals the frame's start, so a match without a current instance
    // gives none. A frame naming any other instance's start also gives none.
    const auto k = static_cast<size_t>(FindCurMatch(*id));
    if (k == 0 || CurMatch[k].StratSecs != *start) return std::nullopt;
    return k;
}

void Tournament::redrawListPage(int16_t row) {
    auto& f = links_.form;
    // The page is read from the panel's tag, and InitCurMatchShow may correct it in place.
    int16_t page = tagNumber(f.Pic_matchDetail.tag);
    InitCurMatchShow(page);
    if (row > 0) ShowMatchInfo(row);
}

void Tournament::CmdMatchState(const state::WireFrame& msg) {
    // Until a configuration is downloading or loaded, the frame is dropped whole, its text
    // included.
    if (!MatchCfgDownloading && !MatchCfgOk) return;
    const auto id = frame_read::count32(msg, frame_read::kMatchIdByte);
    const auto start = frame_read::count32(msg, kStartByte);
    if (!id || !start) return;
    auto& f = links_.form;
    // The start text comes from the frame, so the start and end messages name the instance the
    // frame reports.
    const QString startText = GetTimeText(*start, true);

    if (const auto k = currentInstanceOf(msg)) {
        MatchRecord& r = CurMatch[*k];
        const uint8_t s = state::frameByte(msg, kStateByte);
        r.CMstate = s;
        getCmd75_3 = s;
        // A start forgets the last finished instance: its champion, its prize and its start are
        // emptied.
        if (s == kStarted) {
            AddSysMsg(startText + QStringLiteral("比赛开始了！"));
            r.CLastFlg = false;
            r.LFirstPri.clear();
            r.LChampion.clear();
            setStartTime(r.LStratTime, r.LStratSecs, std::nullopt);
            if (r.CPstate == 0) {
                // Not signed up: the instance leaves the shown list.
                setStartTime(r.StratTime, r.StratSecs, std::nullopt);
                r.StateTick.reset();
                getCmd75_3 = 0;
            } else {
                r.CMstate = 1;
                f.ImgShowSort.show();
                f.ImgShowSort.setEnabledFlag(true);
                f.ImgShowSort.QWidget::raise();
                // A running, signed-up match shows no previous instance: its start is emptied and
                // its prize table and ranking are reset. ListSort's tag names the match so the
                // ranking button opens it.
                setStartTime(r.EndStrTime, r.EndStrSecs, std::nullopt);
                r.LPrizeTable = emptyPrizeTable();
                f.ListSort.tag = QString::number(*id);
                r.SortList.assign(1, state::RoomChipRec{});
                if (!f.Pic_sortDetail.isHidden()) {
                    // The open ranking panel reset to the new instance and closed.
                    f.ImgRefresh.tag = QStringLiteral("0");
                    common::LoadResToControl(kRefreshNormal, kGif, f.ImgRefresh);
                    f.ImgRefresh.setVisible(true);
                    f.ImgRefresh.setEnabled(true);
                    SortReqTick.reset();
                    f.Pic_sortDetail.canvas().fill(Qt::transparent);
                    f.Pic_sortDetail.update();
                    f.LblSortTime.setCaption(r.StratTime);
                    f.LblSortTime.setVisible(true);
                    f.LblSortTime.zOrder(0);
                    f.Pic_sortDetail.hide();
                }
            }
        } else if (s == kEnded || s == kDropped) {
            // Ended and dropped both clear the sign-up state, the running state and any waiting
            // ranking request, and hide the refresh button.
            r.CPstate = 0;
            r.CMstate = 0;
            SortReqTick.reset();
            f.ImgRefresh.setVisible(false);
            f.ImgRefresh.setEnabled(false);
            r.CLastFlg = false;
            if (s == kEnded) {
                AddSysMsg(startText + QStringLiteral("比赛结束了！"));
                f.ImgShowSort.show();
                f.ImgShowSort.setEnabledFlag(true);
                f.ImgShowSort.QWidget::raise();
                f.ListSort.tag = QString::number(r.CId);
                if (!r.StratTime.isEmpty()) {
                    // The instance becomes the previous one.
                    r.EndStrTime = r.StratTime;
                    r.EndStrSecs = r.StratSecs;
                    r.LSignNum = r.SignNum;
                    r.SignNum = 0;
                    setStartTime(r.StratTime, r.StratSecs, std::nullopt);
                    r.LPrizeTable = r.PrizeTable;
                }
            } else {
                // A dropped instance does not become the previous one: the previous start is
                // emptied, the ranking list is reset and the ranking button is hidden.
                r.SignNum = 0;
                f.ImgShowSort.hide();
                f.ImgShowSort.setEnabledFlag(false);
                if (!f.Pic_sortDetail.isHidden()) f.Pic_sortDetail.hide();
                setStartTime(r.EndStrTime, r.EndStrSecs, std::nullopt);
                r.SortList.assign(1, state::RoomChipRec{});
            }
            if (!r.NextTime.isEmpty()) {
                // The next instance becomes the current one, waiting and not signed up.
                promoteNextInstance(r);
                // The promoted instance's prize table is rebuilt with count 0, which takes the
                // record's CNum, and with no start to check against.
                GetMatchPrize(r.CId, 0, std::nullopt);
            }
            auto& left = f.LblSortInfo[3];
            if (!f.Pic_sortDetail.isHidden() && left.visible()) left.setVisible(false);
        }
    }

    // These last steps run for every frame that passed the checks above, even one naming no
    // current instance: the frame's text from byte 25 is shown, the rows are split again and the
    // shown list is redrawn.
    AddSysMsg(frame_read::text(msg, kStateTextFirst, kStateTextLast));
    splitMatchInfo();
    redrawShownList(*id);
}

void Tournament::CmdMatchCounters(const state::WireFrame& msg) {
    const auto id = frame_read::count32(msg, frame_read::kMatchIdByte);
    const auto start = frame_read::count32(msg, kStartByte);
    const auto signedUp = frame_read::count16(msg, kSignedUpByte);
    const auto prizeCount = frame_read::count32(msg, kCountersPrizeByte);
    // A field that does not decode drops the whole frame.
    if (!id || !start || !signedUp || !prizeCount) return;
    if (const auto k = currentInstanceOf(msg)) {
        // Only the current instance takes the new count. The rows are still split again, and the
        // page is still redrawn, for a frame naming any other instance.
        CurMatch[*k].SignNum = *signedUp;
        GetMatchPrize(*id, *prizeCount, *start);
    }
    splitMatchInfo();
    auto& f = links_.form;
    if (!f.Pic_matchDetail.isHidden() && CurMatchShowNum > 0) {
        // The page's first row is read before the page is redrawn.
        redrawListPage(tagNumber(f.LblMathStart[0].tag));
    }
}

void Tournament::CmdMatchCounters2(const state::WireFrame& msg) {
    const auto id = frame_read::count32(msg, frame_read::kMatchIdByte);
    const auto start = frame_read::count32(msg, kStartByte);
    const auto prizeCount = frame_read::count32(msg, kCounters2PrizeByte);
    if (!id || !start || !prizeCount) return;
    // Only a prize count comes in this frame. When GetMatchPrize rebuilds nothing, neither the
    // rows nor the detail are redrawn.
    if (!GetMatchPrize(*id, *prizeCount, *start)) return;
    splitMatchInfo();
    auto& f = links_.form;
    // Only the detail half for the page's first row is redrawn, not the page itself.
    if (!f.Pic_matchDetail.isHidden() && CurMatchShowNum > 0) ShowMatchInfo(tagNumber(f.LblMathStart[0].tag));
}

void Tournament::CmdMatchOver(const state::WireFrame& msg) {
    const auto id = frame_read::count32(msg, frame_read::kMatchIdByte);
    const auto start = frame_read::count32(msg, kStartByte);
    if (!id || !start) return;
    // The frame's start is not checked against the current instance: it is taken as the finished
    // instance's start whatever it is.
    const auto k = static_cast<size_t>(FindCurMatch(*id));
    if (k == 0) return;
    MatchRecord& r = CurMatch[k];
    setStartTime(r.LStratTime, r.LStratSecs, *start);
    // The champion's name comes from bytes 24-55 and the prize text from bytes 56-255. CLastFlg
    // marks the finished instance as having a champion until the next start frame lowers it.
    r.LChampion = frame_read::text(msg, kChampionFirst, kChampionLast);
    r.LFirstPri = frame_read::text(msg, kPrizeFirst, kPrizeLast);
    r.CLastFlg = true;

    AddSysMsg(QStringLiteral("冠军(") + r.LStratTime + QStringLiteral(")：") + r.LChampion);
    AddSysMsg(QStringLiteral("冠军奖励：") + r.LFirstPri);
    AddSysMsg(QStringLiteral("下一场比赛开始接受报名!"));
    auto& marquee = links_.form.moveWord1;
    marquee.Add(r.LStratTime + QStringLiteral("的比赛已经结束，玩家") + r.LChampion + QStringLiteral("夺得了冠军，获得了") +
                r.LFirstPri + QStringLiteral("奖励！"));
    // The champion of the instance that was reported ended, with a next one waiting.
    if (r.EndStrSecs && r.EndStrSecs == r.LStratSecs && !r.StratTime.isEmpty())
        marquee.Add(r.StratTime + QStringLiteral("的比赛开始接受报名，请大家点击左上按钮参与报名！"));

    splitMatchInfo();
    auto& f = links_.form;
    if (!f.Pic_matchDetail.isHidden() && CurMatchShowNum > 0) {
        int16_t page = tagNumber(f.Pic_matchDetail.tag);
        InitCurMatchShow(page);
        // The first row of the page as the redraw left it.
        if (const int16_t row = tagNumber(f.LblMathStart[0].tag); row > 0) ShowMatchInfo(row);
    }
}

}  // namespace tournament
