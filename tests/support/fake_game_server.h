#pragma once
// An in-process game server on 127.0.0.1 for tests. It runs on its own thread, so the
// client under test may block its own thread without stalling the server. It records
// every connection and every 272-byte frame with its arrival time, sends frames or raw
// bytes on the newest connection, closes it, and can refuse connections.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <string_view>
#include <thread>
#include <vector>

#include "scenario/frame_syntax.h"
#include "support/wait.h"

namespace testsupport {

struct ReceivedFrame {
    scenario::Frame bytes{};
    int64_t atMs = 0;    // milliseconds since the server started
    int connection = 0;  // index of the connection it came on
};

class FakeGameServer {
  public:
    FakeGameServer();
    ~FakeGameServer();
    FakeGameServer(const FakeGameServer&) = delete;
    FakeGameServer& operator=(const FakeGameServer&) = delete;

    uint16_t port() const { return port_; }
    int64_t nowMs() const;

    // While refusing, the port is closed: connects fail at once. Returns once applied;
    // false when the port could not be opened again.
    bool setRefusing(bool refuse);

    // Connections accepted so far.
    int connectionCount() const;
    // The newest connection is open on both sides.
    bool connected() const;
    // The client closed the newest connection; at what time (-1 while open).
    bool peerClosed() const;
    int64_t peerClosedAtMs() const;
    // Frames of every connection in arrival order, or of one connection.
    std::vector<ReceivedFrame> frames() const;
    std::vector<ReceivedFrame> frames(int connection) const;
    // Every byte received on a connection (a partial frame included).
    std::vector<uint8_t> received(int connection) const;

    // On the newest connection; return once written.
    void send(const scenario::Frame& f);
    void send(std::string_view frameText);
    void sendRaw(std::span<const uint8_t> bytes);
    // Closes the newest connection from the server's side.
    void close();

    // Pump this thread's Qt events while waiting (real time).
    bool waitForConnections(int n, int timeoutMs = kWaitCapMs) const;
    bool waitForFrames(size_t n, int timeoutMs = kWaitCapMs) const;
    bool waitForPeerClose(int timeoutMs = kWaitCapMs) const;

  private:
    struct Conn {
        int fd = -1;
        bool peerClosed = false;
        bool closedByUs = false;
        int64_t closedAt = -1;
        std::vector<uint8_t> bytes;
        std::vector<ReceivedFrame> frames;
    };
    void loop();
    void openListener();
    // Runs f on the server thread and waits for it.
    void onServer(std::function<void()> f);

    mutable std::mutex mu_;
    std::condition_variable cv_;
    std::vector<std::function<void()>> queue_;
    uint64_t queued_ = 0, done_ = 0;
    bool stop_ = false;
    int wake_[2] = {-1, -1};
    int listener_ = -1;
    uint16_t port_ = 0;
    std::vector<Conn> conns_;
    int64_t start_;
    std::thread thread_;
};

}  // namespace testsupport
