// The tile pictures' mouse: a press on an own tile discards it at once (shown at the
// table's centre before the server answers), a right click on any other tile declines an
// offer while 胡 shows, and the pointer over an own tile raises it with the tile cursor.

#include "common/picture_loaders.h"
#include "common/tiles.h"
#include "state/checked.h"
#include "table/play.h"

namespace table {

namespace {

constexpr int kRaise = table_window::TableWindow::kHoverRaise;
// The pointer rule of the tile pictures: 0 the default arrow, 99 the picture's own icon.
constexpr int kArrowPointer = 0;
constexpr int kIconPointer = 99;

}  // namespace

bool Play::discardDue() const {
    const auto& c = links_.shared.custom[0];
    return (c.sum - links_.shared.hand.FlowerCount[0] - 2) % 3 == 0;
}

void Play::MJ_Image_MouseDown(int16_t index, int button) {
    const auto& h = links_.shared.hand;
    const int16_t ting = links_.shared.proto.g_readyTing;
    if (h.AnswerState == 3 && ting != 2) return;
    if (!links_.pump.LoggedIn) return;
    if (IsInHand(index) && (h.Click_MJ || ting == 2))
        discardStage(index);
    else
        rightClickStage(index, button);
    revealStage(index);
}

void Play::discardStage(int16_t index) {
    auto& s = links_.shared;
    auto& h = s.hand;
    auto& t = links_.table;
    t.TimeoutCount = 0;
    if (s.proto.g_readyTing == 2) s.proto.g_readyTing = 3;
    h.AnswerState = 2;
    h.Click_MJ = false;
    stopCountdown();
    sendPassOnce();
    resetOperationButtons(true);

    // A hand that does not call for a discard sends none, so nothing is shown as
    // discarded either: the screen stays with what the server knows.
    if (!discardDue()) return;
    const int16_t slotIndex = IndexInHand(index);
    const int16_t tile = slot(0, slotIndex).tile;
    state::MsgRecord rec;
    rec.cmd = state::CmdDiscard;
    rec.seat = s.custom[0].seat;
    rec.Value[1] = index == h.DrawnTileIndex ? 0 : 1;
    rec.Value[3] = common::DiscardWire(tile);
    links_.connection.SendMsg(rec);
    h.Click_MJ = false;

    t.LastDiscardImg = index;
    h.LastDiscarder = 0;
    h.isMyClickMJ = static_cast<int16_t>(tile & 0xFF);
    discardToCentre(index, tile, slotIndex, false);
}

void Play::rightClickStage(int16_t index, int button) {
    auto& f = links_.form;
    if (button != platform::ui::kRightButton || !f.Operation[BtnHu].visible() || IsInHand(index)) return;
    passButton();
    resetOperationButtons(false);
}

void Play::MJ_Image_MouseMove(int16_t index) {
    auto& f = links_.form;
    const auto& c = links_.shared.custom[0];
    bool active = false;
    platform::ignoringFailure([&] {
        active = links_.table.AnNiuPressed[2] && !links_.shared.launch.WatchMode &&
                 f.MJ_Image(index).top() >= c.handY - kRaise;
    });
    bool own = false;
    platform::ignoringFailure([&] { own = active && IsInHand(index); });
    if (own) {
        platform::ignoringFailure([&] { setPointer(f.MJ_Image(index), kIconPointer); });
        platform::ignoringFailure([&] {
            auto& sprite = f.MJ_Image(index);
            if (sprite.top() != c.handY) return;
            for (int i = c.first; i <= c.first + c.sum - 1; ++i)
                platform::ignoringFailure([&] {
                    auto& other = f.MJ_Image(slot(0, i).ind);
                    if (other.top() == c.handY - kRaise) other.setTop(c.handY);
                });
            sprite.setTop(c.handY - kRaise);
        });
    } else {
        platform::ignoringFailure([&] { setPointer(f.MJ_Image(index), kArrowPointer); });
    }
    // The pointer has left the koupai buttons: their normal pictures (which the
    // resources lack, so only the flags change).
    platform::ignoringFailure([&] { links_.window.koupaiNormal(); });
}

void Play::setPointer(platform::ui::Element& e, int pointer) {
    e.setCursor(pointer == kIconPointer ? links_.form.handCursor() : QCursor());
}

}  // namespace table
