/*
 * Builds the GIF test corpus and the giflib-based reference that the tests compare against.
 * Pattern and MakePalette derive indices and palettes from fixed seeds, so Corpus returns the same
 * files on every run. Some files come from gif::writeGif and others from EncodeWithGiflib, which
 * drives giflib's encoder through a callback that appends to a vector. DecodeWithGiflib reads any
 * file back with giflib into a RefGif, normalising delay, disposal and transparency.
 * ReferenceComposition turns that RefGif into the canvas pictures of one pass.
 */
#include "widgets/gif_corpus.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <random>

namespace gifref {

std::vector<uint8_t> Pattern(int width, int height, int colours, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<uint8_t> v(static_cast<size_t>(width) * height);
    // Runs of one colour mixed with noise, so that the coder meets long and short strings.
    int run = 0;
    uint8_t c = 0;
    for (auto& px : v) {
        // Each colour holds for run + 1 pixels, 1 to 9: when run is reset to 2 the check sees 2, 1
        // and then 0, so three pixels share the colour. colours must be above zero for the modulo.
        if (run-- <= 0) {
            c = static_cast<uint8_t>(rng() % colours);
            run = static_cast<int>(rng() % 9);
        }
        px = c;
    }
    return v;
}

std::vector<uint32_t> MakePalette(int n, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<uint32_t> p(n);
    // The low 24 bits of a draw are XORed with the index, and the seed alone fixes the result.
    for (int i = 0; i < n; ++i) p[i] = (rng() & 0xFFFFFF) ^ static_cast<uint32_t>(i);
    return p;
}

namespace {

int writeToVector(GifFileType* gif, const GifByteType* data, int len) {
    // UserData is the vector passed to EGifOpen, and returning len tells giflib that every byte
    // was taken.
    auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
    out->insert(out->end(), data, data + len);
    return len;
}

struct Reader {
    const std::vector<uint8_t>* bytes;
    size_t pos = 0;
};

int readFromVector(GifFileType* gif, GifByteType* buf, int len) {
    auto* r = static_cast<Reader*>(gif->UserData);
    // Short read at the end: with 5 bytes left and len 10, 5 bytes are copied and 5 is returned.
    const size_t n = std::min(static_cast<size_t>(len), r->bytes->size() - r->pos);
    std::memcpy(buf, r->bytes->data() + r->pos, n);
    r->pos += n;
    return static_cast<int>(n);
}

ColorMapObject* makeMap(const std::vector<uint32_t>& pal) {
    std::vector<GifColorType> colours(pal.size());
    for (size_t i = 0; i < pal.size(); ++i)
        colours[i] = {static_cast<GifByteType>(pal[i] >> 16), static_cast<GifByteType>(pal[i] >> 8),
                      static_cast<GifByteType>(pal[i])};
    return GifMakeMapObject(static_cast<int>(pal.size()), colours.data());
}

}  // namespace

std::vector<uint8_t> EncodeWithGiflib(const GiflibSpec& spec) {
    std::vector<uint8_t> out;
    int err = 0;
    GifFileType* gif = EGifOpen(&out, writeToVector, &err);
    if (!gif) return {};
    // true asks giflib for GIF89a, which the control and application extensions written below
    // need.
    EGifSetGifVersion(gif, true);
    ColorMapObject* global = spec.palette.empty() ? nullptr : makeMap(spec.palette);
    // Colour resolution 8 and background index 0. A null map writes no global table.
    EGifPutScreenDesc(gif, spec.width, spec.height, 8, 0, global);
    if (spec.loopCount >= 0) {
        // The loop count is a little-endian 16-bit value after the sub-block id 1, the same layout
        // as gifbytes::loopExt.
        const GifByteType loop[3] = {1, static_cast<GifByteType>(spec.loopCount & 0xFF),
                                     static_cast<GifByteType>(spec.loopCount >> 8)};
        // The leader, the 11-byte identifier block, the 3-byte data block and the trailer must
        // come in this order to form one application extension.
        EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE);
        EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0");
        EGifPutExtensionBlock(gif, 3, loop);
        EGifPutExtensionTrailer(gif);
    }
    for (const GiflibFrame& f : spec.frames) {
        // disposal -1 writes no control block, so such a frame also gets no delay and no
        // transparency.
        if (f.disposal >= 0) {
            GraphicsControlBlock gcb{};
            gcb.DisposalMode = f.disposal;
            gcb.DelayTime = f.delayCs;
            // -1 passes through as giflib's value for no transparent colour.
            gcb.TransparentColor = f.transparentIndex;
            GifByteType ext[4];
            const size_t n = EGifGCBToExtension(&gcb, ext);
            EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(n), ext);
        }
        ColorMapObject* local = f.palette.empty() ? nullptr : makeMap(f.palette);
        // giflib drops its copy of the previous local table without freeing it when the
        // next image has none.
        if (!local && gif->Image.ColorMap) {
            GifFreeMapObject(gif->Image.ColorMap);
            gif->Image.ColorMap = nullptr;
        }
        EGifPutImageDesc(gif, f.left, f.top, f.width, f.height, f.interlace, local);
        std::vector<GifPixelType> row(static_cast<size_t>(f.width));
        const auto putRow = [&](int y) {
            std::memcpy(row.data(), f.indices.data() + static_cast<size_t>(y) * f.width, f.width);
            EGifPutLine(gif, row.data(), f.width);
        };
        if (f.interlace) {
            // Rows go out in the order an interlaced file stores them: height 9 sends 0 and 8,
            // then 4, then 2 and 6, then 1, 3, 5 and 7.
            static constexpr int first[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
            for (int pass = 0; pass < 4; ++pass)
                for (int y = first[pass]; y < f.height; y += step[pass]) putRow(y);
        } else {
            for (int y = 0; y < f.height; ++y) putRow(y);
        }
        // The local table is freed once its image is written, and the global one only after the
        // file is closed.
        if (local) GifFreeMapObject(local);
    }
    EGifCloseFile(gif, &err);
    if (global) GifFreeMapObject(global);
    return out;
}

