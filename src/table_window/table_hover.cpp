// The pointer over the bare table. The tile hover raises the own tile under the pointer
// and gets no event when the pointer leaves it; the table's own mouse-move lowers it.

#include "platform/runtime_error.h"
#include "state/checked.h"
#include "table_window/table_window.h"

#include "common/picture_loaders.h"

namespace table_window {

void TableWindow::Pic1_MouseMove(double x, double y) {
    // The chat-bar buttons back to their normal pictures.
    for (auto [button, normal] : {std::pair{&l_.form.imgword1, 662}, {&l_.form.imgword2, 664}}) {
        if (button->tag != QLatin1String("1")) continue;
        button->tag = QStringLiteral("0");
        common::LoadResToControl(normal, QStringLiteral("GIF"), *button);
    }
    auto& s = l_.w.shared;
    auto& own = s.custom[0];
    if (!l_.w.table.AnNiuPressed[2] || s.launch.WatchMode || s.proto.g_readyTing == 2) return;
    // The concealed tiles end at the record's last slot.
    platform::ignoringFailure([&] {
        const int lastSlot = state::kSlotCount - 1;
        if (own.first + own.sum - 1 > lastSlot) own.sum = state::toInt16(lastSlot + 1 - own.first);
    });
    for (int i = own.first; i <= own.first + own.sum - 1; ++i) {
        platform::ignoringFailure([&] {
            auto& sprite = l_.form.MJ_Image(state::at(own.mj, i).ind);
            if (sprite.top() != own.handY - kHoverRaise) return;
            const bool over = x > sprite.left() && x < sprite.left() + sprite.width() && y > sprite.top() &&
                              y < sprite.top() + sprite.height() + kHoverRaise;
            if (!over) sprite.setTop(own.handY);
        });
    }
}

}  // namespace table_window
