#pragma once
// A laid-out Client whose goods catalogue sells cigarettes, with readers of the frames the
// items queue for the pump (in the order the pump sends them) and of the system lines.

#include <QString>
#include <string_view>
#include <vector>

#include "items/items.h"
#include "state/wire.h"
#include "support/client_fixture.h"

namespace items_rig {

class ItemsTest : public testsupport::ClientFixture {
  protected:
    void SetUp() override;
    items::Items& items() { return client->items(); }
    table_window::MainForm& form() { return client->mainForm(); }
    state::TableState& table() { return client->tableState(); }

    // Cigarettes at `price` in the catalogue (none for 0) and `owned` of them held.
    void setSmoke(int32_t price, int32_t owned);
    // The own gold and the gold kept back for the table.
    void setGold(double money, double roomBase = 200);
    // The frames queued since the last call, taken out of the send queue.
    std::vector<state::WireFrame> takeQueued();
    // The lines of the system message area, older first.
    QStringList sysLines();
    // A received frame decoded and dispatched, as the pump does.
    void feed(std::string_view frameText);
};

// An item-operation frame: command 93, the op, goods 3 and the quantity, little-endian.
state::WireFrame itemOp(uint8_t op, int32_t qty);

}  // namespace items_rig
