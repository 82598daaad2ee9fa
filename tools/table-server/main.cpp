// Scenario game server: serves one client at a time on 127.0.0.1 and plays a scenario
// file against it, line by line. Each line is reported as it completes; a mismatch lists
// every differing offset with the expected and the received byte. The exit status is 0
// only when every line passed (1 otherwise, 2 for a bad command line or scenario).
// With --holds, a hold line waits for "release NAME" on standard input, so that a test
// reads the client's screen while the scenario stands still; without it a hold passes.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <bitset>
#include <cerrno>
#include <cstddef>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "http_root.h"
#include "releases.h"
#include "scenario/scenario.h"

namespace {

using Clock = std::chrono::steady_clock;
using scenario::Op;
using scenario::Step;

int msLeft(Clock::time_point deadline) {
    auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left < 0 ? 0 : static_cast<int>(left);
}

class Player {
  public:
    // `releases`: where hold lines wait for their release; none: hold lines pass at once.
    Player(int listener, table_server::Releases* releases) : listener_(listener), releases_(releases) {}
    ~Player() { dropConnection(); }

    // Runs one step; on a mismatch fills details and returns false.
    bool run(const Step& s, std::vector<std::string>& details) {
        switch (s.op) {
            case Op::Accept:
                return accept(s.ms, details);
            case Op::Send: {
                auto bytes = s.bytes;
                if (!applyCaptures(s, bytes, details)) return false;
                const bool ok = write(bytes, details);
                relayWaiting();
                return ok;
            }
            case Op::SendRaw: {
                const bool ok = write(s.bytes, details);
                relayWaiting();
                return ok;
            }
            case Op::Expect:
                return expect(s, details);
            case Op::ExpectSilence:
                return silence(s.ms, details);
            case Op::ExpectClose:
                return expectClose(s.ms, details);
            case Op::Pause: {
                // Relayed and answered frames go back during the pause too.
                const auto end = Clock::now() + std::chrono::milliseconds(s.ms);
                if (replying() && conn_ >= 0)
                    while (msLeft(end) > 0 && readMore(end)) {
                    }
                std::this_thread::sleep_until(end);
                return true;
            }
            case Op::Close:
                dropConnection();
                return true;
            case Op::Skip:
                skip_.set(s.cmd);
                dropSkipped();
                return true;
            case Op::Relay:
                relay_.set(s.cmd);
                relayWaiting();
                return true;
            case Op::Answer:
                answers_[s.cmd] = s.bytes;
                relayWaiting();
                return true;
            case Op::Hold:
                return hold(s, details);
        }
        return false;
    }

  private:
    // Writes the captured bytes that the step's frame names; false, with the reason, when
    // the line that captures them did not pass.
    bool applyCaptures(const Step& s, std::span<uint8_t> frame, std::vector<std::string>& details) const {
        bool ok = true;
        for (const auto& use : s.uses) {
            const auto it = captured_.find(use.name);
            if (it == captured_.end() || it->second.line != use.captureLine || it->second.bytes.empty()) {
                details.push_back("$" + use.name + ": its capture on line " + std::to_string(use.captureLine) +
                                  " did not pass");
                ok = false;
                continue;
            }
            const auto& bytes = it->second.bytes;
            std::copy(bytes.begin(), bytes.end(), frame.begin() + static_cast<std::ptrdiff_t>(use.offset));
        }
        return ok;
    }

    // Keeps the captures of an expect line: its received bytes when it passed, none when
    // it failed (a later use then fails).
    void keepCaptures(const Step& s, const scenario::Frame* got) {
        for (const auto& c : s.captures) {
            auto& kept = captured_[c.name];
            kept.line = s.line;
            kept.bytes.clear();
            if (got)
                kept.bytes.assign(got->begin() + static_cast<std::ptrdiff_t>(c.from),
                                  got->begin() + static_cast<std::ptrdiff_t>(c.to) + 1);
        }
    }

    void dropConnection() {
        if (conn_ >= 0) ::close(conn_);
        conn_ = -1;
        inbox_.clear();
        peerClosed_ = false;
    }

    bool needConnection(std::vector<std::string>& details) {
        if (conn_ >= 0) return true;
        details.push_back("no connection");
        return false;
    }