std::optional<RefGif> DecodeWithGiflib(const std::vector<uint8_t>& bytes) {
    Reader r{&bytes};
    int err = 0;
    GifFileType* gif = DGifOpen(&r, readFromVector, &err);
    if (!gif) return std::nullopt;
    // DGifSlurp reads every image and extension; when it fails, the handle is still closed before
    // returning.
    if (DGifSlurp(gif) != GIF_OK) {
        DGifCloseFile(gif, &err);
        return std::nullopt;
    }
    RefGif g;
    const auto scanLoop = [&g](int count, const ExtensionBlock* blocks) {
        // The loop stops at count - 1 because the loop data sits in the block after the
        // identifier. A later match overwrites an earlier one, and the file-level blocks, scanned
        // after all frames, win last.
        for (int i = 0; i + 1 < count; ++i)
            if (blocks[i].Function == APPLICATION_EXT_FUNC_CODE && blocks[i].ByteCount == 11 &&
                std::memcmp(blocks[i].Bytes, "NETSCAPE2.0", 11) == 0 &&
                blocks[i + 1].Function == CONTINUE_EXT_FUNC_CODE && blocks[i + 1].ByteCount == 3 &&
                blocks[i + 1].Bytes[0] == 1)
                g.loopCount = blocks[i + 1].Bytes[1] | (blocks[i + 1].Bytes[2] << 8);
    };
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& s = gif->SavedImages[i];
        scanLoop(s.ExtensionBlockCount, s.ExtensionBlocks);
        RefFrame f;
        f.left = s.ImageDesc.Left;
        f.top = s.ImageDesc.Top;
        f.width = s.ImageDesc.Width;
        f.height = s.ImageDesc.Height;
        GraphicsControlBlock gcb{};
        // Set both before and after the lookup, so a frame without a control block reads as not
        // transparent, with delay 0 and disposal 0.
        gcb.TransparentColor = -1;
        if (DGifSavedExtensionToGCB(gif, i, &gcb) != GIF_OK) {
            gcb = GraphicsControlBlock{};
            gcb.TransparentColor = -1;
        }
        // Centiseconds to milliseconds: 7 gives 70.
        f.delayMs = gcb.DelayTime * 10;
        // A field value of 4 becomes 0, and 7 becomes 3.
        f.disposal = gcb.DisposalMode & 3;
        if (i == 0 && f.disposal == 3) f.disposal = 0;
        f.transparent = gcb.TransparentColor >= 0;
        f.transparentIndex = f.transparent ? gcb.TransparentColor : 0;
        // A local table wins over the global one; with neither, the palette stays empty.
        const ColorMapObject* map = s.ImageDesc.ColorMap ? s.ImageDesc.ColorMap : gif->SColorMap;
        for (int c = 0; map && c < map->ColorCount; ++c)
            f.palette.push_back((uint32_t{map->Colors[c].Red} << 16) |
                                (uint32_t{map->Colors[c].Green} << 8) | map->Colors[c].Blue);
        f.indices.assign(s.RasterBits, s.RasterBits + static_cast<size_t>(f.width) * f.height);
        // The canvas is the union of the frame extents, not the screen size: a frame 27 wide at
        // left 13 makes it at least 40 wide.
        g.canvasWidth = std::max(g.canvasWidth, f.left + f.width);
        g.canvasHeight = std::max(g.canvasHeight, f.top + f.height);
        g.frames.push_back(std::move(f));
    }
    scanLoop(gif->ExtensionBlockCount, gif->ExtensionBlocks);
    DGifCloseFile(gif, &err);
    return g;
}

