// The GIF writer that draws the picture set, read back by giflib, the reference decoder:
// every file must decode to exactly the indices, palettes, delays, disposals,
// transparency, frame places and loop count it was given.

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstring>

#include "widgets/gif/gif_writer.h"

namespace {

// Owns the giflib handle and the bytes it reads from. The destructor closes the handle, so the
// Slurped must stay in scope while g is used.
struct Slurped {
    GifFileType* gif = nullptr;
    std::vector<uint8_t> bytes;
    size_t pos = 0;
    ~Slurped() {
        int err = 0;
        if (gif) DGifCloseFile(gif, &err);
    }
};

bool slurp(Slurped& s) {
    int err = 0;
    // The lambda captures nothing, so it converts to giflib's input function pointer. It reads
    // from bytes at pos and returns fewer bytes at the end.
    s.gif = DGifOpen(&s, [](GifFileType* g, GifByteType* buf, int n) -> int {
        auto* me = static_cast<Slurped*>(g->UserData);
        const size_t k = std::min(size_t(n), me->bytes.size() - me->pos);
        std::memcpy(buf, me->bytes.data() + me->pos, k);
        me->pos += k;
        return int(k);
    }, &err);
    // False when either the open or the slurp fails. Any handle opened is still closed by the
    // destructor.
    return s.gif && DGifSlurp(s.gif) == GIF_OK;
}

// Looks only at the first image's extension blocks, where giflib's slurp attaches blocks read
// before that image, and returns -1 when no NETSCAPE2.0 block is there. It is called only after
// the image count is asserted, so image 0 exists.
int loopCountOf(const GifFileType* g) {
    for (int i = 0; i < g->SavedImages[0].ExtensionBlockCount; ++i) {
        const ExtensionBlock* b = g->SavedImages[0].ExtensionBlocks;
        if (b[i].Function == APPLICATION_EXT_FUNC_CODE && b[i].ByteCount == 11 &&
            std::memcmp(b[i].Bytes, "NETSCAPE2.0", 11) == 0)
            return b[i + 1].Bytes[1] | (b[i + 1].Bytes[2] << 8);
    }
    return -1;
}

std::vector<uint32_t> palette(int n, uint32_t seed) {
    std::vector<uint32_t> p;
    // A multiplicative hash of seed and index, masked to 24 bits, gives repeatable 0xRRGGBB
    // entries for each seed.
    for (int i = 0; i < n; ++i) p.push_back((seed * 2654435761u + uint32_t(i) * 40503u) & 0xFFFFFF);
    return p;
}

gif::WriterFrame frame(int left, int top, int w, int h, int colours, std::vector<uint32_t> local) {
    gif::WriterFrame f;
    f.left = left;
    f.top = top;
    f.width = w;
    f.height = h;
    // Pixel i gets index (i*7 + row) mod colours. For example, with w 9 and 2 colours, pixel 10 in
    // row 1 gives (70 + 1) % 2 = 1.
    for (int i = 0; i < w * h; ++i) f.indices.push_back(uint8_t((i * 7 + i / w) % colours));
    f.palette = std::move(local);
    return f;
}

}  // namespace

