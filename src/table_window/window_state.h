#pragma once
// The table window's state-change and close handlers. Minimising silences the game
// sounds and hides the floating windows; restoring brings the table to the front, ends
// the boss-key state, gives sound back and minimises the lobby window, so that only one
// of the two is open. Closing the window (as the window manager does) leaves the bus,
// stops sound and the plug-in, unloads every window and ends, telling neither the server
// nor the lobby anything.

#include <functional>

#include "connection/table_port.h"
#include "platform/prop_plugin.h"
#include "state/table_state.h"
#include "table_window/main_form.h"

namespace table_window {

struct WindowStateLinks {
    MainForm& form;
    state::TableState& table;
    // The plug-in's state and shutdown.
    connection::TablePort& port;
    // Asks the lobby window to minimise itself (ends the process when it is gone).
    std::function<void()> MinimizeLobby;
    // Gives the table window back its own window procedure: the lobby's messages are no
    // longer answered.
    std::function<void()> leaveBus;
    // Stops the background music and the main sound buffer, as far as each is on.
    std::function<void()> stopSound;
    // Unloads the loaded windows in the close order, then the table window.
    std::function<void()> unloadWindows;

    std::function<bool()> ended;
    std::function<void()> endProcess;
    // Hides every speech-bubble window; stops every one (fade off, fully transparent,
    // hidden, topmost).
    std::function<void()> hideSpeechBubbles;
    std::function<void()> resetSpeechBubbles;
    // Hides the jade exchange window when it is loaded.
    std::function<void()> hideExchangeFrm;
    // The plug-in instance: told of restores, released when the window closes.
    platform::PropHost* prop = nullptr;
};

class WindowState {
  public:
    explicit WindowState(WindowStateLinks links);

    // After every change of the window state, and at the first showing.
    void Form_Resize();
    // The window's state-change event: runs Form_Resize when the state really changed
    // (window systems may report one change more than once).
    void stateChanged(platform::ui::Form::State now);
    // The table window is being closed; never cancels.
    void Form_Unload();

  private:
    void minimised();
    void restored();
    // Tells the plug-in the window changed.
    void FixBuffPos();
    // Destroys the plug-in instance.
    void releasePropObj();
    WindowStateLinks l_;
    platform::ui::Form::State last_ = platform::ui::Form::Normal;
};

}  // namespace table_window
