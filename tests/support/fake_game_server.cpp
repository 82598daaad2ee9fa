/*
 * A loopback TCP game server whose work all happens on its own thread. loop() polls the wake pipe,
 * the listener and each open connection under a 200 ms cap. It accepts connections, collects
 * received bytes, and cuts them into kFrameSize frames stamped with milliseconds since
 * construction. Test-thread commands go through onServer: they are queued under mu_, the loop is
 * woken with a pipe byte, and the caller waits on cv_ until the loop has run them. Accessors copy
 * the state out under the same mutex.
 */
#include "support/fake_game_server.h"
#include "support/loopback.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

#include "support/frames.h"
#include "support/wait.h"

namespace testsupport {

FakeGameServer::FakeGameServer() : start_(steadyMs()) {
    // The pipe and listener exist before the thread starts, since loop() polls both at once.
    // O_NONBLOCK lets loop() drain the pipe until read stops returning bytes.
    if (::pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("pipe");
    openListener();
    thread_ = std::thread([this] { loop(); });
}

FakeGameServer::~FakeGameServer() {
    {
        std::lock_guard lk(mu_);
        // stop_ is set under the lock, and the wake byte makes poll return at once instead of
        // after its 200 ms cap.
        stop_ = true;
    }
    char c = 0;
    (void)!::write(wake_[1], &c, 1);
    // The join comes before any close, so the thread never polls a closed descriptor.
    thread_.join();
    for (auto& c : conns_)
        if (c.fd >= 0) ::close(c.fd);
    if (listener_ >= 0) ::close(listener_);
    ::close(wake_[0]);
    ::close(wake_[1]);
}

int64_t FakeGameServer::nowMs() const {
    return steadyMs() - start_;
}

void FakeGameServer::openListener() {
    uint16_t port = port_;
    // port_ is passed in and what listenLoopback leaves in it is kept, so a reopen asks for the
    // same number again. When listenLoopback throws, port_ is left as it was.
    listener_ = listenLoopback(port, 8);
    port_ = port;
}

void FakeGameServer::onServer(std::function<void()> f) {
    std::unique_lock lk(mu_);
    queue_.push_back(std::move(f));
    // Tickets count queued commands and done_ counts executed ones. Waiting for done_ >= ticket
    // means this command and every earlier one have run. f runs on the server thread while mu_ is
    // held, so it must not call the locking accessors, and onServer must not be called from the
    // server thread.
    const uint64_t ticket = ++queued_;
    char c = 0;
    (void)!::write(wake_[1], &c, 1);
    cv_.wait(lk, [&] { return done_ >= ticket; });
}

void FakeGameServer::loop() {
    for (;;) {
        // The descriptor list is built under the lock, but poll runs without it, so the test
        // thread can queue commands meanwhile. In connOf, -1 marks the pipe, -2 the listener, and
        // otherwise the index in conns_.
        std::vector<pollfd> fds;
        std::vector<int> connOf;
        {
            std::lock_guard lk(mu_);
            if (stop_) return;
            fds.push_back({wake_[0], POLLIN, 0});
            connOf.push_back(-1);
            if (listener_ >= 0) {
                fds.push_back({listener_, POLLIN, 0});
                connOf.push_back(-2);
            }
            for (size_t i = 0; i < conns_.size(); i++)
                if (conns_[i].fd >= 0) {
                    fds.push_back({conns_[i].fd, POLLIN, 0});
                    connOf.push_back(static_cast<int>(i));
                }
        }
        ::poll(fds.data(), fds.size(), 200);
        std::lock_guard lk(mu_);
        if (fds[0].revents) {
            char buf[64];
            while (::read(wake_[0], buf, sizeof buf) > 0) {
            }
        }
        // Queued commands run on every pass, whether the pass was woken or timed out.
        for (auto& f : queue_) {
            f();
            done_++;
        }
        if (!queue_.empty()) {
            queue_.clear();
            cv_.notify_all();
        }
        for (size_t k = 1; k < fds.size(); k++) {
            if (!fds[k].revents) continue;
            if (connOf[k] == -2) {
                if (listener_ != fds[k].fd) continue;  // closed by a command meanwhile
                int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
                if (fd >= 0) {
                    Conn c;
                    c.fd = fd;
                    conns_.push_back(std::move(c));
                }
                continue;
            }
            Conn& c = conns_[static_cast<size_t>(connOf[k])];
            // A command on this pass may have closed the connection, leaving fd -1, so the stale
            // poll entry is skipped.
            if (c.fd != fds[k].fd) continue;
            uint8_t buf[8192];
            ssize_t n = ::recv(c.fd, buf, sizeof buf, 0);
            // Zero is end of stream and negative is an error. Either way the connection is closed
            // here, and it counts as the peer's close unless close() already marked it.
            if (n <= 0) {
                if (!c.closedByUs) {
                    c.peerClosed = true;
                    c.closedAt = nowMs();
                }
                ::close(c.fd);
                c.fd = -1;
                continue;
            }
            c.bytes.insert(c.bytes.end(), buf, buf + n);
            // bytes keeps everything received, and frames.size() full frames are already cut from
            // it. For example, with 272-byte frames, 600 bytes give frames at 0 and 272, and the
            // last 56 bytes wait for more.
            while (c.bytes.size() >= (c.frames.size() + 1) * scenario::kFrameSize) {
                ReceivedFrame rf;
                auto from =
                    c.bytes.begin() + static_cast<long>(c.frames.size() * scenario::kFrameSize);
                std::copy(from, from + scenario::kFrameSize, rf.bytes.begin());
                rf.atMs = nowMs();
                rf.connection = connOf[k];
                c.frames.push_back(rf);
            }
        }
    }
}

bool FakeGameServer::setRefusing(bool refuse) {
    bool ok = true;
    // Capturing ok by reference is fine because onServer returns only after the lambda has run.
    // Asking for the state already in place does nothing and returns true.
    onServer([this, refuse, &ok] {
        if (refuse && listener_ >= 0) {
            ::close(listener_);
            listener_ = -1;
        } else if (!refuse && listener_ < 0) {
            // Somebody else may have taken the port meanwhile.
            try {
                openListener();
            } catch (const std::exception&) {
                ok = false;
            }
        }
    });
    return ok;
}

int FakeGameServer::connectionCount() const {
    std::lock_guard lk(mu_);
    return static_cast<int>(conns_.size());
}

bool FakeGameServer::connected() const {
    std::lock_guard lk(mu_);
    return !conns_.empty() && conns_.back().fd >= 0;
}

bool FakeGameServer::peerClosed() const {
    std::lock_guard lk(mu_);
    return !conns_.empty() && conns_.back().peerClosed;
}

int64_t FakeGameServer::peerClosedAtMs() const {
    std::lock_guard lk(mu_);
    return conns_.empty() ? -1 : conns_.back().closedAt;
}

std::vector<ReceivedFrame> FakeGameServer::frames() const {
    std::lock_guard lk(mu_);
    std::vector<ReceivedFrame> all;
    for (auto& c : conns_) all.insert(all.end(), c.frames.begin(), c.frames.end());
    // The connections are joined in index order, and the stable sort keeps that order for frames
    // with equal times.
    std::stable_sort(all.begin(), all.end(), [](auto& a, auto& b) { return a.atMs < b.atMs; });
    return all;
}

std::vector<ReceivedFrame> FakeGameServer::frames(int connection) const {
    std::lock_guard lk(mu_);
    if (connection < 0 || connection >= static_cast<int>(conns_.size())) return {};
    return conns_[static_cast<size_t>(connection)].frames;
}

std::vector<uint8_t> FakeGameServer::received(int connection) const {
    std::lock_guard lk(mu_);
    if (connection < 0 || connection >= static_cast<int>(conns_.size())) return {};
    return conns_[static_cast<size_t>(connection)].bytes;
}

void FakeGameServer::send(const scenario::Frame& f) {
    sendRaw(f);
}

void FakeGameServer::send(std::string_view frameText) {
    send(frame(frameText));
}

void FakeGameServer::sendRaw(std::span<const uint8_t> bytes) {
    std::vector<uint8_t> copy(bytes.begin(), bytes.end());
    onServer([this, copy] {
        // With no open newest connection nothing is sent, and the call still returns normally.
        if (conns_.empty() || conns_.back().fd < 0) return;
        size_t done = 0;
        while (done < copy.size()) {
            ssize_t n =
                ::send(conns_.back().fd, copy.data() + done, copy.size() - done, MSG_NOSIGNAL);
            if (n <= 0) return;
            done += static_cast<size_t>(n);
        }
    });
}

void FakeGameServer::close() {
    onServer([this] {
        if (conns_.empty() || conns_.back().fd < 0) return;
        Conn& c = conns_.back();
        // Marking the close as ours keeps it from being recorded as the client's close.
        c.closedByUs = true;
        ::shutdown(c.fd, SHUT_RDWR);
        ::close(c.fd);
        c.fd = -1;
    });
}

bool FakeGameServer::waitForConnections(int n, int timeoutMs) const {
    // The wait ends true at the first check that passes, or false after timeoutMs.
    return waitUntil([&] { return connectionCount() >= n; }, timeoutMs);
}

bool FakeGameServer::waitForFrames(size_t n, int timeoutMs) const {
    return waitUntil([&] { return frames().size() >= n; }, timeoutMs);
}

bool FakeGameServer::waitForPeerClose(int timeoutMs) const {
    return waitUntil([&] { return peerClosed(); }, timeoutMs);
}

}  // namespace testsupport
