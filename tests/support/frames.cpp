#include "support/frames.h"

#include <cstdio>

#include "scenario/scenario.h"

namespace testsupport {

scenario::Frame frame(std::string_view text) {
    std::string error;
    auto f = scenario::parseFrame(text, &error);
    if (!f) {
        ADD_FAILURE() << "bad frame \"" << text << "\": " << error;
        return {};
    }
    return *f;
}

std::string describe(const scenario::Frame& f) {
    return scenario::formatFrame(f);
}

::testing::AssertionResult frameMatches(std::string_view expectedText, const scenario::Frame& got,
                                        std::string_view ignoreRanges) {
    // The scenario reader parses the ignore list exactly as an expect line does.
    std::string line = "expect " + std::string(expectedText);
    if (!ignoreRanges.empty()) line += " ignore " + std::string(ignoreRanges);
    std::string error;
    auto sc = scenario::parseScenario(line, &error);
    if (!sc || sc->steps.size() != 1)
        return ::testing::AssertionFailure() << "bad expectation \"" << line << "\": " << error;
    const auto& step = sc->steps[0];
    auto diffs = scenario::compare(step.frame, got, step.ignore);
    if (diffs.empty()) return ::testing::AssertionSuccess();
    auto r = ::testing::AssertionFailure();
    r << "frame differs from \"" << expectedText << "\"\n  received: " << describe(got);
    for (auto& d : diffs) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "\n  [%zu] expected %02X received %02X", d.offset,
                      d.expected, d.received);
        r << buf;
    }
    return r;
}

std::string loginVerdictText(int verdict, int turnTime, int timeoutLimit, std::string_view address,
                             uint16_t echo) {
    std::string text = "cmd=18 v=" + std::to_string(timeoutLimit) + "," + std::to_string(turnTime) +
                       ",0," + std::to_string(verdict);
    if (!address.empty())
        text += " b16=" + scenario::toHex(std::span<const uint8_t>(
                              reinterpret_cast<const uint8_t*>(address.data()), address.size()));
    char buf[16];
    std::snprintf(buf, sizeof buf, " echo=%04X", echo);
    return text + buf;
}

}  // namespace testsupport
