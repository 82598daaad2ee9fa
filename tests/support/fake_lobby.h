#pragma once
// A lobby endpoint on the window bus for tests, written against the bus's wire format
// alone (Unix-domain socket named by the MD5 of the caption, 16-byte little-endian
// records, 4-byte answers to sends). It listens on its own thread, so the client under
// test may wait for an answer on its thread. It records every post and send, answers
// sends, posts and sends to other windows (the table window), and can unregister.

#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "support/wait.h"

namespace testsupport {

struct LobbyMessage {
    uint32_t kind = 0;  // 1 post, 2 send
    uint32_t msg = 0;
    uint32_t wParam = 0;
    uint32_t lParam = 0;
    int64_t atMs = 0;  // milliseconds since the lobby started
};

class FakeLobby {
  public:
    static constexpr uint32_t kPost = 1;
    static constexpr uint32_t kSend = 2;

    // busFolder is created with mode 0700 when missing; an existing one keeps its mode.
    explicit FakeLobby(const QString& busFolder,
                       const QString& caption = QStringLiteral("Pelko山庄"));
    ~FakeLobby();
    FakeLobby(const FakeLobby&) = delete;
    FakeLobby& operator=(const FakeLobby&) = delete;

    // Endpoint path of a caption in this bus folder (lower-case hex MD5 of its UTF-8).
    QString endpointFor(const QString& caption) const;
    QString endpoint() const { return endpointFor(caption_); }

    std::vector<LobbyMessage> messages() const;
    size_t count(uint32_t msg, uint32_t kind = 0) const;  // kind 0: posts and sends
    void clear();
    // Result written back to every send (default 0).
    void setAnswer(uint32_t result) { answer_ = result; }
    // Pumps this thread's Qt events until n messages have arrived.
    bool waitForMessages(size_t n, int timeoutMs = kWaitCapMs) const;

    // Stops listening and removes the endpoint; registerAgain() brings it back.
    void unregister();
    void registerAgain();

    // To another window on the bus. post returns whether it was delivered; send returns
    // the answer, pumping this thread's Qt events while it waits (the window may live on
    // this thread).
    bool post(const QString& caption, uint32_t msg, uint32_t wParam = 0, uint32_t lParam = 0) const;
    std::optional<uint32_t> send(const QString& caption, uint32_t msg, uint32_t wParam = 0,
                                 uint32_t lParam = 0, int timeoutMs = kWaitCapMs) const;

  private:
    void startListening();
    void stopListening();
    void loop(int listener);

    QString folder_;
    QString caption_;
    int64_t start_;
    std::atomic<uint32_t> answer_{0};
    mutable std::mutex mu_;
    std::vector<LobbyMessage> messages_;
    int wake_[2] = {-1, -1};
    std::thread thread_;
};

// The kind of a sent (answered) window message.
inline constexpr uint32_t kSend = FakeLobby::kSend;
// How many restore requests (WM_SYSCOMMAND with SC_RESTORE) the lobby received.
size_t restoreRequests(const FakeLobby& lobby);

}  // namespace testsupport
