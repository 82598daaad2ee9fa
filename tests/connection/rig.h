#pragma once
// A connection rig without windows: the shared records, the byte core, a scripted socket,
// the two timers on a manual clock, the recording table port, a process that records its
// end, and a real window bus in a private folder with a fake lobby on it.

#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "connection/lobby_link.h"
#include "connection/pump.h"
#include "connection/table_release.h"
#include "support/fake_lobby.h"
#include "support/recording_table_port.h"

namespace rig {

// A socket whose state the test sets; it records what is sent and how often it was
// connected and closed.
class ScriptedSocket : public platform::TcpSocket {
  public:
    void connect() override {
        ++connects;
        st = StateConnecting;
    }
    void close() override {
        ++closes;
        st = StateClosed;
    }
    int state() const override { return st; }
    void sendData(std::span<const uint8_t> bytes) override {
        if (st != StateConnected) return;
        sent.insert(sent.end(), bytes.begin(), bytes.end());
    }
    using platform::TcpSocket::sendData;
    qint64 bytesReceived() const override { return inbox.size(); }
    QByteArray getData() override {
        QByteArray out;
        out.swap(inbox);
        return out;
    }
    // Bytes from the server: raises the data event.
    void arrive(const QByteArray& bytes) {
        inbox.append(bytes);
        if (onDataArrival) onDataArrival(inbox.size());
    }
    // The frames sent so far (a trailing partial frame is left out).
    std::vector<state::WireFrame> frames() const {
        std::vector<state::WireFrame> out;
        for (size_t at = 0; at + 272 <= sent.size(); at += 272) {
            state::WireFrame f{};
            std::copy_n(sent.begin() + static_cast<long>(at), 272, f.begin());
            out.push_back(f);
        }
        return out;
    }

    int st = StateClosed;
    int connects = 0;
    int closes = 0;
    std::vector<uint8_t> sent;
    QByteArray inbox;
};

struct Rig {
    Rig();
    ~Rig();

    // Moves the clock by n pump periods (the pump fires when it is on).
    void ticks(int n);
    // Lets the bus deliver what the fake lobby sent or the client posted.
    void settle();
    // Appends n whole frames of the given command to the socket's arrivals at once.
    void arriveFrames(int n, int cmd = 1);
    // Queues a frame of the given command through the sender.
    void queue(int16_t cmd, uint8_t seat = 0);

    QTemporaryDir dir;
    QString busFolder;
    state::Shared shared;
    state::PumpState pump;
    state::TableState table;
    // What the byte core hands the tunnel's replies to (nothing when empty).
    std::function<void(std::span<const uint8_t>)> proxyReply;
    connection::Connection connection{{
        .shared = shared,
        .proxyReplySink =
            [this](std::span<const uint8_t> bytes) {
                if (proxyReply) proxyReply(bytes);
            },
    }};
    ScriptedSocket socket;
    platform::ManualClock clock;
    platform::Timer TimerBong{clock, "TimerBong", "MainForm", 50};
    platform::Timer TimerKeepAlive{clock, "TimerKeepAlive", "MainForm", 5000};
    platform::FakeProcess process;
    std::unique_ptr<platform::WindowBus> bus;
    testsupport::RecordingTablePort port;
    std::unique_ptr<connection::ConnectionLinks> links;
    std::unique_ptr<connection::TableRelease> release;
    std::unique_ptr<connection::LobbyLink> lobby;
    std::unique_ptr<connection::Pump> pumpObj;
    std::unique_ptr<testsupport::FakeLobby> fakeLobby;
};

}  // namespace rig
