#pragma once
// The records and flags that several subsystems share, aggregated in one object that the
// Client owns (tests build a fresh one).

#include <QString>
#include <array>
#include <cstdint>

#include "state/hand_state.h"
#include "state/rings.h"
#include "state/seat_record.h"
#include "state/wire.h"

namespace state {

// The values of the launch line. Before the line is read every text is empty, every
// number 0 and every flag false; a field the line does not supply keeps that value.
struct LaunchValues {
    QString UserName;
    QString Ticket;  // a credential: never logged, shown or stored
    QString ServerHost;
    uint16_t ServerPort = 0;
    int16_t ProxyType = 0;  // 0 direct, 5 through the SOCKS5 proxy
    QString ProxyHost;
    uint16_t ProxyPort = 0;
    QString ProxyUser;
    uint8_t ProxyUserLen = 0;
    QString ProxyPassword;  // a credential: never logged, shown or stored
    uint8_t ProxyPasswordLen = 0;
    bool UseOwnCaption = false;
    QString LobbyCaption;
    QString OwnCaption;
    int16_t Prop_swicth = 0;
    int16_t PropParam = 0;
    int16_t SiteNo = 0;
    QString LobbyBase;
    bool WatchMode = false;
};

// The player record of a view (Detail(0 To 3)), as the player-information frame carries
// it. Numbers from the frame are unsigned 64-bit values held as doubles (exact up to
// 2^53); the user id is kept also as the exact 64-bit number and its decimal text.
struct PlayerDetail {
    double userId = 0;
    // The user id as the decimal text it arrived in (the launch line's watched id, or the
    // frame's 64-bit id), so that ids beyond the exact range of a double still compare
    // exactly. Empty when it did not come as text.
    QString userIdText;
    uint64_t userId64 = 0;  // the frame's user id, exact
    QString username;       // nickname
    QString face;           // portrait code: a letter and 1..10; "w" a woman's portrait
    uint8_t sex = 0;        // 0 female, any other value male
    QString location;
    double points = 0;
    double memberLevel = 0;  // 0 not a member, 1..6 the membership levels
    double money = 0;        // gold coins
    QString levelTitle;
    double roomInfo = 0;  // bits 16-23: the room number
    // Frame byte 146, the room number, kept as it arrived: roomInfo rounds above 2^53.
    uint8_t roomByte = 0;
    int32_t loginCount = 0;
    int32_t dropCount = 0;
    int32_t winCount = 0;
    int32_t loseCount = 0;
    QString uid;      // account name, one character per byte
    QString nameTag;  // shown in brackets before the nickname
    // The voice of the player's clips: dialect "27" local or "00" Mandarin, speaker code,
    // and voice set (2 for sex 0, else 3). Dialect and speaker come from the server.
    QString voiceDialect;
    QString voiceSpeaker;
    uint8_t voiceSet = 0;
    int16_t vip = 0;  // VIP level; 1..6 show a badge
};

// A player record emptied for a seat that is left: the user id, the name tag and the voice
// stay, everything else is empty or 0 (the VIP level too when `vip` is set).
inline void ClearPlayerDetail(PlayerDetail& d, bool vip = true) {
    d.username.clear();
    d.face.clear();
    d.location.clear();
    d.levelTitle.clear();
    d.sex = 0;
    d.points = d.memberLevel = d.money = d.roomInfo = 0;
    d.roomByte = 0;
    d.loginCount = d.dropCount = d.winCount = d.loseCount = 0;
    if (vip) d.vip = 0;
}

// The record file's two strings of a view: the player's name and portrait index.
struct RoundSeat {
    QString name;
    QString picIndex;
};

// A tournament entry of a player at the table, kept by the tournament decoder.
struct MatchEntry {
    QString username;
    int32_t match_score = 0;
    int32_t match_sort = 0;
};

// Frame-level state the sender, the decoder and the dispatcher share.
struct Protocol {
    std::array<uint8_t, 2> EchoBytes{};
    uint8_t TurnSeq = 0;
    std::array<uint8_t, 4> ReconnectId{};  // least significant byte first, as on the wire
    int16_t g_readyTing = 0;
    QString ChatText;  // the outgoing chat line

    WireFrame Msg{};                      // raw bytes of the frame being handled
    MsgRecord Rinfo;                      // its decoded header
    std::array<QString, 4> SeatNames;     // seat-draw names by seat number
    std::array<int32_t, 4> TableOrder{};  // wealth multipliers of the four views
    // Watching mode: the first four player-information frames, whole; a slot is free while
    // its command byte (3) is 0. Nothing empties it.
    std::array<WireFrame, 4> WatchFrames{};
};

struct Shared {
    Rings rings;
    Protocol proto;
    LaunchValues launch;
    std::array<SeatRecord, 4> custom;
    std::array<PlayerDetail, 4> Detail;
    HandState hand;
    std::array<RoundSeat, 4> RoundSeats;  // by view, for the record file
    std::array<MatchEntry, 4> MatchSeat;  // tournament entries of the table's players
};

}  // namespace state
