// The server's match list and its reschedules, the own sign-ups, the sign-up replies, and
// the redraws of the match panel after them.
//
// Frames are read whole before anything changes: an id, a start or a duration with its
// top bit set (where the field cannot say "none"), or a count or prize base above 32767,
// makes the handler ignore the frame, so a record is never left half replaced. Start
// times are compared by their server seconds; their texts are only shown.

#include "common/picture_loaders.h"
#include "state/checked.h"
#include "tournament/frame_read.h"
#include "tournament/time_text.h"
#include "tournament/tournament.h"

namespace tournament {

namespace {

namespace fr = frame_read;

// The match list (82): the count, then records of id, start, duration and prize base.
constexpr int kListCountByte = 16;
constexpr int kListFirst = 17;
constexpr int kListSize = 14;
// The own sign-ups (74): the count, then entries of id, start and state.
constexpr int kMineCountByte = 16;
constexpr int kMineFirst = 17;
constexpr int kMineSize = 9;
constexpr uint8_t kMineRunning = 2;
// The sign-up replies (72, 73) and the reschedule (83).
constexpr int kStartByte = 20;
constexpr int kResultByte = 24;
constexpr int kSignCountByte = 25;
constexpr int kPrizeByte = 27;
constexpr int kSignUpText = 31;
constexpr int kSignOffText = 25;
constexpr int kTextLast = 255;
constexpr int kDurationByte = 24;

// A start field whose top bit says that no start is known.
std::optional<int32_t> optionalStart(const state::WireFrame& msg, int p) {
    return fr::count32(msg, p);
}

// The next instance's start and duration, texts made.
void setNext(MatchRecord& r, std::optional<int32_t> start, int32_t duration) {
    setStartTime(r.NextTime, r.NextSecs, start);
    r.NextDuration = duration;
    r.NextStrDuration = GetTimeText(duration, false);
}

// The current instance's start and duration moved into the next slot's duration (the
// placements of the own list copy the current duration in both moving cases).
void copyDurationToNext(MatchRecord& r) {
    r.NextDuration = r.Duration;
    r.NextStrDuration = r.StrDuration;
}

}  // namespace

// ---------------------------------------------------------------- the match list

void Tournament::CmdMatchList(const state::WireFrame& msg) {
    const int n = state::frameByte(msg, kListCountByte);
    if (n == 0 || Md5_Server.isEmpty() || MatchUrl.isEmpty() ||
        (!MatchCfgOk && !MatchCfgDownloading)) {
        switchOffTournament();
        return;
    }
    const int count = fr::recordsInFrame(n, kListFirst, kListSize);
    std::vector<MatchRecord> list(static_cast<size_t>(count) + 1);
    for (int k = 1; k <= count; ++k) {
        const int p = kListFirst + kListSize * (k - 1);
        const auto id = fr::count32(msg, p);
        const auto duration = fr::count32(msg, p + 8);
        const auto base = fr::count16(msg, p + 12);
        if (!id || !duration || !base) return;
        MatchRecord& r = list[static_cast<size_t>(k)];
        r.CId = *id;
        setStartTime(r.StratTime, r.StratSecs, optionalStart(msg, p + 4));
        r.Duration = *duration;
        r.StrDuration = GetTimeText(*duration, false);
        r.CNum = *base;
    }
    CurMatchNum = static_cast<int16_t>(count);
    CurMatch = std::move(list);
}

void Tournament::CmdMatchReschedule(const state::WireFrame& msg) {
    if (!MatchCfgOk && !MatchCfgDownloading) {
        switchOffTournament();
        return;
    }
    const auto id = fr::count32(msg, frame_read::kMatchIdByte);
    const auto duration = fr::count32(msg, kDurationByte);
    if (!id || !duration) return;
    const int16_t k = FindCurMatch(*id);
    if (k == 0) return;
    MatchRecord& r = CurMatch[static_cast<size_t>(k)];
    setNext(r, optionalStart(msg, kStartByte), *duration);
    // Unless an instance has just begun, the following instance becomes the current one.
    if (getCmd75_3 != 1) {
        promoteNextInstance(r);
        r.SignNum = 0;
        GetMatchPrize(*id, 0, std::nullopt);
    }
    getCmd75_3 = 0;
    splitMatchInfo();
    redrawShownList(*id);
}

// ---------------------------------------------------------------- the own list

void Tournament::CmdMatchMine(const state::WireFrame& msg) {
    if (!MatchCfgDownloading && !MatchCfgOk) return;
    if (Md5_Server.isEmpty() || MatchUrl.isEmpty()) {
        switchOffTournament();
        return;
    }
    struct Entry {
        int32_t id;
        int32_t start;
        uint8_t state;
    };
    const int n = fr::recordsInFrame(state::frameByte(msg, kMineCountByte), kMineFirst, kMineSize);
    std::vector<Entry> entries;
    for (int k = 0; k < n; ++k) {
        const int p = kMineFirst + kMineSize * k;
        const auto id = fr::count32(msg, p);
        const auto start = fr::count32(msg, p + 4);
        if (!id || !start) return;
        entries.push_back({*id, *start, state::frameByte(msg, p + 8)});
    }

    MatchMineReceived = true;
    auto& f = links_.form;
    for (const Entry& e : entries) {
        const int16_t idx = FindCurMatch(e.id);
        if (idx == 0) continue;
        MatchRecord& r = CurMatch[static_cast<size_t>(idx)];
        r.CPstate = 1;
        r.StateTick = links_.clock.tickCount();
        r.CMstate = e.state == kMineRunning ? 1 : 0;
        // The own instance goes into the current slot, or into the next one when it is
        // the later of the two; the current instance's duration goes with it.
        if (!r.StratSecs) {
            setStartTime(r.StratTime, r.StratSecs, e.start);
        } else if (StartTimeDifference(e.start, *r.StratSecs) > 0) {
            r.NextTime = r.StratTime;
            r.NextSecs = r.StratSecs;
            setStartTime(r.StratTime, r.StratSecs, e.start);
            copyDurationToNext(r);
        } else if (*r.StratSecs != e.start) {
            setStartTime(r.NextTime, r.NextSecs, e.start);
            copyDurationToNext(r);
        }
        if (f.ImgShowSort.isHidden() && r.CMstate == 1) {
            revealSortButton();
            f.ListSort.tag = QString::number(r.CId);
        }
    }
    // The rows are built by whichever comes last, this list or the configuration.
    if (MatchCfgDownloading || !MatchCfgLoaded) return;
    splitMatchInfo();
    showMatchButtons();
}

bool Tournament::showMatchButtons() {
    int16_t page = 1;
    if (!InitCurMatchShow(page)) {
        MatchCfgOk = false;
        MatchListShown = false;
        return false;
    }
    MatchListShown = true;
    auto& f = links_.form;
    f.ImgShowMatch.show();
    f.ImgShowMatch.setEnabledFlag(true);
    f.ImgShowMatch.QWidget::raise();
    auto& fold = f.ImgOpenMatchBtn;
    fold.tag = QStringLiteral("0");
    fold.setVisible(true);
    fold.setEnabled(true);
    fold.zOrder(0);
    common::LoadResToControl(1564, QStringLiteral("GIF"), fold);
    return true;
}

// ---------------------------------------------------------------- sign-up replies

void Tournament::CmdMatchSignUp(const state::WireFrame& msg) {
    if (!MatchCfgOk || !MatchListShown) {
        switchOffTournament();
        return;
    }
    const QString text = fr::text(msg, kSignUpText, kTextLast);
    const auto id = fr::count32(msg, frame_read::kMatchIdByte);
    const auto start = fr::count32(msg, kStartByte);
    if (!id || !start) return;
    const int16_t idx = FindCurMatch(*id);
    if (idx == 0) return;
    const QString t = GetTimeText(*start, true);
    if (state::frameByte(msg, kResultByte) == 1) {
        const auto signed_ = fr::count16(msg, kSignCountByte);
        const auto prize = fr::count32(msg, kPrizeByte);
        if (!signed_ || !prize) return;
        MatchRecord& r = CurMatch[static_cast<size_t>(idx)];
        const uint32_t now = links_.clock.tickCount();
        if (r.StratSecs == *start) {
            r.SignNum = *signed_;
            r.CPstate = 1;
            r.StateTick = now;
            GetMatchPrize(*id, *prize, *start);
            splitMatchInfo();
            refreshShownDetail(*id);
        } else if (r.NextSecs == *start ||
                   (r.StratSecs && StartTimeDifference(*r.StratSecs, *start) > 0)) {
            // The next or a later instance becomes the current one; the panel waits for
            // the next redraw.
            setStartTime(r.StratTime, r.StratSecs, *start);
            r.CPstate = 1;
            r.SignNum = *signed_;
            r.CMstate = 0;
            r.StateTick = now;
            GetMatchPrize(*id, *prize, *start);
        }
    }
    AddSysMsg(QStringLiteral("报名(") + t + QStringLiteral(")：") + text);
}

void Tournament::CmdMatchSignOff(const state::WireFrame& msg) {
    if (!MatchCfgOk || !MatchListShown) {
        switchOffTournament();
        return;
    }
    const QString text = fr::text(msg, kSignOffText, kTextLast);
    const auto id = fr::count32(msg, frame_read::kMatchIdByte);
    if (!id) return;
    const int16_t idx = FindCurMatch(*id);
    if (idx == 0) return;
    if (state::frameByte(msg, kResultByte) == 1) {
        MatchRecord& r = CurMatch[static_cast<size_t>(idx)];
        r.CPstate = 0;
        r.StateTick = links_.clock.tickCount();
        splitMatchInfo();
        refreshShownDetail(*id);
    }
    AddSysMsg(text);
}

// ---------------------------------------------------------------- the panel's redraws

int16_t Tournament::shownRowOf(const QString& caption, const QString& startText) const {
    for (int16_t r = 1; r <= CurMatchShowNum && r < static_cast<int>(CurMatchShow.size()); ++r) {
        const MatchRecord& row = CurMatchShow[static_cast<size_t>(r)];
        if (row.CLastFlg || row.AllIndex < 1 || row.AllIndex > AllMatchNum ||
            row.AllIndex >= static_cast<int>(AllMatch.size()))
            continue;
        if (nameCaption(AllMatch[size_t(row.AllIndex)].MName) == caption &&
            row.StratTime == startText)
            return r;
    }
    return 0;
}

void Tournament::refreshShownDetail(int32_t matchId) {
    auto& f = links_.form;
    if (f.LblShowName.caption().isEmpty() || CurMatchShowNum <= 0 || f.Pic_matchDetail.isHidden())
        return;
    const int16_t r = shownRowOf(f.LblShowName.caption(), f.LblShowInfo[0].caption());
    if (r > 0 && CurMatchShow[size_t(r)].CId == matchId) ShowMatchInfo(r);
}

void Tournament::redrawShownList(int32_t matchId) {
    auto& f = links_.form;
    if (f.Pic_matchDetail.isHidden() || CurMatchShowNum <= 0) return;
    const QString name = f.LblShowName.caption();
    const QString info = f.LblShowInfo[0].caption();
    int16_t page = tagNumber(f.Pic_matchDetail.tag);
    InitCurMatchShow(page);
    const int16_t firstRow = tagNumber(f.LblMathStart[0].tag);
    if (info.isEmpty() || name.isEmpty() || tagNumber(f.LblShowName.tag) <= 0) {
        ShowMatchInfo(firstRow);
        return;
    }
    const int16_t r = shownRowOf(name, info);
    if (r == 0) {
        ShowMatchInfo(firstRow);
        return;
    }
    // The row of another match keeps its details; the page's rebuild empties the detail
    // half, so then they are drawn again.
    if (CurMatchShow[size_t(r)].CId == matchId || f.LblShowName.caption().isEmpty())
        ShowMatchInfo(r);
}

}  // namespace tournament
