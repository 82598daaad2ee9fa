/*
 * Plays a GIF animation inside a Qt widget. Bytes from an array, a file, a picture or an HTTP
 * download go into gifBuffer_. LoadFromBuffer parses them and BuildFrames decodes the first frame,
 * then decodes the rest either at once or from a short deferred tick, and the buffer is freed
 * afterwards. One timer drives both that deferred decode (timerMode_ 2) and playback (timerMode_
 * 1), advancing curFrame_, which is 1-based with 0 meaning no frame is current. playState_ is 0
 * when stopped, 1 while the timer runs and 2 when paused; SetAction and changePaused move between
 * these states, and paintEvent draws the current frame scaled by the stretch mode.
 */
#include "widgets/ani_gif.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/picture_cache.h"
#include "platform/control_tree.h"
#include "platform/http_get.h"
#include "widgets/gif/frame_encoder.h"
#include "widgets/gif/gif_stream.h"

namespace widgets {

namespace {

// Interval of the tick that decodes the remaining frames when decoding is deferred; playback
// intervals come from the frame delays instead.
constexpr int kDeferredDecodeMs = 20;

// Stretch modes 1, 3 and 4 make LoadAndFit resize the control after a load; modes 0 and 2 leave
// its size alone.
bool stretchFits(int mode) {
    return mode == 1 || mode == 3 || mode == 4;
}

}  // namespace

ucAniGIF::ucAniGIF(QWidget* parent, const QString& name, platform::Clock& clock)
    : QWidget(parent),
      timer_(clock, name + QStringLiteral(".AnimationTimer"), platform::ui::windowNameOf(parent)) {
    setObjectName(name);
    // One timer serves both jobs, and timerMode_, set by SetTimerState, picks which tick runs.
    timer_.onTick = [this] {
        if (timerMode_ == 2)
            DeferredDecodeTick();
        else
            AnimationTick();
    };
    setMouseTracking(true);
    // An empty bag applies the fallbacks: stretch 1, delay mode 1, no mirror, enabled, no cursor
    // icon, and an empty GIF, so LoadFromBuffer leaves no frame current.
    ReadProperties(PropertyBag{});
}

ucAniGIF::~ucAniGIF() {
    // Stops the timer before the frames go, so no tick runs on cleared data.
    ClearAnimation();
    // Cancels a running download whose StateChanged callback captures this.
    if (http_) http_->Cancel();
}

void ucAniGIF::unbindEvents() {
    // Drops the host callbacks, so later events and property changes raise nothing.
    Click = nullptr;
    MouseDown = nullptr;
    MouseUp = nullptr;
    MouseMove = nullptr;
    LoopsEnded = nullptr;
    RemoteLoadComplete = nullptr;
    RemoteLoadFailure = nullptr;
    reportOver = nullptr;
    PropertyChanged = nullptr;
}

void ucAniGIF::Notify(const char* name) {
    if (PropertyChanged) PropertyChanged(QString::fromLatin1(name));
}

// ---------------------------------------------------------------- loading

int ucAniGIF::LoadFromBuffer() {
    // Returns the frame count. It returns 0 for an empty buffer, for a stream with no frames, or
    // when frame setup fails, and in those cases it also forgets the source and the bytes.
    ClearAnimation();
    canvasWidth_ = canvasHeight_ = 0;
    loops_ = 0;
    scaleX_ = scaleY_ = 0;
    // A new GIF counts its passes from 0, so a count left by the last one cannot end it.
    passCount_ = 0;
    int n = 0;
    if (!gifBuffer_.empty()) {
        gif::ParsedGif parsed = gif::ParseGifStream(gifBuffer_);
        frameCount_ = parsed.frameCount();
        canvasWidth_ = parsed.canvasWidth;
        canvasHeight_ = parsed.canvasHeight;
        loops_ = parsed.loopCount;
        if (frameCount_ > 0 && BuildFrames(std::move(parsed))) {
            n = frameCount_;
            // A single frame never starts the timer (SetTimerState refuses fewer than two frames),
            // so this is its only repaint request.
            if (n == 1) update();
        }
    }
    // The failure path resets the state, so FrameCount, LoopsRemaining and AnimatedGIF report
    // nothing loaded.
    if (n == 0) {
        source_.clear();
        gifBuffer_.clear();
        gifBuffer_.shrink_to_fit();
        ClearAnimation();
        canvasWidth_ = canvasHeight_ = 0;
        frameCount_ = 0;
    }
    return n;
}

bool ucAniGIF::LoadAndFit() {
    const int n = LoadFromBuffer();
    // Only the fitting stretch modes resize the control; the others keep the size and rely on the
    // scale set in BuildFrames.
    if (n > 0 && stretchFits(stretch_)) ApplySizePolicy();
    return n > 0;
}

bool ucAniGIF::LoadAnimatedGIF_Array(std::span<const uint8_t> Bytes) {
    // Raw bytes have no file or URL behind them, so the remembered source is cleared.
    source_.clear();
    gifBuffer_.assign(Bytes.begin(), Bytes.end());
    return LoadAndFit();
}

bool ucAniGIF::LoadAnimatedGIF_Array(const QByteArray& Bytes) {
    return LoadAnimatedGIF_Array(std::span<const uint8_t>(
        reinterpret_cast<const uint8_t*>(Bytes.constData()), static_cast<size_t>(Bytes.size())));
}

bool ucAniGIF::LoadAnimatedGIF_File(QString fileName) {
    gifBuffer_.clear();
    // If the file is missing or cannot be read, the buffer stays empty and LoadFromBuffer clears
    // this source again.
    source_ = platform::ui::fileSource(appPath_, fileName);
    const QFileInfo info(fileName);
    if (info.exists() && info.isFile()) {
        QFile f(fileName);
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray all = f.readAll();
            gifBuffer_.assign(all.begin(), all.end());
        }
    }
    return LoadAndFit();
}

