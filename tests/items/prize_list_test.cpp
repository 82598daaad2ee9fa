// The prize list: the reply read record by record (texts, times, goods, a payload that
// ends too soon), the wins filed into the nine newest and the big prizes, and the rows
// drawn with their colours.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "items_rig.h"

using items::PrizeSortRec;
using items_rig::ItemsTest;

namespace {

struct Win {
    int32_t id = 1;
    std::string name = "P";
    int32_t time = 0;
    std::string nick = "n";
    int16_t smoke = 0;
    int32_t gold = 0;
    std::vector<std::pair<uint16_t, int32_t>> goods{};
    uint8_t bigKind = 255;
};

void put32(state::WireFrame& f, int at, int32_t v) {
    for (int k = 0; k < 4; ++k) f[size_t(at + k)] = uint8_t(uint32_t(v) >> (8 * k));
}

// A prize-list reply of kind 4 holding the wins; its count byte says `count` (the number
// of wins when -1).
state::WireFrame reply(const std::vector<Win>& wins, int count = -1, uint8_t changed = 0) {
    state::WireFrame f{};
    f[3] = 94;
    f[16] = 4;
    f[17] = changed;
    f[18] = uint8_t(count < 0 ? int(wins.size()) : count);
    int r = 19;
    for (const Win& w : wins) {
        if (r + 56 + 6 * int(w.goods.size()) > 272) break;
        put32(f, r, w.id);
        for (size_t k = 0; k < w.name.size() && k < 16; ++k) f[size_t(r + 4) + k] = uint8_t(w.name[k]);
        put32(f, r + 20, w.time);
        for (size_t k = 0; k < w.nick.size() && k < 24; ++k) f[size_t(r + 24) + k] = uint8_t(w.nick[k]);
        f[size_t(r + 48)] = uint8_t(w.smoke);
        f[size_t(r + 49)] = uint8_t(uint16_t(w.smoke) >> 8);
        put32(f, r + 50, w.gold);
        f[size_t(r + 54)] = uint8_t(w.goods.size());
        for (size_t j = 0; j < w.goods.size(); ++j) {
            const int e = r + 55 + 6 * int(j);
            f[size_t(e)] = uint8_t(w.goods[j].first);
            f[size_t(e + 1)] = uint8_t(w.goods[j].first >> 8);
            put32(f, e + 2, w.goods[j].second);
        }
        f[size_t(r + 55 + 6 * int(w.goods.size()))] = w.bigKind;
        r += 56 + 6 * int(w.goods.size());
    }
    return f;
}

PrizeSortRec rec(int32_t id, uint8_t bigKind = 255) {
    PrizeSortRec r;
    r.ID = id;
    r.BigKind = bigKind;
    return r;
}

std::vector<int32_t> ids(const std::array<PrizeSortRec, 10>& list) {
    std::vector<int32_t> out;
    for (int i = 1; i <= 9; ++i) out.push_back(list[size_t(i)].ID);
    return out;
}

std::vector<int32_t> bigIds(const std::array<PrizeSortRec, 4>& big) { return {big[1].ID, big[2].ID, big[3].ID}; }

class PrizeList : public ItemsTest {
  protected:
    // Nine wins listed, 90 down to 10; the big prizes as given.
    void nineListed(std::vector<PrizeSortRec> big = {}) {
        for (int i = 1; i <= 9; ++i) items().prizesorts[size_t(i)] = rec(100 - 10 * i);
        for (size_t k = 0; k < big.size(); ++k) items().BigPrizes[k + 1] = big[k];
        items().BigPrizeCount = int16_t(big.size());
    }
};

}  // namespace

