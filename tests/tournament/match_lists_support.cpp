/*
 * Builds the byte frames of the match-list commands and a fixture whose match configuration is
 * loaded. Each builder writes a command tag, the count at byte 16 and the records from 17; the
 * count is written apart from the records, so a frame can claim more records than it carries.
 * Tests call configure first, then listTwo, listedIds and record to read back CurMatch.
 */
#include "match_lists_support.h"

namespace match_lists {

using testsupport::gbkAt;
using testsupport::numberAt;

std::string listFrame(int n, const std::vector<ListRecord>& records) {
    std::string f = "cmd=82" + numberAt(16, uint64_t(n), 1);
    for (size_t k = 0; k < records.size(); ++k) {
        // Records are 14 bytes apart: id, start and duration take 4 bytes each and base takes 2,
        // so record 1 sits at bytes 31 to 44.
        const int p = 17 + 14 * int(k);
        f += numberAt(p, records[k].id, 4) + numberAt(p + 4, records[k].start, 4) +
             numberAt(p + 8, records[k].duration, 4) + numberAt(p + 12, records[k].base, 2);
    }
    return f;
}

std::string mineFrame(int n, const std::vector<MineEntry>& entries) {
    std::string f = "cmd=74" + numberAt(16, uint64_t(n), 1);
    for (size_t k = 0; k < entries.size(); ++k) {
        // Entries are 9 bytes apart and end in a one-byte state, so entry 27 starts at 17 + 9 * 27
        // = 260.
        const int p = 17 + 9 * int(k);
        f += numberAt(p, entries[k].id, 4) + numberAt(p + 4, entries[k].start, 4) +
             numberAt(p + 8, uint64_t(entries[k].state), 1);
    }
    return f;
}

std::string signUpFrame(uint32_t id, uint32_t start, int result, uint16_t count, uint32_t prize,
                        const QString& text) {
    return "cmd=72" + numberAt(16, id, 4) + numberAt(20, start, 4) +
           numberAt(24, uint64_t(result), 1) + numberAt(25, count, 2) + numberAt(27, prize, 4) +
           gbkAt(31, text);
}

std::string signOffFrame(uint32_t id, int result, const QString& text) {
    // The start is always kStart; only the id, the result and the text vary.
    return "cmd=73" + numberAt(16, id, 4) + numberAt(20, kStart, 4) +
           numberAt(24, uint64_t(result), 1) + gbkAt(25, text);
}

std::string rescheduleFrame(uint32_t id, uint32_t start, uint32_t duration) {
    return "cmd=83" + numberAt(16, id, 4) + numberAt(20, start, 4) + numberAt(24, duration, 4);
}

void ListsTest::configure() {
    auto& t = tournament();
    // Entry 0 stays default, so matches 7 and 9 sit at 1 and 2, and AllMatchNum counts only those
    // two.
    t.AllMatch.assign(1, {});
    const std::pair<int32_t, const char*> matches[] = {{7, "春季赛"}, {9, "夜场赛"}};
    for (const auto& [id, name] : matches) {
        tournament::MatchInfo m;
        m.MId = id;
        m.MName = QString::fromUtf8(name);
        m.MUserMin = 4;
        m.MUserMax = 64;
        m.MFee = QStringLiteral("500金币");
        m.MDes = QStringLiteral("每晚一场");
        t.AllMatch.push_back(m);
    }
    t.AllMatchNum = 2;
    // The list checks for a non-empty address and digest; clearing either switches the tournament
    // off.
    t.MatchUrl = QStringLiteral("http://127.0.0.1:1/cfg/cfg_0603.xml");
    t.Md5_Server = QStringLiteral("0123456789abcdef0123456789abcdef");
    t.MatchCfgOk = true;
    t.MatchCfgLoaded = true;
}

void ListsTest::listTwo() {
    feed(listFrame(2, {{7, kStart, 1800, 20}, {9, kStart + 3600, 3600, 10}}));
}

std::vector<int32_t> ListsTest::listedIds() {
    std::vector<int32_t> ids;
    const auto& t = tournament();
    // Starts at 1 and runs to CurMatchNum inclusive, so entry 0 is never reported.
    for (int k = 1; k <= t.CurMatchNum; ++k) ids.push_back(t.CurMatch[size_t(k)].CId);
    return ids;
}

tournament::MatchRecord& ListsTest::record(int32_t id) {
    return tournament().CurMatch[size_t(tournament().FindCurMatch(id))];
}

}  // namespace match_lists
