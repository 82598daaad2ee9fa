#pragma once
// A scripted SOCKS5 server on 127.0.0.1 for tests. It speaks no protocol of its own: each
// connection follows a script of steps, each "wait for this many request bytes, then send
// this reply, cut at these points with these pauses", and ends by closing or by staying
// silent with the connection open. It records every byte each connection receives. Every
// connection runs on its own thread, so the client under test may block its own thread.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "support/loopback.h"
#include "support/wait.h"

namespace testsupport {

using Bytes = std::vector<uint8_t>;

struct Socks5Step {
    Socks5Step(size_t expect_, Bytes reply_, std::vector<size_t> cuts_ = {}, int pauseMs_ = 0)
        : expect(expect_), reply(std::move(reply_)), cuts(std::move(cuts_)), pauseMs(pauseMs_) {}
    size_t expect = 0;         // request bytes to wait for before replying
    Bytes reply;               // sent after them
    std::vector<size_t> cuts;  // reply offsets where a new write starts
    int pauseMs = 0;           // pause before each write after the first
};

struct Socks5Script {
    std::vector<Socks5Step> steps;
    bool closeAtEnd = false;  // close after the last step; else stay silent and open

    // The usual exchange without authentication, ending with the given connect reply.
    static Socks5Script noAuth(Bytes connectReply = {5, 0, 0, 1, 0, 0, 0, 0, 0, 0});
};



class ScriptedSocks5Server {
  public:
    // Connection n follows scripts[n]; connections beyond the list follow the last one.
    explicit ScriptedSocks5Server(std::vector<Socks5Script> scripts);
    ~ScriptedSocks5Server();
    ScriptedSocks5Server(const ScriptedSocks5Server&) = delete;
    ScriptedSocks5Server& operator=(const ScriptedSocks5Server&) = delete;

    uint16_t port() const { return port_; }

    int connectionCount() const;
    Bytes received(int connection) const;
    // The client closed the connection (or it broke).
    bool peerClosed(int connection) const;
    // Writes raw bytes / closes on a connection from the server's side.
    void sendRaw(int connection, std::span<const uint8_t> bytes);
    void close(int connection);

    // Pump this thread's Qt events while waiting (real time).
    bool waitForConnections(int n, int timeoutMs = kWaitCapMs) const;
    bool waitForReceived(int connection, size_t n, int timeoutMs = kWaitCapMs) const;
    bool waitForPeerClose(int connection, int timeoutMs = kWaitCapMs) const;
    // Waits until the connection's script has run to its end.
    bool waitForScriptDone(int connection, int timeoutMs = kWaitCapMs) const;

  private:
    struct Conn {
        int fd = -1;
        Bytes bytes;
        bool peerClosed = false;
        bool scriptDone = false;
        std::thread thread;
    };
    void acceptLoop();
    void serve(Conn& c, Socks5Script script);
    // Blocks until at least n bytes were received on c, or the connection ends / we stop.
    bool awaitBytes(Conn& c, size_t n);
    bool pause(int ms);

    std::vector<Socks5Script> scripts_;
    int listener_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mu_;
    std::condition_variable cv_;
    std::vector<std::unique_ptr<Conn>> conns_;
    std::thread acceptThread_;
};

}  // namespace testsupport