TEST_F(PrizeList, TheReplysRecordsAreReadField) {
    auto& it = items();
    const std::string long24 = "ABCDEFGHIJKLMNOPQRSTUVWX";
    const std::string exact22 = long24.substr(0, 22);
    it.ParsePrizeList(reply({{.id = 7, .name = "Gold", .time = 86400, .nick = long24, .smoke = 3, .gold = 5000,
                              .goods = {{3, 5}, {99, 7}}, .bigKind = 255},
                             {.id = 6, .nick = exact22}},
                            -1, 255));
    EXPECT_TRUE(it.prizeNeedUpdate);
    const PrizeSortRec& first = it.prizesorts[1];
    EXPECT_EQ(first.ID, 7);
    EXPECT_EQ(first.PrizeName, "Gold");
    EXPECT_EQ(first.NickName, QString::fromStdString(exact22) + "...");
    EXPECT_EQ(first.Smoke, 3);
    EXPECT_EQ(first.Gold, 5000);
    EXPECT_EQ(first.ItemCount, 2);
    EXPECT_EQ(first.ItemIds, (std::vector<int32_t>{0, 3, 99}));
    EXPECT_EQ(first.ItemCounts, (std::vector<int32_t>{0, 5, 7}));
    EXPECT_EQ(items::PrizeTimeText(first.WinTime), "01-02 08:00");
    EXPECT_EQ(it.prizesorts[2].NickName, QString::fromStdString(exact22));
    // A two-byte character starting in the last three bytes is cut too.
    it.ParsePrizeList(reply({{.id = 8, .nick = std::string(21, 'a') + "\xD6\xD0"}}));
    EXPECT_EQ(it.prizesorts[1].NickName, QString(21, 'a') + "...");
}

TEST_F(PrizeList, TheTimeIgnoresTheMachinesTimeZone) {
    const QByteArray old = qgetenv("TZ");
    for (const char* zone : {"UTC", "America/New_York", "Asia/Tokyo"}) {
        qputenv("TZ", zone);
        tzset();
        EXPECT_EQ(items::PrizeTimeText(86400), "01-02 08:00") << zone;
        EXPECT_EQ(items::PrizeTimeText(0), "01-01 08:00") << zone;
    }
    if (old.isNull()) qunsetenv("TZ"); else qputenv("TZ", old);
    tzset();
}

TEST_F(PrizeList, RepliesThatChangeLittleOrNothing) {
    auto& it = items();
    nineListed();
    const auto before = ids(it.prizesorts);
    const struct {
        const char* what;
        state::WireFrame frame;
        bool needUpdate;
    } cases[] = {
        {"another kind", [] { auto f = reply({{.id = 95}}, -1, 255); f[16] = 3; return f; }(), false},
        {"no record, changed", reply({}, 0, 255), true},
        {"a listed win", reply({{.id = 50, .bigKind = 1}}), false},
    };
    for (const auto& c : cases) {
        it.prizeNeedUpdate = false;
        it.ParsePrizeList(c.frame);
        EXPECT_EQ(ids(it.prizesorts), before) << c.what;
        EXPECT_EQ(bigIds(it.BigPrizes), (std::vector<int32_t>{0, 0, 0})) << c.what;
        EXPECT_EQ(it.prizeNeedUpdate, c.needUpdate) << c.what;
    }
}

TEST_F(PrizeList, ARecordPastThePayloadEndsTheReply) {
    std::vector<Win> wins;
    for (int k = 0; k < 5; ++k) wins.push_back({.id = 50 - k});
    auto f = reply(wins, 5);
    // What follows the payload would make a fifth record if it were read.
    for (int i = 260; i < 272; ++i) f[size_t(i)] = 0x41;
    items().ParsePrizeList(f);
    EXPECT_EQ(ids(items().prizesorts), (std::vector<int32_t>{50, 49, 48, 47, 0, 0, 0, 0, 0}));
    // Goods entries that reach past the payload drop their record too.
    items().ParsePrizeList(reply({{.id = 60}, {.id = 61, .goods = std::vector<std::pair<uint16_t, int32_t>>(33, {3, 1})}}, 2));
    EXPECT_EQ(items().prizesorts[1].ID, 60);
}

