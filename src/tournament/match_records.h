#pragma once
// The tournament's records: a match of the match configuration (MatchInfo) and a match of
// the server's match list with its current, next and previous instance (MatchRecord).
// Lists of them are 1-based: element 0 exists and holds no match.

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "state/table_state.h"

namespace tournament {

// A prize table: three rows (0..2), each with the same columns 0..n; column j is the
// j-th prize place.
using PrizeGrid = std::array<std::vector<QString>, 3>;

// An empty prize table: rows 0..2, column 0 only.
PrizeGrid emptyPrizeTable();

// One match of the match configuration file.
struct MatchInfo {
    int32_t MId = 0;
    QString MName;
    QString MEx;
    QString MFee;
    int32_t MUserMin = 0;
    int32_t MUserMax = 0;
    QString MDes;
    QString MRule;
    QString MPrize;
    PrizeGrid MPrizeTable = emptyPrizeTable();
    int16_t MType = 0;
    QString MRoom;
};

// One match of the server's match list (also a row of the shown match list). Each start
// time keeps, beside its "hh:mm:ss" text, the server seconds it was made from: start
// times are compared and subtracted by their seconds, the texts are for display. Both
// are empty together.
struct MatchRecord {
    int32_t CId = 0;
    int16_t CNum = 0;
    bool CLastFlg = false;
    QString EndStrTime;
    std::optional<int32_t> EndStrSecs;
    PrizeGrid LPrizeTable = emptyPrizeTable();
    int32_t LSignNum = 0;
    QString LStratTime;
    std::optional<int32_t> LStratSecs;
    QString LFirstPri;
    QString LChampion;
    QString StratTime;
    std::optional<int32_t> StratSecs;
    int32_t Duration = 0;
    QString StrDuration;
    uint8_t CPstate = 0;
    int32_t SignNum = 0;
    PrizeGrid PrizeTable = emptyPrizeTable();
    QString NextTime;
    std::optional<int32_t> NextSecs;
    int32_t NextDuration = 0;
    QString NextStrDuration;
    int16_t AllIndex = 0;
    uint8_t CMstate = 0;
    int32_t LeftSecs = 0;
    double MyScore = 0;
    int16_t MyPlace = 0;
    // Ranking rows 1..: RoomKey the nickname, RoomChipVal the score.
    std::vector<state::RoomChipRec> SortList{state::RoomChipRec{}};
    // The clock reading of the last sign-up state request or change; none when none.
    std::optional<uint32_t> StateTick;
    int16_t CType = 0;
};

}  // namespace tournament
