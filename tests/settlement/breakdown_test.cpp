// The breakdown of the settlement rows into the score window's four columns: its
// sections in order, the rows that only some hands have, the hand section's cases, and
// columns that stay level whatever the rows hold.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "settlement_rig.h"

namespace {

using settlement_rig::Row;

// The separator row: 26 dashes in all four columns.
const QString kSep = QString(26, QLatin1Char('-'));
// A row with the same text in all four columns.
Row all(const QString& s) { return {s, s, s, s}; }

class Breakdown : public settlement_rig::SettlementTest {
  protected:
    // The rows after the last separator: the hand section's.
    std::vector<Row> handSection() {
        const auto rows = breakdown();
        // Walks back from the end to the last row that is a separator in every column; if there is
        // none, the whole breakdown is returned.
        auto last = rows.end();
        while (last != rows.begin() && *(last - 1) != all(kSep)) --last;
        return {last, rows.end()};
    }
};

// With every row cleared, this hand-1 breakdown has 12 rows, and the hand section is the one 黄庄
// row after the final separator.
TEST_F(Breakdown, AnEmptyDrawnHandGivesEverySectionInOrder) {
    clearRows();
    const std::vector<Row> want = {
        all(kSep), all(" 下  精:    0子"), all(" 小  计:    0"),
        all(kSep), all(" 上  精:    0子"), all(" 小  计:    0"),
        all(kSep), all(" 杠  牌:    0子"), all(" 小  计:    0"),
        all(kSep),
        all(kSep), {" 黄  庄      -15", " 黄  庄      +5", " 黄  庄      +5", " 黄  庄      +5"},
    };
    EXPECT_EQ(breakdown(), want);
    // From the second hand on the 回头一笑 section comes first.
    table().juNum = 2;
    fields(1, 70, {5, 1});
    const auto rows = breakdown();
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[0], all(kSep));
    EXPECT_EQ(rows[1], (Row{" 回头一笑:  0子", " 回头一笑:  -5子", " 回头一笑:  0子", " 回头一笑:  0子"}));
    EXPECT_EQ(rows.size(), want.size() + 3);
}