TEST_F(PrizeList, NewerWinsPushTheOldestOutAndBigPrizesKeepAPlace) {
    auto& it = items();
    nineListed({rec(5, 1), rec(6, 2)});
    it.prizesorts[7] = rec(30, 3);  // the last row the list itself shows beside two big prizes
    it.InsertPrize(rec(100));
    EXPECT_EQ(ids(it.prizesorts), (std::vector<int32_t>{100, 90, 80, 70, 60, 50, 40, 30, 20}));
    EXPECT_EQ(bigIds(it.BigPrizes), (std::vector<int32_t>{5, 6, 30}));
    EXPECT_EQ(it.BigPrizeCount, 3);

    const struct {
        const char* what;
        std::vector<PrizeSortRec> big;
        PrizeSortRec win;
        std::vector<int32_t> after;
        int16_t count;            // BigPrizeCount after the insert
        uint8_t row8Kind = 255;   // the big kind of the win listed in row 8 (ID 20)
    } older[] = {
        {"replaces an older prize of its kind", {rec(5, 1), rec(6, 2)}, rec(8, 1), {8, 6, 0}, 2},
        {"fills an empty slot", {rec(5, 2)}, rec(8, 1), {5, 8, 0}, 2},
        {"not a big prize", {}, rec(8, 255), {0, 0, 0}, 0},
        {"older than the big prize of its kind", {rec(9, 1), rec(7, 2), rec(6, 3)}, rec(8, 1), {9, 7, 6}, 3},
        // The count taken after the win went in makes row 8 the last row the list shows;
        // that row is offered as well, and the count is not taken again.
        {"the last listed row offered after it, uncounted", {}, rec(8, 1), {8, 20, 0}, 1, 2},
    };
    for (const auto& c : older) {
        it.BigPrizes = {};
        nineListed(c.big);
        it.prizesorts[8].BigKind = c.row8Kind;
        it.InsertPrize(c.win);
        EXPECT_EQ(ids(it.prizesorts), (std::vector<int32_t>{90, 80, 70, 60, 50, 40, 30, 20, 10})) << c.what;
        EXPECT_EQ(bigIds(it.BigPrizes), c.after) << c.what;
        EXPECT_EQ(it.BigPrizeCount, c.count) << c.what;
    }
}

TEST_F(PrizeList, OnlyTheListedRowsAreDrawnInTheirColours) {
    auto& it = items();
    for (int i = 1; i <= 3; ++i) it.prizesorts[size_t(i)] = rec(10 - i);
    it.BigPrizes[1] = rec(50, 1);
    it.BigPrizes[2] = rec(51, 2);
    it.BigPrizeCount = 2;
    form().Pic_prizesort.show();
    it.DrawSortList();
    const QImage& canvas = form().Pic_prizesort.canvas();
    // The colour that is mostly drawn in each band of rows [top, top + 20).
    auto inBand = [&](int top, QColor colour) {
        for (int y = top; y < top + 20 && y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x) {
                const QColor c = canvas.pixelColor(x, y);
                if (c.alpha() == 255 && std::abs(c.red() - colour.red()) < 8 && std::abs(c.green() - colour.green()) < 8 &&
                    std::abs(c.blue() - colour.blue()) < 8)
                    return true;
            }
        return false;
    };
    auto anyInk = [&](int from, int to) {
        for (int y = from; y < to && y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
                if (canvas.pixelColor(x, y).alpha() != 0) return true;
        return false;
    };
    EXPECT_TRUE(inBand(99, QColor(255, 229, 0)));
    EXPECT_TRUE(inBand(119, QColor(3, 255, 0)));
    EXPECT_TRUE(inBand(139, QColor(0, 254, 255)));
    EXPECT_FALSE(anyInk(0, 99));
    EXPECT_FALSE(anyInk(159, canvas.height()));
}
