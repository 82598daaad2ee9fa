#pragma once
// What the two record windows share: a borderless skinned window of its own, out of the
// taskbar, at full opacity, with a portrait Tou(v) and a name label ID(v) over each
// seat's column and a close picture Image1(1) in the top right corner. The close picture
// shows 1866 while the mouse is over it (Tag "1") and 1865 again once the mouse moves
// over the window (Tag "0"); a click on it hides the window. A press on the window's own
// surface drags the window.

#include <array>

#include "platform/ui.h"
#include "table_window/side_windows.h"

namespace table_window {

class RecordBoard : public ShellWindow {
  public:
    // Where the board's seat controls stand, in its pixels.
    struct Layout {
        std::array<int, 4> nameLefts;
        int nameTop;
        std::array<int, 4> portraitLefts;
        int portraitTop;
        int closeLeft, closeTop;
    };
    RecordBoard(platform::ui::Forms* forms, Side which, const QString& caption, const Layout& layout);

    platform::ui::ControlArray<platform::ui::Label> ID{this, "ID"};
    platform::ui::ControlArray<platform::ui::Image> Tou{this, "Tou"};
    // Image1(1), the close picture; another index is the run-time error.
    platform::ui::Image& Image1(int i);

    void Image1_MouseMove();
    void Form_MouseMove();
    void Image1_Click() { hide(); }
    // A press that drags the window (its surface, and on the record window its names,
    // portraits and caption label).
    void dragFrom() { startSystemMove(); }

    // The names blank and the portraits empty.
    void clearSeats();

  private:
    platform::ui::Image close_{this, platform::ui::indexedName(QStringLiteral("Image1"), 1)};
};

// The design font of the record windows' texts.
inline const QString kRecordFont = QStringLiteral("宋体");
// The brown of the record windows' lists, as &HBBGGRR.
constexpr uint32_t kRecordListBack = 0x4A7296;
// Light yellow names and caption, red totals.
constexpr uint32_t kRecordNameColour = 0x80FFFF;
constexpr uint32_t kRecordRed = 0x0000FF;

}  // namespace table_window
