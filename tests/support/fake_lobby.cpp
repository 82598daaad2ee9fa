/*
 * Plays the receiving window on the window bus for tests. The server side listens on a Unix stream
 * socket in the bus folder, named by the hex MD5 of a caption. A thread accepts one connection at
 * a time and reads a 16-byte little-endian record of kind, message, wParam and lParam. It logs
 * that record with milliseconds since construction, and answers kSend records with the 4-byte
 * answer_. On the client side, post and send connect to a caption's socket as another window
 * would. unregister and registerAgain stop and restart the listening thread, removing and
 * recreating its socket file.
 */
#include "support/fake_lobby.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <cstring>
#include <future>
#include <stdexcept>

#include "platform/window_bus.h"
#include "support/wait.h"

namespace testsupport {

namespace {

uint32_t le32(const uint8_t* p) {
    // The lowest byte comes first. For example, 01 02 00 00 reads as 0x201, which is 513.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void putLe32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; i++) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

sockaddr_un addressOf(const QString& path) {
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    const QByteArray p = QFile::encodeName(path);
    // The path must be strictly shorter than sun_path, so the zeroed address keeps a terminating
    // zero.
    if (static_cast<size_t>(p.size()) >= sizeof a.sun_path)
        throw std::runtime_error("bus path too long");
    std::memcpy(a.sun_path, p.constData(), static_cast<size_t>(p.size()));
    return a;
}

// Reads exactly n bytes within timeoutMs.
bool readFully(int fd, uint8_t* out, size_t n, int timeoutMs) {
    // The deadline is fixed once, and each poll waits only for what is left. The function returns
    // false on timeout, end of stream or error, and keeps partial reads it has so far.
    const int64_t end = steadyMs() + timeoutMs;
    size_t got = 0;
    while (got < n) {
        pollfd p{fd, POLLIN, 0};
        const int left = static_cast<int>(std::max<int64_t>(0, end - steadyMs()));
        if (::poll(&p, 1, left) <= 0) return false;
        ssize_t r = ::recv(fd, out + got, n - got, 0);
        if (r <= 0) return false;
        got += static_cast<size_t>(r);
    }
    return true;
}

int connectTo(const QString& path) {
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un a = addressOf(path);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        // -1 tells the callers that nothing listens at the path, for example after unregister.
        return -1;
    }
    return fd;
}

bool writeRecord(int fd, uint32_t kind, uint32_t msg, uint32_t w, uint32_t l) {
    uint8_t rec[16];
    // The fields go at offsets 0, 4, 8 and 12, in the order the listening loop decodes them.
    putLe32(rec, kind);
    putLe32(rec + 4, msg);
    putLe32(rec + 8, w);
    putLe32(rec + 12, l);
    return ::send(fd, rec, sizeof rec, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof rec);
}

}  // namespace

FakeLobby::FakeLobby(const QString& busFolder, const QString& caption)
    : folder_(busFolder), caption_(caption), start_(steadyMs()) {
    // A folder that exists keeps its mode, so that tests can offer the client an unsafe one.
    if (!QFileInfo::exists(folder_)) {
        // Only a new folder gets mode 0700.
        QDir().mkpath(folder_);
        ::chmod(QFile::encodeName(folder_).constData(), 0700);
    }
    startListening();
}

FakeLobby::~FakeLobby() {
    stopListening();
}

QString FakeLobby::endpointFor(const QString& caption) const {
    const QByteArray utf8 = caption.toUtf8();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    // The reference MD5, independent of the code under test.
    EVP_Digest(utf8.constData(), static_cast<size_t>(utf8.size()), digest, &len, EVP_md5(),
               nullptr);
    return QDir(folder_).filePath(
        QString::fromLatin1(QByteArray(reinterpret_cast<char*>(digest), 16).toHex()));
}

void FakeLobby::startListening() {
    // Calling this while the thread runs does nothing.
    if (thread_.joinable()) return;
    const QString path = endpoint();
    ::unlink(QFile::encodeName(path).constData());
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un a = addressOf(path);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 16) != 0) {
        ::close(fd);
        throw std::runtime_error("fake lobby: cannot listen");
    }
    // A new pipe is made on each start, since stopListening closes both ends.
    if (::pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("pipe");
    thread_ = std::thread([this, fd] { loop(fd); });
}

