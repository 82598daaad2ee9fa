#pragma once
// The table window's state-change and close handlers. Minimising silences the game
// sounds and hides the floating windows; restoring brings the table to the front, ends
// the boss-key state, gives sound back and minimises the lobby window, so that only one
// of the two is open. Closing the window (as the window manager does) leaves the bus,
// stops sound and the plug-in, unloads every window and ends, telling neither the server
// nor the lobby anything.

#include "common/sound.h"
#include "connection/lobby_link.h"
#include "platform/process.h"
#include "platform/prop_plugin.h"
#include "platform/window_bus.h"
#include "state/table_state.h"
#include "table_window/main_form.h"
#include "table_window/table_window.h"
#include "table_window/table_window_port.h"

namespace table_window {

struct WindowStateLinks {
    MainForm& form;
    state::TableState& table;
    // The lobby window, asked to minimise itself when the table window is restored (the
    // process ends when it is gone).
    connection::LobbyLink& lobby;
    // The bus the table window leaves when it closes: the lobby's messages are no longer
    // answered.
    platform::WindowBus& bus;
    // The background music and the main sound buffer, stopped when the window closes.
    common::Sound& sound;
    platform::Process& process;
    // The speech bubbles: hidden when the window is minimised, stopped (fade off, fully
    // transparent, hidden, topmost) when it is restored.
    TableWindow& window;
    // The plug-in's shutdown, the exchange window hidden, the windows unloaded in the close
    // order.
    TableWindowPort& port;
    // The plug-in instance and its state: told of restores, released when the window
    // closes.
    platform::PropHost& prop;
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
    WindowStateLinks links_;
    platform::ui::Form::State last_ = platform::ui::Form::Normal;
};

}  // namespace table_window
