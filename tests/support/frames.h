#pragma once
// Frame builders and checks in the scenario's FRAME syntax:
//   frame("cmd=24 seat=1 seq=0 v=0,0,0,0 echo=1234")
//   EXPECT_TRUE(frameMatches("cmd=18 v=0,0,0,256", got, "16-31 32-259"));

#include <gtest/gtest.h>

#include <QString>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "scenario/frame_syntax.h"

namespace testsupport {

// The frame the text describes; a syntax error fails the test and gives a zero frame.
scenario::Frame frame(std::string_view text);
// The text form of a frame, for messages.
std::string describe(const scenario::Frame& f);
// Compares got with the frame of expectedText outside the ignored ranges ("A-B A-B ...");
// a failure lists every differing offset with the expected and the received byte.
::testing::AssertionResult frameMatches(std::string_view expectedText, const scenario::Frame& got,
                                        std::string_view ignoreRanges = {});

// Frame fields in the FRAME syntax: " bOFFSET=HEX" for a little-endian number of `bytes`
// bytes, and for a text's GBK bytes (nothing for an empty text).
std::string numberAt(int offset, uint64_t value, int bytes);
std::string gbkAt(int offset, const QString& text);

// A login verdict (command 18) in the FRAME syntax: verdict at byte 15, the turn time at
// byte 11, the time-out limit at byte 9, the address bytes from 16 (no 0 added: the rest
// of the frame is 0) and the echo bytes 260-261.
std::string loginVerdictText(int verdict, int turnTime = 0, int timeoutLimit = 0,
                             std::string_view address = {}, uint16_t echo = 0);
inline scenario::Frame loginVerdict(int verdict, int turnTime = 0, int timeoutLimit = 0,
                                    std::string_view address = {}, uint16_t echo = 0) {
    return frame(loginVerdictText(verdict, turnTime, timeoutLimit, address, echo));
}

// A chat frame (command 19) in the FRAME syntax: the sender's seat mask (6), the kind
// (Value(0), byte 9), the number (Value(3), byte 15), the text bytes from 16 (cut at 201,
// so that a trail byte can stand at 216),
// the name bytes from 217 (cut at 16) and the plug-in mark at 236-239, big-endian (0
// leaves them 0).
std::string chatFrameBytesText(int seat, int kind, int number, const std::string& textBytes,
                               std::string_view name = {}, uint32_t mark = 0);
// The same with the text in GBK.
std::string chatFrameText(int seat, int kind, int number, const QString& text, std::string_view name = {},
                          uint32_t mark = 0);
inline scenario::Frame chatFrame(int seat, int kind, int number, const QString& text, std::string_view name = {},
                                 uint32_t mark = 0) {
    return frame(chatFrameText(seat, kind, number, text, name, mark));
}

// A player-information frame (command 20) with every field by name, in the FRAME syntax.
// QString fields are written in GBK, std::string fields byte for byte; numbers are
// little-endian; a text longer than its field is cut at the field's end.
struct CmdPlayerInfo {
    int seat = 0;              // 6: 0 not seated, 1/2/4/8 the seat mask, 15 the own player
    QString nickname;          // 16-47
    std::string face;          // 48-63
    int sex = 0;               // 64
    QString location;          // 72-79
    uint64_t points = 0;       // 80-87
    uint64_t memberLevel = 0;  // 88-95
    uint64_t money = 0;        // 96-103
    QString levelTitle;        // 112-127
    uint64_t roomInfo = 0;     // 144-151
    uint32_t loginCount = 0, dropCount = 0, winCount = 0, loseCount = 0;  // 152-167
    std::string account;       // 168-183
    QString nameTag;           // 184-207
    int ready = 0;             // 208
    int vip = 0;               // 209
    std::string voiceDialect;  // 210-217
    std::string voiceSpeaker;  // 218-225
    uint64_t userId = 0;       // 226-233
    uint32_t wealth = 0;       // 234-237
    int diceDouble = 0;        // 238
    int goldCap = 0;           // 240
    int plugin = 0;            // 255
    uint16_t echo = 0;         // 260-261

