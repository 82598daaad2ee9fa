#pragma once
// Frame builders and checks in the scenario's FRAME syntax:
//   frame("cmd=24 seat=1 seq=0 v=0,0,0,0 echo=1234")
//   EXPECT_TRUE(frameMatches("cmd=18 v=0,0,0,256", got, "16-31 32-259"));

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "scenario/frame_syntax.h"

namespace testsupport {

// The frame the text describes; a syntax error fails the test and gives a zero frame.
scenario::Frame frame(std::string_view text);
// The text form of a frame, for messages.
std::string describe(const scenario::Frame& f);
// Compares got with the frame of expectedText outside the ignored ranges ("A-B A-B ...");
// a failure lists every differing offset with the expected and the received byte.
::testing::AssertionResult frameMatches(std::string_view expectedText, const scenario::Frame& got,
                                        std::string_view ignoreRanges = {});

// A login verdict (command 18) in the FRAME syntax: verdict at byte 15, the turn time at
// byte 11, the time-out limit at byte 9, the address bytes from 16 (no 0 added: the rest
// of the frame is 0) and the echo bytes 260-261.
std::string loginVerdictText(int verdict, int turnTime = 0, int timeoutLimit = 0,
                             std::string_view address = {}, uint16_t echo = 0);
inline scenario::Frame loginVerdict(int verdict, int turnTime = 0, int timeoutLimit = 0,
                                    std::string_view address = {}, uint16_t echo = 0) {
    return frame(loginVerdictText(verdict, turnTime, timeoutLimit, address, echo));
}

}  // namespace testsupport
