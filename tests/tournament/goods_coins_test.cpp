// The owned goods, the cigarette count and bet, the gold coins and the marquee notices of
// the item frames.

#include <gtest/gtest.h>

#include "match_rig.h"

using match_rig::MatchTest;
using testsupport::frameMatches;
using testsupport::gbkAt;
using testsupport::numberAt;

namespace {
// A CmdItemList of (id, count) records.
std::string itemList(const std::vector<std::pair<int, uint32_t>>& records) {
    // The record count is one byte at 16. Each record is six bytes starting at 17: a two-byte id,
    // then a four-byte count.
    std::string text = "cmd=85 " + numberAt(16, records.size(), 1);
    int at = 17;
    for (const auto& [id, count] : records) {
        text += numberAt(at, static_cast<uint64_t>(id), 2) + numberAt(at + 2, count, 4);
        at += 6;
    }
    return text;
}
std::string itemCount(int id, uint32_t count) {
    // A single record's new count: the id in two bytes at 16 and the count in four bytes at 18.
    return "cmd=86 " + numberAt(16, static_cast<uint64_t>(id), 2) + numberAt(18, count, 4);
}
}  // namespace

TEST_F(MatchTest, EmptyGoodsListShowsTheWarehouseAndAsksForTheBroadcast) {
    auto& bank = form().Bank;
    // Each setting here is something the empty list must undo: a disabled bank, another element in
    // front of it, a stale goods entry after the first slot, and a bet of 4.
    bank.setEnabled(false);
    form().Img_buy_bt.zOrder(0);  // another element in front
    client->goods().MyGoods = {{}, {5, 1, 0}};
    form().Txt_chip.setText(QStringLiteral("4"));
    const QRectF laidOut = bank.rect();  // the table layout's place, (699, 658) at full size

    feed(itemList({}));

    EXPECT_TRUE(owned().empty());
    // MyGoods keeps its leading entry and drops the stale one, which leaves a size of 1 with no
    // goods.
    EXPECT_EQ(client->goods().MyGoods.size(), 1u);
    EXPECT_EQ(form().Lb_mysmoke.caption(), QStringLiteral("0"));
    EXPECT_EQ(form().Txt_chip.Text(), QStringLiteral("0"));
    EXPECT_TRUE(bank.visible());
    EXPECT_TRUE(bank.enabled());
    EXPECT_EQ(bank.rect(), laidOut);
    // The bank ends up last in Pic1's elements, after the button that the setup moved.
    EXPECT_EQ(form().Pic1.elements().back(), &bank);
    const auto queued = takeQueued();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_TRUE(frameMatches("cmd=95 echo=1234", queued[0]));
}

TEST_F(MatchTest, GoodsListKeepsTheServersOrderWithCatalogueIndexes) {
    catalogue(4);
    // Id 4 appears twice, and both records are kept in the server's order without merging.
    feed(itemList({{4, 2}, {9, 1}, {3, 10}, {4, 7}}));
    EXPECT_EQ(owned(), (std::vector<std::pair<int32_t, int32_t>>{{4, 2}, {9, 1}, {3, 10}, {4, 7}}));
    const auto& mine = client->goods().MyGoods;
    // Records start at index 1 of MyGoods. Id 4 maps to catalogue index 4, and id 9, which the
    // catalogue does not hold, maps to 0.
    EXPECT_EQ(mine[1].index, 4);
    EXPECT_EQ(mine[2].index, 0) << "an id the catalogue does not hold";
    // The smoke label shows the count of id 3, here 10, wherever that record stands in the list.
    EXPECT_EQ(form().Lb_mysmoke.caption(), QStringLiteral("10"));
    // The goods window shows the catalogued goods.
    EXPECT_EQ(client->goodsWindow().ShowGoods.size(), 4u);
}

TEST_F(MatchTest, CountChangesRemoveAppendOrIgnoreAnEntry) {
    catalogue(9);
    const struct {
        const char* name;
        int id;
        uint32_t count;
        std::vector<std::pair<int32_t, int32_t>> after;
    } cases[] = {
        {"third to 0", 7, 0, {{5, 1}, {6, 2}, {8, 4}, {9, 5}}},
        {"count set", 7, 30, {{5, 1}, {6, 2}, {7, 30}, {8, 4}, {9, 5}}},
        {"new goods", 2, 4, {{5, 1}, {6, 2}, {7, 3}, {8, 4}, {9, 5}, {2, 4}}},
        {"0 for goods not owned", 2, 0, {{5, 1}, {6, 2}, {7, 3}, {8, 4}, {9, 5}}},
    };
    // Each case starts from the same five records. A zero count removes the entry, a nonzero count
    // for an owned id changes it in place, a new id is appended at the end, and a zero count for
    // an id not owned changes nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        feed(itemList({{5, 1}, {6, 2}, {7, 3}, {8, 4}, {9, 5}}));
        feed(itemCount(c.id, c.count));
        EXPECT_EQ(owned(), c.after);
    }
}

