#include "table_window/window_state.h"

#include "platform/runtime_error.h"

namespace table_window {

namespace {

// Hides the effect animation and the prop-effect picture over the table.
void hideEffectPictures(MainForm& f) {
    f.bombPlayer.hide();
    f.Img_bg.setVisible(false);
}

// Runs one step of the restore; a run-time error skips that step only.
template <class F>
void skipOnError(F&& step, const platform::CodeSite& where = platform::CodeSite::current()) {
    platform::ignoring<platform::RuntimeError>(std::forward<F>(step), where);
}

}  // namespace

WindowState::WindowState(WindowStateLinks links) : l_(std::move(links)) {}

void WindowState::stateChanged(platform::ui::Form::State now) {
    if (now == last_) return;
    last_ = now;
    Form_Resize();
}

void WindowState::Form_Resize() {
    last_ = l_.form.formState();
    if (l_.form.formState() == platform::ui::Form::Minimized)
        minimised();
    else
        restored();
}

void WindowState::minimised() {
    auto& t = l_.table;
    if (t.SoundOn) {
        t.SoundOn = false;
        t.SoundWasOn = true;
    }
    hideEffectPictures(l_.form);
    if (l_.hideExchangeFrm) l_.hideExchangeFrm();
    if (l_.hideSpeechBubbles) l_.hideSpeechBubbles();
}

void WindowState::restored() {
    auto& t = l_.table;
    // To the front without moving or sizing. Raising and activating does what a trip into
    // the topmost band and back would, without re-creating the native window twice.
    l_.form.QWidget::raise();
    l_.form.activateWindow();
    if (t.BossKey) {
        t.CountdownDefault = t.NoTurnLimit ? 0 : 8;
        t.BossKey = false;
    }
    skipOnError([&] {
        if (t.SoundWasOn) {
            t.SoundOn = true;
            t.SoundWasOn = false;
        }
    });
    skipOnError([&] { l_.form.Chat.setFocus(); });
    skipOnError([&] {
        if (l_.MinimizeLobby) l_.MinimizeLobby();
    });
    if (l_.ended && l_.ended()) return;
    skipOnError([&] { t.TimeoutCount = 0; });
    skipOnError([&] {
        if (l_.port.propState() > 0) FixBuffPos();
    });
    skipOnError([&] {
        if (t.juNum > 0 && l_.resetSpeechBubbles) l_.resetSpeechBubbles();
    });
    skipOnError([&] {
        if (l_.hideExchangeFrm) l_.hideExchangeFrm();
    });
}

void WindowState::FixBuffPos() {
    if (l_.prop) l_.prop->call([](platform::PropPlugin& p) { p.FixBuffPos(); });
}

void WindowState::releasePropObj() {
    if (l_.prop) l_.prop->PropObj.reset();
}

void WindowState::Form_Unload() {
    if (l_.leaveBus) l_.leaveBus();
    // The music stops if MusicOn is set, the main buffer if SoundOn is.
    if (l_.stopSound) l_.stopSound();
    if (l_.port.propState() > 0) l_.port.ExitPropDll(1);
    releasePropObj();
    if (l_.unloadWindows) l_.unloadWindows();
    if (l_.endProcess) l_.endProcess();
}

}  // namespace table_window