void ucAniGIF::SetAnimatedGIF(const platform::ui::Picture& aGif) {
    gifBuffer_.clear();
    source_ = aGif.source();
    if (!aGif.isNull()) gifBuffer_.assign(aGif.encoded().begin(), aGif.encoded().end());
    // Unlike the other loaders, this one does not apply the size policy. A null picture leaves the
    // buffer empty, which unloads the animation.
    LoadFromBuffer();
    update();
    Notify("AnimatedGIF");
}

platform::ui::Picture ucAniGIF::AnimatedGIF() {
    // Returns only the current frame, re-encoded as a one-frame GIF with that frame's palette and
    // transparent index (-1 when it has none), then read back into an image. It returns an empty
    // picture when no frame is current or the bytes do not read back.
    if (curFrame_ == 0) return {};
    EnsureDecoded();
    const gif::GifFrame& f = anim_.Frame(curFrame_);
    const std::vector<uint8_t> bytes =
        gif::EncodeFrameGif(anim_.Indices(curFrame_), f.width, f.height, anim_.PaletteOf(curFrame_),
                            f.transparent ? f.transparentIndex : -1);
    QByteArray encoded(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<qsizetype>(bytes.size()));
    QImage image = common::ReadPicture(encoded);
    if (image.isNull()) return {};
    return platform::ui::Picture(std::move(image), std::move(encoded), source_);
}

void ucAniGIF::LoadAnimatedGIF_Remote(QString RemotePath) {
    // An empty path is ignored. The HttpGet object is made once and reused by later calls.
    if (RemotePath.isEmpty()) return;
    remotePath_ = RemotePath;
    if (!http_) {
        http_ = std::make_unique<platform::HttpGet>();
        http_->StateChanged = [this](int state) { RemoteState(state); };
    }
    if (!http_->Execute(RemotePath) && RemoteLoadFailure) RemoteLoadFailure();
}

