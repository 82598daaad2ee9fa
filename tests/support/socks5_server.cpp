/*
 * Accepts connections on one thread and serves each on its own thread, following that connection's
 * script. Every thread shares mu_ over conns_, whose received bytes, closed flag and script-done
 * flag the test's queries read. cv_ carries wake-ups for pauses and the stop flag. The destructor
 * sets stop_, joins the accept thread and then each connection thread, and closes the sockets
 * last.
 */
#include "support/socks5_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

#include "support/loopback.h"
#include "support/wait.h"

namespace testsupport {

// The 4 and 10 add up in serve: the first reply goes after 4 bytes, and the connect reply after
// 14.
Socks5Script Socks5Script::noAuth(Bytes connectReply) {
    Socks5Script s;
    s.steps.emplace_back(4, Bytes{5, 0});
    s.steps.emplace_back(10, std::move(connectReply));
    return s;
}

ScriptedSocks5Server::ScriptedSocks5Server(std::vector<Socks5Script> scripts)
    : scripts_(std::move(scripts)) {
    // With no scripts given, every connection follows the default exchange.
    if (scripts_.empty()) scripts_.push_back(Socks5Script::noAuth());
    // Listening before the thread starts makes port() valid as soon as the constructor returns. A
    // failure to listen throws out of the constructor.
    listener_ = listenLoopback(port_);
    acceptThread_ = std::thread([this] { acceptLoop(); });
}

ScriptedSocks5Server::~ScriptedSocks5Server() {
    // The notify cuts short any pause that is in progress.
    stop_ = true;
    cv_.notify_all();
    // Joining the accept thread first stops conns_ from growing while its connections are joined.
    // Sockets close only after their threads end.
    acceptThread_.join();
    for (auto& c : conns_) {
        if (c->thread.joinable()) c->thread.join();
        if (c->fd >= 0) ::close(c->fd);
    }
    ::close(listener_);
}

void ScriptedSocks5Server::acceptLoop() {
    while (!stop_) {
        pollfd p{listener_, POLLIN, 0};
        // The 20 ms poll timeout bounds how long a stop request waits.
        if (::poll(&p, 1, 20) <= 0) continue;
        int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        std::lock_guard lk(mu_);
        auto c = std::make_unique<Conn>();
        c->fd = fd;
        Conn* raw = c.get();
        const size_t n = conns_.size();
        // With two scripts, connections 1, 2 and onward all take scripts_[1]. Each thread gets its
        // own copy.
        Socks5Script script = scripts_[std::min(n, scripts_.size() - 1)];
        // The Conn is listed under the lock before its thread starts. The unique_ptr keeps `raw`
        // valid as the vector grows.
        conns_.push_back(std::move(c));
        raw->thread = std::thread([this, raw, script] { serve(*raw, script); });
    }
}

bool ScriptedSocks5Server::awaitBytes(Conn& c, size_t n) {
    for (;;) {
        {
            std::lock_guard lk(mu_);
            // Bytes already received count, so a single read can satisfy several steps.
            if (c.bytes.size() >= n) return true;
            if (c.peerClosed || c.fd < 0) return false;
        }
        if (stop_) return false;
        pollfd p{c.fd, POLLIN, 0};
        // Polling and recv happen without the lock, so queries and other connections are not held
        // up.
        if (::poll(&p, 1, 20) <= 0) continue;
        uint8_t buf[4096];
        const ssize_t got = ::recv(c.fd, buf, sizeof buf, 0);
        std::lock_guard lk(mu_);
        // End of stream or a read error both count as the peer closing.
        if (got <= 0) {
            c.peerClosed = true;
            cv_.notify_all();
            return false;
        }
        c.bytes.insert(c.bytes.end(), buf, buf + got);
        cv_.notify_all();
    }
}

bool ScriptedSocks5Server::pause(int ms) {
    std::unique_lock lk(mu_);
    // False when stop_ ends the wait early; true after the full time.
    return !cv_.wait_for(lk, std::chrono::milliseconds(ms), [this] { return stop_.load(); });
}

void ScriptedSocks5Server::serve(Conn& c, Socks5Script script) {
    size_t expected = 0;
    bool alive = true;
    for (const Socks5Step& step : script.steps) {
        // expect counts are cumulative, and bytes beyond one step carry into the next.
        expected += step.expect;
        if (!awaitBytes(c, expected)) {
            alive = false;
            break;
        }
        size_t from = 0;
        std::vector<size_t> cuts = step.cuts;
        // The reply size is appended so that the final piece is sent. With a 10-byte reply, cuts
        // {3} and 50 ms, serve writes bytes 0–3, pauses 50 ms, then writes 3–10.
        cuts.push_back(step.reply.size());
        for (size_t k = 0; k < cuts.size(); ++k) {
            // A cut past the end is clamped. A cut below `from` sends nothing, because `from`
            // never moves back.
            const size_t to = std::min(cuts[k], step.reply.size());
            // Stopping during a pause returns without marking the script done.
            if (k > 0 && step.pauseMs > 0 && !pause(step.pauseMs)) return;
            if (to > from) (void)!::send(c.fd, step.reply.data() + from, to - from, MSG_NOSIGNAL);
            from = std::max(from, to);
        }
    }
    {
        std::lock_guard lk(mu_);
        // A script that ended because the peer closed also counts as done.
        c.scriptDone = true;
        cv_.notify_all();
    }
    if (alive && script.closeAtEnd) {
        std::lock_guard lk(mu_);
        ::shutdown(c.fd, SHUT_RDWR);
        return;
    }
    // Silent: keep recording until the peer closes or we stop.
    while (alive && !stop_) alive = awaitBytes(c, SIZE_MAX);
}

int ScriptedSocks5Server::connectionCount() const {
    std::lock_guard lk(mu_);
    return static_cast<int>(conns_.size());
}

Bytes ScriptedSocks5Server::received(int connection) const {
    std::lock_guard lk(mu_);
    if (connection < 0 || connection >= static_cast<int>(conns_.size())) return {};
    // A copy, taken under the lock while the serving thread may still be appending.
    return conns_[static_cast<size_t>(connection)]->bytes;
}

bool ScriptedSocks5Server::peerClosed(int connection) const {
    std::lock_guard lk(mu_);
    if (connection < 0 || connection >= static_cast<int>(conns_.size())) return false;
    return conns_[static_cast<size_t>(connection)]->peerClosed;
}

void ScriptedSocks5Server::sendRaw(int connection, std::span<const uint8_t> bytes) {
    std::lock_guard lk(mu_);
    if (connection < 0 || connection >= static_cast<int>(conns_.size())) return;
    const int fd = conns_[static_cast<size_t>(connection)]->fd;
    if (fd >= 0) (void)!::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

void ScriptedSocks5Server::close(int connection) {
    std::lock_guard lk(mu_);
    if (connection < 0 || connection >= static_cast<int>(conns_.size())) return;
    const int fd = conns_[static_cast<size_t>(connection)]->fd;
    // Only shuts the socket down; the descriptor is closed in the destructor.
    if (fd >= 0) ::shutdown(fd, SHUT_RDWR);
}

bool ScriptedSocks5Server::waitForConnections(int n, int timeoutMs) const {
    return waitUntil([&] { return connectionCount() >= n; }, timeoutMs);
}

bool ScriptedSocks5Server::waitForReceived(int connection, size_t n, int timeoutMs) const {
    return waitUntil([&] { return received(connection).size() >= n; }, timeoutMs);
}

bool ScriptedSocks5Server::waitForPeerClose(int connection, int timeoutMs) const {
    return waitUntil([&] { return peerClosed(connection); }, timeoutMs);
}

bool ScriptedSocks5Server::waitForScriptDone(int connection, int timeoutMs) const {
    return waitUntil(
        [&] {
            std::lock_guard lk(mu_);
            return connection < static_cast<int>(conns_.size()) &&
                   conns_[static_cast<size_t>(connection)]->scriptDone;
        },
        timeoutMs);
}

}  // namespace testsupport
