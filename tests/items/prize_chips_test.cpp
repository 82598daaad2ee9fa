// The bet on the lucky draw: the room's limit, the bets remembered in userinfo.ini, the
// bet restored and sent before a hand, the bet box's buttons and its confirmation.

#include <gtest/gtest.h>

#include <QFile>

#include "dispatch/player_record.h"
#include "items_rig.h"

using items_rig::ItemsTest;
using items_rig::itemOp;

namespace {

const QByteArray kTwoAccounts = "[user]\r\nnum=2\r\nusername1=a\r\nchip1=7\r\nusername2=b\r\nchip2=0\r\n";

class PrizeChips : public ItemsTest {
  protected:
    QString userInfo() const { return appDir.path() + "/userinfo.ini"; }
    void writeUserInfo(const QByteArray& content) {
        QFile f(userInfo());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }
    QByteArray readUserInfo() const {
        QFile f(userInfo());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void as(const char* account) { client->shared().custom[0].name = QString::fromLatin1(account); }
    void roomChips(std::vector<state::RoomChipRec> entries) {
        auto& t = table();
        t.RoomChip.assign(1, {});
        t.RoomChip.insert(t.RoomChip.end(), entries.begin(), entries.end());
        t.RoomChipNum = int16_t(entries.size());
    }
    void room(uint8_t number) { client->shared().Detail[0].roomByte = number; }
};

}  // namespace

TEST_F(PrizeChips, TheRoomsLimitComesFromItsEntryOrTheOtherEntry) {
    const std::vector<state::RoomChipRec> table3{{"3", 99}, {"other", 499}};
    const struct {
        uint8_t room;
        std::vector<state::RoomChipRec> entries;
        int32_t rate;
    } cases[] = {
        {5, table3, 499},
        {3, table3, 99},
        {0, {{"other", 499}}, 499},  // "other" reads as room 0
        {0, {}, 99},
        {7, {{"3", 99}}, 0},  // no entry and no "other": nothing is allowed
    };
    for (const auto& c : cases) {
        room(c.room);
        roomChips(c.entries);
        items().GetChipRate();
        EXPECT_EQ(items().ChipRate, c.rate) << int(c.room);
    }

    // Plus stops at the limit.
    room(5);
    roomChips(table3);
    setSmoke(200, 1000);
    items().ChipRate = 0;
    form().Txt_chip.setText("498");
    for (int k = 0; k < 3; ++k) form().Img_add_bt.onClick();
    EXPECT_EQ(form().Txt_chip.Text(), "499");
}

TEST_F(PrizeChips, TheRoomIsFrameByte146WhateverTheRestOfTheRoomField) {
    roomChips({{"3", 99}, {"other", 499}});
    const struct {
        std::array<uint8_t, 8> field;  // bytes 144-151
    } cases[] = {
        {{0x00, 0x80, 0x03, 0, 0, 0, 0, 0}},        // low 16 bits 0x8000
        {{0xFF, 0xFF, 0x03, 0, 0, 0, 0, 0xFF}},     // a double would round a carry into byte 146
    };
    for (const auto& c : cases) {
        state::WireFrame f{};
        f[3] = 20;
        for (size_t k = 0; k < 8; ++k) f[144 + k] = c.field[k];
        dispatch::ReadDetail(client->shared().Detail[0], f);
        items().GetChipRate();
        EXPECT_EQ(items().ChipRate, 99);
    }
}

TEST_F(PrizeChips, RememberedBetsAreReadPerAccountAndSavedInTheirLines) {
    EXPECT_EQ(items().ReadUserChip(), 1);  // no file
    writeUserInfo(kTwoAccounts);
    const struct {
        const char* account;
        int16_t bet;
    } reads[] = {{"a", 7}, {"b", 1}, {"c", 1}, {"A", 1}};
    for (const auto& r : reads) {
        as(r.account);
        EXPECT_EQ(items().ReadUserChip(), r.bet) << r.account;
    }

    // Confirming 12 as c adds c at the end of the section.
    as("c");
    setSmoke(200, 20);
    items().ChipRate = 99;
    form().Txt_chip.setText("12");
    form().Img_chip_bt.onClick();
    QByteArray expected = kTwoAccounts;
    expected.replace("num=2", "num=3");
    EXPECT_EQ(readUserInfo(), expected + "username3=c\r\nchip3=12\r\n");
    EXPECT_EQ(takeQueued(), std::vector{itemOp(3, 12)});
}

TEST_F(PrizeChips, FaultyFilesReadAsBoundedBets) {
    as("b");
    writeUserInfo("[user]\r\nnum=2\r\nusername1=a\r\nchip1=7\r\nusername2=b\r\nchip2=40000\r\n");
    EXPECT_EQ(items().ReadUserChip(), 32767);
    // ... which the bet rule then bounds by the room's limit.
    room(0);
    roomChips({});
    setSmoke(200, 40000);
    items().ChipRate = 0;
    items().SubmitChip(true);
    EXPECT_EQ(form().Txt_chip.Text(), "99");
    EXPECT_EQ(takeQueued(), std::vector{itemOp(3, 99)});

    // A num of 2^31 - 1 is read as 10 000 accounts: the lookup ends.
    writeUserInfo("[user]\r\nnum=2147483647\r\nusername1=a\r\nchip1=7\r\n");
    EXPECT_EQ(items().ReadUserChip(), 1);
    writeUserInfo("[user]\r\nnum=10001\r\nusername10001=b\r\nchip10001=6\r\n");
    EXPECT_EQ(items().ReadUserChip(), 1);
}

TEST_F(PrizeChips, SubmitRestoresTheRememberedBetWithinTheOwnedCigarettes) {
    writeUserInfo(kTwoAccounts);
    as("a");  // remembers 7
    items().ChipRate = 99;
    const struct {
        int32_t owned;
        const char* box;
        std::vector<state::WireFrame> sent;
    } cases[] = {{10, "7", {itemOp(3, 7)}}, {5, "1", {itemOp(3, 1)}}, {0, "0", {}}};
    for (const auto& c : cases) {
        setSmoke(200, c.owned);
        form().Txt_chip.setText("");
        form().Pic_buy.hide();
        items().SubmitChip(true);
        EXPECT_EQ(form().Txt_chip.Text(), c.box) << c.owned;
        EXPECT_EQ(takeQueued(), c.sent) << c.owned;
    }
    // With none owned the purchase panel opens, unless the box showed "0" already.
    EXPECT_FALSE(form().Pic_buy.isHidden());
    form().Pic_buy.hide();
    items().SubmitChip(true);
    EXPECT_TRUE(form().Pic_buy.isHidden());

    // Unforced, an unchanged box sends nothing; a changed one is sent.
    setSmoke(200, 10);
    items().SubmitChip(false);
    EXPECT_EQ(takeQueued(), std::vector{itemOp(3, 7)});
    items().SubmitChip(false);
    EXPECT_TRUE(takeQueued().empty());
}

TEST_F(PrizeChips, TheBoxsButtonsKeepTheBetWithinItsBounds) {
    setSmoke(200, 50);
    items().ChipRate = 30;
    auto& f = form();
    f.Txt_chip.setText("1");
    f.Img_reduce_bt.onClick();
    EXPECT_EQ(f.Txt_chip.Text(), "1");
    f.Txt_chip.setText("30");
    f.Img_add_bt.onClick();
    EXPECT_EQ(f.Txt_chip.Text(), "30");
    f.Txt_chip.setText("-4");
    EXPECT_EQ(f.Txt_chip.Text(), "1");
    f.Txt_chip.setText("12abc");
    EXPECT_EQ(f.Txt_chip.Text(), "12");

    // Confirm: sent, the button disabled and greyed, the bet remembered.
    as("dora");
    f.Img_chip_bt.onClick();
    EXPECT_EQ(takeQueued(), std::vector{itemOp(3, 12)});
    EXPECT_FALSE(f.Img_chip_bt.enabled());
    EXPECT_EQ(f.Img_chip_bt.pictureSource(), "res:1654");
    EXPECT_EQ(f.Img_chip_bt.tag, "2");
    EXPECT_EQ(items().ReadUserChip(), 12);

    // Above the owned count or the limit, or 0, nothing is confirmed.
    f.Img_chip_bt.setEnabled(true);
    for (auto [owned, box] : {std::pair{5, "12"}, {50, "0"}}) {
        setSmoke(200, owned);
        f.Txt_chip.setText(box);
        f.Img_chip_bt.onClick();
        EXPECT_TRUE(takeQueued().empty()) << box;
        EXPECT_TRUE(f.Img_chip_bt.enabled());
    }
}

TEST_F(PrizeChips, TheStartButtonSubmitsBeforeItsContinueUnlessSkippedOnce) {
    writeUserInfo(kTwoAccounts);
    as("a");
    setSmoke(200, 10);
    items().ChipRate = 99;
    auto& w = client->tableWindow();
    for (bool skip : {false, true}) {
        form().Txt_chip.setText("7");
        table().ChipSkipOnce = skip;
        w.continueNextHand();
        const auto sent = takeQueued();
        ASSERT_EQ(sent.size(), skip ? 1u : 2u);
        if (!skip) { EXPECT_EQ(sent[0], itemOp(3, 7)); }
        EXPECT_EQ(sent.back()[3], state::CmdContinue);
        EXPECT_FALSE(table().ChipSkipOnce);
    }
}
