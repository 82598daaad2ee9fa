#pragma once
// The player record as the player-information frame (command 20) carries it: the reader
// of the frame's player fields, the texts and numbers it is made of, the portrait index
// of a face code, the voice assignment of the four players, and how a watching client
// finds the watched player among the records.
//
// Frame layout (byte offsets): 16-47 nickname, 48-63 face code, 64 sex, 72-79 location,
// 80-87 points, 88-95 membership, 96-103 gold, 112-127 level title, 144-151 room
// information, 152-167 four counters, 168-183 account name, 184-207 name tag, 208 ready
// mark, 209 VIP level, 210-225 voice codes, 226-233 user id, 234-237 wealth multiple,
// 238 and 240 table notices, 255 plug-in byte.

#include <QString>
#include <array>
#include <cstdint>

#include "platform/random.h"
#include "state/shared.h"
#include "state/wire.h"

namespace dispatch {

// Frame offsets of the player-information frame that its handler reads itself.
constexpr int kInfoAccount = 168;
constexpr int kInfoReady = 208;
constexpr int kInfoWealth = 234;
constexpr int kInfoDiceDouble = 238;
constexpr int kInfoGoldCap = 240;
constexpr int kInfoPlugin = 255;

// Byte text: one character per byte, by its code, up to the first 0 or the field's end.
QString byteText(const state::WireFrame& f, int from, int length);
// Name text: GBK whose characters fix its length. A byte of &H80 or more starts a
// double-byte character with the byte after it (even a 0), except at the field's last
// byte, where it stands alone; a 0 where a character starts ends the text.
QString nameText(const state::WireFrame& f, int from, int length);
// Pair text: read two bytes at a time; a pair whose first byte is 0 ends the text; a pair
// with a second byte of 0 gives the first byte's character alone.
QString pairText(const state::WireFrame& f, int from, int length);
// An unsigned little-endian 64-bit number built into a double from its highest byte down
// (exact up to 2^53, rounded at each step above).
double number64(const state::WireFrame& f, int from);
// The same number exactly.
uint64_t unsigned64(const state::WireFrame& f, int from);
// A little-endian 32-bit counter built from its highest byte down with overflow checks:
// a last byte of &H80 or more is the overflow run-time error.
int32_t counter32(const state::WireFrame& f, int from);

// Replaces every field of d the frame carries (all but voiceSet), in the frame's order.
// A counter that overflows raises platform::RuntimeError; the fields read before it keep
// their new values.
void ReadDetail(state::PlayerDetail& d, const state::WireFrame& f);

// The index into the portrait table (0-9 men, 10-19 women) of a face code: "m1".."m10"
// give 0-9, "w1".."w10" give 10-19; any other code gives the set's first portrait (10
// when it starts with "w", else 0).
int PortraitIndex(const QString& face);

// Gives each woman (sex 0) and each man (sex 1) a distinct random voice slot of the four
// of their sex (dialect "27", speaker "10" for an even slot, "30" for an odd one); other
// players keep the frame's codes. Voice set 2 for sex 0, else 3.
void AssignVoices(std::array<state::PlayerDetail, 4>& players, platform::Random& random);

// Whether record is the watched player of own, whose user id came from the launch line:
// an id given as digits alone that fits 64 bits is compared exactly, any other by value.
bool IsWatchedPlayer(const state::PlayerDetail& record, const state::PlayerDetail& own);

}  // namespace dispatch
