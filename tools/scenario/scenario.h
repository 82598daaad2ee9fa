#pragma once
// Scenario files of the table-server: one command per line, "#" starts a comment.
//
//   accept [within MS]
//   send FRAME
//   send-raw HEX
//   expect FRAME [ignore A-B ...] [capture NAME=A-B ...] [within MS]
//   expect-silence MS
//   expect-close [within MS]
//   pause MS
//   close
//   skip cmd=N
//   relay cmd=N
//   answer cmd=N FRAME
//   hold NAME [within MS]
//
// In the FRAME of a send or an expect, bOFFSET=$NAME writes from OFFSET the bytes that
// the last earlier expect line capturing NAME received (letters and digits). A capture's
// offsets are left out of its line's comparison.
//
// A hold line waits until whoever runs the scenario releases NAME (the table-server's
// --holds); without that switch it passes at once.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scenario/frame_syntax.h"

namespace scenario {

// Limits of the commands whose "within" is left out: waits for a real client, long
// enough for a sanitizer build on a machine several times slower than a quiet one.
inline constexpr int kDefaultAcceptMs = 120000;
inline constexpr int kDefaultExpectMs = 120000;
inline constexpr int kDefaultCloseMs = 120000;
// Longer than any test takes to read the screen, even a sanitizer build's on a slow machine.
inline constexpr int kDefaultHoldMs = 600000;

enum class Op { Accept, Send, SendRaw, Expect, ExpectSilence, ExpectClose, Pause, Close, Skip, Relay, Answer, Hold };

// Bytes A..B of the frame an expect line receives, kept under a name when the line passes.
struct Capture {
    std::string name;
    size_t from = 0;
    size_t to = 0;
};

// Captured bytes written into a frame from `offset` when the line runs.
struct CaptureUse {
    size_t offset = 0;
    std::string name;
    int captureLine = 0;  // the line whose capture the bytes come from
};

struct Step {
    Op op = Op::Close;
    int line = 0;                // 1-based line number in the file
    std::string text;            // the command as written, comment removed
    std::vector<uint8_t> bytes;  // send, send-raw, answer: what to write
    Frame frame{};               // expect
    Mask ignore;                 // expect
    std::vector<Capture> captures;  // expect
    std::vector<CaptureUse> uses;   // send, expect
    int ms = 0;  // the limit (accept, expect, expect-close, hold) or the length (pause, silence)
    // skip: frames with this byte 3 are dropped from here on; relay: sent back at once;
    // answer: dropped, and `bytes` sent at once in their place.
    uint8_t cmd = 0;
    std::string name;  // hold: what its release names
};

struct Scenario {
    std::vector<Step> steps;
};

// Parses a whole file. On failure returns nothing and sets *error to "line N: why"; a
// $NAME that no earlier line captures, or whose bytes would not fit the frame, is such a
// failure.
std::optional<Scenario> parseScenario(std::string_view text, std::string* error = nullptr);

}  // namespace scenario