void ucAniGIF::RemoteState(int state) {
    // An error aborts the load. Every other state except a completed response is ignored.
    if (state == platform::HttpGet::StateError) {
        if (RemoteLoadFailure) RemoteLoadFailure();
        return;
    }
    if (state != platform::HttpGet::StateResponseCompleted) return;
    const int code = http_->ResponseCode();
    QByteArray bytes;
    // Reads the body in 64 KiB chunks until an empty chunk comes back.
    for (QByteArray chunk; !(chunk = http_->GetChunk(65536)).isEmpty();) bytes += chunk;
    // A non-2xx code or a body too short to hold the signature and the screen size read below
    // fails without touching the loaded GIF.
    if (code < 200 || code > 299 || bytes.size() < 15) {
        if (RemoteLoadFailure) RemoteLoadFailure();
        return;
    }
    // The signature is compared after lowercasing, so "GIF89a" and "gif89a" both pass.
    const QByteArray sig = bytes.left(6).toLower();
    if (sig != "gif89a" && sig != "gif87a") {
        if (RemoteLoadFailure) RemoteLoadFailure();
        return;
    }
    const auto u8 = [&bytes](int i) { return static_cast<uint8_t>(bytes[i]); };
    // Width and height are little-endian 16-bit words at offsets 6 and 8; for example, bytes 0x40
    // 0x01 give 320.
    const float gifWidth = static_cast<float>(u8(6) | (u8(7) << 8));
    const float gifHeight = static_cast<float>(u8(8) | (u8(9) << 8));
    bool cancel = false;
    if (RemoteLoadComplete) RemoteLoadComplete(gifWidth, gifHeight, cancel);
    // The host can set cancel in RemoteLoadComplete, and that keeps the current animation.
    if (cancel) return;
    source_ = platform::ui::urlSource(remotePath_);
    gifBuffer_.assign(bytes.begin(), bytes.end());
    LoadAndFit();
}

void ucAniGIF::ClearAnimation() {
    // Stopping the timer first also sets playState_ to 0, before the frames it would tick through
    // are cleared.
    SetTimerState(0);
    anim_.Clear();
    decodePending_ = false;
    playState_ = 0;
    curFrame_ = 0;
    timerMode_ = 0;
}

bool ucAniGIF::BuildFrames(gif::ParsedGif parsed) {
    // On failure LoadFromBuffer sees false and unloads everything.
    if (!anim_.Setup(std::move(parsed))) return false;
    anim_.SetMirror(mirror_, false);
    // Frame 1 is decoded at once so there is something to paint immediately.
    anim_.Decode(gifBuffer_, 1);
    curFrame_ = 1;
    if (width() > 0 && height() > 0) {
        const gif::StretchFit fit =
            gif::FitToStretch(stretch_, width(), height(), canvasWidth_, canvasHeight_);
        scaleX_ = fit.scaleX;
        scaleY_ = fit.scaleY;
    } else {
        // A control with no size yet draws unscaled until ApplySizePolicy computes the fit.
        scaleX_ = scaleY_ = 1;
    }
    // With a nonzero delay mode and more than one frame, the rest are decoded by the deferred
    // tick; otherwise all frames are decoded now and playback starts.
    if (delayMode_ != 0 && anim_.FrameCount() > 1) {
        decodePending_ = true;
        SetTimerState(2);
    } else {
        DecodeRemaining(true);
    }
    return true;
}

void ucAniGIF::DecodeRemaining(bool startPlaying) {
    // Decodes frames 2 to n from the buffer. The buffer is then freed, so later loads and
    // AnimatedGIF rely on anim_ alone.
    for (int k = 2; k <= anim_.FrameCount(); ++k) anim_.Decode(gifBuffer_, k);
    decodePending_ = false;
    gifBuffer_.clear();
    gifBuffer_.shrink_to_fit();
    // Delay modes with bit 2 set (2 and 3) decode the frames but do not start playback here.
    if (startPlaying && !(delayMode_ & 2)) SetTimerState(1);
}

// Frames still waiting for the deferred decoding (its timer was stopped by a pause or a
// step) are decoded before any of them is shown.
void ucAniGIF::EnsureDecoded() {
    if (decodePending_) DecodeRemaining(false);
}

// ---------------------------------------------------------------- timing

bool ucAniGIF::SetTimerState(int mode) {
    // Mode 0 stops the timer and always returns false.
    if (mode == 0) {
        timer_.setEnabled(false);
        playState_ = 0;
        return false;
    }
    // A request while the timer runs, including during a pending deferred decode, is refused
    // rather than restarted.
    if (playState_ == 1) return false;
    // This resets a pause (2) to stopped before trying to start.
    playState_ = 0;
    if (curFrame_ == 0) return false;
    if (mode == 1 && anim_.FrameCount() < 2) return false;
    int interval = kDeferredDecodeMs;
    // The interval is the current frame's delay raised to minFrameDelay_; for example, a delay of
    // 0 with a minimum of 50 gives 50.
    if (mode == 1) interval = std::max<int>(anim_.Frame(curFrame_).delay, minFrameDelay_);
    timerMode_ = mode;
    // Disabling before setting the interval restarts the count from now.
    timer_.setEnabled(false);
    timer_.setInterval(static_cast<uint32_t>(interval));
    timer_.setEnabled(true);
    playState_ = 1;
    return true;
}

