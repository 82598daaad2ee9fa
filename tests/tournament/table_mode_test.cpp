// The table of an ordinary match type and the tournament table frame (47): the strip
// number, the players' match standings and the seat draw's reset.

#include <gtest/gtest.h>

#include "match_rig.h"
#include "support/ordinary_table.h"

namespace {

using testsupport::numberAt;

class TableModeTest : public match_rig::MatchTest {
  protected:
    // A frame 47 with the strip number, the entry count and these entries from byte 28.
    struct Entry {
        std::string name;
        int32_t score, place;
    };
    void table(uint32_t strip, int32_t count, const std::vector<Entry>& entries) {
        std::string text = "cmd=47" + numberAt(16, strip, 4) + numberAt(20, 0xFFFFFFFF, 4) +
                           numberAt(24, static_cast<uint32_t>(count), 4);
        for (size_t k = 0; k < entries.size(); ++k) {
            const int at = 28 + static_cast<int>(k) * 28;
            const auto& e = entries[k];
            text += testsupport::gbkAt(at, QString::fromLatin1(e.name.c_str())) +
                    numberAt(at + 16, 0xFFFFFFFF, 4) + numberAt(at + 20, static_cast<uint32_t>(e.score), 4) +
                    numberAt(at + 24, static_cast<uint32_t>(e.place), 4);
        }
        feed(text);
    }
    std::vector<std::tuple<std::string, int32_t, int32_t>> seats() {
        std::vector<std::tuple<std::string, int32_t, int32_t>> out;
        for (const auto& s : client->shared().MatchSeat)
            out.emplace_back(s.username.toStdString(), s.match_score, s.match_sort);
        return out;
    }
};

TEST_F(TableModeTest, OrdinaryTableShowsGoldLevelsAndThePrizePanel) {
    auto& f = form();
    // The opposite of an ordinary table first.
    f.Pic_prize.hide();
    f.pic_matchinfo.show();
    f.lbl_matchtime.setCaption(QStringLiteral("x"));
    f.lbl_matchtime.setVisible(true);
    for (int v = 0; v < 4; ++v) {
        f.lbl_score[v].setVisible(true);
        f.lbl_sort[v].setVisible(true);
        f.Cash[v].setVisible(false);
        f.Level[v].setVisible(false);
    }
    tournament().ShowMainFormByMatchType();
    testsupport::expectOrdinaryTable(f);
    EXPECT_EQ(f.lbl_matchtime.caption(), QString());
}

TEST_F(TableModeTest, StripNumberAndSeatDrawResetKeepTheHeartbeat) {
    auto& s = client->shared();
    form().TimerKeepAlive.setEnabled(true);
    s.hand.NameCount = 3;
    for (int v = 0; v < 4; ++v) {
        s.custom[static_cast<size_t>(v)].seat = static_cast<uint8_t>(1 << v);
        s.proto.SeatNames[static_cast<size_t>(v)] = QStringLiteral("p%1").arg(v);
    }
    feed("cmd=47 b16=70110100");
    EXPECT_EQ(form().lbl_matchinfo[2].caption(), QStringLiteral("70000"));
    EXPECT_TRUE(form().TimerKeepAlive.enabled());
    EXPECT_EQ(s.hand.NameCount, 0);
    for (int v = 0; v < 4; ++v) {
        EXPECT_EQ(s.custom[static_cast<size_t>(v)].seat, 0);
        EXPECT_EQ(s.proto.SeatNames[static_cast<size_t>(v)], QString());
    }
    // Two's complement: a negative strip number shows its sign.
    table(0xFFFFFFFE, 0, {});
    EXPECT_EQ(form().lbl_matchinfo[2].caption(), QStringLiteral("-2"));
}

TEST_F(TableModeTest, StandingsAreReadInFrameOrderUpToFour) {
    const std::string sixteen = "abcdefghijklmnop";
    // Nine announced, four read; the name of 16 bytes is whole and never takes the
    // bytes after it.
    table(1, 9, {{sixteen, -5, 1}, {"bob", 20, 2}, {"cy", 30, 3}, {"dee", 40, 4}, {"eve", 50, 5}});
    using Seats = std::vector<std::tuple<std::string, int32_t, int32_t>>;
    EXPECT_EQ(seats(), (Seats{{sixteen, -5, 1}, {"bob", 20, 2}, {"cy", 30, 3}, {"dee", 40, 4}}));
    // Fewer entries leave the higher elements as they were; a negative count reads none.
    table(2, 1, {{"zed", 7, 9}});
    EXPECT_EQ(seats(), (Seats{{"zed", 7, 9}, {"bob", 20, 2}, {"cy", 30, 3}, {"dee", 40, 4}}));
    table(3, -1, {{"nobody", 1, 1}});
    EXPECT_EQ(std::get<0>(seats()[0]), "zed");
    EXPECT_EQ(form().lbl_matchinfo[2].caption(), QStringLiteral("3"));
}

}  // namespace
