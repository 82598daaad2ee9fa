/*
 * Turns a frame into the reconnect frame and makes one connection attempt. Reconnect first
 * replaces the system message with the reconnecting line, then fills the frame and closes the
 * socket. After that it reconnects according to ProxyType. The ReconnectorLinks callbacks empty
 * the receive ring and arm or disarm the pump's login; any callback left empty is skipped.
 */
#include "connection/reconnect.h"

namespace connection {

Reconnector::Reconnector(ReconnectorLinks links)
    : s_(links.shared), socket_(links.socket), socks_(links.socks), links_(std::move(links)) {}

void Reconnector::MakeReconnectFrame(state::WireFrame& frame, const state::Protocol& proto) {
    frame[3] = static_cast<uint8_t>(state::CmdReconnect);
    frame[state::kFrameEcho] = proto.EchoBytes[0];
    frame[state::kFrameEcho + 1] = proto.EchoBytes[1];
    // Kept as four unsigned bytes from reception to here: carried back unchanged.
    for (size_t i = 0; i < proto.ReconnectId.size(); ++i)
        frame[state::kFrameReconnectId + i] = proto.ReconnectId[i];
}

void Reconnector::Reconnect(state::WireFrame& frame) {
    if (links_.clearSysmsg) links_.clearSysmsg();
    if (links_.setSysmsgLine) links_.setSysmsgLine(kReconnectingLine);
    MakeReconnectFrame(frame, s_.proto);

    s_.rings.TunnelUp = true;
    // The socket is closed for every proxy type, so a type other than 0 or 5 leaves it closed and
    // connects nothing.
    socket_.close();
    switch (s_.launch.ProxyType) {
        case 0:
            if (links_.emptyRecvRing) links_.emptyRecvRing();
            socket_.setRemoteHost(s_.launch.ServerHost);
            socket_.setRemotePort(s_.launch.ServerPort);
            socket_.connect();
            // Armed after connect, so the pump's login step sends the frame once the socket
            // reports connected.
            if (links_.armLogin) links_.armLogin();
            break;
        case 5:
            if (links_.disarmLogin) links_.disarmLogin();
            socks_.ProxyConnect();
            break;
        default:
            break;
    }
}

}  // namespace connection
