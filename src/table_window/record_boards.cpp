// The table window's record windows: the score window 战绩板 and the record window 英雄榜,
// loaded on first use, the seats' names and portraits, the record and history buttons,
// a hand opened from the record window, and their share of the table reset.

#include "common/picture_loaders.h"
#include "table_window/table_window.h"

namespace table_window {

namespace ui = platform::ui;

// Any side other than Score gets a Hero board, whose row callback is set before its Form_Load.
// Each board is centred only after its Form_Load.
std::unique_ptr<ShellWindow> TableWindow::makeRecordBoard(Side which) {
    std::unique_ptr<ShellWindow> board;
    if (which == Side::Score) {
        auto score = std::make_unique<Score>(links_.forms);
        score->Form_Load();
        board = std::move(score);
    } else {
        auto hero = std::make_unique<Hero>(links_.forms);
        hero->onOpenRecord = [this](int row) { openRecord(row); };
        hero->Form_Load();
        board = std::move(hero);
    }
    centre(*board);
    return board;
}

// These casts rely on window() holding the Score or Hero that makeRecordBoard built for that side.
Score& TableWindow::score() { return static_cast<Score&>(window(Side::Score)); }
Hero& TableWindow::hero() { return static_cast<Hero&>(window(Side::Hero)); }

// A picture of 0 or less clears the portrait; a positive one loads that GIF resource.
void TableWindow::showRecordSeat(Side board, int view, const QString& name, int picture) {
    auto& w = static_cast<RecordBoard&>(window(board));
    w.ID(view).setCaption(name);
    if (picture > 0)
        common::LoadResToControl(picture, QStringLiteral("GIF"), w.Tou(view));
    else
        w.Tou(view).clearPicture();
}

void TableWindow::toggleScore() {
    auto& s = score();
    centre(s);
    if (s.isVisible()) {
        s.hide();
        return;
    }
    const auto& t = links_.conn.table;
    // In view-record mode the previous hand's record is loaded, e.g. juNum 5 loads 4; otherwise
    // juNum itself.
    links_.port.LoadRecord(t.ViewRecordMode ? static_cast<int16_t>(t.juNum - 1) : t.juNum);
    s.show();
}

void TableWindow::toggleHero() {
    auto& h = hero();
    centre(h);
    h.setVisible(!h.isVisible());
}

// Rows are zero-based, so row 0 loads record 1; the INT16_MAX bound keeps row + 1 inside int16_t.
// A row out of range skips the load, but the window is still shown.
void TableWindow::openRecord(int row) {
    if (row >= 0 && row < INT16_MAX) links_.port.LoadRecord(static_cast<int16_t>(row + 1));
    auto& s = score();
    const auto& m = links_.form;
    const auto& p = m.Pic1;
    constexpr int tw = ui::kTwipsPerPixel;
    // Centres the score window over Pic1 in twips: Pic1's pixel offsets and size are scaled by
    // kTwipsPerPixel before the window's twip size is subtracted.
    s.moveTw(m.leftTw() + p.x() * tw + (p.width() * tw - s.widthTw()) / 2,
             m.topTw() + p.y() * tw + (p.height() * tw - s.heightTw()) / 2);
    s.show();
    s.QWidget::raise();
}

// Only boards already created are cleared and hidden, so a reset never creates one; the ready
// marks are hidden either way.
void TableWindow::clearRecordBoards() {
    for (Side which : {Side::Hero, Side::Score}) {
        auto* board = windowIfLoaded(which);
        if (!board) continue;
        if (which == Side::Hero)
            static_cast<Hero*>(board)->clear();
        else
            static_cast<Score*>(board)->clear();
        board->hide();
    }
    hideReadyMarks();
}

}  // namespace table_window
