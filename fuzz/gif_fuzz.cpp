// GIF bytes from outside: parse, decode every frame, compose every frame (mirrored too)
// and write the last frame back out. Canvases beyond a few million pixels are skipped so
// that a run measures the code rather than the allocator.
#include <cstddef>
#include <cstdint>
#include <span>

#include "widgets/gif/frame_encoder.h"
#include "widgets/gif/gif_animation.h"
#include "widgets/gif/gif_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    gif::ParsedGif parsed = gif::ParseGifStream(bytes);
    if (parsed.frames.empty()) return 0;
    if (int64_t{parsed.canvasWidth} * parsed.canvasHeight > (int64_t{1} << 22)) return 0;
    int64_t total = 0;
    for (const gif::GifFrame& f : parsed.frames) total += int64_t{f.width} * f.height;
    if (total > (int64_t{1} << 22)) return 0;
    gif::Animation a;
    if (!a.Setup(std::move(parsed))) return 0;
    a.Decode(bytes, 1);
    a.SetMirror(size & 3, false);
    for (int k = 2; k <= a.FrameCount(); ++k) a.Decode(bytes, k);
    for (int pass = 0; pass < 2; ++pass) {
        for (int k = 1; k <= a.FrameCount(); ++k) {
            const gif::Animation::View v = a.ComposeFrame(k);
            volatile uint32_t sink = v.width && v.height ? v.pixels[0] : 0;
            (void)sink;
            a.AfterDisplay(k);
        }
        a.SetMirror(3 - a.mirror(), true);
    }
    const int k = a.FrameCount();
    const gif::GifFrame& f = a.Frame(k);
    gif::EncodeFrameGif(a.Indices(k), f.width, f.height, a.PaletteOf(k),
                        f.transparent ? f.transparentIndex : -1);
    return 0;
}
