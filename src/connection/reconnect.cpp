#include "connection/reconnect.h"

namespace connection {

Reconnector::Reconnector(state::Shared& shared, platform::TcpSocket& socket, Socks5& socks,
                         Hooks hooks)
    : s_(shared), socket_(socket), socks_(socks), hooks_(std::move(hooks)) {}

void Reconnector::MakeReconnectFrame(state::WireFrame& frame, const state::Protocol& proto) {
    frame[3] = static_cast<uint8_t>(state::CmdReconnect);
    frame[state::kFrameEcho] = proto.EchoBytes[0];
    frame[state::kFrameEcho + 1] = proto.EchoBytes[1];
    // Kept as four unsigned bytes from reception to here: carried back unchanged.
    for (size_t i = 0; i < proto.ReconnectId.size(); ++i)
        frame[state::kFrameReconnectId + i] = proto.ReconnectId[i];
}

void Reconnector::Reconnect(state::WireFrame& frame) {
    if (hooks_.clearSysmsg) hooks_.clearSysmsg();
    if (hooks_.setSysmsgLine) hooks_.setSysmsgLine(kReconnectingLine);
    MakeReconnectFrame(frame, s_.proto);

    s_.rings.TunnelUp = true;
    socket_.close();
    switch (s_.launch.ProxyType) {
        case 0:
            if (hooks_.emptyRecvRing) hooks_.emptyRecvRing();
            socket_.setRemoteHost(s_.launch.ServerHost);
            socket_.setRemotePort(s_.launch.ServerPort);
            socket_.connect();
            if (hooks_.armLogin) hooks_.armLogin();
            break;
        case 5:
            if (hooks_.disarmLogin) hooks_.disarmLogin();
            socks_.ProxyConnect();
            break;
        default:
            break;
    }
}

}  // namespace connection
