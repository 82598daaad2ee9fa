#pragma once
// Items and prizes at the table: the cigarette purchase panel, the bet on the lucky draw
// with the bets remembered per account, the item-operation and prize-list requests, the
// prize list and its drawing, the rolling prize digits, the layout of the shop and prize
// controls with the payment buttons.

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "connection/connection.h"
#include "items/goods_catalogue.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/url_opener.h"
#include "state/shared.h"
#include "state/sys_msg.h"
#include "state/table_state.h"
#include "table_window/table_window.h"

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
    bool operator==(const PrizeSortRec&) const = default;
};

struct ItemsLinks {
    table_window::MainForm& form;
    // The side windows the purchase panel hides and the score window the own prize's end
    // shows.
    table_window::TableWindow& window;
    state::Shared& shared;
    state::TableState& table;
    connection::Connection& connection;
    GoodsCatalogue& goods;
    platform::Clock& clock;
    platform::Random& random;
    state::SysMsgPort& sysMsg;
    platform::UrlOpener& urlOpener;
    // The program folder: userinfo.ini and dunmarra.ini lie there.
    QString appPath;
};

class Items {
  public:
    explicit Items(ItemsLinks links);

    // ---- Requests (item_requests.cpp) ----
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

    // ---- The purchase panel (purchase_panel.cpp) ----
    // Img_buy_bt: the panel hidden when shown; else the side windows hidden, the panel
    // shown and, with a known price, placed and filled with a quantity of 1.
    void Img_buy_bt_Click();
    // Only the digits and backspace reach the quantity.
    void Txt_buy_num_KeyPress(int& keyAscii);
    // The quantity rule: the text made a whole number within 1 and the limit (during a
    // hand, within what is left of the limit beside the order), the sums refilled.
    void Txt_buy_num_Change();
    void Img_buy_add_bt_Click();
    void Img_buy_reduce_bt_Click();
    // Buys the quantity at once, or during a hand adds it to the order settled with the
    // hand; not enough gold for one cigarette is said in the system messages.
    void Img_buy_buy_bt_Click();
    void Img_buy_close_bt_Click();
    // The hovers of the panel's buttons and of the strip's purchase button.
    void Img_buy_add_bt_MouseMove();
    void Img_buy_reduce_bt_MouseMove();
    void Img_buy_buy_bt_MouseMove();
    void Img_buy_close_bt_MouseMove();
    void Img_buy_bt_MouseMove();
    // The gold the own player may spend: the own money less RoomBase.
    double availableGold() const;
    // The most cigarettes one purchase may hold: available ÷ price rounded down when the
    // available gold exceeds the price, else 1; at most 1000, at least 1. The price must
    // not be 0.
    int32_t buyLimit(int32_t price) const;

    // ---- The bet (prize_chips.cpp) ----
    // ChipRate from the room-chip table for the own room (frame byte 146): the entry
    // whose key is that room, else the "other" entry; 99 for room 0 or an empty table.
    void GetChipRate();
    // The remembered bet of the own account in userinfo.ini, 1..32767; 1 when none.
    int16_t ReadUserChip() const;
    // Remembers the bet of the own account in userinfo.ini.
    void SaveUserChip(int32_t amount) const;
    // The remembered bet, bounded by the owned cigarettes, into the bet box, and sent
    // when `force` is set or the box's value changed.
    void SubmitChip(bool force);
    // The bet rule on every change of the bet box.
    void Txt_chip_Change();
    void Img_add_bt_Click();
    void Img_reduce_bt_Click();
    // Sends and remembers the bet when it lies within the room's limit and the owned
    // cigarettes; the button stays disabled until the hand is settled.
    void Img_chip_bt_Click();
    // The draw's explanation toggled.
    void Img_yan_Click();
    void Img_add_bt_MouseMove();
    void Img_reduce_bt_MouseMove();
    void Img_chip_bt_MouseMove();
    // The room's largest bet per hand; 0 while not determined.
    int32_t ChipRate = 0;

    // ---- The prize list (prize_list.cpp) ----
    // The reply to the prize-list request (kind 4 only): each record filed, the open panel
    // redrawn. Records past the frame's payload are dropped with the rest of the reply.
    void ParsePrizeList(const state::WireFrame& msg);
    // Files one win into the nine newest and the three big prizes.
    void InsertPrize(const PrizeSortRec& rec);
    // Draws the rows of the prize list and the big prizes into Pic_prizesort.
    void DrawSortList();
    // The prize list: slots 1..9 newest first (slot 0 unused); the big prizes in slots
    // 1..3; how many big-prize slots are filled; the server marked the list changed; it
    // has not been asked for since set-up.
    std::array<PrizeSortRec, 10> prizesorts{};
    std::array<PrizeSortRec, 4> BigPrizes{};
    int16_t BigPrizeCount = 0;
    bool prizeNeedUpdate = false;
    bool PrizeListFirst = true;

    // ---- Rolling digits (prize_digits.cpp) ----
    // One step of the own prize's display in the 奖金 box.
    void NewMyPrize();
    // The prize pool shown at once, or one step of its count-up.
    void NewPrizePool();

    // ---- Layout and payment buttons (prize_layout.cpp) ----
    // Places, pictures and first states of the shop and prize controls; the purchase,
    // bet, prize-list and rolling-digit state reset.
    void InitPrizeChipUI();
    // Opens the operator's payment log (1) or online payment page (2), once per hover.
    void img_chzhi_Click(int index);
    void img_chzhi_MouseMove(int index);

  private:
    // Binds the handlers of the purchase panel, the prize strip and the payment buttons.
    void bindControls();
    int32_t smokePrice() const;
    // The purchase panel placed and shown when the price is known, then a quantity of 1
    // with its sums (the opening and the bet rule's hand-over).
    void openFilledPanel();
    // The two sums under the quantity.
    void fillBuyLabels(double quantity, int32_t price);
    // The whole value of the quantity, as the rule reads it.
    double quantity() const;
    // The bet box's value (an empty box counts 0).
    double chipValue() const;
    ItemsLinks links_;
};

// A whole number written plainly (no exponent, no fraction, no separators).
QString plainNumber(double v);
// The time of a win as the prize list shows it: "MM-DD hh:mm" of 1970-01-01 08:00 plus
// the seconds, whatever the machine's time zone.
QString PrizeTimeText(int32_t winTime);

}  // namespace items
