/*
 * Turns a parsed GIF into ARGB pictures frame by frame. Setup checks the canvas size and the
 * decoded-memory budget, keeps the frames and palettes and picks how frames are composed. Decode
 * fills a frame's colour indices on demand and mirrors them to the current setting.
 * ComposeFrame(k) draws frame k alone or onto the shared canvas, and AfterDisplay(k) applies its
 * disposal, so each ComposeFrame must be followed by its AfterDisplay before the next frame is
 * composed. The views returned point into buffers that the next composition overwrites.
 */
#include "widgets/gif/gif_animation.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "widgets/gif/gif_decode.h"

namespace gif {

CanvasMode ChooseCanvas(const std::vector<GifFrame>& frames, int32_t canvasWidth,
                        int32_t canvasHeight) {
    // A single frame, or none, needs no canvas.
    if (frames.size() <= 1) return CanvasMode::None;
    bool allBackground = true, needMask = false, anyTransparent = false;
    for (const GifFrame& f : frames) {
        if (f.disposal != 2) allBackground = false;
        if (f.disposal == 2 || f.disposal == 3) needMask = true;
        if (f.transparent) anyTransparent = true;
    }
    // Frames that all clear their area after display never build on one another, so each can be
    // drawn alone.
    if (allBackground) return CanvasMode::None;
    // Clearing or restoring leaves holes, so the canvas needs alpha. A transparent first frame
    // needs it too, and so does transparency over a first frame smaller than the canvas.
    if (needMask) return CanvasMode::Masked;
    const GifFrame& first = frames.front();
    if (first.transparent) return CanvasMode::Masked;
    if (anyTransparent && (first.width != canvasWidth || first.height != canvasHeight))
        return CanvasMode::Masked;
    return CanvasMode::Opaque;
}

int64_t DecodedBytes(const std::vector<GifFrame>& frames, CanvasMode mode, int32_t canvasWidth,
                     int32_t canvasHeight) {
    int64_t indices = 0, largest = 0;
    for (const GifFrame& f : frames) {
        const int64_t pixels = int64_t{f.width} * f.height;
        indices += pixels;
        largest = std::max(largest, pixels);
    }
    const int64_t composed =
        mode == CanvasMode::None ? largest : int64_t{canvasWidth} * canvasHeight;
    // One index byte per frame pixel plus four per composed pixel. For example, two 10 by 10
    // frames on a 20 by 20 canvas give 200 + 4 * 400 = 1800. Without a canvas the largest frame
    // takes the canvas's place.
    return indices + 4 * composed;
}

int RoundHalfEven(float v) {
    // Under the default rounding mode halves go to the even neighbour: 2.5 becomes 2 and 3.5
    // becomes 4.
    return static_cast<int>(std::nearbyint(v));
}

StretchFit FitToStretch(int mode, int width, int height, int canvasWidth, int canvasHeight) {
    StretchFit r;
    r.width = width;
    r.height = height;
    const float cw = static_cast<float>(canvasWidth);
    const float ch = static_cast<float>(canvasHeight);
    const float rx = static_cast<float>(width) / cw;
    const float ry = static_cast<float>(height) / ch;
    switch (mode) {
        case 0:
            r.width = std::min(width, canvasWidth);
            r.height = std::min(height, canvasHeight);
            break;
        case 1:
        case 3: {
            float s = std::min(rx, ry);
            // Mode 3 differs from mode 1 only when the control exceeds the canvas both ways. Take
            // a 300 by 200 control on a 100 by 100 canvas: mode 1 gives scale 2 and 200 by 200,
            // while mode 3 gives scale 1 and 100 by 100.
            if (mode == 3 && rx > 1 && ry > 1) s = 1;
            r.scaleX = r.scaleY = s;
            r.width = RoundHalfEven(s * cw);
            r.height = RoundHalfEven(s * ch);
            break;
        }
        case 2:
            r.scaleX = rx;
            r.scaleY = ry;
            break;
        case 4:
            r.width = canvasWidth;
            r.height = canvasHeight;
            break;
        default:
            break;
    }
    return r;
}

bool Animation::Setup(ParsedGif parsed) {
    // Clearing first means a rejected GIF leaves an empty animation, not the previous one.
    Clear();
    if (parsed.frames.empty()) return false;
    if (parsed.canvasWidth <= 0 || parsed.canvasHeight <= 0 ||
        parsed.canvasWidth > kMaxCanvasSide || parsed.canvasHeight > kMaxCanvasSide)
        return false;
    const CanvasMode mode = ChooseCanvas(parsed.frames, parsed.canvasWidth, parsed.canvasHeight);
    if (DecodedBytes(parsed.frames, mode, parsed.canvasWidth, parsed.canvasHeight) >
        kMaxDecodedBytes)
        return false;
    frames_ = std::move(parsed.frames);
    ranges_ = std::move(parsed.ranges);
    palettes_ = std::move(parsed.palettes);
    canvasWidth_ = parsed.canvasWidth;
    canvasHeight_ = parsed.canvasHeight;
    loopCount_ = parsed.loopCount;
    // Per-frame buffers start undecoded and unmirrored; the colour table for each palette is built
    // on first use.
    const size_t n = frames_.size();
    pixels_.assign(n, {});
    decoded_.assign(n, 0);
    frameMirror_.assign(n, 0);
    argb_.assign(palettes_.size(), {});
    mode_ = mode;
    return true;
}

void Animation::Clear() {
    *this = Animation();
}


const Palette& Animation::PaletteOf(int k) const {
    static const Palette kEmpty{};
    const size_t p = static_cast<size_t>(Frame(k).palette);
    // A frame naming a palette that does not exist gets an empty palette instead of reading out of
    // range.
    return p < palettes_.size() ? palettes_[p] : kEmpty;
}

void Animation::Decode(std::span<const uint8_t> data, int k) {
    const size_t i = static_cast<size_t>(k - 1);
    // k is 1-based; at() throws std::out_of_range for a k outside the frames, and an already
    // decoded frame is left as it is.
    if (decoded_.at(i)) return;
    const GifFrame& f = frames_[i];
    pixels_[i].assign(static_cast<size_t>(f.width) * f.height, 0);
    DecodeFrameIndices(data, ranges_[i], f, pixels_[i]);
    decoded_[i] = 1;
    // A freshly decoded frame is unmirrored, so it is flipped by the whole current setting;
    // recording that keeps later SetMirror calls to the difference.
    flipFrame(i, mirror_ ^ frameMirror_[i]);
    frameMirror_[i] = mirror_;
}

void Animation::ensureCanvas() {
    // Made on first use: an animation decoded but never composed needs none.
    if (canvas_.empty()) canvas_.assign(static_cast<size_t>(canvasWidth_) * canvasHeight_, 0);
}

void Animation::flipFrame(size_t i, int difference) {
    GifFrame& f = frames_[i];
    std::vector<uint8_t>& px = pixels_[i];
    const size_t w = static_cast<size_t>(f.width), h = static_cast<size_t>(f.height);
    if (difference & MirrorHorizontal) {
        for (size_t y = 0; y < h; ++y) std::reverse(px.begin() + y * w, px.begin() + (y + 1) * w);
        // The frame's place flips with its pixels: on a canvas 100 wide, a frame at left 10 and 30
        // wide moves to left 60.
        f.left = canvasWidth_ - (f.left + f.width);
    }
    if (difference & MirrorVertical) {
        // Swaps only the top half with the bottom; for an odd height the middle row stays in
        // place.
        for (size_t y = 0; y < h / 2; ++y)
            std::swap_ranges(px.begin() + y * w, px.begin() + (y + 1) * w,
                             px.begin() + (h - 1 - y) * w);
        f.top = canvasHeight_ - (f.top + f.height);
    }
}

void Animation::SetMirror(int setting, bool canvasToo) {
    setting &= 3;
    mirror_ = setting;
    for (size_t i = 0; i < frames_.size(); ++i) {
        // Frames not decoded yet are flipped when Decode reaches them.
        if (!decoded_[i]) continue;
        flipFrame(i, setting ^ frameMirror_[i]);
        frameMirror_[i] = setting;
    }
    if (!canvasToo) return;
    if (canvas_.empty()) {  // an empty canvas looks the same either way
        canvasMirror_ = setting;
        return;
    }
    // Only the bits that differ from the canvas's present orientation are flipped, so setting the
    // same value twice changes nothing.
    const int diff = setting ^ canvasMirror_;
    const size_t w = static_cast<size_t>(canvasWidth_), h = static_cast<size_t>(canvasHeight_);
    if (diff & MirrorHorizontal)
        for (size_t y = 0; y < h; ++y)
            std::reverse(canvas_.begin() + y * w, canvas_.begin() + (y + 1) * w);
    if (diff & MirrorVertical)
        for (size_t y = 0; y < h / 2; ++y)
            std::swap_ranges(canvas_.begin() + y * w, canvas_.begin() + (y + 1) * w,
                             canvas_.begin() + (h - 1 - y) * w);
    canvasMirror_ = setting;
}

const std::vector<uint32_t>& Animation::argbPalette(int paletteNumber) {
    static const std::vector<uint32_t> kBlack(256, 0xFF000000u);
    const size_t p = static_cast<size_t>(paletteNumber);
    if (p >= palettes_.size()) return kBlack;
    std::vector<uint32_t>& t = argb_[p];
    // Built once per palette, fully opaque, keeping the low 24 bits of each colour; a palette
    // number out of range gets an all-black table.
    if (t.empty()) {
        t.resize(256);
        for (size_t c = 0; c < 256; ++c) t[c] = 0xFF000000u | (palettes_[p][c] & 0xFFFFFFu);
    }
    return t;
}

Animation::View Animation::ComposeFrame(int k) {
    const size_t i = static_cast<size_t>(k - 1);
    const GifFrame& f = frames_.at(i);
    const std::vector<uint32_t>& pal = argbPalette(f.palette);
    // A frame not decoded yet shows colour index 0.
    if (pixels_[i].size() != static_cast<size_t>(f.width) * f.height)
        pixels_[i].assign(static_cast<size_t>(f.width) * f.height, 0);
    const std::vector<uint8_t>& px = pixels_[i];
    const int w = f.width, h = f.height;
    const bool transparent = f.transparent != 0;
    const uint8_t ti = f.transparentIndex;

    if (mode_ == CanvasMode::None) {
        single_.resize(static_cast<size_t>(w) * h);
        for (size_t n = 0; n < single_.size(); ++n) {
            const uint8_t c = px[n];
            // Without a canvas, a transparent pixel is made fully transparent instead of being
            // skipped.
            single_[n] = transparent && c == ti ? 0u : pal[c];
        }
        return View{single_.data(), w, f.left, f.top, w, h};
    }

    ensureCanvas();
    const size_t cw = static_cast<size_t>(canvasWidth_);
    if (k == 1)  // each pass starts from an empty canvas
        std::fill(canvas_.begin(), canvas_.end(), mode_ == CanvasMode::Masked ? 0u : 0xFF000000u);
    // The frame lies within the canvas: the canvas is the union of the frames.
    if (f.disposal == 3) {
        // Disposal 3 keeps what now lies under the frame, for AfterDisplay to put back.
        saved_.resize(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            std::memcpy(saved_.data() + static_cast<size_t>(y) * w,
                        canvas_.data() + (f.top + y) * cw + f.left, sizeof(uint32_t) * w);
    }
    for (int y = 0; y < h; ++y) {
        uint32_t* dst = canvas_.data() + (f.top + y) * cw + f.left;
        const uint8_t* src = px.data() + static_cast<size_t>(y) * w;
        if (transparent) {
            for (int x = 0; x < w; ++x)
                if (src[x] != ti) dst[x] = pal[src[x]];
        } else {
            for (int x = 0; x < w; ++x) dst[x] = pal[src[x]];
        }
    }
    return View{canvas_.data(), canvasWidth_, 0, 0, canvasWidth_, canvasHeight_};
}

void Animation::AfterDisplay(int k) {
    if (mode_ == CanvasMode::None) return;
    const GifFrame& f = frames_.at(static_cast<size_t>(k - 1));
    ensureCanvas();
    const size_t cw = static_cast<size_t>(canvasWidth_);
    const int w = f.width, h = f.height;
    // Disposal 2 clears the frame's area to the same fill that a pass starts from.
    if (f.disposal == 2) {
        for (int y = 0; y < h; ++y) {
            uint32_t* row = canvas_.data() + (f.top + y) * cw + f.left;
            std::fill(row, row + w, mode_ == CanvasMode::Masked ? 0u : 0xFF000000u);
        }
    } else if (f.disposal == 3 && saved_.size() == static_cast<size_t>(w) * h) {
        // Restores only when the saved area matches this frame's size, as it does when this
        // frame's ComposeFrame saved it.
        for (int y = 0; y < h; ++y)
            std::memcpy(canvas_.data() + (f.top + y) * cw + f.left,
                        saved_.data() + static_cast<size_t>(y) * w, sizeof(uint32_t) * w);
    }
    // Clearing makes each save good for one restore, so an AfterDisplay without a matching
    // ComposeFrame restores nothing.
    saved_.clear();
}

}  // namespace gif
