/*
 * Builds scenario frames from FRAME-syntax text and checks received frames against such text.
 * Parsing, formatting, comparing and hex come from the scenario reader; the builders here only
 * compose text: the command, seat and four values, then " bOFFSET=HEX" fields made by field(),
 * which cuts bytes to a width and leaves out empty fields. numberAt writes numbers low byte first,
 * and number() leaves out zeros because an unset byte is already 0. QString texts are encoded to
 * GBK first, while std::string fields go in byte for byte.
 */
#include "support/frames.h"

#include <cstdio>

#include "platform/gbk.h"
#include "scenario/scenario.h"

namespace testsupport {

scenario::Frame frame(std::string_view text) {
    std::string error;
    auto f = scenario::parseFrame(text, &error);
    // A parse error is recorded as a non-fatal failure, and the test goes on with a default frame.
    if (!f) {
        ADD_FAILURE() << "bad frame \"" << text << "\": " << error;
        return {};
    }
    return *f;
}

std::string describe(const scenario::Frame& f) {
    return scenario::formatFrame(f);
}

::testing::AssertionResult frameMatches(std::string_view expectedText, const scenario::Frame& got,
                                        std::string_view ignoreRanges) {
    // The scenario reader parses the ignore list exactly as an expect line does.
    std::string line = "expect " + std::string(expectedText);
    // The ignore clause is only added when ranges are given, since an empty one would not parse as
    // a range list.
    if (!ignoreRanges.empty()) line += " ignore " + std::string(ignoreRanges);
    std::string error;
    auto sc = scenario::parseScenario(line, &error);
    // The text must turn into exactly one step; anything else is reported as a bad expectation
    // with the reader's error.
    if (!sc || sc->steps.size() != 1)
        return ::testing::AssertionFailure() << "bad expectation \"" << line << "\": " << error;
    const auto& step = sc->steps[0];
    // compare yields one entry for each byte that differs outside the ignored ranges; none means a
    // match.
    auto diffs = scenario::compare(step.frame, got, step.ignore);
    if (diffs.empty()) return ::testing::AssertionSuccess();
    auto r = ::testing::AssertionFailure();
    r << "frame differs from \"" << expectedText << "\"\n  received: " << describe(got);
    for (auto& d : diffs) {
        char buf[64];
        // Each difference shows its offset and both bytes as two hex digits, e.g. "[15] expected
        // 01 received 00".
        std::snprintf(buf, sizeof buf, "\n  [%zu] expected %02X received %02X", d.offset,
                      d.expected, d.received);
        r << buf;
    }
    return r;
}

std::string loginVerdictText(int verdict, int turnTime, int timeoutLimit, std::string_view address,
                             uint16_t echo) {
    // Values go in order 0 to 3, so the time-out limit lands in value 0, the turn time in value 1
    // and the verdict in value 3.
    std::string text = "cmd=18 v=" + std::to_string(timeoutLimit) + "," + std::to_string(turnTime) +
                       ",0," + std::to_string(verdict);
    // The address bytes are written as given, with no terminating 0.
    if (!address.empty())
        text += " b16=" + scenario::toHex(std::span<const uint8_t>(
                              reinterpret_cast<const uint8_t*>(address.data()), address.size()));
    char buf[16];
    // The echo is printed as four hex digits, e.g. 0x1234 gives " echo=1234".
    std::snprintf(buf, sizeof buf, " echo=%04X", echo);
    return text + buf;
}

namespace {

// " bOFFSET=HEX" for the bytes cut to `width`; nothing for no bytes.
std::string field(int offset, std::string bytes, size_t width) {
    // Cutting happens before the emptiness check, so a width of 0 also yields no field.
    if (bytes.size() > width) bytes.resize(width);
    if (bytes.empty()) return {};
    return " b" + std::to_string(offset) + "=" +
           scenario::toHex(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()),
                                                    bytes.size()));
}

std::string gbk(const QString& text) {
    return platform::gbk::encode(text).toStdString();
}

