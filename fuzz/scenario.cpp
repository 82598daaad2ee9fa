// Arbitrary text as a scenario file and as a frame. The readers must never crash, and every
// frame they accept must print to a text that reads back to the same frame.
#include "scenario/scenario.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "scenario/frame_syntax.h"

namespace {

void roundTrip(const scenario::Frame& f) {
    const std::string text = scenario::formatFrame(f);
    auto back = scenario::parseFrame(text);
    if (!back || *back != f) {
        std::fprintf(stderr, "frame does not read back: %s\n", text.c_str());
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto f = scenario::parseFrame(text)) roundTrip(*f);
    if (auto sc = scenario::parseScenario(text)) {
        for (const auto& step : sc->steps) {
            if (step.op == scenario::Op::Expect) roundTrip(step.frame);
            if (step.op == scenario::Op::Send && step.bytes.size() != scenario::kFrameSize)
                std::abort();
        }
    }
    return 0;
}