TEST_F(MatchTest, FallingCigarettesCheckTheBetAgainAndSkipTheNextCheck) {
    catalogue(3);
    feed(itemList({{3, 10}}));
    takeQueued();
    form().Txt_chip.setText(QStringLiteral("6"));
    table().ChipSkipOnce = false;

    // The cigarette count falls from 10 to 4 while the box holds 6. The box is reset to the
    // remembered bet, the bet is sent again, and the next check is marked to be skipped.
    feed(itemCount(3, 4));
    EXPECT_EQ(form().Txt_chip.Text(), QStringLiteral("1")) << "the remembered bet (none: 1)";
    EXPECT_EQ(form().Lb_mysmoke.caption(), QStringLiteral("4"));
    EXPECT_TRUE(table().ChipSkipOnce);
    auto queued = takeQueued();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_TRUE(frameMatches("cmd=93 b16=03 b17=03000000 b21=01000000 echo=1234", queued[0]));

    table().ChipSkipOnce = false;
    // A rising count sends nothing and leaves the skip flag false, as it was set here.
    feed(itemCount(3, 10));
    EXPECT_TRUE(takeQueued().empty()) << "the box shows the remembered bet";
    EXPECT_FALSE(table().ChipSkipOnce);
    EXPECT_EQ(form().Lb_mysmoke.caption(), QStringLiteral("10"));
}

TEST_F(MatchTest, OwnCoinsNeverFallBelowZeroAndTheNoticeNamesTheAmount) {
    auto& money = client->shared().Detail[0].money;
    // Sign 1 subtracts and stops at 0, so 300 - 500 gives 0. Sign 0 adds, so 300 + 1000 = 1300.
    // Each %d and %D in the notice becomes the amount, while other markers such as %s and %x stay
    // as written.
    const struct {
        double before;
        int sign;
        uint64_t amount;
        QString notice;
        double after;
        QString cash;
        QString line;
    } cases[] = {
        {300, 1, 500, QStringLiteral("扣除%d金币"), 0, QStringLiteral("0金币"), QStringLiteral("扣除500金币")},
        {300, 0, 1000, QStringLiteral("获得%D金币%d"), 1300, QStringLiteral("1300金币"),
         QStringLiteral("获得1000金币1000")},
        {5, 0, 1ull << 52, QStringLiteral("%s%x"), 4503599627370501.0, QStringLiteral("4503599627370501金币"),
         QStringLiteral("%s%x")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        money = c.before;
        feed("cmd=91 " + numberAt(16, static_cast<uint64_t>(c.sign), 1) + numberAt(17, c.amount, 8) +
             gbkAt(25, c.notice));
        // 5 + 2^52 = 4503599627370501 is below 2^53, so the double holds it exactly and the
        // caption shows every digit.
        EXPECT_EQ(money, c.after);
        EXPECT_EQ(form().Cash(0).caption(), c.cash);
        EXPECT_EQ(testsupport::sysmsgLines(form()).last(), c.line);
    }
}

TEST_F(MatchTest, PlayerCoinsChangeTheFirstOtherViewWithThatAccount) {
    auto& d = client->shared().Detail;
    for (int v = 0; v < 4; ++v) d[static_cast<size_t>(v)].money = 100;
    d[0].uid = QStringLiteral("bob");
    d[1].uid = QStringLiteral("Bob");
    d[2].uid = d[3].uid = QStringLiteral("bob");

    // Only d[2] gains the 50. d[0], the player's own view, is passed over; d[1] differs only in
    // case; and d[3] is left unchanged because only the first match is updated.
    feed("cmd=92 b16=00" + numberAt(17, 50, 8) + " b25=626F62");
    EXPECT_EQ(d[0].money, 100);
    EXPECT_EQ(d[1].money, 100);
    EXPECT_EQ(d[2].money, 150);
    EXPECT_EQ(d[3].money, 100);
    EXPECT_EQ(form().Cash(2).caption(), QStringLiteral("150金币"));

    feed("cmd=92 b16=01" + numberAt(17, 500, 8) + " b25=636179");  // nobody at the table
    EXPECT_EQ(d[2].money, 150);
}

TEST_F(MatchTest, ItemNoticeGoesToTheMarqueeInItsDefaultColour) {
    const QStringList lines = testsupport::sysmsgLines(form());
    feed("cmd=93 " + gbkAt(16, QStringLiteral("恭喜玩家")));
    const auto queue = testsupport::marqueeQueue(form().moveWord1);
    ASSERT_EQ(queue.size(), 1u);
    EXPECT_EQ(queue[0], (testsupport::MarqueeLine{QStringLiteral("恭喜玩家"), widgets::moveWord::kDefaultColor}));
    // The notice goes only to the marquee, so the system lines stay as they were.
    EXPECT_EQ(testsupport::sysmsgLines(form()), lines);
}