std::string littleEndian(uint64_t v, int bytes) {
    std::string out;
    // Least significant byte first, and bits beyond the byte count are dropped, e.g. 0x0102 over 2
    // bytes gives 02 01.
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
    return out;
}

}  // namespace

std::string numberAt(int offset, uint64_t value, int bytes) {
    // The width equals the byte count, so the number is never cut.
    return field(offset, littleEndian(value, bytes), static_cast<size_t>(bytes));
}

std::string gbkAt(int offset, const QString& text) {
    const std::string bytes = gbk(text);
    // The width is the encoded length, so the text is never cut here, unlike the struct fields.
    return field(offset, bytes, bytes.size());
}

namespace {

// A number field, left out while it is 0 (the frame's bytes are 0 already).
std::string number(int offset, uint64_t v, int bytes) {
    return v == 0 ? std::string() : numberAt(offset, v, bytes);
}

}  // namespace

std::string CmdPlayerInfo::text() const {
    std::string t = "cmd=20 seat=" + std::to_string(seat);
    // Each text is cut to its slot, e.g. a nickname over 32 GBK bytes loses its tail instead of
    // running into face at byte 48.
    t += field(16, gbk(nickname), 32);
    t += field(48, face, 16);
    t += number(64, static_cast<uint64_t>(sex), 1);
    t += field(72, gbk(location), 8);
    t += number(80, points, 8) + number(88, memberLevel, 8) + number(96, money, 8);
    t += field(112, gbk(levelTitle), 16);
    t += number(144, roomInfo, 8);
    t += number(152, loginCount, 4) + number(156, dropCount, 4) + number(160, winCount, 4) +
         number(164, loseCount, 4);
    t += field(168, account, 16);
    t += field(184, gbk(nameTag), 24);
    t += number(208, static_cast<uint64_t>(ready), 1) + number(209, static_cast<uint64_t>(vip), 1);
    t += field(210, voiceDialect, 8) + field(218, voiceSpeaker, 8);
    t += number(226, userId, 8) + number(234, wealth, 4);
    t += number(238, static_cast<uint64_t>(diceDouble), 1) + number(240, static_cast<uint64_t>(goldCap), 1);
    // The plug-in byte sits at 255, apart from the other fields.
    t += number(255, static_cast<uint64_t>(plugin), 1);
    char buf[16];
    std::snprintf(buf, sizeof buf, " echo=%04X", echo);
    return t + buf;
}

std::string CmdSeatDrawText(int seat, std::string_view name) {
    // The name is taken byte for byte, with no GBK encoding, and cut at 16 bytes.
    return "cmd=3 seat=" + std::to_string(seat) + field(16, std::string(name), 16);
}

std::string CmdDealerWindsText(int seat, int die0, int die1, int qxTile, int wallTile) {
    return "cmd=41 seat=" + std::to_string(seat) + " v=" + std::to_string(die0) + "," + std::to_string(die1) + "," +
           std::to_string(qxTile) + "," + std::to_string(wallTile);
}

std::string CmdHandStartText(int seat, std::array<int, 4> dice, int diceDouble, uint16_t echo) {
    std::string t = "cmd=4 seat=" + std::to_string(seat) + " v=" + std::to_string(dice[0]) + "," +
                    std::to_string(dice[1]) + "," + std::to_string(dice[2]) + "," + std::to_string(dice[3]);
    // The dice doubling at byte 18 is left out while 0.
    t += number(18, static_cast<uint64_t>(diceDouble), 1);
    char buf[16];
    std::snprintf(buf, sizeof buf, " echo=%04X", echo);
    return t + buf;
}

std::string CmdCountdownStartText(int value0) {
    // Only value 0 is set; the other three values are written as 0.
    return "cmd=13 v=" + std::to_string(value0) + ",0,0,0";
}

std::vector<DealPair> DealPairs(const std::vector<int>& meld, const std::vector<int>& concealed) {
    std::vector<DealPair> pairs;
    // Meld tiles come first, then concealed ones, whatever order the caller thinks of them in.
    for (int t : meld) pairs.push_back({0x20, t});
    for (int t : concealed) pairs.push_back({0x10, t});
    return pairs;
}

