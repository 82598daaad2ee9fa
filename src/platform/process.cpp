#include "platform/process.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

void Process::runHooks() {
    auto hooks = std::move(hooks_);
    for (auto& h : hooks) h();
}

void RealProcess::end(int code) {
    runHooks();
    std::fflush(stdout);
    std::fflush(stderr);
    // No destructors, no unload handlers: the immediate end of the original.
    std::_Exit(code);
}

}  // namespace platform
