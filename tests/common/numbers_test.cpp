// The number rules: the leading number (a prefix, 0 for none) and the whole number (the
// complete text), both rounded half to even and checked against their range.

#include "common/numbers.h"

#include <gtest/gtest.h>

#include <QString>
#include <limits>

namespace {

constexpr int64_t kMin32 = std::numeric_limits<int32_t>::min();
constexpr int64_t kMax32 = std::numeric_limits<int32_t>::max();

TEST(Numbers, LeadingAndWholeNumbersOfOneTable) {
    using R = std::optional<int64_t>;
    const struct {
        const char16_t* text;
        R leading;
        R whole;
    } cases[] = {
        {u"", 0, std::nullopt},
        {u"abc", 0, std::nullopt},
        {u"2x", 2, std::nullopt},
        {u"  12 ", 12, 12},
        {u"\t-7", -7, -7},
        {u"+3", 3, 3},
        {u"2.5", 2, 2},  // ties to even
        {u"3.5", 4, 4},
        {u"-0.5", 0, 0},
        {u".", 0, std::nullopt},
        {u"-", 0, std::nullopt},
        {u"1e3", 1, std::nullopt},
        {u"1 2", 1, std::nullopt},
        {u"2147483647", kMax32, kMax32},
        {u"2147483648", std::nullopt, std::nullopt},
        {u"-2147483648.4", kMin32, kMin32},
        {u"99999999999999999999999999999999", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const QStringView text(c.text);
        SCOPED_TRACE(text.toString().toStdString());
        EXPECT_EQ(common::leadingNumber(text, kMin32, kMax32), c.leading);
        EXPECT_EQ(common::wholeNumber(text, kMin32, kMax32), c.whole);
    }
    // The range is the caller's.
    EXPECT_EQ(common::leadingNumber(u"256", 0, 255), std::nullopt);
    EXPECT_EQ(common::wholeNumber(u"-1", 0, 255), std::nullopt);
}

TEST(Numbers, ANumberValueKeepsItsFraction) {
    EXPECT_EQ(common::numberValue(u" 2000.5 "), 2000.5);
    EXPECT_EQ(common::numberValue(u"-800"), -800.0);
    EXPECT_EQ(common::numberValue(u"１２"), std::nullopt);  // full-width digits are no number
}

}  // namespace
