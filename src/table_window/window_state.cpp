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
    l_.port.hideExchangeFrm();
    l_.window.bubbles().hideAll();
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
    skipOnError([&] { l_.lobby.MinimizeLobby(); });
    if (l_.process.ended()) return;
    skipOnError([&] { t.TimeoutCount = 0; });
    skipOnError([&] {
        if (l_.prop.Prop_GameDllState > 0) FixBuffPos();
    });
    skipOnError([&] {
        if (t.juNum > 0) l_.window.bubbles().stopAll();
    });
    skipOnError([&] { l_.port.hideExchangeFrm(); });
}

void WindowState::FixBuffPos() {
    l_.prop.call([](platform::PropPlugin& p) { p.FixBuffPos(); });
}

void WindowState::releasePropObj() { l_.prop.PropObj.reset(); }

void WindowState::Form_Unload() {
    l_.bus.unregisterWindow(l_.form.caption());
    // The music stops if MusicOn is set, the main buffer if SoundOn is.
    l_.sound.Shutdown();
    if (l_.prop.Prop_GameDllState > 0) l_.port.ExitPropDll(1);
    releasePropObj();
    l_.port.unloadWindows();
    l_.process.end(0);
}

}  // namespace table_window
