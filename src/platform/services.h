#pragma once
// The platform services a Client runs on: real ones in the program, fakes in tests.

#include <QString>
#include <functional>
#include <memory>

#include "platform/clock.h"
#include "platform/http_get.h"
#include "platform/messagebox.h"
#include "platform/process.h"
#include "platform/random.h"
#include "platform/single_instance.h"
#include "platform/sound_device.h"
#include "platform/tcp_socket.h"
#include "platform/url_opener.h"
#include "platform/ui.h"
#include "platform/web_panel.h"
#include "platform/window_bus.h"

namespace platform {

struct Services {
    std::unique_ptr<Clock> clock;
    std::unique_ptr<Prompter> prompter;
    std::unique_ptr<Process> process;
    std::unique_ptr<Random> random;
    std::unique_ptr<SoundDevice> sound;
    ui::Forms forms;
    // Makes the TCP socket of a connection (Winsock1).
    std::function<std::unique_ptr<TcpSocket>()> makeTcpSocket;
    // Makes the HTTP transfer of the match configuration (Inet1).
    std::function<std::unique_ptr<HttpGet>()> makeHttpGet;
    // Makes an embedded web panel on a surface (WebBrowser1, WebBrowser2).
    WebPanelFactory makeWebPanel;
    // Window messages to and from the lobby.
    std::unique_ptr<WindowBus> bus;
    // The single-copy check; not yet acquired.
    std::unique_ptr<SingleInstance> singleInstance;
    // Opens the operator's web pages in the browser.
    std::unique_ptr<UrlOpener> urlOpener;
    // The program folder (App.Path): the executable's folder in the program.
    QString appPath;

    // Real services for the running program.
    static std::unique_ptr<Services> real();
};

}  // namespace platform