void ucAniGIF::AnimationTick() {
    // The timer is stopped on each tick and re-armed below with the next frame's own delay.
    timer_.setEnabled(false);
    if (curFrame_ == 0) return;
    EnsureDecoded();
    const int n = anim_.FrameCount();
    bool passDone = false;
    // Stepping past the last frame wraps to frame 1 and completes one pass.
    if (++curFrame_ > n) {
        curFrame_ = 1;
        passDone = true;
    }
    bool ended = false;
    if (n >= 2) {
        // loops_ 0 means endless. For example, with loops_ 2 and 3 frames, the sixth tick ends the
        // second pass and stops, and SetAction(0) then leaves no frame current.
        if (passDone && loops_ != 0) {
            ++passCount_;
            if (passCount_ == loops_) {
                playState_ = 0;
                SetAction(0);
                passCount_ = 0;
                ended = true;
            }
        }
    } else {
        // With fewer than two frames, the tick ends playback at once, counting one pass.
        passCount_ = 1;
        playState_ = 0;
        ended = true;
    }
    update();
    if (ended) {
        if (LoopsEnded) LoopsEnded();
        return;
    }
    timer_.setInterval(
        static_cast<uint32_t>(std::max<int>(anim_.Frame(curFrame_).delay, minFrameDelay_)));
    timer_.setEnabled(true);
}

void ucAniGIF::DeferredDecodeTick() {
    // The timer is stopped first so that playState_ is 0; otherwise the SetTimerState(1) inside
    // DecodeRemaining would be refused as already running.
    SetTimerState(0);
    if (decodePending_) DecodeRemaining(true);
}

void ucAniGIF::SetAction(int Act) {
    // Acts while a GIF is loaded, also when stopped (3 and 4 make a frame current again).
    if (anim_.FrameCount() == 0 || Act < 0 || Act > 4) return;
    // 0 stops and clears the current frame, 1 plays, 2 pauses only if the timer was running, 3
    // steps one frame and marks the control paused, and 4 restarts from frame 1 with the pass
    // count reset.
    switch (Act) {
        case 0:
            SetTimerState(0);
            passCount_ = 0;
            curFrame_ = 0;
            update();
            break;
        case 1:
            SetTimerState(1);
            break;
        case 2:
            if (playState_ != 0) {
                SetTimerState(0);
                playState_ = 2;
            }
            break;
        case 3:
            SetTimerState(0);
            EnsureDecoded();
            // For example, with 3 frames the step goes from 3 to 1, and from a stopped state (0)
            // it goes to 1.
            curFrame_ = curFrame_ + 1 > anim_.FrameCount() ? 1 : curFrame_ + 1;
            playState_ = 2;
            update();
            break;
        case 4:
            SetTimerState(0);
            EnsureDecoded();
            passCount_ = 0;
            curFrame_ = 1;
            update();
            SetTimerState(1);
            break;
    }
}

// ---------------------------------------------------------------- properties

int ucAniGIF::FrameCount() const {
    // Reports 0 while no frame is current, including after a stop or after the loops end.
    return curFrame_ != 0 ? frameCount_ : 0;
}

int ucAniGIF::LoopsRemaining() const {
    // Returns -1 when no frame is current and 0 for endless looping; otherwise, for example,
    // loops_ 3 after one pass gives 2.
    if (curFrame_ == 0) return -1;
    if (loops_ == 0) return 0;
    return loops_ - passCount_;
}

void ucAniGIF::SetEnabled(bool Enable) {
    QWidget::setEnabled(Enable);
    Notify("Enabled");
}

void ucAniGIF::SetStretch(int newScale) {
    // Only values 0 to 4 are accepted, and repeating the current mode does nothing.
    if (newScale < 0 || newScale > 4 || newScale == stretch_) return;
    changePaused([&] {
        stretch_ = newScale;
        ApplySizePolicy();
    });
    Notify("Stretch");
}

