/*
 * Exercises the text form of a 272-byte frame and of whole scenarios. parseFrame turns
 * blank-separated key=value fields (cmd, seat, seq, the four v values, echo, b/t byte and text
 * runs, or one hex= dump) into a Frame, and formatFrame prints a Frame back into that form.
 * parseScenario reads one command per line into steps that carry their file line, timeout, frame
 * or bytes, ignored offsets and captures. The frame checks compare every offset against a map of
 * the expected nonzero bytes, so a stray byte anywhere fails as surely as a missing one.
 */
#include "scenario/frame_syntax.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

#include "scenario/scenario.h"
#include "support/frames.h"

using scenario::formatFrame;
using scenario::Frame;
using scenario::parseFrame;

TEST(FrameSyntaxTest, FieldsLandOnTheirOffsetsAndEverythingElseIsZero) {
    // One input text with its expected bytes, keyed by offset; an offset absent from the map must
    // read 0.
    struct Case {
        const char* text;
        std::map<size_t, uint8_t> bytes;
    };
    // Worked layout: cmd lands at 3, seat at 6, seq at 7, and v's four 16-bit values go big-endian
    // at 8, 10, 12 and 14. So 256 gives 01 00 at 14-15, -1 gives FF FF, and 1032 (0x0408) gives 04
    // 08 at 8-9. echo=1234 takes four hex digits into 260-261. Field order and surrounding blanks
    // or tabs do not matter.
    const std::vector<Case> cases = {
        {"cmd=18 seat=0 seq=0 v=0,0,0,256", {{3, 0x12}, {14, 0x01}}},
        {"cmd=24 seat=8 seq=3 v=-1,32767,-32768,1 echo=1234",
         {{3, 24},
          {6, 8},
          {7, 3},
          {8, 0xFF},
          {9, 0xFF},
          {10, 0x7F},
          {11, 0xFF},
          {12, 0x80},
          {14, 0},
          {15, 1},
          {260, 0x12},
          {261, 0x34}}},
        {"cmd=45 v=1032,0,0,65535", {{3, 45}, {8, 0x04}, {9, 0x08}, {14, 0xFF}, {15, 0xFF}}},
        {"cmd=18 b16=616c696365 b32=746B",
         {{3, 18}, {16, 'a'}, {17, 'l'}, {18, 'i'}, {19, 'c'}, {20, 'e'}, {32, 't'}, {33, 'k'}}},
        {"  cmd=1\tb270=ABCD  ", {{3, 1}, {270, 0xAB}, {271, 0xCD}}},
        {"cmd=1 b3=FF b2=01", {{2, 1}, {3, 0xFF}}},  // byte runs apply after the named fields
        {"v=0,0,0,0 cmd=16 seat=1", {{3, 16}, {6, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        auto f = parseFrame(c.text, &error);
        ASSERT_TRUE(f) << error;
        // Walks the parsed frame's full length, not just the mapped offsets, so every unmapped
        // byte is checked to be zero.
        for (size_t i = 0; i < f->size(); i++) {
            auto it = c.bytes.find(i);
            EXPECT_EQ((*f)[i], it == c.bytes.end() ? 0 : it->second) << "offset " << i;
        }
    }
}

// 544 hex digits is two per byte of the 272-byte frame; one digit pair fewer or one more is
// refused.
TEST(FrameSyntaxTest, HexFormTakesExactly544Digits) {
    std::string hex;
    for (int i = 0; i < 272; i++) {
        char b[3];
        // (i * 37) & 0xFF gives each offset a distinct-looking byte, so a shift or swap in the
        // parsed dump shows up.
        snprintf(b, sizeof b, "%02x", (i * 37) & 0xFF);
        hex += b;
    }
    auto f = parseFrame("hex=" + hex);
    ASSERT_TRUE(f);
    for (int i = 0; i < 272; i++) EXPECT_EQ((*f)[static_cast<size_t>(i)], (i * 37) & 0xFF);
    EXPECT_FALSE(parseFrame("hex=" + hex.substr(2)));
    EXPECT_FALSE(parseFrame("hex=" + hex + "00"));
}

TEST(FrameSyntaxTest, MalformedFramesAreRefusedWithAReason) {
    // Each text breaks one rule: no cmd, cmd outside 0-255 or not a number, a repeated field, too
    // few or empty v values, v outside -32768..65535, a run that would pass offset 271, odd or
    // non-hex digits, echo not exactly four digits, an unknown key or one without a value, and a $
    // capture name outside a scenario.
    for (const char* text : {"",
                             "seat=1",
                             "cmd=256",
                             "cmd=-1",
                             "cmd=x",
                             "cmd=1 cmd=2",
                             "cmd=1 v=1,2,3",
                             "cmd=1 v=1,2,3,65536",
                             "cmd=1 v=1,2,3,-32769",
                             "cmd=1 v=1,,3,4",
                             "cmd=1 b271=ABCD",
                             "cmd=1 b272=00",
                             "cmd=1 b-1=00",
                             "cmd=1 b16=ABC",
                             "cmd=1 b16=",
                             "cmd=1 b16=XY",
                             "cmd=1 echo=12",
                             "cmd=1 echo=123456",
                             "cmd=1 foo=1",
                             "cmd=1 seat",
                             "hex=00",
                             "cmd=1 =5",
                             // Captured bytes are for scenario lines only.
                             "cmd=2 b15=$T"}) {
        std::string error;
        EXPECT_FALSE(parseFrame(text, &error)) << text;
        // Refusal must come with a non-empty reason in the error string, not just an empty result.
        EXPECT_FALSE(error.empty()) << text;
    }
}

// A t<offset>="..." field encodes its text in GBK and writes only the encoded bytes, leaving what
// follows untouched.
TEST(FrameSyntaxTest, TextFieldsAreWrittenInGbkWithNoZeroAfterThem) {
    struct Case {
        const char* text;
        std::map<size_t, uint8_t> bytes;
    };
    const std::vector<Case> cases = {
        // A run before the text keeps its bytes after the text's end.
        {"cmd=80 b16=FFFFFF t16=\"ab\"", {{3, 80}, {16, 'a'}, {17, 'b'}, {18, 0xFF}}},
        {"cmd=80 t48=\"欢迎 光临\"",
         {{3, 80}, {48, 0xBB}, {49, 0xB6}, {50, 0xD3}, {51, 0xAD}, {52, ' '}, {53, 0xB9}, {54, 0xE2}, {55, 0xC1}, {56, 0xD9}}},
        {"cmd=80 t269=\"a=b\"", {{3, 80}, {269, 'a'}, {270, '='}, {271, 'b'}}},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto f = parseFrame(c.text, &error);
        ASSERT_TRUE(f) << c.text << ": " << error;
        for (size_t i = 0; i < scenario::kFrameSize; ++i) {
            const auto it = c.bytes.find(i);
            EXPECT_EQ((*f)[i], it == c.bytes.end() ? 0 : it->second) << c.text << " at " << i;
        }
    }
    // Refused texts: one that would run past 271, an empty text, an unquoted one, a stray or
    // missing quote, a character GBK cannot encode, and a negative or missing offset.
    for (const char* text : {"cmd=80 t270=\"abc\"", "cmd=80 t16=\"\"", "cmd=80 t16=abc", "cmd=80 t16=\"a\"b\"",
                             "cmd=80 t16=\"ab", "cmd=80 t16=\"😀\"", "cmd=80 t-1=\"a\"", "cmd=80 t=\"a\""}) {
        std::string error;
        EXPECT_FALSE(parseFrame(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    // In a scenario a quoted text may hold "#" and blanks.
    std::string error;
    // The quoted "#" stays in the text while the unquoted one after the frame starts a comment.
    const auto sc = scenario::parseScenario("send cmd=80 t48=\"a # b\"  # comment\n", &error);
    ASSERT_TRUE(sc) << error;
    ASSERT_EQ(sc->steps.size(), 1u);
    EXPECT_EQ(sc->steps[0].bytes[48], 'a');
    EXPECT_EQ(sc->steps[0].bytes[50], '#');
    EXPECT_EQ(sc->steps[0].bytes[52], 'b');
    // Offsets 48-52 hold the five characters, so 53 staying 0 shows no terminator or trailing
    // comment bytes were written.
    EXPECT_EQ(sc->steps[0].bytes[53], 0);
}

// Random frames must survive formatFrame then parseFrame unchanged, whatever mix of fields and
// runs the printer chooses.
TEST(FrameSyntaxTest, PrintedFormReadsBackToTheSameFrame) {
    std::mt19937 rng(7);
    for (int round = 0; round < 300; round++) {
        Frame f{};
        // From sparse to dense, header and echo included.
        const int n = round % 3 == 0 ? 272 : round % 40;
        for (int k = 0; k < n; k++) f[rng() % 272] = static_cast<uint8_t>(rng());
        // Every fifth round forces cmd to 18 so frames with a set command are printed and read
        // back too.
        if (round % 5 == 0) f[3] = 18;
        const std::string text = formatFrame(f);
        std::string error;
        auto back = parseFrame(text, &error);
        ASSERT_TRUE(back) << text << ": " << error;
        ASSERT_EQ(*back, f) << text;
    }
    // formatFrame prints fields in a fixed order and includes seq=0 even when the input left seq
    // out.
    EXPECT_EQ(formatFrame(*parseFrame("cmd=24 seat=2 v=-5,0,0,1 b16=41 echo=00FF")),
              "cmd=24 seat=2 seq=0 v=-5,0,0,1 b16=41 echo=00FF");
}

TEST(ScenarioTest, ReadsEveryCommandWithItsLimitsAndIgnoredRanges) {
    const char* text =
        "# the login\n"
        "accept within 2000\n"
        "accept\n"
        "expect cmd=18 v=0,0,0,256 ignore 16-31 32-259 ignore 270 within 300  # name, ticket\n"
        "\n"
        "expect cmd=24\n"
        "send cmd=6 seat=1 seq=5 v=1,2,3,4\n"
        "send-raw 00 01 0203\n"
        "expect-silence 450\n"
        "pause 10\n"
        "expect-close within 700\n"
        "expect-close\n"
        "close\n"
        "skip cmd=24\n"
        "relay cmd=19\n"
        "answer cmd=94 cmd=94 b16=04 echo=1234\n"
        "hold seated\n"
        "hold Kong2 within 5000\n";
    std::string error;
    auto sc = scenario::parseScenario(text, &error);
    ASSERT_TRUE(sc) << error;
    using scenario::Op;
    // Each entry is the expected op, file line and ms for one step; ops with no timeout carry ms
    // 0, and pause takes its number as ms.
    const std::vector<std::tuple<Op, int, int>> want = {
        {Op::Accept, 2, 2000},
        {Op::Accept, 3, scenario::kDefaultAcceptMs},
        {Op::Expect, 4, 300},
        {Op::Expect, 6, scenario::kDefaultExpectMs},
        {Op::Send, 7, 0},
        {Op::SendRaw, 8, 0},
        {Op::ExpectSilence, 9, 450},
        {Op::Pause, 10, 10},
        {Op::ExpectClose, 11, 700},
        {Op::ExpectClose, 12, scenario::kDefaultCloseMs},
        {Op::Close, 13, 0},
        {Op::Skip, 14, 0},
        {Op::Relay, 15, 0},
        {Op::Answer, 16, 0},
        {Op::Hold, 17, scenario::kDefaultHoldMs},
        {Op::Hold, 18, 5000}};
    ASSERT_EQ(sc->steps.size(), want.size());
    for (size_t i = 0; i < want.size(); i++) {
        EXPECT_EQ(sc->steps[i].op, std::get<0>(want[i])) << i;
        EXPECT_EQ(sc->steps[i].line, std::get<1>(want[i])) << i;
        EXPECT_EQ(sc->steps[i].ms, std::get<2>(want[i])) << i;
    }
    const auto& login = sc->steps[2];
    EXPECT_EQ(login.frame[3], 18);
    EXPECT_EQ(login.frame[14], 1);
    // Ignore ranges are inclusive and may repeat: 16-31 is 16 offsets, 32-259 is 228 and 270 is
    // one, 245 in all.
    EXPECT_EQ(login.ignore.count(), 16u + 228u + 1u);
    EXPECT_TRUE(login.ignore[16] && login.ignore[259] && login.ignore[270]);
    EXPECT_FALSE(login.ignore[15] || login.ignore[260] || login.ignore[271]);
    // A send step holds its frame as all 272 bytes; send-raw joins its hex groups, spaced or not,
    // into exactly the bytes given.
    EXPECT_EQ(sc->steps[4].bytes.size(), 272u);
    EXPECT_EQ(sc->steps[4].bytes[7], 5);
    EXPECT_EQ(sc->steps[5].bytes, (std::vector<uint8_t>{0, 1, 2, 3}));
    EXPECT_EQ(sc->steps[11].cmd, 24);
    // answer takes the command it reacts to first and the frame to reply with after it; the
    // reply's own cmd=94 and echo land in bytes.
    const auto& answer = sc->steps[13];
    EXPECT_EQ(answer.cmd, 94);
    ASSERT_EQ(answer.bytes.size(), 272u);
    EXPECT_EQ(answer.bytes[3], 94);
    EXPECT_EQ(answer.bytes[16], 4);
    EXPECT_EQ(answer.bytes[260], 0x12);
    EXPECT_EQ(sc->steps[14].name, "seated");
    EXPECT_EQ(sc->steps[15].name, "Kong2");
}

// A capture takes the named offsets of the frame an expect receives; those offsets are added to
// its ignore set, and later frames name them as $name.
TEST(ScenarioTest, CapturesAreLeftOutOfTheirLineAndNamedByLaterFrames) {
    const char* text =
        "accept\n"
        "expect cmd=2 seat=1 b14=40 capture F=11 T=15 ignore 20-21 within 120000\n"
        "send cmd=2 seat=1 b11=$F b15=$T echo=1234\n"
        "expect cmd=7 b9=$T capture T=8-9\n"
        "send cmd=1 b270=$T\n";
    std::string error;
    auto sc = scenario::parseScenario(text, &error);
    ASSERT_TRUE(sc) << error;
    ASSERT_EQ(sc->steps.size(), 5u);
    const auto& discard = sc->steps[1];
    EXPECT_EQ(discard.ms, 120000);
    // F=11 and T=15 are single offsets, so each capture's from and to are equal.
    ASSERT_EQ(discard.captures.size(), 2u);
    EXPECT_EQ(discard.captures[0].name, "F");
    EXPECT_EQ(discard.captures[1].from, 15u);
    EXPECT_EQ(discard.captures[1].to, 15u);
    // The ignored set is the two captured offsets plus the explicit 20-21, four in all.
    EXPECT_TRUE(discard.ignore[11] && discard.ignore[15] && discard.ignore[20] && discard.ignore[21]);
    EXPECT_EQ(discard.ignore.count(), 4u);
    EXPECT_EQ(discard.frame[14], 0x40);

    const auto& broadcast = sc->steps[2];
    ASSERT_EQ(broadcast.uses.size(), 2u);
    // Each use records where its bytes go, the name, and the line whose capture supplies them.
    EXPECT_EQ(broadcast.uses[0].offset, 11u);
    EXPECT_EQ(broadcast.uses[0].name, "F");
    EXPECT_EQ(broadcast.uses[1].captureLine, 2);
    // The frame's own bytes there stay 0 until the line runs.
    EXPECT_EQ(broadcast.bytes[11], 0);
    EXPECT_EQ(broadcast.bytes[260], 0x12);
    // An expect may name an earlier capture and replace it with its own.
    EXPECT_EQ(sc->steps[3].uses[0].captureLine, 2);
    EXPECT_EQ(sc->steps[4].uses[0].captureLine, 4);
    // The tests' comparison has no earlier line to take bytes from.
    EXPECT_FALSE(testsupport::frameMatches("cmd=2 b15=$T", Frame{}));
}

// Each bad scenario must fail with an error that begins with the line it names, checked by rfind
// at position 0.
TEST(ScenarioTest, ErrorsNameTheLine) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"accept\nbogus\n", "line 2"},
        {"expect\n", "line 1"},
        {"expect cmd=1 ignore\n", "line 1"},
        {"expect cmd=1 ignore 20-10\n", "line 1"},
        {"expect cmd=1 ignore 0-272\n", "line 1"},
        {"expect cmd=1 within\n", "line 1"},
        {"\n\nexpect-silence\n", "line 3"},
        {"pause -5\n", "line 1"},
        {"send-raw\n", "line 1"},
        {"send-raw 0G\n", "line 1"},
        {"send cmd=300\n", "line 1"},
        {"close now\n", "line 1"},
        {"accept soon\n", "line 1"},
        {"skip\n", "line 1"},
        {"skip cmd=256\n", "line 1"},
        {"skip 24\n", "line 1"},
        {"skip cmd=24 cmd=25\n", "line 1"},
        {"relay\n", "line 1"},
        {"relay cmd=-1\n", "line 1"},
        {"answer cmd=94\n", "line 1"},
        {"answer cmd=300 cmd=94\n", "line 1"},
        {"answer cmd=94 cmd=94 bogus\n", "line 1"},
        {"expect cmd=2 capture T=15\nanswer cmd=94 cmd=94 b16=$T\n", "line 2"},
        {"expect cmd=1 capture\n", "line 1"},
        {"expect cmd=1 capture 15\n", "line 1"},
        {"expect cmd=1 capture T-1=15\n", "line 1"},
        {"expect cmd=1 capture T=15-14\n", "line 1"},
        {"expect cmd=1 capture T=272\n", "line 1"},
        {"expect cmd=1 capture T=15 ignore\n", "line 1"},
        {"hold\n", "line 1"},
        {"hold a b\n", "line 1"},
        {"hold left-draw\n", "line 1"},
        {"hold a within\n", "line 1"},
        {"hold within 5\n", "line 1"},
        // A name used before, or on, the line that captures it.
        {"accept\nsend cmd=2 b15=$T\nexpect cmd=2 capture T=15\n", "line 2"},
        {"expect cmd=2 b15=$T capture T=15\n", "line 1"},
        // Captured bytes that would run past the frame's end.
        {"expect cmd=2 capture T=14-15\nsend cmd=1 b271=$T\n", "line 2"},
        {"expect cmd=2 capture T=15\nsend cmd=1 b15=$T-1\n", "line 2"},
        {"expect cmd=2 capture T=15\nsend cmd=1 b272=$T\n", "line 2"},
    };
    for (auto& [text, where] : cases) {
        std::string error;
        EXPECT_FALSE(scenario::parseScenario(text, &error)) << text;
        EXPECT_EQ(error.rfind(where, 0), 0u) << text << " -> " << error;
    }
}
