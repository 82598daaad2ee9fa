#include "connection/login_connect.h"

namespace connection {

void ConnectForLogin(ConnectionLinks& w) {
    const auto& launch = w.shared.launch;
    auto& pump = w.pump;
    switch (launch.ProxyType) {
        case 0:
            // Both rings start empty, so a partial frame of an earlier connection can neither
            // hold the login back nor misalign the new stream.
            w.connection.ResetQueues();
            w.Winsock1.setRemoteHost(launch.ServerHost);
            w.Winsock1.setRemotePort(launch.ServerPort);
            if (w.Winsock1.state() != platform::TcpSocket::StateClosed) w.Winsock1.close();
            w.Winsock1.connect();
            pump.LoginFrame[3] = static_cast<uint8_t>(state::CmdLogin);
            w.TimerBong.setEnabled(true);
            pump.LoginPending = true;
            pump.LoginTicks = 0;
            break;
        case 5:
            pump.LoginPending = false;
            // The tunnel sends LoginFrame as it stands: a reconnect command left in it by an
            // earlier reconnect is undone, as on the direct path.
            pump.LoginFrame[3] = static_cast<uint8_t>(state::CmdLogin);
            w.port.ProxyConnect();
            break;
        default:
            break;  // no connection; the pump stays off
    }
}

}  // namespace connection