TEST_F(Breakdown, AmountsTakeTheirSignFieldsAndFourByteAmountsKeepTheirWholeValue) {
    const struct {
        const char* name;
        int k;
        std::vector<int> values;
        int signField, sign;
        int row;  // in a hand-1 breakdown
        QString line;
    } cases[] = {
        {"下精 subtotal 44 1 0 0, sign 1", 14, {44, 1, 0, 0}, 18, 1, 2, " 小  计:    -300"},
        {"下精 subtotal, sign 2 keeps it", 14, {44, 1, 0, 0}, 18, 2, 2, " 小  计:    300"},
        {"上精 subtotal of 2^31", 53, {0, 0, 0, 128}, 57, 1, 5, " 小  计:    -2147483648"},
        {"上精 subtotal of 2^32 - 1", 53, {255, 255, 255, 255}, 57, 0, 5, " 小  计:    4294967295"},
        {"杠牌 255, sign 1", 58, {255}, 59, 1, 7, " 杠  牌:    -255子"},
        {"杠牌 subtotal", 60, {1, 0, 1, 0}, 64, 0, 8, " 小  计:    65537"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearRows();
        // Fields from k onward hold one byte each, lowest first: {44, 1, 0, 0} is 44 + 1×256 =
        // 300, and {1, 0, 1, 0} is 1 + 65536 = 65537.
        fields(2, c.k, c.values);
        // Sign 1 makes the amount negative, while 0 and 2 leave it as it is; {0, 0, 0, 128} with
        // sign 1 gives -2147483648, and four 255s with sign 0 give 4294967295 without wrapping.
        field(2, c.signField) = static_cast<int16_t>(c.sign);
        const auto rows = breakdown();
        ASSERT_GT(rows.size(), static_cast<size_t>(c.row));
        EXPECT_EQ(rows[c.row][2], c.line);
        // Columns 0 and 1 have no fields set, so they must read the same.
        EXPECT_EQ(rows[c.row][0], rows[c.row][1]);
    }
}

TEST_F(Breakdown, MultiplierRowsOnlyWhereSomeColumnHasOne) {
    clearRows();
    field(1, 12) = 2;  // 下精 冲关
    field(3, 12) = 4;
    field(2, 13) = 3;  // 下精 霸王: the first column with one shows it
    field(3, 13) = 2;
    field(1, 52) = 2;  // 上精 霸王, with the 包胡 marks of the others
    // Any nonzero 包胡 mark shows 包胡, as view 3's 5 does; view 1's 霸王 row takes its cell although it
    // has the mark too, and view 2, unmarked, stays empty.
    field(0, 19) = 1;
    field(1, 19) = 1;
    field(3, 19) = 5;
    const auto rows = breakdown();
    const std::vector<Row> want = {
        all(kSep), all(" 下  精:    0子"),
        {"", " 冲  关:    X2", "", " 冲  关:    X4"},
        {"", "", " 霸  王:    X3", ""},
        all(" 小  计:    0"),
        all(kSep), all(" 上  精:    0子"),
        {" 包  胡", " 霸  王:    X2", "", " 包  胡"},
        all(" 小  计:    0"),
    };
    ASSERT_GE(rows.size(), want.size());
    // Only the leading sections are compared; the rest is tested elsewhere.
    EXPECT_EQ(std::vector<Row>(rows.begin(), rows.begin() + static_cast<long>(want.size())), want);
}

TEST_F(Breakdown, BaoHuAndJingGangRows) {
    clearRows();
    fields(0, 65, {0, 1});  // 包胡 of 0
    fields(1, 65, {5, 0});  // 下精杠
    fields(2, 65, {3, 1});  // 包胡 of 3
    fields(3, 67, {2, 1});  // 精杠, negative
    auto rows = breakdown();
    // 14 rows: the 12 of an empty hand, plus a 包胡 row and a 精杠 row after the separator at index 9.
    ASSERT_EQ(rows.size(), 14u);
    EXPECT_EQ(rows[9], all(kSep));
    EXPECT_EQ(rows[10], (Row{" 包  胡:    0子", " 下精杠:    5子", " 包  胡:    -3子", "  "}));
    EXPECT_EQ(rows[11], (Row{" 精  杠:    0子", " 精  杠:    0子", " 精  杠:    0子", " 精  杠:    -2子"}));
    // A column marked 包胡 with nothing to pay writes no row unless some column has an amount.
    clearRows();
    fields(0, 65, {0, 1});
    rows = breakdown();
    // Still 12 rows: a 包胡 mark alone, with no amount in any column, adds nothing.
    EXPECT_EQ(rows.size(), 12u);
}

TEST_F(Breakdown, TheHandSectionOfAWonHand) {
    clearRows();
    field(1, 3) = 2;   // 精钓 by view 1
    field(2, 4) = 1;   // view 2 deals
    field(1, 5) = 2;   // 自摸
    field(3, 5) = 9;   // no manner
    field(1, 6) = 1;   // 杠开
    field(1, 7) = 1;   // 德国: the others pay the extra
    // View 1's two amount bytes {44, 1} give its subtotal of 300.
    fields(1, 47, {44, 1});
    field(0, 47) = 7;
    field(0, 69) = 1;
    const std::vector<Row> want = {
        {"", "", " 庄  家:    X2", ""},
        {"精钓额外   -5", " 精  钓:    +2子", "精钓额外   -5", "精钓额外   -5"},
        {"", " 自  摸:    X2", "", ""},
        {"", " 杠  开:    X2", "", ""},
        {" 德国额外   -5", " 德  国:    X2", " 德国额外   -5", " 德国额外   -5"},
        {" 小  计:    -7", " 小  计:    300", " 小  计:    0", " 小  计:    0"},
    };
    EXPECT_EQ(handSection(), want);
}

TEST_F(Breakdown, HandSectionCases) {
    const struct {
        const char* name;
        std::vector<std::tuple<int, int, int>> set;  // view, field, value
        std::vector<Row> rows;
    } cases[] = {
        {"drawn, view 2 deals", {{2, 4, 1}}, {{" 黄  庄      +5", " 黄  庄      +5", " 黄  庄      -15", " 黄  庄      +5"}}},
        {"天胡 of view 3", {{3, 3, 1}, {3, 9, 1}, {0, 4, 1}},
         {{" 天  胡      -20", " 天  胡      -20", " 天  胡      -20", " 天  胡      +60"}}},
        {"地胡 of view 0", {{0, 3, 4}, {0, 9, 2}},
         {{" 地  胡      +60", " 地  胡      -20", " 地  胡      -20", " 地  胡      -20"}}},
        {"no dealer mark: no dealer row; the others' manners",
         {{0, 3, 32}, {2, 5, 3}, {3, 5, 1}},
         {{" 七  星:    +4子", "", "", ""}, {"", "", " 点  炮:    X2 ", " 吃  炮:     "}, all(" 小  计:    0")}},
        {"德国 by the first 点炮 column itself: its extra line on a row of its own",
         {{0, 3, 1}, {0, 5, 3}, {0, 7, 2}, {1, 5, 3}},
         {{" 平  胡:    +1子", "", "", ""}, {" 点  炮:    X2 ", " 点  炮:    X2 ", "", ""},
          {" 德中德:    X4", "", "", ""}, {" 德国额外   -5", "", "", ""}, all(" 小  计:    0")}},
        {"德国 of view 0, the 点炮 column view 2 pays",
         {{0, 3, 8}, {0, 5, 1}, {0, 7, 1}, {2, 5, 3}},
         {{" 小七对:    +2子", "", "", ""}, {" 吃  炮:     ", "", " 点  炮:    X2 ", ""},
          {" 德  国:    X2", "", " 德国额外   -5", ""}, all(" 小  计:    0")}},
        {"德国 with no 点炮 column: its line alone",
         {{0, 3, 16}, {0, 5, 1}, {0, 7, 1}},
         {{" 十三烂:    +2子", "", "", ""}, {" 吃  炮:     ", "", "", ""}, {" 德  国:    X2", "", "", ""},
          all(" 小  计:    0")}},
        {"codes outside their tables give empty lines",
         {{0, 3, 3}, {0, 6, 2}, {1, 7, 5}},
         {all(""), all(""), all(""), all(""), all(" 小  计:    0")}},
        {"a 杠开 value other than 1 and a hand type outside the table, with a manner",
         {{2, 3, 64}, {2, 6, 3}, {2, 5, 4}},
         {all(""), {"", "", " 抢  杠:    X2", ""}, all(""), all(" 小  计:    0")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearRows();
        // Each triple sets one view's field; everything else stays cleared from clearRows.
        for (const auto& [v, k, value] : c.set) field(v, k) = static_cast<int16_t>(value);
        EXPECT_EQ(handSection(), c.rows);
    }
}

}  // namespace