    // Waits for bytes until the deadline; false on timeout or close.
    bool readMore(Clock::time_point deadline) {
        if (peerClosed_) return false;
        pollfd p{conn_, POLLIN, 0};
        int r = ::poll(&p, 1, msLeft(deadline));
        if (r <= 0) return false;
        uint8_t buf[4096];
        ssize_t n = ::recv(conn_, buf, sizeof buf, 0);
        if (n <= 0) {
            peerClosed_ = true;
            return false;
        }
        inbox_.insert(inbox_.end(), buf, buf + n);
        dropSkipped();
        return true;
    }

    // Whether some received frames are written back (relayed) or answered.
    bool replying() const { return relay_.any() || !answers_.empty(); }

    // Reads what has arrived without waiting, so that relayed and answered frames go back
    // at once.
    void relayWaiting() {
        if (!replying() || conn_ < 0) return;
        while (readMore(Clock::now())) {
        }
        dropSkipped();
    }

    // Removes every whole frame whose command byte is skipped, relayed or answered, a
    // relayed one written back unchanged and an answered one answered with its frame. The
    // client's bytes are whole frames from the start of the connection, so frames start at
    // multiples of 272.
    void dropSkipped() {
        if (skip_.none() && !replying()) return;
        const size_t n = scenario::kFrameSize;
        size_t kept = 0, at = 0;
        for (; at + n <= inbox_.size(); at += n) {
            const uint8_t cmd = inbox_[at + 3];
            if (relay_[cmd]) {
                std::vector<uint8_t> back(inbox_.begin() + static_cast<std::ptrdiff_t>(at),
                                          inbox_.begin() + static_cast<std::ptrdiff_t>(at + n));
                std::vector<std::string> ignored;
                write(back, ignored);
                continue;
            }
            if (const auto answer = answers_.find(cmd); answer != answers_.end()) {
                std::vector<std::string> ignored;
                write(answer->second, ignored);
                continue;
            }
            if (skip_[cmd]) continue;
            if (kept != at)
                std::copy_n(inbox_.begin() + static_cast<std::ptrdiff_t>(at), n,
                            inbox_.begin() + static_cast<std::ptrdiff_t>(kept));
            kept += n;
        }
        inbox_.erase(inbox_.begin() + static_cast<std::ptrdiff_t>(kept),
                     inbox_.begin() + static_cast<std::ptrdiff_t>(at));
    }

    // Whether what waits is only the start of a frame that may turn out to be skipped.
    bool partialSkippedFrame() const {
        if ((skip_.none() && !replying()) || inbox_.empty() || inbox_.size() >= scenario::kFrameSize) return false;
        return inbox_.size() <= 3 || skip_[inbox_[3]] || relay_[inbox_[3]] || answers_.count(inbox_[3]) > 0;
    }

    bool accept(int ms, std::vector<std::string>& details) {
        dropConnection();
        pollfd p{listener_, POLLIN, 0};
        if (::poll(&p, 1, ms) <= 0) {
            details.push_back("no connection within " + std::to_string(ms) + " ms");
            return false;
        }
        conn_ = ::accept(listener_, nullptr, nullptr);
        if (conn_ < 0) {
            details.push_back(std::string("accept failed: ") + std::strerror(errno));
            return false;
        }
        return true;
    }

    bool write(const std::vector<uint8_t>& bytes, std::vector<std::string>& details) {
        if (!needConnection(details)) return false;
        size_t done = 0;
        while (done < bytes.size()) {
            ssize_t n = ::send(conn_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n <= 0) {
                details.push_back(std::string("write failed: ") + std::strerror(errno));
                return false;
            }
            done += static_cast<size_t>(n);
        }
        return true;
    }

