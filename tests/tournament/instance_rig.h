#pragma once
// A laid-out client with a loaded configuration and one listed match whose current
// instance starts at 05:26:24, for the frames that name an instance by its start, and
// builders of those frames.

#include <QString>
#include <string>
#include <utility>
#include <vector>

#include "match_rig.h"

namespace instance_rig {

constexpr int32_t kId = 7;
// Server second 1426742784 is 2015-03-19 05:26:24.
constexpr int32_t kInstanceStart = 1426742784;

class InstanceTest : public match_rig::MatchTest {
  protected:
    void SetUp() override;

    tournament::MatchRecord& record() { return tournament().CurMatch[1]; }
    // A frame of cmd naming the match id and start at 16-23, with the fields after them.
    static std::string instanceFrame(int cmd, int32_t id, int32_t start, const std::string& rest = {});
    // A ranking frame (79) of the listed instance: rows from place first, each a name and
    // a score; count as given (the rows actually written may be fewer).
    static std::string rankingFrame(int first, int count, const std::vector<std::pair<QString, int32_t>>& rows);
    // A ranking frame of n numbered players ("p<place>", score 1000 - place).
    static std::string numberedRanking(int first, int n);
    // Presses the ranking button; with finish, an opening zoom is then run to its end.
    void pressSortButton(bool finish = true);
    // Whether a panel's zoom runs, and running it to its end on the clock.
    bool zooming();
    void finishZoom();
};

}  // namespace instance_rig