TEST(GifReferenceTest, GiflibReadsBackWhatWasWritten) {
    struct Case {
        const char* name;
        gif::WriterOptions options;
        std::vector<gif::WriterFrame> frames;
    };
    std::vector<Case> cases;
    {
        // The still case sets only size and a 2-colour global palette, so its frame has no local
        // table.
        Case c{"still, two-colour global table", {}, {}};
        c.options.width = 9;
        c.options.height = 4;
        c.options.palette = palette(2, 1);
        c.frames.push_back(frame(0, 0, 9, 4, 2, {}));
        cases.push_back(std::move(c));
    }
    {
        Case c{"animation with local tables, offsets and endless loop", {}, {}};
        c.options.width = 40;
        c.options.height = 30;
        c.options.palette = palette(16, 2);
        c.options.loopCount = 0;
        auto a = frame(0, 0, 40, 30, 16, {});
        a.delayCs = 7;
        a.disposal = 1;
        a.transparentIndex = 3;
        // Frame b spans all 256 indices with its own 256-entry table at offset (5, 6). Frame d is
        // one pixel at (39, 29), the canvas's last, and its only index is 0, which is also its
        // transparent index.
        auto b = frame(5, 6, 20, 11, 256, palette(256, 3));
        b.delayCs = 250;
        b.disposal = 2;
        auto d = frame(39, 29, 1, 1, 4, palette(3, 4));
        d.disposal = 3;
        d.transparentIndex = 0;
        c.frames = {a, b, d};
        cases.push_back(std::move(c));
    }
    {
        Case c{"three loops, no global table", {}, {}};
        c.options.width = 3;
        c.options.height = 3;
        c.options.loopCount = 3;
        c.frames = {frame(0, 0, 3, 3, 5, palette(5, 5)), frame(1, 1, 2, 2, 2, palette(2, 6))};
        c.frames[0].delayCs = 1;
        // 65535 is the largest delay a 16-bit field holds, and 1 is the smallest non-zero delay.
        c.frames[1].delayCs = 65535;
        cases.push_back(std::move(c));
    }

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Slurped s;
        s.bytes = gif::writeGif(c.options, c.frames);
        ASSERT_TRUE(slurp(s));
        const GifFileType* g = s.gif;
        EXPECT_EQ(g->SWidth, c.options.width);
        EXPECT_EQ(g->SHeight, c.options.height);
        ASSERT_EQ(g->ImageCount, int(c.frames.size()));
        EXPECT_EQ(loopCountOf(g), c.options.loopCount);
        for (size_t i = 0; i < c.frames.size(); ++i) {
            SCOPED_TRACE(i);
            const gif::WriterFrame& f = c.frames[i];
            const SavedImage& img = g->SavedImages[i];
            EXPECT_EQ(img.ImageDesc.Left, f.left);
            EXPECT_EQ(img.ImageDesc.Top, f.top);
            ASSERT_EQ(img.ImageDesc.Width, f.width);
            ASSERT_EQ(img.ImageDesc.Height, f.height);
            EXPECT_FALSE(img.ImageDesc.Interlace);
            EXPECT_EQ(std::vector<uint8_t>(img.RasterBits, img.RasterBits + f.indices.size()), f.indices);
            // A frame with no local palette is checked against the global colour map and the
            // writer's global palette.
            const ColorMapObject* map = f.palette.empty() ? g->SColorMap : img.ImageDesc.ColorMap;
            const std::vector<uint32_t>& pal = f.palette.empty() ? c.options.palette : f.palette;
            ASSERT_TRUE(map);
            // GIF colour tables come in powers of two, so a 3-entry palette arrives as a 4-entry
            // map and only the given entries are compared.
            ASSERT_GE(map->ColorCount, int(pal.size()));
            for (size_t k = 0; k < pal.size(); ++k) {
                const GifColorType col = map->Colors[k];
                // Packs the decoded colour as 0xRRGGBB to match the palette's format.
                EXPECT_EQ(uint32_t(col.Red << 16 | col.Green << 8 | col.Blue), pal[k]) << "entry " << k;
            }
            // The graphics control block is checked only when a frame sets one of its fields, as
            // frame a of the second case does with delay 7, disposal 1 and transparency 3.
            if (f.delayCs || f.disposal || f.transparentIndex >= 0) {
                GraphicsControlBlock gcb{};
                ASSERT_EQ(DGifSavedExtensionToGCB(s.gif, int(i), &gcb), GIF_OK);
                EXPECT_EQ(gcb.DelayTime, f.delayCs);
                EXPECT_EQ(gcb.DisposalMode, f.disposal);
                EXPECT_EQ(gcb.TransparentColor, f.transparentIndex);
            }
        }
    }
}
