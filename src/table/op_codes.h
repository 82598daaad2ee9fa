#pragma once
// The operation codes of the claims, and what a claim announces beside the claiming seat:
// the word's column k of ImageIds::BubblePicIds(view, k) and the tail of the seat's voice
// clip.

#include <cstdint>

namespace table {

// The operation codes: one bit per operation, offered in a prompt's offer word and named
// in Value(0) of a CmdAction.
enum OpCode : int16_t {
    OpPass = 0x01,
    OpChi = 0x04,
    OpPeng = 0x08,
    OpGang = 0x10,     // a kong of the pending discard with three concealed tiles
    OpAnGang = 0x20,   // a concealed kong of four concealed tiles
    OpKaiGang = 0x40,  // the fourth tile added from the hand to an own peng
    OpHu = 0x80,
};

// The word and voice of an operation.
struct Announcement {
    int16_t op;
    int column;
    const char* tail;
};

inline constexpr Announcement kAnnouncements[] = {
    {OpChi, 0, "01.wav"},    {OpPeng, 1, "02.wav"},    {OpGang, 2, "03.wav"},
    {OpAnGang, 3, "03.wav"}, {OpKaiGang, 4, "03.wav"}, {OpHu, 5, "09.wav"},
};

// The announcement of `op`, or nullptr for a code that announces nothing.
constexpr const Announcement* announcementOf(int16_t op) {
    for (const auto& a : kAnnouncements)
        if (a.op == op) return &a;
    return nullptr;
}

}  // namespace table
