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

WindowState::WindowState(WindowStateLinks links) : links_(std::move(links)) {}

void WindowState::stateChanged(platform::ui::Form::State now) {
    if (now == last_) return;
    last_ = now;
    Form_Resize();
}

void WindowState::Form_Resize() {
    last_ = links_.form.formState();
    if (links_.form.formState() == platform::ui::Form::Minimized)
        minimised();
    else
        restored();
}

void WindowState::minimised() {
    auto& t = links_.table;
    if (t.SoundOn) {
        t.SoundOn = false;
        t.SoundWasOn = true;
    }
    hideEffectPictures(links_.form);
    links_.port.hideExchangeFrm();
    links_.window.bubbles().hideAll();
}

void WindowState::restored() {
    auto& t = links_.table;
    // To the front without moving or sizing. Raising and activating does what a trip into
    // the topmost band and back would, without re-creating the native window twice.
    links_.form.QWidget::raise();
    links_.form.activateWindow();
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
    skipOnError([&] { links_.form.Chat.setFocus(); });
    skipOnError([&] { links_.lobby.MinimizeLobby(); });
    if (links_.process.ended()) return;
    skipOnError([&] { t.TimeoutCount = 0; });
    skipOnError([&] {
        if (links_.prop.Prop_GameDllState > 0) FixBuffPos();
    });
    skipOnError([&] {
        if (t.juNum > 0) links_.window.bubbles().stopAll();
    });
    skipOnError([&] { links_.port.hideExchangeFrm(); });
}

void WindowState::FixBuffPos() {
    links_.prop.call([](platform::PropPlugin& p) { p.FixBuffPos(); });
}

void WindowState::releasePropObj() { links_.prop.PropObj.reset(); }

void WindowState::Form_Unload() {
    links_.bus.unregisterWindow(links_.form.caption());
    // The music stops if MusicOn is set, the main buffer if SoundOn is.
    links_.sound.Shutdown();
    if (links_.prop.Prop_GameDllState > 0) links_.port.ExitPropDll(1);
    releasePropObj();
    links_.port.unloadWindows();
    links_.process.end(0);
}

}  // namespace table_window