    std::string text() const;
    scenario::Frame frame() const { return testsupport::frame(text()); }
};

// A seat-draw frame (command 3): the drawn seat's mask and the name drawn for it (16-31).
std::string CmdSeatDrawText(int seat, std::string_view name);
inline scenario::Frame CmdSeatDraw(int seat, std::string_view name) {
    return frame(CmdSeatDrawText(seat, name));
}

// Dealer and winds (command 41): the dealer's seat mask, the two dice, the hand's QX tile
// code (value 2) and the tile code turned up after the deal (value 3).
std::string CmdDealerWindsText(int seat, int die0, int die1, int qxTile = 0, int wallTile = 0);
inline scenario::Frame CmdDealerWinds(int seat, int die0, int die1, int qxTile = 0, int wallTile = 0) {
    return frame(CmdDealerWindsText(seat, die0, die1, qxTile, wallTile));
}

// Hand start (command 4): the dealer's seat mask, the four dice, the dice doubling
// (byte 18) and the echo bytes 260-261.
std::string CmdHandStartText(int seat, std::array<int, 4> dice, int diceDouble = 0, uint16_t echo = 0);
inline scenario::Frame CmdHandStart(int seat, std::array<int, 4> dice, int diceDouble = 0, uint16_t echo = 0) {
    return frame(CmdHandStartText(seat, dice, diceDouble, echo));
}

// The countdown before a hand (command 13): value 0 (2 starts the countdown).
std::string CmdCountdownStartText(int value0);
inline scenario::Frame CmdCountdownStart(int value0) {
    return frame(CmdCountdownStartText(value0));
}

// One pair of a deal frame: a tag (high nibble 2 a meld tile, 1 a concealed tile, any
// other skips the pair) and a tile code.
struct DealPair {
    int tag = 0;
    int tile = 0;
};
// The meld tiles tagged 0x20, then the concealed tiles tagged 0x10.
std::vector<DealPair> DealPairs(const std::vector<int>& meld, const std::vector<int>& concealed = {});

// A deal frame (command 40): the seat's mask, its discards (byte 7), the head count
// (value 1, byte 11), the tail count (value 3, byte 15) and up to 24 pairs of tag and
// tile from byte 16; more pairs fail the test.
std::string CmdDealText(int seat, int discards, int head, int tail, const std::vector<DealPair>& pairs = {});
inline scenario::Frame CmdDeal(int seat, int discards, int head, int tail, const std::vector<DealPair>& pairs = {}) {
    return frame(CmdDealText(seat, discards, head, tail, pairs));
}

// A deal step (command 1): four tiles in values 0..3 for the seat.
std::string CmdDrawText(int seat, std::array<int, 4> tiles);
inline scenario::Frame CmdDraw(int seat, std::array<int, 4> tiles) {
    return frame(CmdDrawText(seat, tiles));
}
// A single tile (command 5) in value 3 for the seat.
std::string CmdDrawExtraText(int seat, int tile);
inline scenario::Frame CmdDrawExtra(int seat, int tile) {
    return frame(CmdDrawExtraText(seat, tile));
}
// A discard (command 2): the tile in value 3, 1 in value 1 for a tile from within the
// hand, and byte 16 (1 declares a ready hand).
std::string CmdDiscardText(int seat, int tile, int fromHand = 0, int byte16 = 0);
inline scenario::Frame CmdDiscard(int seat, int tile, int fromHand = 0, int byte16 = 0) {
    return frame(CmdDiscardText(seat, tile, fromHand, byte16));
}
// A hand refresh (command 10): the count in value 1 (byte 11) and the tiles from byte 16;
// a count below 0 gives the number of tiles.
std::string CmdHandRefreshText(int seat, const std::vector<int>& tiles, int count = -1);
inline scenario::Frame CmdHandRefresh(int seat, const std::vector<int>& tiles, int count = -1) {
    return frame(CmdHandRefreshText(seat, tiles, count));
}
// A reveal (command 15): four signed 16-bit values, the tile codes in their low bytes,
// and the tiles at the wall's ends in bytes 16 to 20 (two of the back end, three of the
// front).
std::string CmdMeldLayoutText(int seat, std::array<int, 4> values, std::array<int, 5> wallEnds = {});
inline scenario::Frame CmdMeldLayout(int seat, std::array<int, 4> values, std::array<int, 5> wallEnds = {}) {
    return frame(CmdMeldLayoutText(seat, values, wallEnds));
}
// A seat's operation (command 7): the operation in value 0, its three tiles in values 1
// to 3, and the tile count at byte 17.
std::string CmdActionText(int seat, int op, std::array<int, 3> tiles = {}, int count = 0);
inline scenario::Frame CmdAction(int seat, int op, std::array<int, 3> tiles = {}, int count = 0) {
    return frame(CmdActionText(seat, op, tiles, count));
}

// A jing score (command 8) with every field by name, in the FRAME syntax.
struct CmdJingScore {
    int seat = 0;            // 6: the scored seat's mask
    int stage = 0;           // 11: 1 or 2 set the stage the next reveal reads
    int first = 0;           // 16: JingTile3 copies in the seat's row
    int second = 0;          // 17: JingTile4 copies after them
    int bawang = 0;          // 19: 1 shows the 霸王 mark
    int chongguan = 0;       // 20: 1 shows the 冲关 mark
    int sign = 0;            // 21: 1 makes the amount negative
    uint32_t magnitude = 0;  // 22-25, little-endian

