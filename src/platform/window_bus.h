#pragma once
// Window messages between programs of one user. A window that others may address
// registers its caption and listens on a Unix-domain socket in the bus folder, named by
// the lower-case hex MD5 of the caption's UTF-8 bytes. Each call is one connection
// carrying one 16-byte record: kind, message, wParam, lParam, each a 32-bit little-endian
// unsigned number. Kind 1 (post): the caller closes at once. Kind 2 (send): the receiver
// writes back the handler's 32-bit little-endian result, then both close.
//
// The bus folder must be a real directory owned by the user with no access for others;
// any other folder is not used (nothing is found, nothing registers, nothing is sent).

#include <QByteArray>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class QLocalServer;
class QLocalSocket;

namespace platform {

// System command to a window: wParam SC_RESTORE or SC_MINIMIZE asks it to restore or
// minimise itself.
inline constexpr uint32_t WM_SYSCOMMAND = 0x112;
inline constexpr uint32_t SC_RESTORE = 0xF120;
inline constexpr uint32_t SC_MINIMIZE = 0xF020;

// A window found on the bus: the path of its endpoint.
struct BusWindow {
    QString endpoint;
    bool operator==(const BusWindow&) const = default;
};

class WindowBus {
  public:
    enum Kind : uint32_t { KindPost = 1, KindSend = 2 };
    static constexpr int kRecordSize = 16;

    // Returns the result of a send; ignored for posts.
    using Handler = std::function<uint32_t(uint32_t msg, uint32_t wParam, uint32_t lParam)>;

    // $XDG_RUNTIME_DIR/window-bus, or /tmp/window-bus-<uid> when XDG_RUNTIME_DIR is unset.
    static QString defaultFolder();
    // Endpoint file name of a caption: lower-case hex MD5 of its UTF-8 bytes.
    static QString endpointName(const QString& caption);
    // Packs and unpacks the 16-byte record.
    static QByteArray record(uint32_t kind, uint32_t msg, uint32_t wParam, uint32_t lParam);

    explicit WindowBus(QString folder = defaultFolder());
    ~WindowBus();
    WindowBus(const WindowBus&) = delete;
    WindowBus& operator=(const WindowBus&) = delete;

    QString folder() const { return folder_; }
    // Creates the folder (mode 0700) when missing and checks that it is the user's alone.
    bool usable() const { return !folderProblem(); }
    // The same check; when the folder is not usable, why ("it is a symbolic link", ...).
    std::optional<QString> folderProblem() const;
    QString endpointPath(const QString& caption) const;

    // Listens under caption; handler runs on this thread for each message received.
    // Fails when the folder is unusable or a live window already holds the caption.
    bool registerWindow(const QString& caption, Handler handler);
    void unregisterWindow(const QString& caption);

    // The window registered under caption, when its endpoint accepts a connection.
    std::optional<BusWindow> find(const QString& caption) const;
    // Delivers the record and returns at once. False when the window is not there.
    bool post(const BusWindow& w, uint32_t msg, uint32_t wParam = 0, uint32_t lParam = 0) const;
    // Waits for the handler's result with no events running, at most the send time-out
    // (2 s unless set); a window that does not answer in time counts as answered with 0.
    uint32_t send(const BusWindow& w, uint32_t msg, uint32_t wParam = 0, uint32_t lParam = 0,
                  bool* answered = nullptr) const;

    void setSendTimeoutMs(int ms) { sendTimeoutMs_ = ms; }
    // A peer that has not sent a whole record within this time is dropped.
    void setRecordTimeoutMs(int ms) { recordTimeoutMs_ = ms; }

  private:
    struct Endpoint;
    void onConnection(QLocalServer* server);
    void onReadable(QLocalSocket* s, const QString& caption);

    QString folder_;
    int sendTimeoutMs_ = 2000;
    int recordTimeoutMs_ = 1000;
    // Parent of the servers and of the connections being read.
    std::unique_ptr<QObject> owner_;
    std::map<QString, Endpoint> endpoints_;
};

}  // namespace platform
