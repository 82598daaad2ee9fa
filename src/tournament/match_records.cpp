// The tournament's reset and the look-ups of its match lists.

#include "tournament/tournament.h"

namespace tournament {

namespace {
// The type of a match the configuration does not list.
constexpr int16_t kUnlistedType = 1;

// The first position 1..count whose id is `id`; 0 for none.
template <class List, class Id>
int16_t findFirst(const List& list, int16_t count, Id id) {
    // Position 0 is a placeholder, so the search runs 1..count, with count clamped to the list's
    // last index and a negative count searching nothing; for example, a count of 5 over a list of
    // size 3 checks positions 1 and 2.
    const auto last = std::min<size_t>(static_cast<size_t>(std::max<int16_t>(count, 0)), list.size() - 1);
    for (size_t i = 1; i <= last; ++i)
        if (id(list[i])) return static_cast<int16_t>(i);
    return 0;
}
}  // namespace

// Three rows of one empty text each; row 0 holds place texts and row 1 prize texts, aligned by
// column.
PrizeGrid emptyPrizeTable() {
    return {std::vector<QString>(1), std::vector<QString>(1), std::vector<QString>(1)};
}

void Tournament::initMatchData() {
    MatchLeadTime = 0;
    // Every list keeps one default element at position 0, which the look-ups skip and the counts
    // exclude.
    MatchTipTexts.assign(1, QString());

    AllMatchNum = 0;
    AllMatch.assign(1, MatchInfo{});
    CurMatchNum = 0;
    CurMatch.assign(1, MatchRecord{});
    CurMatchShowNum = 0;
    CurMatchShow.assign(1, MatchRecord{});
    links_.goodsWindow.ShowGoods.assign(1, items::OwnedGoods{});
    links_.goods.MyGoods.assign(1, items::OwnedGoods{});

    getCmd75_3 = 0;
    MatchMineReceived = false;
    MatchUrl.clear();
    MatchFileName.clear();
    Md5_Server.clear();
    MatchListShown = false;
    MatchCfgOk = false;
    MatchCfgDownloading = false;
    MatchCfgLoaded = false;

    SortReqTick.reset();
    MatchTipTick = 0;
    ServerTime = 0;
    TimeReplyTick = 0;
    ClockTick = 0;
    TimeReqTick.reset();

    SortHeadColor = 0xFFFE00;
    // The ranking gives places 1 to 3 one colour each and every later place the fourth.
    links_.table.SortColors = {0xE5FF, 0xFF03, 0xFFFE00, 0xFFFFFF};
    SortRowH = 28;
    SortColW = {55, 160, 90};
    SortLeft = 25.0f;
    SortTop = 68.0f;
}

void Tournament::emptyMatchList() {
    AllMatchNum = 0;
    AllMatch.assign(1, MatchInfo{});
}

int16_t Tournament::FindAllMatch(int32_t matchId) const {
    // An id of 0 is never found, even if a stored entry holds it.
    if (matchId == 0) return 0;
    return findFirst(AllMatch, AllMatchNum, [&](const MatchInfo& m) { return m.MId == matchId; });
}

int16_t Tournament::FindCurMatch(int32_t matchId) const {
    if (matchId == 0) return 0;
    return findFirst(CurMatch, CurMatchNum, [&](const MatchRecord& m) { return m.CId == matchId; });
}

int16_t Tournament::GetMatchType(int32_t matchId) const {
    // An unfound id falls back to the unlisted type rather than 0.
    const int16_t i = findFirst(AllMatch, AllMatchNum, [&](const MatchInfo& m) { return m.MId == matchId; });
    return i > 0 ? AllMatch[static_cast<size_t>(i)].MType : kUnlistedType;
}

}  // namespace tournament
