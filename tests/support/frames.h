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

}  // namespace testsupport
