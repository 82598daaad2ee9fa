#pragma once
// Items and prizes as the table's buttons, the dispatcher and the pump see them: the
// item-operation request, and the prize-chip submission (not built yet: it does nothing).

#include <cstdint>

#include "connection/connection.h"

namespace items {

// The op byte of an item operation: buy the quantity, or make it the bet per hand.
constexpr uint8_t ItemOpBuy = 2;
constexpr uint8_t ItemOpChip = 3;
// The only goods the client buys or bets itself: cigarettes.
constexpr int32_t SmokeItemId = 3;

class Items {
  public:
    explicit Items(connection::Connection& codec) : codec_(codec) {}

    // Puts the remembered prize-chip amount, bounded by the owned cigarettes, into the
    // chip box and sends it when `force` is set or the amount changed.
    void SubmitChip(bool force) { (void)force; }
    // Queues the item-operation request (command 93): op at byte 16, the goods id at
    // 17-20 and the quantity at 21-24, both little-endian, every other byte 0 but the
    // echo bytes, which the queue stamps.
    void Send93(uint8_t op, int32_t item, int32_t qty);

  private:
    connection::Connection& codec_;
};

}  // namespace items
