/*
 * Builds the windowless connection rig and gives tests small drivers for its clock, bus, socket
 * and sender. The constructor makes an owner-only run folder in the temporary directory and puts
 * the window bus and the fake lobby in it. It then gathers every part into one ConnectionLinks
 * record and builds TableRelease, LobbyLink and Pump in that order, since each later part takes
 * the earlier ones. Last, it routes both timers' ticks and the socket's data event into the pump,
 * so moving the manual clock or calling arrive drives the pump's handlers.
 */
#include "rig.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "support/clock_driver.h"
#include "support/wait.h"

namespace rig {

Rig::Rig() {
    // The bus folder sits under run, and run is limited to the owner's read, write and search
    // rights before the bus is made inside it.
    QDir().mkpath(dir.path() + "/run");
    QFile::setPermissions(dir.path() + "/run",
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    busFolder = dir.path() + "/run/window-bus";
    bus = std::make_unique<platform::WindowBus>(busFolder);
    fakeLobby = std::make_unique<testsupport::FakeLobby>(busFolder);
    links = std::make_unique<connection::ConnectionLinks>(connection::ConnectionLinks{
        .shared = shared,
        .pump = pump,
        .table = table,
        .connection = connection,
        .Winsock1 = socket,
        .TimerBong = TimerBong,
        .TimerKeepAlive = TimerKeepAlive,
        .clock = clock,
        .process = process,
        .bus = *bus,
        .port = port,
        .appPath = dir.path(),
    });
    // The order matters here: LobbyLink takes the release and Pump takes both, so each part must
    // exist before the next one is built.
    release = std::make_unique<connection::TableRelease>(*links);
    lobby = std::make_unique<connection::LobbyLink>(*links, *release);
    pumpObj = std::make_unique<connection::Pump>(*links, *lobby, *release);
    TimerBong.setPrecise(true);
    TimerBong.onTick = [this] { pumpObj->TimerBong_Timer(); };
    TimerKeepAlive.onTick = [this] { pumpObj->TimerKeepAlive_Timer(); };
    socket.onDataArrival = [this](qint64) { pumpObj->Winsock1_DataArrival(); };
    shared.launch.LobbyCaption = QStringLiteral("Pelko山庄");
    shared.rings.TunnelUp = true;
    pump.LoginFrame[3] = 18;
}

// TimerBong and TimerKeepAlive are declared before pumpObj, so the pump is destroyed first;
// clearing the callbacks keeps a late tick from calling into a destroyed pump.
Rig::~Rig() {
    TimerBong.onTick = nullptr;
    TimerKeepAlive.onTick = nullptr;
}

// One pump period is 50 ms, the TimerBong interval, so ticks(3) moves the clock by 150 ms and lets
// events run along the way.
void Rig::ticks(int n) {
    testsupport::advanceWithEvents(clock, static_cast<uint32_t>(50 * n));
}

void Rig::settle() {
    testsupport::pumpEvents();
}

// Each frame is 272 bytes, with the command in byte 3 and the frame's index in byte 7. All n
// frames arrive in one call, so the pump sees a single data event holding them all.
void Rig::arriveFrames(int n, int cmd) {
    QByteArray bytes(272 * n, '\0');
    for (int i = 0; i < n; ++i) {
        bytes[272 * i + 3] = static_cast<char>(cmd);
        bytes[272 * i + 7] = static_cast<char>(i);  // tells the frames apart
    }
    socket.arrive(bytes);
}

void Rig::queue(int16_t cmd, uint8_t seat) {
    state::MsgRecord r;
    r.cmd = cmd;
    r.seat = seat;
    // Fails the test at once if the sender refuses the record, for example when the send ring is
    // full.
    ASSERT_TRUE(connection.SendMsg(r));
}

}  // namespace rig