std::vector<std::vector<uint32_t>> ReferenceComposition(const RefGif& g) {
    const int cw = g.canvasWidth, ch = g.canvasHeight;
    const size_t n = g.frames.size();
    // One scan of the frames gathers the facts that choose among the three canvas kinds.
    bool allTwo = true, twoOrThree = false, anyTransparent = false;
    for (const RefFrame& f : g.frames) {
        allTwo = allTwo && f.disposal == 2;
        twoOrThree = twoOrThree || f.disposal == 2 || f.disposal == 3;
        anyTransparent = anyTransparent || f.transparent;
    }
    // front() needs at least one frame.
    const RefFrame& first = g.frames.front();
    const bool alone = n == 1 || allTwo;
    // Example writer_opaque_canvas: frame 1's disposal 3 was read as 0, and the frame is full-size
    // and opaque, so masked is false and the canvas starts opaque black.
    const bool masked = twoOrThree || first.transparent ||
                        (anyTransparent && (first.width != cw || first.height != ch));
    const uint32_t empty = masked ? 0u : 0xFF000000u;
    std::vector<uint32_t> canvas(static_cast<size_t>(cw) * ch, empty);
    std::vector<std::vector<uint32_t>> shown;
    const auto colourOf = [](const RefFrame& f, uint8_t c) {
        // An index beyond the palette draws opaque black.
        return 0xFF000000u | (c < f.palette.size() ? f.palette[c] : 0u);
    };
    for (size_t k = 0; k < n; ++k) {
        const RefFrame& f = g.frames[k];
        // Each frame drawn alone starts from a fully transparent image, so nothing carries over
        // between frames.
        if (alone) {
            std::vector<uint32_t> img(canvas.size(), 0);
            for (int y = 0; y < f.height; ++y)
                for (int x = 0; x < f.width; ++x) {
                    const uint8_t c = f.indices[static_cast<size_t>(y) * f.width + x];
                    if (!(f.transparent && c == f.transparentIndex))
                        img[static_cast<size_t>(f.top + y) * cw + f.left + x] = colourOf(f, c);
                }
            shown.push_back(std::move(img));
            continue;
        }
        // Resets to the starting fill before frame 1; in this single pass the canvas already holds
        // that fill.
        if (k == 0) std::fill(canvas.begin(), canvas.end(), empty);
        // Snapshot taken before drawing, so that disposal 3 can restore it.
        const std::vector<uint32_t> before = canvas;
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x) {
                const uint8_t c = f.indices[static_cast<size_t>(y) * f.width + x];
                if (!(f.transparent && c == f.transparentIndex))
                    canvas[static_cast<size_t>(f.top + y) * cw + f.left + x] = colourOf(f, c);
            }
        // The picture is taken after drawing and before disposal, so disposal only changes what
        // the next frame draws on.
        shown.push_back(canvas);
        if (f.disposal == 2) {
            for (int y = 0; y < f.height; ++y)
                for (int x = 0; x < f.width; ++x)
                    canvas[static_cast<size_t>(f.top + y) * cw + f.left + x] = 0;
        } else if (f.disposal == 3) {
            canvas = before;
        }
    }
    return shown;
}