void ucAniGIF::changePaused(const std::function<void()>& change) {
    // Runs change paused and resumes only if the timer was running. If that was the deferred
    // decode, resuming starts playback, and its first tick decodes the pending frames through
    // EnsureDecoded.
    const int was = playState_;
    SetAction(2);
    change();
    if (was == 1)
        SetAction(1);
    else
        update();
}

void ucAniGIF::SetMinFrameDelay(int Delay) {
    // Clamped to 10 to 32700 to fit int16_t; for example, 5 becomes 10 and 40000 becomes 32700. It
    // takes effect the next time an interval is set.
    const int16_t v = static_cast<int16_t>(std::clamp(Delay, 10, 32700));
    if (v == minFrameDelay_) return;
    minFrameDelay_ = v;
    Notify("Delay");
}

void ucAniGIF::SetLoops(int Count) {
    if (Count == loops_) return;
    // Negative counts are stored as their absolute value, for example -3 becomes 3. INT32_MIN has
    // no positive int, so it becomes INT32_MAX.
    loops_ = Count == INT32_MIN ? INT32_MAX : std::abs(Count);
    Notify("Loops");
}

void ucAniGIF::SetMirrored(int MirrorStyle) {
    if (MirrorStyle < 0 || MirrorStyle > 3) return;
    // Without frames, the style is only stored, and BuildFrames applies it at the next load.
    if (anim_.FrameCount() == 0) {
        mirror_ = MirrorStyle;
    } else if (MirrorStyle != mirror_) {
        changePaused([&] {
            anim_.SetMirror(MirrorStyle, true);
            mirror_ = MirrorStyle;
        });
    }
    Notify("Mirrored");
}

void ucAniGIF::SetDelayAnimation(int Mode) {
    if (Mode < 0 || Mode > 3 || Mode == delayMode_) return;
    // Read only by BuildFrames and DecodeRemaining, so a change affects later loads.
    delayMode_ = Mode;
    Notify("DelayAnimation");
}

void ucAniGIF::SetMouseIcon(const platform::ui::Picture& MousePic) {
    mouseIcon_ = MousePic;
    // Clearing the icon also drops the pointer back to 0, the default cursor.
    if (MousePic.isNull()) mousePointer_ = 0;
    ApplyCursor();
    Notify("MouseIcon");
}

void ucAniGIF::SetMousePointer(int Pointer) {
    mousePointer_ = static_cast<int16_t>(Pointer);
    ApplyCursor();
}

void ucAniGIF::ApplyCursor() {
    static constexpr Qt::CursorShape kShapes[] = {
        Qt::ArrowCursor,     Qt::ArrowCursor,   Qt::CrossCursor,     Qt::IBeamCursor,
        Qt::ArrowCursor,     Qt::SizeAllCursor, Qt::SizeBDiagCursor, Qt::SizeVerCursor,
        Qt::SizeFDiagCursor, Qt::SizeHorCursor, Qt::UpArrowCursor,   Qt::WaitCursor,
        Qt::ForbiddenCursor, Qt::BusyCursor,    Qt::WhatsThisCursor, Qt::SizeAllCursor,
    };
    // Value 99 with an icon uses the icon as the cursor; 1 to 15 pick from the table; 0, any other
    // value, or 99 without an icon restores the default.
    if (mousePointer_ == 99 && !mouseIcon_.isNull())
        setCursor(QCursor(QPixmap::fromImage(mouseIcon_.image())));
    else if (mousePointer_ > 0 && mousePointer_ < static_cast<int>(std::size(kShapes)))
        setCursor(kShapes[mousePointer_]);
    else
        unsetCursor();
}

void ucAniGIF::describe(platform::ui::ControlProperties& out) const {
    out.picture = source_;
    out.backColor = backColor_;  // none: the container shows through
}

// bgr is packed in BGR order; nullopt means paintEvent fills no background.
void ucAniGIF::SetBackColor(std::optional<uint32_t> bgr) {
    backColor_ = bgr;
    update();
}

