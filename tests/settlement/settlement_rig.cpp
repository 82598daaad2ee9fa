/*
 * Builds a laid-out table for settlement tests and gives them helpers to fill settlement rows and
 * read back the score columns. SetUp first makes a fresh client through ClientFixture, then lays
 * out the desk at scale 1.0. The helpers then write SettleData through field(), run the
 * settlement's display methods, and collect the list lines of the four score columns.
 */
#include "settlement_rig.h"

#include <gtest/gtest.h>

namespace settlement_rig {

// The setup steps run in a fixed order. The image ids are set up at the scale just set. The desk
// is laid out before the form is shown, and the desk controls only after that, so the table is
// complete before any test touches the settlement.
void SettlementTest::SetUp() {
    // A test may start afresh: the client before goes first.
    client.reset();
    ClientFixture::SetUp();
    auto& t = client->tableState();
    t.ScaleX = t.ScaleY = 1.0;
    client->imageIds().InitImageIds(1.0);
    client->tableSetup().LayoutDesk();
    form().show();
    client->tableSetup().LayoutDeskControls();
    table().juNum = 1;
}

// Writes values[i] into field k + i, narrowed to int16_t. For example, k = 4 with {1, 2} sets
// fields 4 and 5. The bounds-checked at() inside field() covers a run past the row's end.
void SettlementTest::fields(int v, int k, const std::vector<int>& values) {
    for (size_t i = 0; i < values.size(); ++i) field(v, k + static_cast<int>(i)) = static_cast<int16_t>(values[i]);
}

QStringList SettlementTest::linesOf(const platform::ui::ListBox& list) {
    QStringList out;
    for (int j = 0; j < list.ListCount(); ++j) out << list.List(j);
    return out;
}

std::vector<Row> SettlementTest::breakdown() {
    // All four columns are emptied first, so the rows hold only what ShowScoreDetail writes.
    for (int c = 0; c < 4; ++c) score().State(c).Clear();
    settlement().ShowScoreDetail();
    std::vector<Row> rows;
    const int n = score().State(0).ListCount();
    // EXPECT_EQ does not stop the test, so rows are still built from column 0's count when a
    // column is uneven.
    for (int c = 1; c < 4; ++c) EXPECT_EQ(score().State(c).ListCount(), n) << "column " << c << " is not level";
    for (int j = 0; j < n; ++j) {
        Row r;
        for (int c = 0; c < 4; ++c) r[static_cast<size_t>(c)] = score().State(c).List(j);
        rows.push_back(r);
    }
    return rows;
}

void SettlementTest::showResult() {
    // ShowResult is given an armed hand here, since the flag is set just before the call.
    table().ResultArmed = true;
    settlement().ShowResult();
}

void SettlementTest::seatPlayers() {
    const char* names[4] = {"me", "ann", "bob", "cy"};
    // Each seat's second string is its index plus 3: "me" gets "3" and "cy" gets "6".
    for (int v = 0; v < 4; ++v) shared().RoundSeats[static_cast<size_t>(v)] = {QString::fromLatin1(names[v]), QString::number(v + 3)};
}

}  // namespace settlement_rig
