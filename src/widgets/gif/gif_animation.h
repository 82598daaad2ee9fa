#pragma once
// The decoded frames of an animated GIF and their composition, in plain C++: every frame
// as colour indices, the canvas decision, the composition canvas in 32-bit premultiplied
// ARGB with the disposal methods, mirroring and the stretch geometry.

#include <cstdint>
#include <span>
#include <vector>

#include "widgets/gif/gif_stream.h"

namespace gif {

// Limits of what a load may allocate; a GIF beyond them gives no picture. The bytes count
// the whole decoded picture, frames and canvas together (DecodedBytes), whatever size the
// GIF's own header declares.
constexpr int32_t kMaxCanvasSide = 16384;
constexpr int64_t kMaxDecodedBytes = int64_t{64} << 20;

enum class CanvasMode {
    None,    // each frame drawn alone on the background
    Opaque,  // a canvas whose undrawn pixels are black
    Masked,  // a canvas with transparent pixels
};

// One frame, several frames all with disposal 2: no canvas. Disposals 2 or 3 mixed with
// others: a canvas with a mask. Disposals 0 and 1 only: a mask when frame 1 is transparent,
// or when some frame is transparent and frame 1 does not cover the canvas.
CanvasMode ChooseCanvas(const std::vector<GifFrame>& frames, int32_t canvasWidth,
                        int32_t canvasHeight);

struct StretchFit {
    int width = 0, height = 0;
    float scaleX = 1, scaleY = 1;
};

// What the decoded picture takes: one byte per pixel of every frame's colour indices, and
// four per pixel of what is composed from them (the canvas, or without one the largest
// frame alone, which also bounds the area a restore-to-previous frame saves).
int64_t DecodedBytes(const std::vector<GifFrame>& frames, CanvasMode mode, int32_t canvasWidth,
                     int32_t canvasHeight);

// The control's size and the drawing scale for a stretch mode (0..4) from the control's
// size in pixels and the canvas size (both non-zero).
StretchFit FitToStretch(int mode, int width, int height, int canvasWidth, int canvasHeight);

// Rounds to the nearest whole number, halves to the even one.
int RoundHalfEven(float v);

// Mirror settings: bit 0 left to right, bit 1 top to bottom.
enum Mirror { MirrorNone = 0, MirrorHorizontal = 1, MirrorVertical = 2 };

class Animation {
  public:
    // Takes a parse with frames. False (and nothing kept) for a canvas of zero or more
    // than kMaxCanvasSide in a dimension, or a decoded picture of more than
    // kMaxDecodedBytes.
    bool Setup(ParsedGif parsed);
    void Clear();

    // Decodes frame k (1-based) from the GIF's bytes and turns it to the current mirror
    // setting. Decoding twice does nothing.
    void Decode(std::span<const uint8_t> data, int k);
    bool IsDecoded(int k) const { return decoded_.at(k - 1) != 0; }

    int FrameCount() const { return static_cast<int>(frames_.size()); }
    // Geometry as shown (after mirroring).
    const GifFrame& Frame(int k) const { return frames_.at(k - 1); }
    const Palette& PaletteOf(int k) const;
    const std::vector<uint8_t>& Indices(int k) const { return pixels_.at(k - 1); }
    CanvasMode canvasMode() const { return mode_; }
    int32_t canvasWidth() const { return canvasWidth_; }
    int32_t canvasHeight() const { return canvasHeight_; }
    int32_t loopCount() const { return loopCount_; }

    // Turns every decoded frame (and the canvas when asked) to the mirror setting 0..3,
    // each by the difference from how it lies now, so nothing is flipped twice.
    void SetMirror(int setting, bool canvasToo);
    int mirror() const { return mirror_; }

    // What one paint shows of frame k: with a canvas, the canvas after frame k is composed
    // onto it (left = top = 0, canvas size); without, frame k alone. Transparent pixels
    // are 0. Valid until the next call.
    struct View {
        const uint32_t* pixels = nullptr;
        int stride = 0;  // pixels per row
        int left = 0, top = 0, width = 0, height = 0;
    };
    View ComposeFrame(int k);
    // After frame k has been shown: its disposal (2: its area becomes transparent; 3: the
    // canvas returns to what it was before the frame).
    void AfterDisplay(int k);

  private:
    void flipFrame(size_t i, int difference);
    void ensureCanvas();
    const std::vector<uint32_t>& argbPalette(int paletteNumber);

    std::vector<GifFrame> frames_;
    std::vector<GifFrameRange> ranges_;
    std::vector<Palette> palettes_;
    std::vector<std::vector<uint32_t>> argb_;  // palettes as opaque ARGB, built on first use
    std::vector<std::vector<uint8_t>> pixels_;
    std::vector<uint8_t> decoded_;
    std::vector<int> frameMirror_;
    int mirror_ = 0;
    int canvasMirror_ = 0;
    CanvasMode mode_ = CanvasMode::None;
    int32_t canvasWidth_ = 0, canvasHeight_ = 0, loopCount_ = 0;
    std::vector<uint32_t> canvas_;
    std::vector<uint32_t> saved_;   // the area under a restore-to-previous frame
    std::vector<uint32_t> single_;  // a frame alone
};

}  // namespace gif
