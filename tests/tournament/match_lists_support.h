#pragma once
// The match list's frames in the FRAME syntax, and a client whose match configuration is
// loaded (two matches, ids 7 and 9) with its digest and address known.

#include <QString>
#include <string>
#include <vector>

#include "match_rig.h"

namespace match_lists {

// 1426742784 is 05:26:24 on the server's clock; a day later reads the same.
constexpr uint32_t kStart = 1426742784;
constexpr uint32_t kDay = 86400;
constexpr uint32_t kTopBit = 0x80000000;

struct ListRecord {
    uint32_t id = 0;
    uint32_t start = 0;
    uint32_t duration = 0;
    uint16_t base = 0;
};
// The match list (82): the count n and up to n records from byte 17.
std::string listFrame(int n, const std::vector<ListRecord>& records);

struct MineEntry {
    uint32_t id = 0;
    uint32_t start = 0;
    int state = 0;
};
// The own list (74): the count n and the entries from byte 17.
std::string mineFrame(int n, const std::vector<MineEntry>& entries);

// The sign-up reply (72), the sign-off reply (73) and the reschedule (83).
std::string signUpFrame(uint32_t id, uint32_t start, int result, uint16_t count, uint32_t prize,
                        const QString& text);
std::string signOffFrame(uint32_t id, int result, const QString& text);
std::string rescheduleFrame(uint32_t id, uint32_t start, uint32_t duration);

class ListsTest : public match_rig::MatchTest {
  protected:
    // Matches 7 (春季赛) and 9 (夜场赛) configured; MatchCfgOk and MatchCfgLoaded set.
    void configure();
    // The match list of match 7 (start kStart, 30 minutes, base 20) and match 9 (an hour
    // later, an hour long, base 10).
    void listTwo();
    // The CId of each record of CurMatch, from entry 1.
    std::vector<int32_t> listedIds();
    // The match record of the id.
    tournament::MatchRecord& record(int32_t id);
};

}  // namespace match_lists
