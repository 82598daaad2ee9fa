#pragma once
// The text form of a 272-byte game frame, shared by the scenario server and the tests:
//
//   cmd=N seat=N seq=N v=a,b,c,d [bOFFSET=HEX ...] [tOFFSET="TEXT" ...] [echo=HHHH]
//   hex=<544 hex digits>
//
// cmd, seat and seq are bytes 3, 6 and 7; v gives the four 16-bit values at 8..15,
// big-endian two's complement; bOFFSET=HEX writes the bytes HEX from decimal OFFSET on;
// tOFFSET="TEXT" writes the UTF-8 TEXT (blanks allowed, no double quote) as GBK bytes
// from OFFSET on, with no zero after it; echo gives bytes 260..261. Every byte not named is 0. Only cmd is required. The
// scenario lines' bOFFSET=$NAME (captured bytes, scenario.h) is not frame syntax and is
// refused here.

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace scenario {

inline constexpr size_t kFrameSize = 272;
using Frame = std::array<uint8_t, kFrameSize>;
// Offsets left out of a comparison.
using Mask = std::bitset<kFrameSize>;

// Parses the text form; on failure returns nothing and says why in *error.
std::optional<Frame> parseFrame(std::string_view text, std::string* error = nullptr);
// The text form of a frame; parseFrame(formatFrame(f)) == f.
std::string formatFrame(const Frame& f);

// Hex digits, in pairs; blanks between pairs are allowed.
std::optional<std::vector<uint8_t>> parseHex(std::string_view text, std::string* error = nullptr);
std::string toHex(std::span<const uint8_t> bytes);

struct Difference {
    size_t offset;
    uint8_t expected;
    uint8_t received;
};
// Offsets outside ignore where the frames differ, in order.
std::vector<Difference> compare(const Frame& expected, const Frame& received,
                                const Mask& ignore = {});

// Splits at blanks outside double quotes.
std::vector<std::string_view> splitWords(std::string_view text);
// The first c outside double quotes; npos when none.
size_t findOutsideQuotes(std::string_view text, char c);
// A whole decimal number with an optional sign.
std::optional<long long> parseInteger(std::string_view text);

}  // namespace scenario
