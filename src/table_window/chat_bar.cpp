// The chat bar beside the chat line: the emoticon and quick-phrase buttons and the
// history toggle, and the chat windows they open.

#include <cmath>

#include "common/picture_loaders.h"
#include "common/utils.h"
#include "table_window/table_window.h"

namespace table_window {

namespace ui = platform::ui;

namespace {

using ui::kTwipsPerPixel;
constexpr int kEmoticonHover = 660;
constexpr int kPhraseHover = 665;

// The tag holds the hover state: only an enabled button whose tag is "0" takes the hover picture
// and turns to "1", so further moves over it reload nothing until the table's own mouse move puts
// the normal picture and tag back.
void hoverPicture(ui::Image& button, int picture) {
    if (!button.enabled() || button.tag != QLatin1String("0")) return;
    button.tag = QStringLiteral("1");
    common::LoadResToControl(picture, QStringLiteral("GIF"), button);
}

}  // namespace

// Builds a side's window on demand: the history gets Text1's key handling, the quick phrases are
// tied to the table's PhraseTab and filled from the port's two phrase lists, and any other side
// gives the emoticon picker tied to the table's curpage, with clicks sent through the port.
std::unique_ptr<ShellWindow> TableWindow::makeChatWindow(Side which) {
    auto& m = links_.form;
    if (which == Side::Talk) {
        auto talk = std::make_unique<Talk>(links_.forms);
        talk->Text1.onKeyDown = [this](int k, int) { Text1_KeyDown(k); };
        // Its load place: from the screen's origin, by the table window's size.
        talk->moveTw(qRound(0.3 * m.widthTw()), qRound(0.6 * m.heightTw()));
        return talk;
    }
    if (which == Side::huifu) {
        auto phrases = std::make_unique<Huifu>(links_.forms, links_.conn.table.PhraseTab);
        phrases->onSend = [this](int list) { links_.port.sendPhrase(list); };
        const auto lists = links_.port.readPhrases();
        phrases->Form_Load(lists.first, lists.second);
        return phrases;
    }
    auto picker = std::make_unique<FrmBiaoqing>(links_.forms, links_.conn.clock, links_.conn.table.curpage);
    picker->onCellClick = [this](int cell) { links_.port.sendEmoticon(cell); };
    picker->Form_Load();
    return picker;
}

// The cast holds because makeChatWindow builds a Talk for Side::Talk; huifu() and frmBiaoqing()
// rely on the same pairing.
Talk& TableWindow::talk() { return static_cast<Talk&>(window(Side::Talk)); }

void TableWindow::addHistoryText(const QString& text) {
    auto& history = talk().Text1;
    common::WrapToList(history, text, 44);
    // An empty list is skipped, since its last index would be -1.
    if (history.ListCount() > 0) history.setTopIndex(history.ListCount() - 1);
}
Huifu& TableWindow::huifu() { return static_cast<Huifu&>(window(Side::huifu)); }
FrmBiaoqing& TableWindow::frmBiaoqing() { return static_cast<FrmBiaoqing&>(window(Side::frmBiaoqing)); }

void TableWindow::placeOverTable(ui::Form& w, double leftFactor, double topFactor) {
    const auto& m = links_.form;
    const auto& p = m.Pic1;
    // Screen twips: the window's left, the table picture's offset inside it, then a fraction of
    // the table's size; a factor of 0.3 on a table 600 pixels wide starts the window 180 pixels in
    // from the table's left edge.
    const double left = m.leftTw() + p.x() * kTwipsPerPixel + leftFactor * p.width() * kTwipsPerPixel;
    const double top = m.topTw() + p.y() * kTwipsPerPixel + topFactor * p.height() * kTwipsPerPixel;
    w.moveTw(static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)));
}

void TableWindow::imgword1_MouseMove() { hoverPicture(links_.form.imgword1, kEmoticonHover); }
void TableWindow::imgword2_MouseMove() { hoverPicture(links_.form.imgword2, kPhraseHover); }

void TableWindow::imgword1_Click() {
    hideSide(Side::Talk);
    hideSide(Side::huifu);
    // A picker that is not loaded counts as hidden, so the click goes on to load and show it.
    auto* open = windowIfLoaded(Side::frmBiaoqing);
    if (open && open->isVisible()) {
        open->hide();
        return;
    }
    auto& picker = frmBiaoqing();
    picker.show();
    picker.setTopmost(true);
    const bool small = links_.conn.table.ScaleX < 1;
    placeOverTable(picker, small ? 0.25 : 0.279, small ? 0.475 : 0.575);
}

void TableWindow::imgword2_Click() {
    hideSide(Side::Talk);
    hideSide(Side::frmBiaoqing);
    auto* open = windowIfLoaded(Side::huifu);
    if (open && open->isVisible()) {
        open->hide();
        return;
    }
    auto& phrases = huifu();
    const bool small = links_.conn.table.ScaleX < 1;
    placeOverTable(phrases, small ? 0.27 : 0.31, small ? 0.52 : 0.63);
    // Each opening starts on tab 1.
    phrases.Picture1_Click();
    phrases.setTopmost(true);
    phrases.show();
}

void TableWindow::Lbchat_Click() {
    auto* open = windowIfLoaded(Side::Talk);
    if (open && open->isVisible()) {
        open->hide();
        return;
    }
    auto& history = talk();
    // This toggle picks its factors by ScaleY and hides only the quick phrases, so an open picker
    // stays shown.
    const bool small = links_.conn.table.ScaleY < 1;
    placeOverTable(history, small ? 0.22 : 0.3, small ? 0.595 : 0.63);
    hideSide(Side::huifu);
    history.QWidget::raise();
    history.show();
}

}  // namespace table_window