void FakeLobby::stopListening() {
    if (!thread_.joinable()) return;
    // The wake byte ends loop(), which closes the listener itself. The socket file is then
    // removed, so connects to the endpoint fail.
    char c = 0;
    (void)!::write(wake_[1], &c, 1);
    thread_.join();
    ::close(wake_[0]);
    ::close(wake_[1]);
    ::unlink(QFile::encodeName(endpoint()).constData());
}

void FakeLobby::unregister() {
    stopListening();
}

void FakeLobby::registerAgain() {
    startListening();
}

void FakeLobby::loop(int listener) {
    for (;;) {
        pollfd fds[2] = {{wake_[0], POLLIN, 0}, {listener, POLLIN, 0}};
        ::poll(fds, 2, -1);
        // The wake pipe is checked first, so a stop wins over a waiting connection.
        if (fds[0].revents) break;
        int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        uint8_t rec[16];
        // A client gets one second to deliver its record. A shorter or slower one is closed with
        // nothing logged.
        if (readFully(fd, rec, sizeof rec, 1000)) {
            LobbyMessage m{le32(rec), le32(rec + 4), le32(rec + 8), le32(rec + 12),
                           steadyMs() - start_};
            {
                std::lock_guard lk(mu_);
                messages_.push_back(m);
            }
            if (m.kind == kSend) {
                uint8_t out[4];
                // answer_ is read when each reply is made, so a test can change it while the
                // thread runs.
                putLe32(out, answer_.load());
                (void)!::send(fd, out, sizeof out, MSG_NOSIGNAL);
            }
        }
        ::close(fd);
    }
    ::close(listener);
}

std::vector<LobbyMessage> FakeLobby::messages() const {
    std::lock_guard lk(mu_);
    return messages_;
}

size_t FakeLobby::count(uint32_t msg, uint32_t kind) const {
    std::lock_guard lk(mu_);
    size_t n = 0;
    for (auto& m : messages_)
        if (m.msg == msg && (kind == 0 || m.kind == kind)) n++;
    return n;
}

void FakeLobby::clear() {
    std::lock_guard lk(mu_);
    messages_.clear();
}

bool FakeLobby::waitForMessages(size_t n, int timeoutMs) const {
    return waitUntil([&] { return messages().size() >= n; }, timeoutMs);
}

bool FakeLobby::post(const QString& caption, uint32_t msg, uint32_t wParam, uint32_t lParam) const {
    int fd = connectTo(endpointFor(caption));
    if (fd < 0) return false;
    const bool ok = writeRecord(fd, kPost, msg, wParam, lParam);
    ::close(fd);
    return ok;
}

std::optional<uint32_t> FakeLobby::send(const QString& caption, uint32_t msg, uint32_t wParam,
                                        uint32_t lParam, int timeoutMs) const {
    const QString path = endpointFor(caption);
    // The exchange runs on a helper thread while this thread keeps delivering events.
    auto result = std::async(
        std::launch::async, [path, msg, wParam, lParam, timeoutMs]() -> std::optional<uint32_t> {
            int fd = connectTo(path);
            if (fd < 0) return std::nullopt;
            std::optional<uint32_t> r;
            uint8_t out[4];
            if (writeRecord(fd, kSend, msg, wParam, lParam) && readFully(fd, out, 4, timeoutMs))
                r = le32(out);
            ::close(fd);
            return r;
        });
    // The wait allows a second beyond the read timeout. get() still blocks until the helper has
    // finished, which the bounded read ensures.
    waitUntil([&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
              timeoutMs + 1000);
    return result.get();
}

size_t restoreRequests(const FakeLobby& lobby) {
    size_t n = 0;
    for (const auto& m : lobby.messages())
        if (m.msg == platform::WM_SYSCOMMAND && m.wParam == platform::SC_RESTORE) ++n;
    return n;
}

}  // namespace testsupport