    bool expect(const Step& s, std::vector<std::string>& details) {
        if (!needConnection(details)) {
            keepCaptures(s, nullptr);
            return false;
        }
        auto deadline = Clock::now() + std::chrono::milliseconds(s.ms);
        while (inbox_.size() < scenario::kFrameSize && readMore(deadline)) {
        }
        if (inbox_.size() < scenario::kFrameSize) {
            details.push_back("received " + std::to_string(inbox_.size()) + " of 272 bytes" +
                              (peerClosed_ ? ", then the connection closed"
                                           : " within " + std::to_string(s.ms) + " ms"));
            keepCaptures(s, nullptr);
            return false;
        }
        scenario::Frame got{};
        std::copy(inbox_.begin(), inbox_.begin() + scenario::kFrameSize, got.begin());
        inbox_.erase(inbox_.begin(), inbox_.begin() + scenario::kFrameSize);
        // A frame that names captured bytes is compared with them; without them the line
        // fails, the received frame taken all the same.
        scenario::Frame want = s.frame;
        applyCaptures(s, want, details);
        for (const auto& d : scenario::compare(want, got, s.ignore)) {
            char line[64];
            std::snprintf(line, sizeof line, "[%zu] expected %02X received %02X", d.offset,
                          d.expected, d.received);
            details.push_back(line);
        }
        keepCaptures(s, details.empty() ? &got : nullptr);
        return details.empty();
    }

    bool silence(int ms, std::vector<std::string>& details) {
        if (!needConnection(details)) return false;
        auto deadline = Clock::now() + std::chrono::milliseconds(ms);
        const size_t before = inbox_.size();
        while (msLeft(deadline) > 0 && !peerClosed_) readMore(deadline);
        // A skipped frame cut by the deadline: let it complete and go.
        const auto grace = Clock::now() + std::chrono::milliseconds(kSkipGraceMs);
        while (partialSkippedFrame() && readMore(grace)) {
        }
        if (inbox_.empty()) return true;
        details.push_back(
            "received " + std::to_string(inbox_.size()) + " bytes" +
            (before ? " (" + std::to_string(before) + " of them before this line)" : ""));
        inbox_.clear();
        return false;
    }

    // Waits for one release of the line's name. Meanwhile relayed and answered frames go
    // back at once, and every other frame the client sends waits for the lines after.
    bool hold(const Step& s, std::vector<std::string>& details) {
        if (!releases_) return true;
        if (releases_->take(s.name)) return true;
        std::printf("table-server: line %d holds until %s is released\n", s.line, s.name.c_str());
        std::fflush(stdout);
        const auto deadline = Clock::now() + std::chrono::milliseconds(s.ms);
        while (!releases_->take(s.name)) {
            if (releases_->closed()) {
                details.push_back("not released: standard input ended");
                return false;
            }
            const int left = msLeft(deadline);
            if (left == 0) {
                details.push_back("not released within " + std::to_string(s.ms) + " ms");
                return false;
            }
            pollfd p[2] = {{releases_->fd(), POLLIN, 0}, {conn_ >= 0 && !peerClosed_ ? conn_ : -1, POLLIN, 0}};
            if (::poll(p, 2, left) <= 0) continue;
            if (p[0].revents) releases_->read();
            if (p[1].revents) readMore(Clock::now());
        }
        return true;
    }

    bool expectClose(int ms, std::vector<std::string>& details) {
        if (!needConnection(details)) return false;
        auto deadline = Clock::now() + std::chrono::milliseconds(ms);
        while (!peerClosed_ && readMore(deadline)) {
        }
        bool ok = true;
        if (!inbox_.empty()) {
            details.push_back("received " + std::to_string(inbox_.size()) +
                              " bytes before the close");
            ok = false;
        }
        if (!peerClosed_) {
            details.push_back("still open after " + std::to_string(ms) + " ms");
            ok = false;
        }
        dropConnection();
        return ok;
    }

    // How long the rest of a skipped frame may take after an expect-silence ends.
    static constexpr int kSkipGraceMs = 1000;

    struct Captured {
        int line = 0;                // the expect line that captured them
        std::vector<uint8_t> bytes;  // empty: that line failed
    };