void ucAniGIF::ReadProperties(const PropertyBag& bag) {
    const QByteArray current(reinterpret_cast<const char*>(gifBuffer_.data()),
                             static_cast<qsizetype>(gifBuffer_.size()));
    // The bytes already loaded serve as the fallback when the bag has no GIF.
    const QByteArray gifBytes = bag.ReadProperty(QStringLiteral("GIF"), current).toByteArray();
    minFrameDelay_ = static_cast<int16_t>(std::clamp(
        bag.ReadProperty(QStringLiteral("Delay"), int{minFrameDelay_}).toInt(), 10, 32700));
    const int stretch = bag.ReadProperty(QStringLiteral("Stretch"), 1).toInt();
    stretch_ = stretch >= 0 && stretch <= 4 ? stretch : 1;
    int delayLoad = bag.ReadProperty(QStringLiteral("DelayLoad"), 1).toInt();
    // -1 and any value outside 0 to 3 both fall back to mode 1.
    if (delayLoad == -1) delayLoad = 1;
    delayMode_ = delayLoad >= 0 && delayLoad <= 3 ? delayLoad : 1;
    const int mirror = bag.ReadProperty(QStringLiteral("Mirror"), 0).toInt();
    mirror_ = mirror >= 0 && mirror <= 3 ? mirror : 0;
    QWidget::setEnabled(bag.ReadProperty(QStringLiteral("Enabled"), true).toBool());
    mouseIcon_ = platform::ui::Picture(
        bag.ReadProperty(QStringLiteral("MouseIcon"), QImage()).value<QImage>());
    mousePointer_ =
        static_cast<int16_t>(bag.ReadProperty(QStringLiteral("MousePointer"), 0).toInt());
    ApplyCursor();
    // Bytes stored in the bag no longer come from the remembered file or URL.
    if (bag.contains(QStringLiteral("GIF"))) source_.clear();
    gifBuffer_.assign(gifBytes.begin(), gifBytes.end());
    // Loops is read only after a successful load, because LoadFromBuffer overwrites loops_ with
    // the GIF's own count, which is also the fallback here.
    if (LoadFromBuffer() > 0) {
        const int stored = bag.ReadProperty(QStringLiteral("Loops"), loops_).toInt();
        loops_ = stored == INT32_MIN ? INT32_MAX : std::abs(stored);
    }
}

void ucAniGIF::WriteProperties(PropertyBag& bag) const {
    // The defaults passed here match the ReadProperties fallbacks, except Delay, which reads back
    // with the current minFrameDelay_ as its fallback.
    bag.WriteProperty(QStringLiteral("GIF"),
                      QByteArray(reinterpret_cast<const char*>(gifBuffer_.data()),
                                 static_cast<qsizetype>(gifBuffer_.size())));
    bag.WriteProperty(QStringLiteral("Delay"), int{minFrameDelay_}, 50);
    bag.WriteProperty(QStringLiteral("Stretch"), stretch_, 1);
    bag.WriteProperty(QStringLiteral("Loops"), loops_, 0);
    bag.WriteProperty(QStringLiteral("DelayLoad"), delayMode_, 1);
    bag.WriteProperty(QStringLiteral("Mirror"), mirror_, 0);
    bag.WriteProperty(QStringLiteral("MouseIcon"), mouseIcon_.image(), QImage());
    bag.WriteProperty(QStringLiteral("MousePointer"), int{mousePointer_}, 0);
    bag.WriteProperty(QStringLiteral("Enabled"), isEnabled(), true);
}

// ---------------------------------------------------------------- size, paint, host events

void ucAniGIF::ApplySizePolicy() {
    // Nothing is done without a current frame or a valid canvas size.
    if (curFrame_ == 0 || resizing_ || canvasWidth_ <= 0 || canvasHeight_ <= 0) return;
    const gif::StretchFit fit =
        gif::FitToStretch(stretch_, width(), height(), canvasWidth_, canvasHeight_);
    scaleX_ = fit.scaleX;
    scaleY_ = fit.scaleY;
    // resize can deliver a resizeEvent that calls back here; resizing_ turns that nested call into
    // a no-op.
    resizing_ = true;
    resize(fit.width, fit.height);
    resizing_ = false;
}

bool ucAniGIF::event(QEvent* e) {
    return platform::ui::guardedEvent(*this, *e, [this, e] { return QWidget::event(e); });
}

