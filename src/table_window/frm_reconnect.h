#pragma once
// The reconnect window: loaded by the pump when the connection drops after an accepted
// entry, and never shown. Its timers wait one second, then make an attempt every three
// seconds until the socket is connected with the tunnel up, for at most 301 attempts;
// then the client gives up, restores the lobby and ends. Its two buttons are built as
// designed although nobody can reach them.

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "common/image_ids.h"
#include "connection/reconnect.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "platform/process.h"
#include "platform/tcp_socket.h"
#include "platform/ui.h"
#include "state/shared.h"

namespace table_window {

inline const QString kReconnectQuestion = QStringLiteral("网络断开，需要重连吗？");
inline const QString kReconnectCountdownSuffix = QStringLiteral(" 秒后自动重连");
inline const QString kReconnectGaveUp = QStringLiteral("重连失败，请检查您的网络！");

// What the reconnect window works with; the Client fills it.
struct ReconnectWindowLinks {
    // The registry the window is made in.
    platform::ui::Forms* forms;
    platform::Clock& clock;
    platform::TcpSocket& Winsock1;
    state::Shared& shared;
    connection::Reconnector& reconnector;
    platform::Prompter& prompter;
    platform::Process& process;
    // The picture ids of the two buttons (VosPicIds 0 and 2).
    const common::ImageIds& imageIds;
    // The login frame that each attempt turns into the reconnect frame.
    state::WireFrame& loginFrame;
    std::function<void()> RestoreLobby;
    // Giving the table up (cancel): minimise the table window, RestoreLobby, then the
    // table release's ResetAfterLeaving.
    std::function<void()> giveUpTable;
};

class frmReconnect : public platform::ui::Form {
  public:
    // unload: asks the owner to unload this window (safe from inside its own handlers).
    frmReconnect(ReconnectWindowLinks& links, std::function<void()> unload);

    platform::ui::Label lbReconnect{this, "lbReconnect"};
    platform::ui::Label lbTime{this, "lbTime"};
    platform::ui::Image pbReconnect{this, "pbReconnect"};
    platform::ui::Image pbCancel{this, "pbCancel"};
    platform::Timer TimerReconnect;
    platform::Timer TimerCount;

    int16_t ReconnectCountdown = 1;
    int16_t ReconnectTries = 0;

    // Attempts after the first: 300 more, 301 in all.
    static constexpr int16_t kMaxTries = 300;

    void Form_Load();
    void TimerReconnect_Timer();
    void TimerCount_Timer();
    void pbReconnect_Click();
    void pbCancel_Click();

  private:
    void showCountdown();
    void startAttempts();

    ReconnectWindowLinks& links_;
    std::function<void()> unload_;
};

// Loading and unloading frmReconnect. A window unloaded from inside its own timer is
// kept until the next load or the end, so no handler runs on a destroyed window.
class ReconnectWindow {
  public:
    explicit ReconnectWindow(ReconnectWindowLinks links);
    ~ReconnectWindow();

    // Loads the window when it is not loaded (running its load) and keeps it invisible.
    void load();
    void unload();
    bool loaded() const { return form_ != nullptr; }
    frmReconnect* form() { return form_.get(); }

  private:
    ReconnectWindowLinks links_;
    std::unique_ptr<frmReconnect> form_;
    std::unique_ptr<frmReconnect> retired_;
};

}  // namespace table_window