    std::string text() const;
    scenario::Frame frame() const { return testsupport::frame(text()); }
};
// A jing reveal (command 14): the form at byte 11 (1 the 回头一笑 pair, 2 the reveal), the
// tile codes from byte 16 (the pair takes two, the reveal four) and the jing dice at
// bytes 20 and 21.
std::string CmdJingRevealText(int form, const std::vector<int>& tiles, int die1 = 0, int die2 = 0);
inline scenario::Frame CmdJingReveal(int form, const std::vector<int>& tiles, int die1 = 0, int die2 = 0) {
    return frame(CmdJingRevealText(form, tiles, die1, die2));
}

// A turn prompt (command 6) with every field by name, in the FRAME syntax.
struct CmdPrompt {
    int seat = 0;                // 6: the seat mask whose turn it is
    int seq = 0;                 // 7: the sequence byte the answers return
    int offer = 0;               // 9: the offered operation bits
    bool ting = false;           // 16 = 1: a ready-hand declaration is on offer
    std::vector<int> tingTiles{};  // 20..: the ready-hand tiles
    int tingCount = -1;          // 19: their number; below 0 the number of tingTiles
    int otherSeconds = 0;        // 100: another seat's countdown
    int ownSeconds = 0;          // 255: the own countdown
    uint16_t echo = 0;           // 260-261

    std::string text() const;
    scenario::Frame frame() const { return testsupport::frame(text()); }
};

// The continue frame (command 16): the branch (byte 15), the seat mask, bytes 11 and 13,
// the wealth multiple at 16-19 and the reconnect id at 268-271, little-endian.
std::string CmdContinueText(int branch, int seat = 0, int byte11 = 0, int byte13 = 0, uint32_t wealth = 0,
                            uint32_t reconnectId = 0);
inline scenario::Frame CmdContinue(int branch, int seat = 0, int byte11 = 0, int byte13 = 0, uint32_t wealth = 0,
                                   uint32_t reconnectId = 0) {
    return frame(CmdContinueText(branch, seat, byte11, byte13, wealth, reconnectId));
}

// A player leaving (command 21): the account name's bytes from 16 (cut at 16), byte 8 and
// byte 11.
std::string CmdPlayerLeftText(const std::string& name, int byte8 = 0, int byte11 = 0);
inline scenario::Frame CmdPlayerLeft(const std::string& name, int byte8 = 0, int byte11 = 0) {
    return frame(CmdPlayerLeftText(name, byte8, byte11));
}

// The closing notice (command 22): the text's raw bytes from 16 (cut at 201, so that a
// trail byte can stand at 216), or a text in GBK.
std::string CmdNoticeText(const std::string& textBytes);
std::string CmdNoticeText(const QString& text);
inline scenario::Frame CmdNotice(const std::string& textBytes) {
    return frame(CmdNoticeText(textBytes));
}

// A ready mark (command 23): Value(3) and the account name's bytes from 16.
std::string CmdReadyText(int value3, const std::string& name);
inline scenario::Frame CmdReady(int value3, const std::string& name) {
    return frame(CmdReadyText(value3, name));
}

// The reconnect verdict (command 29): byte 15.
std::string CmdReconnectResultText(int verdict);
inline scenario::Frame CmdReconnectResult(int verdict) {
    return frame(CmdReconnectResultText(verdict));
}

// The prop plug-in's gold frame (command 46) in the format of the shipped plug-in: four
// 32-bit little-endian gold amounts at bytes 16-31 for the seat masks 1, 2, 4 and 8.
std::string CmdPropGoldText(std::array<uint32_t, 4> gold);
inline scenario::Frame CmdPropGold(std::array<uint32_t, 4> gold) { return frame(CmdPropGoldText(gold)); }

}  // namespace testsupport
