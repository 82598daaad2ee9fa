#pragma once
// A laid-out Client whose tournament frames arrive as the pump hands them over (appended
// to the receive ring, decoded, dispatched), with readers of the frames queued for the
// server and a text of everything a tournament frame may change.

#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "support/client_fixture.h"
#include "support/frames.h"
#include "support/table_lines.h"
#include "tournament/tournament.h"

namespace match_rig {

class MatchTest : public testsupport::ClientFixture {
  protected:
    void SetUp() override;

    tournament::Tournament& tournament() { return client->tournament(); }
    table_window::MainForm& form() { return client->mainForm(); }
    state::TableState& table() { return client->tableState(); }

    // The match and ranking panels built and reset, as the configuration leaves them.
    void initPanels();
    void feed(std::string_view frameText);
    // The frames queued for the server since the last call, taken out.
    std::vector<state::WireFrame> takeQueued();
    // Goods ids with their owned counts, in MyGoods' order from entry 1.
    std::vector<std::pair<int32_t, int32_t>> owned() const;
    // Goods in the catalogue: ids 1 to n, cigarettes (3) among them.
    void catalogue(int n);
    // Every record, flag, control and line a tournament or item frame may change, as one
    // text, so that "changes nothing" is one comparison.
    std::string observable();
};

}  // namespace match_rig
