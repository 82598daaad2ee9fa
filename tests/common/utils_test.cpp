// The small utilities: BitIndex, Pow2, the word wrap into a list, PadLeft, and the waits
// on the manual clock (across the 2^31 tick boundary).

#include "common/utils.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "platform/ui.h"

namespace {

// Gives WrapToList a target that keeps each added line in order, so the result can be compared
// with an expected QStringList.
struct StringList {
    QStringList items;
    void AddItem(const QString& s) { items << s; }
};

TEST(UtilsTest, BitIndexAndPow2) {
    // The expected values are the index of the highest set bit: 3 gives 1 and 255 gives 7, and 0
    // gives 0, the same as 1.
    const std::pair<uint8_t, uint8_t> bits[] = {{0, 0}, {1, 0}, {2, 1},   {3, 1},
                                                {4, 2}, {8, 3}, {255, 7}, {128, 7}};
    for (auto [b, want] : bits) EXPECT_EQ(common::BitIndex(b), want) << int(b);
    // A negative exponent gives 1, the same as 0. 30 is the largest exponent checked, staying
    // below the int32_t sign bit.
    const std::pair<int, int32_t> pows[] = {{14, 16384}, {0, 1}, {-3, 1}, {1, 2}, {30, 1 << 30}};
    for (auto [n, want] : pows) EXPECT_EQ(common::Pow2(n), want) << n;
}

TEST(UtilsTest, ValReadsTheLeadingNumber) {
    // Leading spaces are skipped and reading stops at the first character that cannot continue a
    // number. So "1.2.3" gives 1.2, "12 3" gives 12, and the full-width digit gives 0.
    const std::pair<const char*, double> cases[] = {{"", 0},    {"0", 0},     {"1", 1},      {" 1x", 1},
                                                    {"abc", 0}, {"2.5", 2.5}, {"-3", -3},    {"1.2.3", 1.2},
                                                    {"+", 0},   {".", 0},     {"１", 0},     {"12 3", 12}};
    for (auto [text, want] : cases) EXPECT_DOUBLE_EQ(common::Val(QString::fromUtf8(text)), want) << text;
}

TEST(UtilsTest, WrapToList) {
    const QString l43(43, 'a'), l44(44, 'a');
    const QString zh = QString::fromUtf8("中文");
    struct Case {
        QString text;
        int width;
        QStringList want;
    };
    // Each output line starts with a space. Empty text gives no lines, and a NUL ends the text, so
    // "ab\0cd" gives " ab". Width 0 still puts one character on each line.
    const Case cases[] = {
        {l43 + zh, 44, {" " + l43 + QString::fromUtf8("中"), QString::fromUtf8(" 文")}},
        {l44 + "b", 44, {" " + l44, " b"}},
        {l44, 44, {" " + l44}},
        {"", 44, {}},
        {QString(QChar(0)) + "abc", 44, {}},
        {"ab" + QString(QChar(0)) + "cd", 44, {" ab"}},
        {QString::fromUtf8("中中中"), 4, {QString::fromUtf8(" 中中"), QString::fromUtf8(" 中")}},
        {"abc", 0, {" a", " b", " c"}},
    };
    for (const auto& c : cases) {
        StringList list;
        common::WrapToList(list, c.text, c.width);
        EXPECT_EQ(list.items, c.want) << c.text.toStdString();
    }
    // The same into the window toolkit's list box.
    platform::ui::ListBox box(nullptr, "Sysmsg(0)");
    // The list box gets the same two lines as the plain list for l44 + "b".
    common::WrapToList(box, l44 + "b", 44);
    EXPECT_EQ(box.ListCount(), 2);
}

TEST(UtilsTest, PadLeftAndIsSingleByte) {
    EXPECT_EQ(common::PadLeft("abc", 6), "   abc");
    EXPECT_EQ(common::PadLeft("abcdefg", 6), "abcdefg");
    // Width counts characters, so the two Chinese characters need one space to reach 3.
    EXPECT_EQ(common::PadLeft(QString::fromUtf8("中文"), 3), QString::fromUtf8(" 中文"));
    EXPECT_TRUE(common::IsSingleByte("a"));
    EXPECT_FALSE(common::IsSingleByte(QString::fromUtf8("中a")));
}

TEST(UtilsTest, WaitsLetEventsRunAcrossTheTickBoundary) {
    // The clock starts 100 ticks below 2^31, so the 300 ms wait crosses that boundary. The 100 ms
    // timer fires at +100, +200 and +300.
    platform::ManualClock clock(0x80000000u - 100);
    platform::Timer timer(clock, "Timer1", "", 100, true);
    int ticks = 0;
    timer.onTick = [&] { ticks++; };
    const uint32_t start = clock.tickCount();
    common::WaitMs(clock, 300);
    // The unsigned subtraction still gives the elapsed ticks after the count passes 2^31.
    EXPECT_EQ(clock.tickCount() - start, 300u);
    EXPECT_EQ(ticks, 3);

    // Zero or negative: at once, no event.
    common::WaitMs(clock, 0);
    common::WaitMs(clock, -5);
    common::WaitSec(clock, -1);
    EXPECT_EQ(clock.tickCount() - start, 300u);
    EXPECT_EQ(ticks, 3);

    // Strictly more than the seconds asked for; 0 waits until the clock has moved.
    common::WaitSec(clock, 0.25f);
    // 0.25 s moves the clock 251 ticks, from 300 to 551, one more than asked for. The timer fires
    // at 400 and 500, which gives the 5 ticks checked after the sleep.
    EXPECT_EQ(clock.tickCount() - start, 551u);
    common::WaitSec(clock, 0);
    // WaitSec(0) moves the clock exactly one tick.
    EXPECT_EQ(clock.tickCount() - start, 552u);

    // Sleeping moves time without running timers.
    common::SleepSec(clock, 0.5f);
    // The sleep moves exactly 500 ticks, with none extra. The timer fires none of its ticks due
    // from 600 to 1000.
    EXPECT_EQ(clock.tickCount() - start, 1052u);
    EXPECT_EQ(ticks, 5);
}

}  // namespace
