#pragma once
// The 272-byte frame that the client and the game server exchange, the message record
// that senders fill and the decoder writes, and the table of command numbers by name.
//
// Frame layout (offsets from 0): 2-3 command (big-endian), 5 rsv, 6 seat mask, 7 seq,
// 8-15 four big-endian 16-bit values, 16-259 payload, 260-261 echo bytes, 262-271 payload
// tail (the reconnect id, least significant byte first, at 268-271).

#include <array>
#include <cstdint>

namespace state {

constexpr int kFrameSize = 272;
using WireFrame = std::array<uint8_t, kFrameSize>;

// Frame offsets that several subsystems use.
constexpr int kFrameValues = 8;
constexpr int kFramePayload = 16;
constexpr int kFrameChatName = 217;
constexpr int kFrameEcho = 260;
constexpr int kFrameReconnectId = 268;

// Index of the highest set bit of a one-bit mask: 1, 2, 4, 8 give 0, 1, 2, 3; 0 gives 0.
// A frame names a seat by such a mask (byte 6).
constexpr uint8_t BitIndex(uint8_t b) {
    uint8_t n = 0;
    while (b > 1) {
        b >>= 1;
        n++;
    }
    return n;
}

struct MsgRecord {
    int16_t cmd = 0;
    uint8_t rsv = 0;
    uint8_t seat = 0;
    uint8_t seq = 0;
    std::array<int16_t, 4> Value{};
    // The ready-hand mark of a received discard; senders do not use it.
    std::array<uint8_t, 1> ting{};

    bool operator==(const MsgRecord&) const = default;
};

// Command numbers: byte 3 of a frame, the same in both directions.
// The table.
constexpr int16_t CmdDraw = 1;
constexpr int16_t CmdDiscard = 2;
constexpr int16_t CmdSeatDraw = 3;
constexpr int16_t CmdHandStart = 4;
constexpr int16_t CmdDrawExtra = 5;
constexpr int16_t CmdPrompt = 6;
constexpr int16_t CmdAction = 7;
constexpr int16_t CmdJingScore = 8;
constexpr int16_t CmdSettleRow = 9;
constexpr int16_t CmdHandRefresh = 10;
constexpr int16_t CmdCountdownStart = 13;
constexpr int16_t CmdJingReveal = 14;
constexpr int16_t CmdMeldLayout = 15;
constexpr int16_t CmdContinue = 16;
constexpr int16_t CmdHandResult = 17;
constexpr int16_t CmdLogin = 18;
constexpr int16_t CmdChat = 19;
constexpr int16_t CmdPlayerInfo = 20;
constexpr int16_t CmdPlayerLeft = 21;
constexpr int16_t CmdNotice = 22;
constexpr int16_t CmdReady = 23;
constexpr int16_t CmdKeepAlive = 24;
constexpr int16_t CmdReconnect = 28;
constexpr int16_t CmdReconnectResult = 29;
constexpr int16_t CmdDeal = 40;
constexpr int16_t CmdDealerWinds = 41;
// The prop plug-in's frames.
constexpr int16_t CmdProp44 = 44;
constexpr int16_t CmdProp45 = 45;
constexpr int16_t CmdProp46 = 46;
// Tournaments and items: 47, and 72 to 99 through the tournament decoder (76, 84 and 96
// to 99 have no handler).
constexpr int16_t CmdMatchTable = 47;
constexpr int16_t CmdMatchFirst = 72;
constexpr int16_t CmdMatchSignUp = 72;
constexpr int16_t CmdMatchSignOff = 73;
constexpr int16_t CmdMatchMine = 74;
constexpr int16_t CmdMatchState = 75;
constexpr int16_t CmdMatchPlace = 77;
constexpr int16_t CmdMatchFinal = 78;
constexpr int16_t CmdMatchRanking = 79;
constexpr int16_t CmdMatchConfig = 80;
constexpr int16_t CmdServerTime = 81;
constexpr int16_t CmdMatchList = 82;
constexpr int16_t CmdMatchReschedule = 83;
constexpr int16_t CmdItemList = 85;
constexpr int16_t CmdItemCount = 86;
constexpr int16_t CmdMatchCounters = 87;
constexpr int16_t CmdMatchCounters2 = 88;
constexpr int16_t CmdMatchOver = 89;
constexpr int16_t CmdMatchLeadTime = 90;
constexpr int16_t CmdOwnCoins = 91;
constexpr int16_t CmdPlayerCoins = 92;
constexpr int16_t CmdItemOp = 93;
constexpr int16_t CmdPrizeList = 94;
constexpr int16_t CmdBroadcast = 95;
constexpr int16_t CmdMatchLast = 99;

}  // namespace state
