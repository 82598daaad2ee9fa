#pragma once
// Listening sockets on 127.0.0.1 for the test servers.

#include <cstdint>

namespace testsupport {

// A socket listening on 127.0.0.1 at port (0: a free one, written back); throws when it
// cannot listen.
int listenLoopback(uint16_t& port, int backlog = 16);

// A port on 127.0.0.1 that nothing listens on right now.
uint16_t freeLocalPort();

}  // namespace testsupport
