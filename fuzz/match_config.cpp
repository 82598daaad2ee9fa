// The match configuration file read by GetAllMatch of an idle Client, with its fee texts
// and prize tables built from a small goods catalogue, then each loaded match's prize
// table for a fuzzed player count. Checks: no crash, no sanitizer finding; a failed load
// leaves the match list empty, and the room chip table is either the one held before or
// the file's own, never a part of one; a load gives matches 1..AllMatchNum and prize
// tables whose three rows have the same length.
//
// Input: bytes 0-1 the player count (little-endian, signed), the rest the file.

#include <cstdint>
#include <cstdlib>

#include "idle_client.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

fuzzsupport::IdleClient* world = nullptr;

// A key no XML file can give (a control character).
const QString kHeldKey = QStringLiteral("\x01held");

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    world = fuzzsupport::startIdleClient(argc, argv);
    auto& goods = world->client->goods();
    goods.AllGoods.assign(1, {});
    for (int id : {1, 3, 7}) {
        items::GoodsInfo g;
        g.id = id;
        g.na = QStringLiteral("物品%1").arg(id);
        g.un = QStringLiteral("个");
        goods.AllGoods.push_back(g);
    }
    goods.AllGoodsNum = 3;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    world->startInput();
    const int16_t count = int16_t(uint16_t(data[0] | data[1] << 8));
    app::Client& client = *world->client;
    auto& t = client.tournament();
    auto& table = client.tableState();
    t.initMatchData();
    table.RoomChip = {{}, {kHeldKey, 7}};
    table.RoomChipNum = 1;
    world->writeFile(QStringLiteral("cfg.xml"), data + 2, size - 2);
    t.MatchFileName = QStringLiteral("cfg.xml");
    const bool loaded = t.GetAllMatch();

    check(table.RoomChipNum >= 0 && size_t(table.RoomChipNum) + 1 == table.RoomChip.size());
    const bool held = table.RoomChip.size() == 2 && table.RoomChip[1].RoomKey == kHeldKey;
    for (size_t k = 0; k < table.RoomChip.size() && !held; ++k) check(table.RoomChip[k].RoomKey != kHeldKey);
    if (!loaded) {
        check(t.AllMatchNum == 0 && t.AllMatch.size() == 1);
        return 0;
    }
    check(t.AllMatchNum >= 1 && size_t(t.AllMatchNum) + 1 == t.AllMatch.size());
    t.CurMatch.assign(1, {});
    for (int16_t i = 1; i <= t.AllMatchNum; ++i) {
        const auto& grid = t.AllMatch[size_t(i)].MPrizeTable;
        check(grid[0].size() == grid[1].size() && grid[1].size() == grid[2].size() && !grid[0].empty());
        tournament::MatchRecord r;
        r.CId = t.AllMatch[size_t(i)].MId;
        r.CNum = 8;
        t.CurMatch.push_back(r);
    }
    t.CurMatchNum = t.AllMatchNum;
    for (int16_t i = 1; i <= t.AllMatchNum; ++i) t.GetMatchPrize(t.AllMatch[size_t(i)].MId, count, std::nullopt);
    return 0;
}