// Each block builds one named file, and all of its inputs come from fixed seeds.
std::vector<CorpusFile> Corpus() {
    std::vector<CorpusFile> files;
    using gif::WriterFrame;
    using gif::WriterOptions;

    {  // Frames at offsets, disposals 0, 1, 2, a global palette, endless looping.
        WriterOptions o{40, 30, MakePalette(256, 1), 0, 0};
        std::vector<WriterFrame> fr;
        fr.push_back({0, 0, 40, 30, Pattern(40, 30, 256, 2), {}, 10, 0, -1});
        fr.push_back({5, 7, 20, 11, Pattern(20, 11, 256, 3), {}, 0, 1, -1});
        fr.push_back({13, 2, 27, 28, Pattern(27, 28, 256, 4), {}, 7, 2, 4});
        files.push_back({"writer_offsets_loop0", gif::writeGif(o, fr)});
    }
    {  // Every disposal, transparency, local palettes of 2 to 256 colours, 5 loops.
        WriterOptions o{33, 21, MakePalette(8, 5), 0, 5};
        std::vector<WriterFrame> fr;
        const int colours[] = {2, 4, 16, 256, 8, 32};
        for (int i = 0; i < 6; ++i) {
            const int w = 9 + 4 * i, h = 6 + 3 * i;
            const int c = colours[i];
            // Frame i is 9 + 4i by 6 + 3i. A left of (33 - w) * i / 6 and a top between 0 and 21 -
            // h keep it inside 33 by 21; for example, frame 5 is 29 by 21 at 3, 0. Frame 4 has no
            // local palette, disposals run 0, 1, 2, 3, 0, 1, and the odd frames have transparent
            // indices 3, 9 and 15.
            fr.push_back({(33 - w) * i / 6, (i * 2) % (21 - h + 1), w, h, Pattern(w, h, c, 10 + i),
                          i == 4 ? std::vector<uint32_t>{} : MakePalette(c, 20 + i), 3 * i, i % 4,
                          i % 2 ? (i * 3) % c : -1});
        }
        files.push_back({"writer_disposals_local", gif::writeGif(o, fr)});
    }
    {  // No looping extension; frame 1 smaller than the canvas, then a transparent frame.
        WriterOptions o{24, 24, MakePalette(16, 7), 0, -1};
        std::vector<WriterFrame> fr;
        fr.push_back({0, 0, 12, 12, Pattern(12, 12, 16, 8), {}, 4, 0, -1});
        fr.push_back({6, 6, 18, 18, Pattern(18, 18, 16, 9), {}, 4, 1, 3});
        fr.push_back({0, 0, 24, 24, Pattern(24, 24, 16, 11), {}, 4, 0, -1});
        files.push_back({"writer_small_first", gif::writeGif(o, fr)});
    }
    {  // Every frame restores to background.
        WriterOptions o{20, 20, MakePalette(4, 12), 0, 2};
        std::vector<WriterFrame> fr;
        fr.push_back({0, 0, 20, 20, Pattern(20, 20, 4, 13), {}, 5, 2, 1});
        fr.push_back({4, 4, 10, 12, Pattern(10, 12, 4, 14), {}, 5, 2, -1});
        files.push_back({"writer_all_background", gif::writeGif(o, fr)});
    }
    {  // Opaque full-size frame 1, then transparent frames: a canvas without transparency.
        WriterOptions o{30, 20, MakePalette(64, 15), 0, 1};
        std::vector<WriterFrame> fr;
        fr.push_back({0, 0, 30, 20, Pattern(30, 20, 64, 16), {}, 2, 3, -1});
        fr.push_back({3, 2, 20, 15, Pattern(20, 15, 64, 17), {}, 2, 1, 9});
        fr.push_back({10, 5, 20, 15, Pattern(20, 15, 64, 18), {}, 2, 0, 10});
        files.push_back({"writer_opaque_canvas", gif::writeGif(o, fr)});
    }
    {  // A frame of random colours: every code size up to 12 bits.
        WriterOptions o{64, 48, MakePalette(256, 19), 0, -1};
        std::vector<uint8_t> px(64 * 48);
        std::mt19937 rng(21);
        for (auto& p : px) p = static_cast<uint8_t>(rng());
        files.push_back({"writer_noise", gif::writeGif(o, {{0, 0, 64, 48, px, {}, 0, 0, -1}})});
    }
    {  // giflib: interlaced frames with local palettes, offsets, every disposal, looping.
        GiflibSpec s;
        s.width = 50;
        s.height = 41;
        s.palette = MakePalette(32, 30);
        s.loopCount = 3;
        const int bits[] = {1, 2, 3, 5, 8};
        for (int i = 0; i < 5; ++i) {
            GiflibFrame f;
            f.width = 11 + 7 * i;
            f.height = 9 + 8 * i;
            // Frame i is 11 + 7i by 9 + 8i and centred vertically. The left offset puts frame 0,
            // 11 wide, at 31 and frame 4, 39 wide, at 11.
            f.left = 50 - f.width - 2 * (4 - i);
            f.top = (41 - f.height) / 2;
            const int c = 1 << bits[i];
            f.indices = Pattern(f.width, f.height, c, 40 + i);
            // Frame 2 draws its 8 colours from the 32-colour global table.
            if (i != 2) f.palette = MakePalette(c, 50 + i);
            f.interlace = i % 2 == 0;
            f.delayCs = i * 4;
            // Disposals run 1, 2, 3, 0, 1, and frames 1 and 3 have transparent index 1.
            f.disposal = (i + 1) % 4;
            f.transparentIndex = i == 1 || i == 3 ? 1 : -1;
            s.frames.push_back(std::move(f));
        }
        files.push_back({"giflib_interlaced_local", EncodeWithGiflib(s)});
    }
    {  // giflib: one interlaced frame with a global palette, no looping extension.
        GiflibSpec s;
        s.width = 37;
        s.height = 23;
        s.palette = MakePalette(128, 60);
        GiflibFrame f;
        f.width = 37;
        f.height = 23;
        f.indices = Pattern(37, 23, 128, 61);
        f.interlace = true;
        s.frames.push_back(std::move(f));
        files.push_back({"giflib_single_interlaced", EncodeWithGiflib(s)});
    }
    {  // giflib: transparent first frame, frames without graphic control blocks.
        GiflibSpec s;
        s.width = 16;
        s.height = 16;
        s.palette = MakePalette(4, 70);
        s.loopCount = 0;
        for (int i = 0; i < 3; ++i) {
            GiflibFrame f;
            f.width = 16 - 4 * i;
            f.height = 16 - 3 * i;
            f.left = 2 * i;
            f.top = i;
            f.indices = Pattern(f.width, f.height, 4, 71 + i);
            // Frame 1 has no control block. The frames are 16 by 16 at 0, 0, then 12 by 13 at 2,
            // 1, then 8 by 10 at 4, 2.
            f.disposal = i == 1 ? -1 : 1;
            f.transparentIndex = i == 0 ? 2 : -1;
            f.delayCs = 3;
            s.frames.push_back(std::move(f));
        }
        files.push_back({"giflib_transparent_first", EncodeWithGiflib(s)});
    }
    return files;
}

}  // namespace gifref
