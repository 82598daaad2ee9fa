#include "platform/process.h"

#include <cstdio>
#include <cstdlib>

#include "platform/failure_record.h"

namespace platform {

void Process::runHooks() {
    auto hooks = std::move(hooks_);
    for (auto& h : hooks) h();
}

void Process::fail(int status, const QString& cause) {
    if (ended()) return;
    noteEnding(status, cause);
    end(status);
}

void RealProcess::end(int code) {
    runHooks();
    std::fflush(stdout);
    std::fflush(stderr);
    // No destructors, no unload handlers: the immediate end of the original.
    std::_Exit(code);
}

}  // namespace platform
