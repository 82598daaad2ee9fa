// GIF bytes from outside: parse, set up, decode every frame, compose every frame (mirrored
// too) and write the last frame back out. Checks: no crash, no sanitizer finding, and no
// picture set up beyond the bound on decoded bytes.
//
// Every parse reaches the set-up, so pictures beyond the bound meet its refusal. Pictures
// within the bound but larger than a few hundred kilobytes are only parsed: the work after
// the set-up grows with their pixels rather than their structure, and would slow the run.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "widgets/gif/frame_encoder.h"
#include "widgets/gif/gif_animation.h"
#include "widgets/gif/gif_stream.h"

namespace {

constexpr int64_t kExercisedBytes = int64_t{1} << 18;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    gif::ParsedGif parsed = gif::ParseGifStream(bytes);
    if (parsed.frames.empty()) return 0;
    const gif::CanvasMode mode =
        gif::ChooseCanvas(parsed.frames, parsed.canvasWidth, parsed.canvasHeight);
    const int64_t need =
        gif::DecodedBytes(parsed.frames, mode, parsed.canvasWidth, parsed.canvasHeight);
    if (need > kExercisedBytes && need <= gif::kMaxDecodedBytes) return 0;
    gif::Animation a;
    const bool accepted = a.Setup(std::move(parsed));
    if (accepted && need > gif::kMaxDecodedBytes) std::abort();
    if (!accepted) return 0;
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
