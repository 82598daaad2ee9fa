#pragma once
// Opening the game connection for a login, as the launch line's proxy type asks: the
// start-up's connection and the one the lobby asks for when it sends the player back in.

#include "connection/connection_links.h"

namespace connection {

// By ProxyType: 0 connects the socket straight to ServerHost:ServerPort (closed first when
// it is not, both rings emptied) and arms the pump, which sends LoginFrame once the socket
// is connected; 5 opens the SOCKS5 tunnel, which sends LoginFrame once it is up; any other
// type connects nothing and leaves the pump off. On both connections LoginFrame asks for a
// login, never for a reconnect.
void ConnectForLogin(ConnectionLinks& w);

}  // namespace connection