std::string CmdDealText(int seat, int discards, int head, int tail, const std::vector<DealPair>& pairs) {
    // More than 24 pairs gives a non-fatal failure; only the first 24 are written, so the frame
    // still builds.
    if (pairs.size() > 24) ADD_FAILURE() << "a deal frame holds 24 pairs, not " << pairs.size();
    std::string bytes;
    for (size_t i = 0; i < pairs.size() && i < 24; ++i) {
        bytes += static_cast<char>(pairs[i].tag);
        bytes += static_cast<char>(pairs[i].tile);
    }
    // seq carries the discard count; two bytes per pair means 24 pairs fill the 48 bytes from 16.
    return "cmd=40 seat=" + std::to_string(seat) + " seq=" + std::to_string(discards) + " v=0," +
           std::to_string(head) + ",0," + std::to_string(tail) + field(16, bytes, 48);
}

namespace {

std::string values(std::array<int, 4> v) {
    return " v=" + std::to_string(v[0]) + "," + std::to_string(v[1]) + "," + std::to_string(v[2]) + "," +
           std::to_string(v[3]);
}

}  // namespace

std::string CmdDrawText(int seat, std::array<int, 4> tiles) {
    return "cmd=1 seat=" + std::to_string(seat) + values(tiles);
}

std::string CmdDrawExtraText(int seat, int tile) {
    // The tile goes in value 3, and values 0 to 2 stay 0.
    return "cmd=5 seat=" + std::to_string(seat) + values({0, 0, 0, tile});
}

std::string CmdDiscardText(int seat, int tile, int fromHand, int byte16) {
    // fromHand goes in value 1 and the tile in value 3; byte 16 is left out while 0.
    return "cmd=2 seat=" + std::to_string(seat) + values({0, fromHand, 0, tile}) +
           number(16, static_cast<uint64_t>(byte16), 1);
}

std::string CmdHandRefreshText(int seat, const std::vector<int>& tiles, int count) {
    std::string bytes;
    for (int t : tiles) bytes += static_cast<char>(t);
    // A negative count stands for the number of tiles, e.g. five tiles with count −1 give value 1
    // = 5; tiles past 244 bytes are cut.
    return "cmd=10 seat=" + std::to_string(seat) + values({0, count < 0 ? static_cast<int>(tiles.size()) : count, 0, 0}) +
           field(16, bytes, 244);
}

std::string CmdMeldLayoutText(int seat, std::array<int, 4> v, std::array<int, 5> wallEnds) {
    std::string bytes;
    for (int t : wallEnds) bytes += static_cast<char>(t);
    // The five wall-end codes fill bytes 16 to 20 in the order given.
    return "cmd=15 seat=" + std::to_string(seat) + values(v) + field(16, bytes, 5);
}

std::string CmdActionText(int seat, int op, std::array<int, 3> tiles, int count) {
    // The tile count at byte 17 is left out while 0.
    return "cmd=7 seat=" + std::to_string(seat) + values({op, tiles[0], tiles[1], tiles[2]}) +
           number(17, static_cast<uint64_t>(count), 1);
}

std::string CmdJingScore::text() const {
    std::string t = "cmd=8 seat=" + std::to_string(seat) + values({0, stage, 0, 0});
    t += number(16, static_cast<uint64_t>(first), 1) + number(17, static_cast<uint64_t>(second), 1);
    t += number(19, static_cast<uint64_t>(bawang), 1) + number(20, static_cast<uint64_t>(chongguan), 1);
    // The magnitude takes four little-endian bytes from 22; the sign sits apart at byte 21.
    t += number(21, static_cast<uint64_t>(sign), 1) + number(22, magnitude, 4);
    return t;
}

std::string CmdJingRevealText(int form, const std::vector<int>& tiles, int die1, int die2) {
    std::string codes;
    for (int c : tiles) codes += static_cast<char>(c);
    // Command 14 carries no seat; codes past four are cut, so they never reach the dice at bytes
    // 20 and 21.
    return "cmd=14" + values({0, form, 0, 0}) + field(16, codes, 4) + number(20, static_cast<uint64_t>(die1), 1) +
           number(21, static_cast<uint64_t>(die2), 1);
}

