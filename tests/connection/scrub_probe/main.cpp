// Takes the launch line from its arguments the way the client does, reports how the line
// read on standard output, then waits until standard input closes, so that a test can
// look at its process list entry meanwhile.

#include <cstdio>

#include "connection/launch_line.h"

int main(int argc, char** argv) {
    const QString line = connection::TakeLaunchLine(argc, argv);
    const auto r = connection::ReadLaunchLine(line);
    std::printf("%s\n", r.kind == connection::LaunchResult::Kind::Ok ? "ok" : "not ok");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
}
