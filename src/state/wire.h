#pragma once
// The 272-byte frame that the client and the game server exchange, the message record
// that senders fill and the decoder writes, and the command numbers the frame layer and
// its neighbours use by name.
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

// Command numbers.
constexpr int16_t CmdDraw = 1;
constexpr int16_t CmdDiscard = 2;
constexpr int16_t CmdSeatDraw = 3;
constexpr int16_t CmdHandStart = 4;
constexpr int16_t CmdDrawExtra = 5;
constexpr int16_t CmdPrompt = 6;
constexpr int16_t CmdAction = 7;
constexpr int16_t CmdHandRefresh = 10;
constexpr int16_t CmdCountdownStart = 13;
constexpr int16_t CmdMeldLayout = 15;
constexpr int16_t CmdContinue = 16;
constexpr int16_t CmdHandResult = 17;
constexpr int16_t CmdLogin = 18;
constexpr int16_t CmdChat = 19;
constexpr int16_t CmdPlayerLeft = 21;
constexpr int16_t CmdNotice = 22;
constexpr int16_t CmdReady = 23;
constexpr int16_t CmdKeepAlive = 24;
constexpr int16_t CmdReconnect = 28;
constexpr int16_t CmdReconnectResult = 29;
constexpr int16_t CmdDeal = 40;
constexpr int16_t CmdDealerWinds = 41;
constexpr int16_t CmdProp45 = 45;

}  // namespace state
