/*
 * Walks a GIF byte span once with a GifStreamReader whose pos only moves forward: signature,
 * screen descriptor and optional global table, then a loop over extensions and image descriptors
 * until the trailer or an unknown byte. A graphic control extension fills a pending GifFrame,
 * which the next image descriptor completes and records together with its byte range; image data
 * is skipped over, never decompressed. Byte and word reads throw EndOfFile past the span's end,
 * and ParseGifStream catches it so the frames recorded before that point stand.
 */
#include "widgets/gif/gif_stream.h"

#include <algorithm>
#include <cctype>

namespace gif {

uint8_t GifStreamReader::ReadGifByte() {
    if (pos < 0 || pos >= static_cast<int64_t>(data_.size())) throw EndOfFile{};
    return data_[static_cast<size_t>(pos++)];
}

uint16_t GifStreamReader::ReadGifWord() {
    if (pos < 0 || pos + 2 > static_cast<int64_t>(data_.size())) throw EndOfFile{};
    // Little-endian: bytes 0x34 0x12 give 0x1234.
    const uint16_t v = static_cast<uint16_t>(data_[static_cast<size_t>(pos)] |
                                             (data_[static_cast<size_t>(pos) + 1] << 8));
    pos += 2;
    return v;
}

std::vector<uint8_t> GifStreamReader::ReadGifBytes(size_t n) {
    std::vector<uint8_t> out(n, 0);
    if (pos >= 0 && pos + static_cast<int64_t>(n) <= static_cast<int64_t>(data_.size())) {
        std::copy_n(data_.begin() + pos, n, out.begin());
        pos += static_cast<int64_t>(n);
    }
    return out;
}

void GifStreamReader::ReadColourTable(std::vector<Palette>& palettes, int palette, int bits) {
    // The vector grows so a palette number indexes it directly; numbers skipped over get all-zero
    // palettes.
    if (static_cast<int>(palettes.size()) <= palette) palettes.resize(palette + 1, Palette{});
    const int count = 1 << bits;
    // The table must leave at least one byte after it.
    if (pos < 0 || pos + 3 * count >= static_cast<int64_t>(data_.size())) throw EndOfFile{};
    Palette& p = palettes[palette];
    p.fill(0);
    const uint8_t* s = data_.data() + pos;
    for (int i = 0; i < count; ++i, s += 3)
        p[i] = (uint32_t{s[0]} << 16) | (uint32_t{s[1]} << 8) | s[2];
    // Callers pass bits 1..8, so the stored count is 2..256; for example bits 3 stores 8.
    p[256] = static_cast<uint32_t>(count);
    pos += 3 * count;
}

void GifStreamReader::SkipSubBlocks() {
    const int64_t size = static_cast<int64_t>(data_.size());
    while (pos >= 0 && pos < size) {
        const uint8_t n = data_[static_cast<size_t>(pos)];
        if (n == 0) break;
        // Jumps over the length byte and its n data bytes.
        pos += 1 + n;
    }
    // Steps past the zero terminator; when the data ran out first, pos ends beyond the span, so
    // the next byte read throws.
    pos += 1;
}

namespace {

bool equalsIgnoringCase(const std::vector<uint8_t>& bytes, const char* text) {
    size_t i = 0;
    for (; text[i]; ++i)
        if (i >= bytes.size() ||
            std::tolower(bytes[i]) != std::tolower(static_cast<uint8_t>(text[i])))
            return false;
    // The whole byte string must match, so a longer identifier with the same start fails.
    return i == bytes.size();
}

}  // namespace

ParsedGif ParseGifStream(std::span<const uint8_t> data) {
    ParsedGif g;
    GifStreamReader r(data);
    // Under six bytes this is six zeros, which fails both signature checks and returns an empty
    // result.
    const auto sig = r.ReadGifBytes(6);
    if (!equalsIgnoringCase(sig, "gif89a") && !equalsIgnoringCase(sig, "gif87a")) return g;

    int localPalettes = 0;
    GifFrame work;
    try {
        // The packed byte of the screen descriptor follows the signature and two width and height
        // words; the background and aspect bytes are skipped by jumping to 13.
        r.pos = 10;
        const uint8_t screenPacked = r.ReadGifByte();
        r.pos = 13;
        if (screenPacked & 0x80) {
            localPalettes = 0;
            // Packed 0xF7, for example, gives 8 bits, a 256-colour table stored as palette 0.
            r.ReadColourTable(g.palettes, 0, (screenPacked & 7) + 1);
            g.hasGlobalTable = true;
        }
        for (;;) {
            const int64_t at = r.pos;
            const uint8_t b = r.ReadGifByte();
            // Stray zero bytes between blocks are passed over.
            if (b == 0x00) continue;
            if (b == 0x21) {
                const uint8_t label = r.ReadGifByte();
                if (label == 0xFF) {
                    const uint8_t n = r.ReadGifByte();
                    const auto ident = r.ReadGifBytes(n);
                    if (equalsIgnoringCase(ident, "NETSCAPE2.0")) {
                        if (r.ReadGifByte() == 3) {
                            r.pos += 1;  // sub-block identifier
                            g.loopCount = r.ReadGifWord();
                        } else {
                            // Steps back onto the length byte so SkipSubBlocks starts from it.
                            r.pos -= 1;
                        }
                    }
                    r.SkipSubBlocks();
                } else if (label == 0xF9) {
                    work = GifFrame{};
                    work.dataPos = at;
                    r.ReadGifByte();  // block size
                    const uint8_t packed = r.ReadGifByte();
                    work.disposal = (packed >> 2) & 3;
                    // A first frame has nothing before it to restore, so disposal 3 there acts as
                    // 0.
                    if (work.disposal == 3 && g.frames.empty()) work.disposal = 0;
                    // Hundredths to milliseconds: 5 gives 50.
                    work.delay = r.ReadGifWord() * 10;
                    work.transparent = packed & 1;
                    if (work.transparent)
                        work.transparentIndex = r.ReadGifByte();
                    else
                        r.pos = work.dataPos + 7;
                    r.SkipSubBlocks();
                } else {
                    r.SkipSubBlocks();
                }
            } else if (b == 0x2C) {
                GifFrameRange range;
                range.start = at;
                // Without a control extension the frame's position is its descriptor.
                if (work.dataPos < 0) work.dataPos = static_cast<int32_t>(at);
                work.left = r.ReadGifWord();
                work.top = r.ReadGifWord();
                work.width = r.ReadGifWord();
                work.height = r.ReadGifWord();
                const uint8_t packed = r.ReadGifByte();
                if (packed & 0x80) {
                    // Local tables are numbered 1, 2, ... in the order they appear; palette 0
                    // stays the global one.
                    work.palette = localPalettes + 1;
                    r.ReadColourTable(g.palettes, work.palette, (packed & 7) + 1);
                    localPalettes = work.palette;
                } else if (!g.hasGlobalTable) {
                    // Frames recorded before this one are dropped too.
                    return ParsedGif{};  // no colour table anywhere: the GIF is refused
                }
                r.ReadGifByte();  // minimum code size
                r.SkipSubBlocks();
                // Runs from the separator through the terminator; a cut-off stream leaves it
                // reaching past the data.
                range.length = r.pos - range.start;
                if (range.length >= 3) {
                    // At the frame limit the walk stops and keeps what it has.
                    if (g.frameCount() >= kMaxFrames) break;
                    g.frames.push_back(work);
                    g.ranges.push_back(range);
                    // The canvas is the furthest right and bottom edge of any recorded frame, not
                    // the screen size in the header.
                    g.canvasWidth = std::max(g.canvasWidth, work.left + work.width);
                    g.canvasHeight = std::max(g.canvasHeight, work.top + work.height);
                }
                // A control extension applies only to the next image.
                work = GifFrame{};
            } else {
                break;  // the trailer, or anything unknown
            }
        }
    } catch (const GifStreamReader::EndOfFile&) {
        // The frames recorded so far stand.
    }
    if (g.frames.empty()) {
        ParsedGif empty;
        // An unusable GIF keeps only its loop count.
        empty.loopCount = g.loopCount;
        return empty;
    }
    return g;
}

}  // namespace gif