std::string CmdPrompt::text() const {
    std::string t = "cmd=6 seat=" + std::to_string(seat) + " seq=" + std::to_string(seq) + values({offer, 0, 0, 0});
    t += number(16, ting ? 1 : 0, 1);
    // A negative tingCount stands for the number of tingTiles.
    t += number(19, static_cast<uint64_t>(tingCount < 0 ? static_cast<int>(tingTiles.size()) : tingCount), 1);
    std::string codes;
    for (int c : tingTiles) codes += static_cast<char>(c);
    t += field(20, codes, 252);
    t += number(100, static_cast<uint64_t>(otherSeconds), 1) + number(255, static_cast<uint64_t>(ownSeconds), 1);
    char buf[16];
    std::snprintf(buf, sizeof buf, " echo=%04X", echo);
    return t + buf;
}

std::string chatFrameBytesText(int seat, int kind, int number, const std::string& textBytes,
                               std::string_view name, uint32_t mark) {
    std::string text = "cmd=19 seat=" + std::to_string(seat) + " v=" + std::to_string(kind) + ",0,0," +
                       std::to_string(number);
    text += field(16, textBytes, 201);
    text += field(217, std::string(name), 16);
    if (mark != 0) {
        // Unlike the little-endian numbers, the mark goes most significant byte first, e.g.
        // 0x11223344 gives bytes 11 22 33 44 from 236.
        const std::string bytes{char(mark >> 24), char(mark >> 16), char(mark >> 8), char(mark)};
        text += " b236=" + scenario::toHex(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), 4));
    }
    return text;
}

std::string chatFrameText(int seat, int kind, int number, const QString& text, std::string_view name,
                          uint32_t mark) {
    // The same frame as chatFrameBytesText, with the text encoded to GBK first.
    return chatFrameBytesText(seat, kind, number, gbk(text), name, mark);
}

}  // namespace testsupport

namespace testsupport {

std::string CmdContinueText(int branch, int seat, int byte11, int byte13, uint32_t wealth, uint32_t reconnectId) {
    // Values go in order, so byte11 is value 1, byte13 value 2 and the branch value 3; wealth and
    // the reconnect id are left out while 0.
    return "cmd=16 seat=" + std::to_string(seat) + " v=0," + std::to_string(byte11) + "," + std::to_string(byte13) +
           "," + std::to_string(branch) + number(16, wealth, 4) + number(268, reconnectId, 4);
}

std::string CmdPlayerLeftText(const std::string& name, int byte8, int byte11) {
    // The header puts value 0's low byte at byte 9, so byte8 × 256 sets byte 8 alone, e.g. byte8 =
    // 3 gives v=768.
    return "cmd=21 v=" + std::to_string(byte8 * 256) + "," + std::to_string(byte11) + ",0,0" + field(16, name, 16);
}

std::string CmdNoticeText(const std::string& textBytes) {
    // The raw bytes are cut at 201, the same width as a chat frame's text.
    return "cmd=22" + field(16, textBytes, 201);
}

std::string CmdNoticeText(const QString& text) {
    return CmdNoticeText(gbk(text));
}

std::string CmdReadyText(int value3, const std::string& name) {
    return "cmd=23 v=0,0,0," + std::to_string(value3) + field(16, name, 16);
}

std::string CmdReconnectResultText(int verdict) {
    // The verdict goes in value 3; the other values stay 0.
    return "cmd=29 v=0,0,0," + std::to_string(verdict);
}

std::string CmdPropGoldText(std::array<uint32_t, 4> gold) {
    std::array<uint8_t, 16> bytes{};
    for (size_t k = 0; k < 4; ++k)
        for (size_t b = 0; b < 4; ++b) bytes[4 * k + b] = static_cast<uint8_t>(gold[k] >> (8 * b));
    // All 16 bytes are written even when every amount is 0.
    return "cmd=46 b16=" + scenario::toHex(std::span<const uint8_t>(bytes));
}

}  // namespace testsupport
