/*
 * Sets up a record window's seat controls, close picture and mouse handlers, and swaps the close
 * picture between its two resources as the mouse moves. The close picture's tag records which of
 * the two is loaded, so each handler reloads the picture only when the state changes rather than
 * on every mouse move.
 */
#include "table_window/record_board.h"

#include "common/picture_loaders.h"

namespace table_window {

namespace ui = platform::ui;

namespace {
constexpr int kCloseButton = 1865;
constexpr int kCloseHover = 1866;
constexpr int kPortraitSize = 35;
}  // namespace

RecordBoard::RecordBoard(ui::Forms* forms, Side which, const QString& caption, const Layout& layout)
    : ShellWindow(forms, which) {
    setCaption(caption);
    setShowInTaskbar(false);
    // The layered style at full opacity: the window is drawn as it is.
    setAlpha(255);
    // Only member 0 gets the font, colour, alignment and auto-size here; the loop below loads and
    // places all four members.
    auto& first = ID[0];
    first.setFontName(kRecordFont);
    first.setFontSize(10.5);
    first.setFontBold(true);
    first.setForeColor(kRecordNameColour);
    first.setBackTransparent(true);
    first.setAlignment(ui::Label::Center);
    first.setAutoSize(true);
    Tou[0].setStretch(true);
    // Member 0 alone gets its 35 by 35 size here; the loop moves each portrait by left and top
    // only.
    Tou[0].move(layout.portraitLefts[0], layout.portraitTop, kPortraitSize, kPortraitSize);
    for (int v = 0; v <= 3; ++v) {
        auto& name = ID.load(v);
        name.move(layout.nameLefts[static_cast<size_t>(v)], layout.nameTop);
        // Each seat starts with a numbered placeholder caption, e.g. view 2 reads 玩家2, until a
        // real name is shown.
        name.setCaption(QStringLiteral("玩家%1").arg(v));
        name.setVisible(true);
        auto& portrait = Tou.load(v);
        portrait.move(layout.portraitLefts[static_cast<size_t>(v)], layout.portraitTop);
        portrait.setVisible(true);
    }
    close_.move(layout.closeLeft, layout.closeTop, 18, 18);
    close_.onMouseMove = [this](const ui::MouseArgs&) { Image1_MouseMove(); };
    close_.onClick = [this] { Image1_Click(); };
    onMouseMove = [this](const ui::MouseArgs&) { Form_MouseMove(); };
    onMouseDown = [this](const ui::MouseArgs&) { dragFrom(); };
}

ui::Image& RecordBoard::Image1(int i) {
    // Any index but 1 is reported through failMissingMember.
    if (i != 1) ui::failMissingMember(QStringLiteral("Image1"), i);
    return close_;
}

void RecordBoard::Image1_MouseMove() {
    // Tag "1" means the hover picture is already loaded, so further moves over the picture do
    // nothing.
    if (close_.tag == QLatin1String("1")) return;
    close_.tag = QStringLiteral("1");
    common::LoadResToControl(kCloseHover, QStringLiteral("GIF"), close_);
}

void RecordBoard::Form_MouseMove() {
    if (close_.tag == QLatin1String("0")) return;
    close_.tag = QStringLiteral("0");
    common::LoadResToControl(kCloseButton, QStringLiteral("GIF"), close_);
}

// Blanks the four seats, views 0 to 3, but leaves their controls visible.
void RecordBoard::clearSeats() {
    for (int v = 0; v <= 3; ++v) {
        ID[v].setCaption({});
        Tou[v].clearPicture();
    }
}

}  // namespace table_window
