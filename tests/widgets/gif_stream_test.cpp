// Walking GIF streams: what is recorded of each image, and where the walk stops.
#include "widgets/gif/gif_stream.h"

#include <gtest/gtest.h>

#include <functional>

#include "widgets/gif_bytes.h"

using namespace gifbytes;

namespace {

// One walk per case: the stream from build is parsed and compared. frames is always checked,
// disposals only for as many frames as it lists (none when empty), loopCount always (0 by
// default), and more runs last for anything else.
struct ParseCase {
    const char* name;
    std::function<Bytes()> build;
    int frames;
    int canvasWidth = -1, canvasHeight = -1;  // -1: not checked
    std::vector<int> disposals = {};
    int loopCount = 0;
    std::function<void(const gif::ParsedGif&)> more = {};
};

// A single 4 x 4 image at the origin between the given signature and the trailer, for the cases
// that only vary the signature.
Bytes oneImage(const std::string& sig) {
    Bytes b = header(sig);
    image(b, 0, 0, 4, 4);
    trailer(b);
    return b;
}

}  // namespace

TEST(GifStreamTest, RecordsFramesAsTheStreamDescribesThem) {
    const std::vector<ParseCase> cases = {
        {"capital signature", [] { return oneImage("GIF89a"); }, 1},
        {"mixed-case old signature", [] { return oneImage("gif87A"); }, 1},
        {"unknown version", [] { return oneImage("GIF90a"); }, 0},
        {"canvas is the union of the frames, not the logical screen",
         [] {
             // The logical screen says 8 x 8, but the frames reach x 20 + 5 = 25 and y 30 + 5 =
             // 35, so the expected canvas is 25 x 35.
             Bytes b = header("GIF89a", 8, 8);
             image(b, 0, 0, 10, 10);
             image(b, 20, 30, 5, 5);
             trailer(b);
             return b;
         },
         2, 25, 35},
        {"restore-to-previous before the first image becomes none",
         [] {
             Bytes b = header();
             // The disposal sits from bit 2 up in the packed byte, so 3 << 2 asks for
             // restore-to-previous; with no earlier image the first frame records 0, and the
             // second keeps 3.
             gce(b, 3 << 2);
             image(b, 0, 0, 4, 4);
             gce(b, 3 << 2);
             image(b, 0, 0, 4, 4);
             trailer(b);
             return b;
         },
         2,
         4,
         4,
         {0, 3}},
        {"disposal field 5 keeps its two low bits",
         [] {
             Bytes b = header();
             // 5 is binary 101; only its low two bits, 01, survive, so the frame records disposal
             // 1.
             gce(b, 5 << 2);
             image(b, 0, 0, 4, 4);
             trailer(b);
             return b;
         },
         1,
         4,
         4,
         {1}},
        {"of two control extensions before one image the second applies",
         [] {
             Bytes b = header();
             // The first control block asks for disposal 1, transparency with index 1 and delay 7.
             // The second asks for disposal 2, no transparency and delay 9, and it replaces the
             // first entirely.
             gce(b, (1 << 2) | 1, 7, 1);
             gce(b, 2 << 2, 9, 0);
             image(b, 0, 0, 4, 4);
             trailer(b);
             return b;
         },
         1,
         4,
         4,
         {2},
         0,
         [](const gif::ParsedGif& g) {
             // Delays are recorded in milliseconds: 9 hundredths of a second become 90.
             EXPECT_EQ(g.frames[0].delay, 90);
             EXPECT_EQ(g.frames[0].transparent, 0);
         }},
        {"transparency, delay and a local palette",
         [] {
             Bytes b = header();
             // Transparent flag set, delay 12 (120 ms), transparent index 3.
             gce(b, 1, 12, 3);
             // Placed at (1, 2) with size 3 x 4, the frame reaches 4 across and 6 down, which
             // becomes the canvas.
             image(b, 1, 2, 3, 4, 2);
             trailer(b);
             return b;
         },
         1,
         4,
         6,
         {0},
         0,
         [](const gif::ParsedGif& g) {
             const gif::GifFrame& f = g.frames[0];
             EXPECT_EQ(f.delay, 120);
             EXPECT_EQ(f.transparent, 1);
             EXPECT_EQ(f.transparentIndex, 3);
             // ASSERT, because with a wrong palette index the lookups below would read the wrong
             // table.
             ASSERT_EQ(f.palette, 1);
             // Slot 256 of a palette holds its entry count, 4 here; slots past the count read 0.
             EXPECT_EQ(g.palettes[1][256], 4u);
             EXPECT_EQ(g.palettes[1][2], 0x020209u);
             EXPECT_EQ(g.palettes[1][4], 0u);
         }},
        {"looping identifier in lower case with its count",
         [] {
             Bytes b = header();
             // The identifier is matched without regard to case.
             loopExt(b, 7, "netscape2.0");
             image(b, 0, 0, 4, 4);
             trailer(b);
             return b;
         },
         1,
         4,
         4,
         {},
         7},
        {"loop count 0",
         [] {
             Bytes b = header();
             loopExt(b, 0);
             image(b, 0, 0, 4, 4);
             trailer(b);
             return b;
         },
         1,
         4,
         4,
         {},
         0},
        {"looping extension whose first sub-block has size 4 is skipped whole",
         [] {
             Bytes b = header();
             // The loop count is taken only from a sub-block of the expected size; this whole
             // extension is passed over, leaving the count at 0.
             appExt(b, "NETSCAPE2.0", {1, 5, 0, 9});
             image(b, 0, 0, 4, 4);
             trailer(b);
             return b;
         },
         1,
         4,
         4,
         {},
         0},
        {"stray zeros, comments and plain text are skipped; an unknown byte ends",
         [] {
             Bytes b = header();
             // Two stray zero bytes, then a comment extension with one 3-byte sub-block and its
             // terminator.
             b.insert(b.end(), {0, 0, 0x21, 0xFE, 3, 'a', 'b', 'c', 0});
             // A plain text extension: a 12-byte header sub-block, then a 2-byte text sub-block
             // and the terminator.
             b.insert(b.end(),
                      {0x21, 0x01, 12, 0, 0, 0, 0, 4, 0, 4, 0, 1, 1, 0, 0, 2, 'h', 'i', 0});
             image(b, 0, 0, 4, 4);
             // A byte that starts no known block: the walk stops here, so the 9 x 9 image after it
             // is never seen and the canvas stays 4 x 4.
             b.push_back(0x99);
             image(b, 0, 0, 9, 9);
             return b;
         },
         1, 4, 4},
        {"a colour table ending at the last byte counts as cut off",
         [] {
             Bytes b = header();
             image(b, 0, 0, 4, 4);
             const size_t at = b.size();
             image(b, 0, 0, 6, 6, 2);
             // 10 bytes of descriptor and 12 of local table; with nothing after the table, the
             // second frame is dropped.
             b.resize(at + 10 + 12);  // right after the second image's local table
             return b;
         },
         1, 4, 4},
        {"one byte past the table keeps the cut-off frame",
         [] {
             Bytes b = header();
             image(b, 0, 0, 4, 4);
             const size_t at = b.size();
             image(b, 0, 0, 6, 6, 2);
             // One byte past the table is enough for the second frame to be recorded, even though
             // its data is cut.
             b.resize(at + 10 + 12 + 1);
             return b;
         },
         2,
         6,
         6,
         {},
         0,
         [](const gif::ParsedGif& g) {
             // Its range reaches past the data; decoding clips it.
             EXPECT_EQ(g.ranges[1].length, 10 + 12 + 1 + 1);
         }},
        {"an image without any colour table refuses the whole GIF",
         [] {
             // The last header argument gives no global table. The second image has no local one
             // either, so nothing is returned, not even the first frame.
             Bytes b = header("GIF89a", 8, 8, 0);
             image(b, 0, 0, 4, 4, 1);
             image(b, 0, 0, 4, 4, 0);
             trailer(b);
             return b;
         },
         0},
        {"cut inside the second descriptor keeps the first frame",
         [] {
             Bytes b = header();
             image(b, 0, 0, 4, 4);
             const size_t at = b.size();
             image(b, 0, 0, 6, 6);
             // 5 bytes stop inside the 10-byte descriptor, so only the first image counts.
             b.resize(at + 5);
             return b;
         },
         1, 4, 4},
        {"cut inside the global table gives nothing",
         [] {
             Bytes b = header("GIF89a", 8, 8, 3);
             // 6 bytes of signature and version plus the 7-byte screen descriptor end at 13, so 15
             // leaves only 2 bytes of the global table.
             b.resize(15);
             return b;
         },
         0},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes bytes = c.build();
        const gif::ParsedGif g = gif::ParseGifStream(bytes);
        // ASSERT ends the case here, so frames[i] below is never read past the end.
        ASSERT_EQ(g.frameCount(), c.frames);
        if (c.canvasWidth >= 0) {
            EXPECT_EQ(g.canvasWidth, c.canvasWidth);
            EXPECT_EQ(g.canvasHeight, c.canvasHeight);
        }
        for (size_t i = 0; i < c.disposals.size(); ++i)
            EXPECT_EQ(g.frames[i].disposal, c.disposals[i]) << i;
        EXPECT_EQ(g.loopCount, c.loopCount);
        if (c.more) c.more(g);
    }
}

TEST(GifStreamTest, StopsAtTheFrameLimit) {
    Bytes b = header("GIF89a", 2, 2);
    Bytes one;
    image(one, 0, 0, 1, 1);
    // Three images over the limit; the walk keeps exactly kMaxFrames.
    for (int i = 0; i < gif::kMaxFrames + 3; ++i) b.insert(b.end(), one.begin(), one.end());
    trailer(b);
    EXPECT_EQ(gif::ParseGifStream(b).frameCount(), gif::kMaxFrames);
}
