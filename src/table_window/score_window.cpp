#include "table_window/score_window.h"

namespace table_window {

namespace ui = platform::ui;

namespace {

// Column v of the window, in its pixels: the name label's left, the lists' left and width.
struct Column {
    int nameLeft, listLeft, listWidth;
};
constexpr std::array<Column, 4> kColumns = {{{16, 11, 152}, {176, 171, 155}, {340, 336, 152}, {496, 495, 152}}};
constexpr int kNameTop = 75;
constexpr int kStatementTop = 102, kStatementHeight = 327;
constexpr int kTotalTop = 440, kTotalHeight = 50;
constexpr uint32_t kNameColour = 0x80FFFF;   // light yellow
constexpr uint32_t kListBack = 0x4A7296;     // brown
constexpr uint32_t kTotalColour = 0x0000FF;  // red

}  // namespace

Score::Score(ui::Forms* forms) : ShellWindow(forms, Side::Score) {
    auto& first = ID[0];
    first.setFontName(QStringLiteral("宋体"));
    first.setFontSize(10.5);
    first.setFontBold(true);
    first.setForeColor(kNameColour);
    first.setBackTransparent(true);
    first.setAlignment(ui::Label::Center);
    first.setAutoSize(true);
    for (int v = 0; v <= 3; ++v) {
        auto& name = ID.load(v);
        name.move(kColumns[static_cast<size_t>(v)].nameLeft, kNameTop);
        name.setCaption(QStringLiteral("玩家%1").arg(v));
        name.setVisible(true);
    }
    for (size_t i = 0; i < state_.size(); ++i) {
        auto list = std::make_unique<ui::ListBox>(this, ui::indexedName(QStringLiteral("State"), static_cast<int>(i)));
        const Column& c = kColumns[i % 4];
        const bool statement = i < 4;
        list->Move(c.listLeft, statement ? kStatementTop : kTotalTop, c.listWidth,
                   statement ? kStatementHeight : kTotalHeight);
        ui::setDesignFont(*list, {QStringLiteral("宋体"), 9, true});
        list->setBackColor(kListBack);
        list->setForeColor(statement ? 0 : kTotalColour);
        state_[i] = std::move(list);
    }
}

ui::ListBox& Score::State(int i) {
    if (i < 0 || i >= static_cast<int>(state_.size())) ui::failMissingMember(QStringLiteral("State"), i);
    return *state_[static_cast<size_t>(i)];
}

}  // namespace table_window