void ucAniGIF::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The background is filled first, so an empty control still shows its color.
    if (backColor_) p.fillRect(rect(), platform::ui::fromBgr(*backColor_));
    if (curFrame_ == 0) return;
    if (!anim_.IsDecoded(curFrame_)) EnsureDecoded();
    const gif::Animation::View v = anim_.ComposeFrame(curFrame_);
    const bool stretching = scaleX_ != 1 || scaleY_ != 1;
    // Frame offsets and sizes are in canvas pixels, scaled and rounded half to even; for example,
    // scaleX_ 1.5 and left 3 give 4.5, which rounds to 4.
    const QRect target(gif::RoundHalfEven(scaleX_ * static_cast<float>(v.left)),
                       gif::RoundHalfEven(scaleY_ * static_cast<float>(v.top)),
                       gif::RoundHalfEven(scaleX_ * static_cast<float>(v.width)),
                       gif::RoundHalfEven(scaleY_ * static_cast<float>(v.height)));
    if (target.width() >= 1 && target.height() >= 1 && v.width > 0 && v.height > 0) {
        // The QImage wraps the composed pixels without copying, with a stride given in pixels
        // times 4 bytes, and it is drawn only while the view is alive.
        const QImage image(reinterpret_cast<const uchar*>(v.pixels), v.width, v.height,
                           static_cast<qsizetype>(v.stride) * 4,
                           QImage::Format_ARGB32_Premultiplied);
        // Smoothing applies only when a scale differs from 1; at 1:1 the image is drawn at its
        // offset without resampling.
        if (stretching) {
            p.setRenderHint(QPainter::SmoothPixmapTransform, true);
            p.drawImage(target, image);
        } else {
            p.drawImage(target.topLeft(), image);
        }
    }
    anim_.AfterDisplay(curFrame_);
    // Raised every time the last frame is painted, repaints included.
    if (curFrame_ == frameCount_ && reportOver) reportOver(curFrame_);
}

void ucAniGIF::resizeEvent(QResizeEvent*) {
    ApplySizePolicy();
}

void ucAniGIF::showEvent(QShowEvent*) {
    // Starts playback on show; the request is refused while the timer already runs or for a single
    // frame.
    SetTimerState(1);
}

void ucAniGIF::hideEvent(QHideEvent*) {
    // Hiding pauses only if the timer runs, and the frame stays current.
    SetAction(2);
}

void ucAniGIF::RaiseMouse(const std::function<void(int16_t, int16_t, float&, float&)>& handler,
                          QMouseEvent* e, Qt::MouseButtons buttons) {
    if (!handler) return;
    // Button bits are left 1, right 2 and middle 4. Shift bits are Shift 1, Ctrl 2 and Alt 4.
    int16_t button = 0, shift = 0;
    if (buttons & Qt::LeftButton) button |= 1;
    if (buttons & Qt::RightButton) button |= 2;
    if (buttons & Qt::MiddleButton) button |= 4;
    if (e->modifiers() & Qt::ShiftModifier) shift |= 1;
    if (e->modifiers() & Qt::ControlModifier) shift |= 2;
    if (e->modifiers() & Qt::AltModifier) shift |= 4;
    // Positions are scaled by containerScale_ and floored; for example, x 10.4 with a scale of 1.5
    // gives 15.
    float x = static_cast<float>(std::floor(e->position().x() * containerScale_));
    float y = static_cast<float>(std::floor(e->position().y() * containerScale_));
    handler(button, shift, x, y);
}

void ucAniGIF::mousePressEvent(QMouseEvent* e) {
    pressed_ = true;
    // button() names only the button that changed, while mouseMoveEvent passes all buttons held.
    RaiseMouse(MouseDown, e, e->button());
}

void ucAniGIF::mouseMoveEvent(QMouseEvent* e) {
    RaiseMouse(MouseMove, e, e->buttons());
}

void ucAniGIF::mouseReleaseEvent(QMouseEvent* e) {
    const bool wasPressed = pressed_;
    pressed_ = false;
    RaiseMouse(MouseUp, e, e->button());
    // Click fires only if the press started here and the release lands inside the control.
    if (wasPressed && rect().contains(e->position().toPoint()) && Click) Click();
}

}  // namespace widgets
