#pragma once
// Everything the start-up, the pump, the lobby link and the table release work on: the
// shared records, the byte core, the table window's socket and timers, the platform
// services and the port to the table window and the subsystems above the connection. The
// Client fills it once.

#include <QString>

#include "connection/connection.h"
#include "connection/table_port.h"
#include "platform/clock.h"
#include "platform/process.h"
#include "platform/tcp_socket.h"
#include "platform/window_bus.h"
#include "state/shared.h"
#include "state/table_state.h"

namespace connection {

struct ConnectionLinks {
    state::Shared& shared;
    state::PumpState& pump;
    state::TableState& table;
    Connection& connection;
    platform::TcpSocket& Winsock1;
    platform::Timer& TimerBong;
    platform::Timer& TimerKeepAlive;
    platform::Clock& clock;
    platform::Process& process;
    platform::WindowBus& bus;
    TablePort& port;
    // The program folder (App.Path).
    QString appPath;
};

// The line the pump and the lost-connection paths put into Sysmsg(0).
inline const QString kLostConnectionLine = QStringLiteral("已经与服务器断开连接，请重新入座！");

}  // namespace connection
