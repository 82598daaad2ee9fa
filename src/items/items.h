#pragma once
// Items and prizes as the table's buttons, the dispatcher and the pump see them: the
// item-operation and prize-list requests with the prize list's state, and the procedures
// of later steps that the table calls already (they do nothing yet: the prize-chip
// submission, the treasure boxes' display, the prize list's drawing).

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "connection/connection.h"
#include "state/table_state.h"

namespace items {

// The op byte of an item operation: buy the quantity, or make it the bet per hand.
constexpr uint8_t ItemOpBuy = 2;
constexpr uint8_t ItemOpChip = 3;
// The only goods the client buys or bets itself: cigarettes.
constexpr int32_t SmokeItemId = 3;

// One lucky-draw win of the prize list.
struct PrizeSortRec {
    int32_t ID = 0;  // the win's record number on the server; larger is newer, 0 an empty slot
    QString PrizeName;
    int32_t WinTime = 0;  // seconds from 1970-01-01 08:00
    QString NickName;
    int16_t Smoke = 0;
    int32_t Gold = 0;
    uint8_t ItemCount = 0;
    // Goods ids and counts in elements 1..ItemCount; element 0 is 0.
    std::vector<int32_t> ItemIds{0};
    std::vector<int32_t> ItemCounts{0};
    uint8_t BigKind = 255;  // kind of big prize; 255 none
};

class Items {
  public:
    // table: read for the room's match type.
    Items(connection::Connection& codec, const state::TableState& table) : codec_(codec), table_(table) {}

    // Puts the remembered prize-chip amount, bounded by the owned cigarettes, into the
    // chip box and sends it when `force` is set or the amount changed.
    void SubmitChip(bool force) { (void)force; }
    // Queues the item-operation request (command 93): op at byte 16, the goods id at
    // 17-20 and the quantity at 21-24, both little-endian, every other byte 0 but the
    // echo bytes, which the queue stamps.
    void Send93(uint8_t op, int32_t item, int32_t qty);
    // Queues the prize-list request (command 94): the id of the newest win held (0 for
    // none) at bytes 16-19, little-endian, every other byte 0 but the echo bytes.
    void Send94(int32_t lastId);
    // Queues the broadcast-values request (command 95): byte 3 only, every other byte 0
    // but the echo bytes. Nothing in a match room (G_MatchType 2 or more).
    void Send95();
    // The prize list asked for as its button opens it: with 0 at the first opening, later
    // with the newest id held when the server marked the list changed or none is held;
    // the change mark cleared.
    void askPrizeList();

    // The prize list: slots 1..9 newest first (slot 0 unused); the server marked it
    // changed; it has not been asked for since set-up.
    std::array<PrizeSortRec, 10> prizesorts{};
    bool prizeNeedUpdate = false;
    bool PrizeListFirst = true;

    // Draws the prize list and the big prizes into Pic_prizesort: comes with the prize
    // list's drawing.
    void DrawSortList() {}

    // After an accepted login: the goods picture download goes on while pictures are
    // still to be fetched (the client routes it to the download).
    std::function<void()> ResumeGoodsDownload = [] {};

  private:
    connection::Connection& codec_;
    const state::TableState& table_;
};

}  // namespace items