    int listener_;
    table_server::Releases* releases_;
    int conn_ = -1;
    std::map<std::string, Captured> captured_;
    std::bitset<256> skip_;   // command bytes whose frames are dropped on arrival
    std::bitset<256> relay_;  // command bytes whose frames go back on arrival
    std::map<uint8_t, std::vector<uint8_t>> answers_;  // command byte → the frame that answers it
    bool peerClosed_ = false;
    std::vector<uint8_t> inbox_;
};

int usage() {
    std::cerr << "usage: table-server [--port N|low] [--http-root DIR] [--holds] SCENARIO\n"
                 "  Plays SCENARIO against one client on 127.0.0.1; --port 0 picks a free port,\n"
                 "  --port low a free one below 32768 (a watching line's port is a 16-bit number).\n"
                 "  --http-root serves the files under DIR over HTTP on 127.0.0.1 at a free port;\n"
                 "  the scenario's ${HTTP} is its address and ${MD5:PATH} the MD5 of DIR/PATH.\n"
                 "  --holds makes each 'hold NAME' line wait for a line 'release NAME' on standard\n"
                 "  input; without it hold lines pass at once.\n";
    return 2;
}

// The free ports below 32768 that --port low tries, from a start that differs between
// servers started at the same time.
constexpr int kLowFirst = 20000;
constexpr int kLowLast = 32767;

bool bindTo(int listener, sockaddr_in& addr, int port) {
    addr.sin_port = htons(static_cast<uint16_t>(port));
    return ::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    int port = 0;
    bool low = false;
    bool holds = false;
    std::string file;
    std::optional<std::string> httpRoot;
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        if (a == "--http-root" && i + 1 < argc && !httpRoot) {
            httpRoot = argv[++i];
        } else if (a == "--port" && i + 1 < argc && std::string(argv[i + 1]) == "low") {
            low = true;
            ++i;
        } else if (a == "--port" && i + 1 < argc) {
            auto n = scenario::parseInteger(argv[++i]);
            if (!n || *n < 0 || *n > 65535) return usage();
            port = static_cast<int>(*n);
        } else if (a == "--holds") {
            holds = true;
        } else if (a == "--help" || a == "-h") {
            usage();
            return 0;
        } else if (!a.empty() && a[0] != '-' && file.empty()) {
            file = a;
        } else {
            return usage();
        }
    }
    if (file.empty()) return usage();

    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::cerr << "table-server: cannot read " << file << "\n";
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    // The file server starts first: its address and digests are written into the scenario.
    table_server::HttpRoot files;
    if (httpRoot) {
        if (!files.start(*httpRoot, &error)) {
            std::cerr << "table-server: " << error << "\n";
            return 2;
        }
    }
    std::string scenarioText = text.str();
    if (!table_server::expandHttpTexts(scenarioText, httpRoot ? &files : nullptr, &error)) {
        std::cerr << "table-server: " << file << ": " << error << "\n";
        return 2;
    }
    auto sc = scenario::parseScenario(scenarioText, &error);
    if (!sc) {
        std::cerr << "table-server: " << file << ": " << error << "\n";
        return 2;
    }

    int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int one = 1;
    ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool bound = false;
    if (listener >= 0 && low) {
        const int span = kLowLast - kLowFirst + 1;
        const int start = static_cast<int>(::getpid() % span);
        for (int k = 0; k < span && !bound; ++k) bound = bindTo(listener, addr, kLowFirst + (start + k) % span);
        if (!bound) port = kLowLast;
    } else if (listener >= 0) {
        bound = bindTo(listener, addr, port);
    }
    if (!bound || ::listen(listener, 4) != 0) {
        std::cerr << "table-server: cannot listen on 127.0.0.1:" << port << ": "
                  << std::strerror(errno) << "\n";
        return 2;
    }
    socklen_t len = sizeof addr;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
    std::printf("table-server: listening on 127.0.0.1:%d\n", ntohs(addr.sin_port));
    // The file server's address on a line of its own, after the first.
    if (httpRoot) std::printf("table-server: http on http://127.0.0.1:%d\n", files.port());
    std::fflush(stdout);

    int failed = 0;
    {
        table_server::Releases releases(STDIN_FILENO);
        Player player(listener, holds ? &releases : nullptr);
        for (const auto& step : sc->steps) {
            std::vector<std::string> details;
            const bool ok = player.run(step, details);
            if (!ok) failed++;
            std::printf("%s line %d: %s\n", ok ? "ok  " : "FAIL", step.line, step.text.c_str());
            for (const auto& d : details) std::printf("       %s\n", d.c_str());
            std::fflush(stdout);
        }
    }
    ::close(listener);
    if (failed)
        std::printf("table-server: %d of %zu lines failed\n", failed, sc->steps.size());
    else
        std::printf("table-server: all %zu lines passed\n", sc->steps.size());
    std::fflush(stdout);
    return failed ? 1 : 0;
}
