#pragma once
// A Client on fake services with its table laid out at full size, whose settlement the
// tests drive directly: they fill the settlement rows and read the score and record
// windows' lists.

#include <QStringList>
#include <array>
#include <vector>

#include "settlement/settlement.h"
#include "support/client_fixture.h"

#include <ostream>

// Texts in the tests' messages as they read.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace settlement_rig {

using Row = std::array<QString, 4>;

class SettlementTest : public testsupport::ClientFixture {
  protected:
    void SetUp() override;

    settlement::Settlement& settlement() { return client->settlement(); }
    table_window::MainForm& form() { return client->mainForm(); }
    table_window::Score& score() { return client->tableWindow().score(); }
    table_window::Hero& hero() { return client->tableWindow().hero(); }
    state::Shared& shared() { return client->shared(); }
    state::HandState& hand() { return shared().hand; }
    state::TableState& table() { return client->tableState(); }

    // Field k of the settlement row of view v.
    int16_t& field(int v, int k) { return hand().SettleData.at(static_cast<size_t>(v)).at(static_cast<size_t>(k)); }
    // Fields k.. of view v from the bytes given (a little-endian amount, a title).
    void fields(int v, int k, const std::vector<int>& values);
    // Every settlement row zero: a drawn hand.
    void clearRows() { hand().SettleData = {}; }
    // The lines of Score.State(i), and of a list box.
    QStringList lines(int i) { return linesOf(score().State(i)); }
    static QStringList linesOf(const platform::ui::ListBox& list);
    // The breakdown alone, row by row, after emptying the four columns; a failure when
    // the columns are not level.
    std::vector<Row> breakdown();
    // The result display of an armed hand.
    void showResult();
    // Names and portraits of the four seats as the player information leaves them.
    void seatPlayers();
};

}  // namespace settlement_rig
