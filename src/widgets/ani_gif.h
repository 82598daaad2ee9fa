#pragma once
// `ucAniGIF`: a windowed control that plays an animated GIF from memory, a file, a
// download or a picture, with the GIF's own delays, loop count, transparency and disposal
// methods, stretched or mirrored, stepping on a timer that tests can tick by hand. The
// current frame can be handed back as a one-frame GIF picture, with the source of the GIF
// it comes from.

#include <QByteArray>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/clock.h"
#include "platform/ui.h"
#include "widgets/gif/gif_animation.h"
#include "widgets/property_bag.h"

namespace platform {
class HttpGet;
}

namespace widgets {

class ucAniGIF : public QWidget, public platform::ui::Control, public platform::ui::Placed<ucAniGIF> {
  public:
    // Its timer is named "<name>.AnimationTimer".
    ucAniGIF(QWidget* parent, const QString& name, platform::Clock& clock);
    ~ucAniGIF() override;

    QString name() const override { return objectName(); }
    QString kind() const override { return QStringLiteral("ucAniGIF"); }
    // Where the GIF shown came from: "file:…" or "url:…" after a load from a file or a
    // download, the source of the picture given to SetAnimatedGIF; empty for bytes from
    // memory or no GIF.
    QString pictureSource() const override { return source_; }
    void describe(platform::ui::ControlProperties& out) const override;
    // The events below; its own picture transfer stays bound to it.
    void unbindEvents() override;
    // The program folder (App.Path) that file sources are told relative to.
    void SetAppPath(const QString& appPath) { appPath_ = appPath; }

    // The current frame as a one-frame GIF picture; a null picture when no frame is current.
    platform::ui::Picture AnimatedGIF();
    // Plays the GIF whose encoded bytes the picture holds; a null picture empties the control.
    void SetAnimatedGIF(const platform::ui::Picture& aGif);

    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool Enable);
    // The number of frames while a frame is current, else 0. Setting does nothing.
    int FrameCount() const;
    void SetFrameCount(int) {}
    int ActualWidth() const { return canvasWidth_; }
    int ActualHeight() const { return canvasHeight_; }
    // 0 shrink to the canvas, 1 fit keeping proportions, 2 stretch both ways, 3 fit but
    // never enlarge, 4 the canvas size.
    int Stretch() const { return stretch_; }
    void SetStretch(int newScale);
    int MinFrameDelay() const { return minFrameDelay_; }
    void SetMinFrameDelay(int Delay);
    int loops() const { return loops_; }
    void SetLoops(int Count);
    int LoopsRemaining() const;
    // 0 none, 1 left to right, 2 top to bottom, 3 both.
    int Mirrored() const { return mirror_; }
    void SetMirrored(int MirrorStyle);
    // 0 stopped, 1 playing, 2 paused. Setting: 0 stop, 1 play, 2 pause, 3 step, 4 restart.
    int Action() const { return playState_; }
    void SetAction(int Act);
    // 0: every frame decoded while loading; else frames 2 onward shortly after; 2 and 3
    // do not start playing by themselves.
    int DelayAnimation() const { return delayMode_; }
    void SetDelayAnimation(int Mode);
    const platform::ui::Picture& MouseIcon() const { return mouseIcon_; }
    void SetMouseIcon(const platform::ui::Picture& MousePic);
    int MousePointer() const { return mousePointer_; }
    void SetMousePointer(int Pointer);

    bool LoadAnimatedGIF_File(QString fileName);
    // Downloads an http or https address; the outcome arrives as RemoteLoadComplete
    // (followed by the load unless cancelled) or RemoteLoadFailure.
    void LoadAnimatedGIF_Remote(QString RemotePath);
    bool LoadAnimatedGIF_Array(std::span<const uint8_t> Bytes);
    bool LoadAnimatedGIF_Array(const QByteArray& Bytes);
    void refresh() { update(); }

    // Colour behind transparent pixels (&HBBGGRR); none: the container shows through.
    void SetBackColor(std::optional<uint32_t> bgr);
    // Container position units per pixel of the control (mouse event coordinates).
    void SetContainerScale(double unitsPerPixel) { containerScale_ = unitsPerPixel; }

    // The property store: every instance starts by reading an empty bag.
    void ReadProperties(const PropertyBag& bag);
    void WriteProperties(PropertyBag& bag) const;

    // Events.
    std::function<void()> Click;
    std::function<void(int16_t Button, int16_t Shift, float& X, float& Y)> MouseDown;
    std::function<void(int16_t Button, int16_t Shift, float& X, float& Y)> MouseUp;
    std::function<void(int16_t Button, int16_t Shift, float& X, float& Y)> MouseMove;
    std::function<void()> LoopsEnded;
    std::function<void(float gifWidth, float gifHeight, bool& Cancel)> RemoteLoadComplete;
    std::function<void()> RemoteLoadFailure;
    std::function<void(int curFrame)> reportOver;
    // The host's notice that a stored property changed.
    std::function<void(const QString& name)> PropertyChanged;

    // 1-based index of the frame shown, 0 when none.
    int CurrentFrame() const { return curFrame_; }
    // The timer that steps the frames and finishes deferred decoding.
    platform::Timer& AnimationTimer() { return timer_; }

  protected:
    // Every event runs through the event guard (platform/event_guard.h): the mouse events
    // and the paint raise the host's handlers.
    bool event(QEvent*) override;
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

  private:
    int LoadFromBuffer();
    bool LoadAndFit();
    void ClearAnimation();
    bool BuildFrames(gif::ParsedGif parsed);
    void DecodeRemaining(bool startPlaying);
    void EnsureDecoded();
    bool SetTimerState(int mode);
    void AnimationTick();
    void DeferredDecodeTick();
    void ApplySizePolicy();
    void RemoteState(int state);
    void ApplyCursor();
    void Notify(const char* name);
    // Runs a change of how the frames are drawn with the animation paused (SetAction 2),
    // then plays on when it was playing, or repaints the frame shown.
    void changePaused(const std::function<void()>& change);
    void RaiseMouse(const std::function<void(int16_t, int16_t, float&, float&)>& handler,
                    QMouseEvent* e, Qt::MouseButtons buttons);

    platform::Timer timer_;
    int timerMode_ = 0;
    std::vector<uint8_t> gifBuffer_;
    QString source_;
    QString appPath_;
    QString remotePath_;  // the address of the running download
    gif::Animation anim_;
    bool decodePending_ = false;

    int16_t minFrameDelay_ = 50;
    int16_t passCount_ = 0;
    int playState_ = 0;
    int stretch_ = 1;
    int curFrame_ = 0;
    int delayMode_ = 1;
    int mirror_ = 0;
    int canvasWidth_ = 0, canvasHeight_ = 0;
    int loops_ = 0;
    float scaleX_ = 0, scaleY_ = 0;
    int frameCount_ = 0;

    bool resizing_ = false;
    std::optional<uint32_t> backColor_;
    double containerScale_ = 1;
    platform::ui::Picture mouseIcon_;
    int16_t mousePointer_ = 0;
    bool pressed_ = false;
    std::unique_ptr<platform::HttpGet> http_;
};

}  // namespace widgets
