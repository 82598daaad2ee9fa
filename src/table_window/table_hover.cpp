// The pointer over the bare table and over the prize strip. The buttons on the table swap
// to a hover picture when the pointer enters them and get no event when it leaves; the
// surface around them, which gets the next mouse move, puts them back. The tile hover
// raises the own tile under the pointer; the table's own mouse-move lowers it.

#include "platform/runtime_error.h"
#include "state/checked.h"
#include "table_window/button_pictures.h"
#include "table_window/hover_marks.h"
#include "table_window/table_window.h"

namespace table_window {

namespace ui = platform::ui;
namespace pic = pictures;

namespace {

// The prize figures on the strip, in its twips.
constexpr double kFiguresLeft = 350, kFiguresRight = 2160, kFiguresTop = 100, kFiguresBottom = 360;

}  // namespace

void TableWindow::Pic1_MouseMove(double x, double y) {
    auto& f = links_.form;
    // The chat-bar buttons back to their normal pictures.
    for (auto [button, normal] :
         {std::pair{&f.imgword1, pic::kEmoticonNormal}, {&f.imgword2, pic::kPhraseNormal}}) {
        if (button->tag != QLatin1String("1")) continue;
        hover::putNormal(*button, normal);
    }
    tableButtonsNormal();
    barButtonsNormal(-1);
    lowerRaisedTile(x, y);
    platform::ignoringFailure([&] {
        if (information_ && information_->isVisible()) information_->hide();
    });
    platform::ignoringFailure([&] { koupaiNormal(); });
    platform::ignoringFailure([&] {
        if (!BankHover) return;
        BankHover = false;
        common::LoadResToControl(pic::kBankNormal, QStringLiteral("GIF"), f.Bank);
    });
}

// The table's and the tournament panels' buttons, each on its own: one whose picture
// cannot be loaded does not keep the others from theirs.
void TableWindow::tableButtonsNormal() {
    auto& f = links_.form;
    auto normal = [](ui::Image& button, int picture) {
        platform::ignoringFailure([&] {
            if (hover::markedText(button)) hover::putNormal(button, picture);
        });
    };
    // Those whose normal picture is loaded without a trap: a failure ends the step.
    auto normalNoTrap = [](ui::Image& button, int picture) {
        platform::ignoringFailure([&] {
            if (!hover::markedText(button)) return;
            button.tag = QStringLiteral("0");
            common::LoadResToControlNoTrap(picture, QStringLiteral("GIF"), button);
        });
    };
    // Page and refresh buttons count only while their panel is shown and they are usable.
    auto panelButton = [&](const ui::Surface& panel, ui::Image& button, int picture) {
        if (!panel.isHidden() && button.enabled() && button.visible()) normal(button, picture);
    };
    normal(f.ImgOpenMatchBtn, f.ImgShowMatch.isHidden() ? pic::kFoldListHidden : pic::kFoldListShown);
    normal(f.ImgJadeExch, pic::kJadeExchange);
    platform::ignoringFailure([&] { f.ImgShowMatch.MouseOut(); });
    platform::ignoringFailure([&] { f.ImgShowSort.MouseOut(); });
    // (A member that is not loaded is the run-time error, which skips its step.)
    for (int k = 0; k <= 1; ++k)
        platform::ignoringFailure([&] { normal(f.ImgCloseList[k], pic::kCloseList); });
    auto& match = f.Pic_matchDetail;
    auto& ranking = f.Pic_sortDetail;
    platform::ignoringFailure([&] { panelButton(match, f.ImgUppage[0], pic::kMatchPageUp); });
    platform::ignoringFailure([&] { panelButton(match, f.ImgDownpage[0], pic::kMatchPageDown); });
    platform::ignoringFailure([&] { panelButton(ranking, f.ImgUppage[1], pic::kRankingPageUp); });
    platform::ignoringFailure([&] { panelButton(ranking, f.ImgDownpage[1], pic::kRankingPageDown); });
    panelButton(ranking, f.ImgRefresh, pic::kRankingRefresh);
    normalNoTrap(f.ImgJadeTask, pic::kJadeTask);
    normalNoTrap(f.bt_prizesort, pic::kPrizeList);
}

void TableWindow::barButtonsNormal(int except) {
    auto& hover = links_.conn.table.AnNiuHover;
    for (int k = 0; k <= 8; ++k) {
        if (!hover[static_cast<size_t>(k)] || k == except) continue;
        platform::ignoringFailure([&] {
            hover[static_cast<size_t>(k)] = false;
            loadButton(k, normalEntry(k));
        });
    }
}

void TableWindow::lowerRaisedTile(double x, double y) {
    auto& s = links_.conn.shared;
    auto& own = s.custom[0];
    if (!links_.conn.table.AnNiuPressed[2] || s.launch.WatchMode || s.proto.g_readyTing == 2) return;
    // The concealed tiles end at the record's last slot.
    platform::ignoringFailure([&] {
        const int lastSlot = state::kSlotCount - 1;
        if (own.first + own.sum - 1 > lastSlot) own.sum = state::toInt16(lastSlot + 1 - own.first);
    });
    for (int i = own.first; i <= own.first + own.sum - 1; ++i) {
        platform::ignoringFailure([&] {
            auto& sprite = links_.form.MJ_Image(state::at(own.mj, i).ind);
            if (sprite.top() != own.handY - kHoverRaise) return;
            const bool over = x > sprite.left() && x < sprite.left() + sprite.width() && y > sprite.top() &&
                              y < sprite.top() + sprite.height() + kHoverRaise;
            if (!over) sprite.setTop(own.handY);
        });
    }
}

void TableWindow::koupaiNormal() {
    auto& f = links_.form;
    if (!f.imgKoupai[0].visible()) return;
    for (int k = 0; k <= 1; ++k) {
        if (!KoupaiHover[static_cast<size_t>(k)]) continue;
        // The normal pictures are absent from the resources: only the flags change.
        common::LoadResToControl(links_.ids.KoupaiPicIds(2 * k), QStringLiteral("GIF"), f.imgKoupai[k]);
        KoupaiHover[static_cast<size_t>(k)] = false;
    }
}

// ---------------------------------------------------------------- prize strip

void TableWindow::Pic_prize_MouseMove(int, int, double x, double y) {
    auto& f = links_.form;
    auto& chips = f.Pic_chipinfo;
    const bool overFigures = x >= kFiguresLeft && x <= kFiguresRight && y >= kFiguresTop && y <= kFiguresBottom;
    if (overFigures) {
        if (chips.isHidden()) {
            chips.show();
            chips.tag = QStringLiteral("1");
        }
    } else if (!chips.isHidden() && chips.tag == QLatin1String("1")) {
        // Only a panel opened by hovering closes; one opened another way stays.
        chips.hide();
    }
    for (auto [button, picture] :
         {std::pair{&f.Img_add_bt, pic::kChipAdd}, {&f.Img_reduce_bt, pic::kChipReduce}}) {
        if (hover::markedValue(*button)) hover::putNormal(*button, picture);
    }
    if (common::Val(f.Img_chip_bt.tag) == 1) hover::putNormal(f.Img_chip_bt, pic::kChipSubmit);
    if (hover::markedValue(f.Img_buy_bt)) hover::putNormal(f.Img_buy_bt, pic::kBuy);
    if (hover::markedValue(f.Img_yan)) hover::putNormal(f.Img_yan, pic::kExplanation);
}

void TableWindow::bt_prizesort_MouseMove(int, int, double, double) {
    hover::putHover(links_.form.bt_prizesort, pic::kPrizeListHover);
}

void TableWindow::bt_prizesort_Click() {
    auto& panel = links_.form.Pic_prizesort;
    if (!panel.isHidden()) {
        panel.hide();
        return;
    }
    links_.port.askPrizeList();
    links_.port.DrawSortList();
    panel.show();
    panel.QWidget::raise();
}

}  // namespace table_window
