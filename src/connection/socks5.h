#pragma once
// The SOCKS5 tunnel to the game server (no authentication, or user name and password).
// ProxyConnect opens the TCP connection to the proxy on the game socket, sends the
// greeting and returns; the socket's data events then drive the negotiation through
// ProxyOnData. Once the proxy has connected the game server, the same socket carries the
// game's frames: TunnelUp, the lobby hears &H303, the login frame goes out and the pump
// runs.
//
// Every reply is collected until it is whole before it is judged, so a reply may come in
// any number of pieces; bytes after a connect reply belong to the game and go to RecvRing.
// The TCP connection and each reply are bounded at 15 s. A failure closes the socket and
// shows its own text: in a message box, or in Sysmsg(0) while failures are quiet (the
// reconnect window is loaded) or another failure box is still open.

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "connection/connection.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "platform/process.h"
#include "platform/tcp_socket.h"
#include "state/shared.h"

namespace connection {

// The program's title: the caption of its message boxes.
inline const QString kProgramTitle = QStringLiteral("Dunmarra");

inline const QString kProxyRequestFailed = QStringLiteral("请求代理失败！");
inline const QString kProxyAuthFailed = QStringLiteral("代理服务器用户验证失败！");
inline const QString kProxyConnectFailed = QStringLiteral("通过代理连接主站失败！");
inline const QString kProxyConnected = QStringLiteral("连接代理服务器成功！");

// What the tunnel works on, and what it does to its neighbours; a callback left empty does
// nothing.
struct Socks5Links {
    // The proxy settings, the rings and the tunnel's state.
    state::Shared& shared;
    // The byte core: the rings' reset and the login frame's queueing.
    Connection& connection;
    // The game socket, which carries the negotiation and then the game's frames.
    platform::TcpSocket& socket;
    // The connection wait and the replies' bound.
    platform::Clock& clock;
    // The failure boxes.
    platform::Prompter& prompter;
    // Ends the wait when the process ends.
    platform::Process& process;
    // The proxy accepted the TCP connection: the login is under way (LoginInFlight).
    std::function<void()> onProxyConnected{};
    // The greeting went out: LoginSent, ConnTicks 0 (arms the pump's connection check).
    std::function<void()> onGreetingSent{};
    // The frame sent as soon as the tunnel is up (LoginFrame, possibly turned into the
    // reconnect frame).
    std::function<state::WireFrame()> loginFrame{};
    // Posts &H303 to the lobby window.
    std::function<void()> postSeated{};
    // Clears Sysmsg(0) and adds one line.
    std::function<void(const QString&)> setSysmsgLine{};
    // Switches the pump (TimerBong) on.
    std::function<void()> startPump{};
    // True while failures go to Sysmsg(0) instead of a box (reconnect window loaded).
    std::function<bool()> quietFailures{};
};

class Socks5 {
  public:
    explicit Socks5(Socks5Links links);

    // Opens the tunnel: connects the socket to ProxyHost:ProxyPort, waits (events run)
    // until it is connected, then sends the greeting. Returns when the greeting is sent
    // or the attempt failed. A newer ProxyConnect started meanwhile (from an event that
    // ran inside the wait) supersedes this one, which then returns doing nothing more.
    void ProxyConnect();
    // Builds and sends the request of an odd ProxyStep (1 greeting, 3 authentication,
    // 5 connect request) and moves to the even step that waits for its reply. A request
    // that cannot be built faithfully fails its step before anything is sent.
    void ProxySendStep();
    // The socket's data event while the tunnel is not up.
    void ProxyOnData(std::span<const uint8_t> bytes);
    // The socket's close event: a negotiation still running fails its waiting step.
    void onSocketClosed();
    void ResetProxyRing();

    // Inside ProxyConnect's wait for the TCP connection.
    bool connectWaiting() const { return waitDepth_ > 0; }
    // A negotiation is running (a reply is awaited).
    bool negotiating() const { return negotiating_; }

    // 0 idle, 1 greeting due, 2 greeting sent, 3 authentication due, 4 authentication
    // sent, 5 connect request due, 6 connect request sent.
    uint8_t ProxyStep = 0;
    static constexpr int kProxyRingSize = 1024;
    std::array<uint8_t, kProxyRingSize> ProxyRing{};
    int ProxyRingWrite = 0;
    int ProxyRingRead = 0;  // replies are read from the ring's start

    // Bounds of the TCP connection and of each reply.
    static constexpr uint32_t kConnectLimitMs = 15000;
    static constexpr uint32_t kReplyLimitMs = 15000;
    // Poll period of the connection wait.
    static constexpr uint32_t kWaitPollMs = 10;

    // The requests, as they go on the wire. Empty when the request cannot be built: a
    // credential with a character that is not one byte of the code page or longer than
    // 255 characters; a ServerHost that is not four decimal parts of 0..255.
    static std::vector<uint8_t> greetingRequest();
    static std::vector<uint8_t> authRequest(const QString& user, const QString& password);
    static std::vector<uint8_t> connectRequest(const QString& host, uint16_t port);

  private:
    enum class Verdict { More, Whole, Bad };
    Verdict judge() const;
    const QString& stepFailure() const;
    void fail(const QString& text);
    void succeed(std::span<const uint8_t> surplus);
    void stopReplyTimer();

    state::Shared& s_;
    Connection& connection_;
    platform::TcpSocket& socket_;
    platform::Clock& clock_;
    platform::Prompter& prompter_;
    platform::Process& process_;
    Socks5Links links_;
    platform::Timer replyTimer_;
    uint64_t generation_ = 0;
    int waitDepth_ = 0;
    bool negotiating_ = false;
    bool boxOpen_ = false;
};

}  // namespace connection
