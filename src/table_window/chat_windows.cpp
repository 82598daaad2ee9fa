/*
 * Builds the three chat side windows: the history list, the two-tab quick phrases and the paged
 * emoticon picker, each kept off the taskbar, with its designed background and, for the history
 * and phrase windows, a top strip whose click hides the window. The phrase window keeps its
 * selected tab in an int16 owned by the caller and swaps each tab's pair of pictures to match. The
 * picker writes its page into a caller-owned one-element array and refills its eight animated
 * cells from consecutive GIF resources on each page change. Double-clicks and cell clicks reach
 * the owner only through onSend and onCellClick.
 */
#include "table_window/chat_windows.h"

#include "common/design_pictures.h"
#include "common/picture_loaders.h"
#include "table_window/record_board.h"

namespace table_window {

namespace ui = platform::ui;

namespace {

using ui::kTwipsPerPixel;
// The brown of the chat windows' lists, as &HBBGGRR (#96724A).
constexpr uint32_t kChatListBack = kRecordListBack;

using common::LoadGif;

// The window's background as designed, or the plain panel when the picture is missing.
void designBackground(ui::Form& w, const char* name) {
    ui::Picture p = common::LoadDesignPicture(QString::fromLatin1(name), QStringLiteral("Picture"));
    if (p.isNull()) p = ui::Picture(design::panel(w.width(), w.height()));
    w.setPicture(p);
}

// The transparent strip along the top edge with a hand cursor.
void topStrip(ui::Label& strip) {
    strip.setBackTransparent(true);
    strip.move(8, 0, 305, 17);
    strip.setCursor(QCursor(Qt::PointingHandCursor));
}

void brownList(ui::ListBox& list, double left, double top, double width, double height) {
    list.Move(left, top, width, height);
    list.setBackColor(kChatListBack);
}

}  // namespace

void HistoryList::AddItem(const QString& s) {
    // The base append comes first, then the oldest entries go: the 1001st line drops entry 0 and
    // the count stays at 1000.
    ListBox::AddItem(s);
    while (ListCount() > kMaxEntries) RemoveItem(0);
}

// ---------------------------------------------------------------- Talk

Talk::Talk(ui::Forms* forms) : ShellWindow(forms, Side::Talk) {
    setCaption(QStringLiteral("聊天"));
    setShowInTaskbar(false);
    designBackground(*this, "Talk");
    brownList(Text1, 12, 22, 293, 134);
    topStrip(Label1);
    // Clicking the strip only hides the window, so the history is kept until it is opened again.
    Label1.onClick = [this] { hide(); };
}

void Talk::addLine(const QString& line) {
    Text1.AddItem(line);
    Text1.setTopIndex(Text1.ListCount() - 1);
}

// ---------------------------------------------------------------- huifu

Huifu::Huifu(ui::Forms* forms, int16_t& phraseTab) : ShellWindow(forms, Side::huifu), phraseTab_(phraseTab) {
    setShowInTaskbar(false);
    designBackground(*this, "huifu");
    for (auto* list : {&List1, &List2}) {
        // Both lists share one place; the selected tab decides which of them is shown.
        brownList(*list, 13, 22, 291, 135);
        ui::setDesignFont(*list, {QStringLiteral("华文新魏"), 14.25, false});
    }
    List2.setToolTip(QStringLiteral("双击后发送你想说的话"));
    for (auto* tab : {&Picture1, &Picture2}) tab->setStretch(true);
    Picture1.move(27, 2, 55, 18);
    Picture2.move(113, 2, 55, 18);
    topStrip(Label1);
    Label1.onClick = [this] { hide(); };
    Picture1.onClick = [this] { Picture1_Click(); };
    Picture2.onClick = [this] { Picture2_Click(); };
    Picture1.onMouseMove = [this](const ui::MouseArgs&) { Picture1_MouseMove(); };
    Picture2.onMouseMove = [this](const ui::MouseArgs&) { Picture2_MouseMove(); };
    // Moving over the window or the strip, or pressing in a list, undoes a tab's hover picture.
    Label1.onMouseMove = [this](const ui::MouseArgs&) { restoreTabs(); };
    onMouseMove = [this](const ui::MouseArgs&) { restoreTabs(); };
    List1.onMouseDown = [this](const ui::MouseArgs&) { restoreTabs(); };
    List2.onMouseDown = [this](const ui::MouseArgs&) { restoreTabs(); };
    // The double-clicked list is reported by its number only, 1 or 2; with no handler set nothing
    // happens.
    List1.onDblClick = [this] {
        if (onSend) onSend(1);
    };
    List2.onDblClick = [this] {
        if (onSend) onSend(2);
    };
}

void Huifu::Form_Load(const QStringList& phrases1, const QStringList& phrases2) {
    for (const QString& p : phrases1) List1.AddItem(p);
    for (const QString& p : phrases2) List2.AddItem(p);
    // phraseTab_ refers to the caller's state, so the selected tab is written straight into it.
    phraseTab_ = 1;
    LoadGif(847, Picture1);
    LoadGif(848, Picture2);
    Picture1.tag = Picture2.tag = QStringLiteral("0");
}

void Huifu::Picture1_Click() {
    phraseTab_ = 1;
    List1.show();
    List2.hide();
    LoadGif(847, Picture1);
    LoadGif(848, Picture2);
}

void Huifu::Picture2_Click() {
    phraseTab_ = 2;
    List1.hide();
    List2.show();
    LoadGif(846, Picture1);
    LoadGif(849, Picture2);
}

// Hovering shows a tab's selected picture (847 for tab 1, 849 for tab 2) whichever tab is
// selected; restoreTabs puts the pair back.
void Huifu::Picture1_MouseMove() { LoadGif(847, Picture1); }
void Huifu::Picture2_MouseMove() { LoadGif(849, Picture2); }

void Huifu::restoreTabs() {
    // A tab value other than 1 or 2 leaves both pictures as they are.
    if (phraseTab_ == 1) {
        LoadGif(847, Picture1);
        LoadGif(848, Picture2);
    } else if (phraseTab_ == 2) {
        LoadGif(846, Picture1);
        LoadGif(849, Picture2);
    }
}

// ---------------------------------------------------------------- frmBiaoqing

namespace {
// The page buttons' pictures: previous normal, lit, disabled; next normal, lit, disabled.
constexpr int kPrevNormal = 769, kPrevLit = 770, kPrevOff = 772;
constexpr int kNextNormal = 773, kNextLit = 774, kNextOff = 776;
constexpr int kEmoticonCount = 18;
constexpr int kFirstEmoticonPicture = 667;  // emoticon n is picture 667 + n
}  // namespace

FrmBiaoqing::FrmBiaoqing(ui::Forms* forms, platform::Clock& clock, std::array<int16_t, 1>& curpage)
    : ShellWindow(forms, Side::frmBiaoqing), curpage_(curpage) {
    setShowInTaskbar(false);
    designBackground(*this, "frmBiaoqing");
    // Each cell reports its position 0..7, not an emoticon number; the page that goes with it is
    // in curpage_, which the caller shares.
    for (size_t c = 0; c < cells_.size(); ++c) {
        cells_[c] = std::make_unique<widgets::ucAniGIF>(this, ui::indexedName(QStringLiteral("ucAni_DBQ"), static_cast<int>(c)), clock);
        cells_[c]->Click = [this, c] {
            if (onCellClick) onCellClick(static_cast<int>(c));
        };
    }
    Cmd_Dpp.setStretch(true);
    Cmd_Dnp.setStretch(true);
    // Places are laid out in twips and turned into pixels: the previous button at 3750, the page
    // number at 4275 and the next button at 4560 along the top.
    Cmd_Dpp.move(3750.0 / kTwipsPerPixel, 240.0 / kTwipsPerPixel, 375.0 / kTwipsPerPixel, 255.0 / kTwipsPerPixel);
    Cmd_Dnp.move(4560.0 / kTwipsPerPixel, 240.0 / kTwipsPerPixel, 375.0 / kTwipsPerPixel, 255.0 / kTwipsPerPixel);
    Lbl_Dcp.setBackTransparent(true);
    Lbl_Dcp.setAlignment(ui::Label::Center);
    Lbl_Dcp.setFontName(QStringLiteral("宋体"));
    Lbl_Dcp.setFontSize(12);
    Lbl_Dcp.move(4275.0 / kTwipsPerPixel, 264.0 / kTwipsPerPixel, 255.0 / kTwipsPerPixel, 255.0 / kTwipsPerPixel);
    Cmd_Dpp.onClick = [this] { Cmd_Dpp_Click(); };
    Cmd_Dnp.onClick = [this] { Cmd_Dnp_Click(); };
    Cmd_Dpp.onMouseMove = [this](const ui::MouseArgs&) { Cmd_Dpp_MouseMove(); };
    Cmd_Dnp.onMouseMove = [this](const ui::MouseArgs&) { Cmd_Dnp_MouseMove(); };
    onMouseMove = [this](const ui::MouseArgs&) { Form_MouseMove(); };
}

FrmBiaoqing::~FrmBiaoqing() = default;

widgets::ucAniGIF& FrmBiaoqing::ucAni_DBQ(int c) {
    if (c < 0 || c >= static_cast<int>(cells_.size())) ui::failMissingMember(QStringLiteral("ucAni_DBQ"), c);
    return *cells_[static_cast<size_t>(c)];
}

void FrmBiaoqing::Form_Load() {
    // Two rows of four 1095-twip cells: column c % 4 starts at 275 + 1200 * column, rows at 650 or
    // 1900, so cell 5 lands at 1475, 1900.
    for (int c = 0; c < 8; ++c)
        ucAni_DBQ(c).Move((275 + 1200 * (c % 4)) / double(kTwipsPerPixel), (c < 4 ? 650 : 1900) / double(kTwipsPerPixel),
                          1095.0 / kTwipsPerPixel, 1095.0 / kTwipsPerPixel);
    showPage(1);
}

void FrmBiaoqing::showPage(int page) {
    // Every cell is cleared first, so a short page keeps no emoticons of the previous one.
    for (auto& cell : cells_) cell->SetAnimatedGIF({});
    // first is the emoticon number of cell 0: page 3 gives 17, loads 17 and 18 as pictures 684 and
    // 685 and leaves cells 2..7 empty; a picture that fails to load leaves its cell empty.
    const int first = 8 * (page - 1) + 1;
    for (int c = 0; c < 8 && first + c <= kEmoticonCount; ++c) {
        if (const auto bytes = common::LoadResData(kFirstEmoticonPicture + first + c, QStringLiteral("GIF")))
            ucAni_DBQ(c).LoadAnimatedGIF_Array(*bytes);
    }
    // The page goes into the shared curpage before the buttons are set: previous is enabled above
    // page 1, next below page 3, and both tags return to "0" so the next hover lights them.
    curpage_[0] = static_cast<int16_t>(page);
    Lbl_Dcp.setCaption(QString::number(page));
    Cmd_Dpp.setEnabled(page > 1);
    Cmd_Dnp.setEnabled(page < 3);
    LoadGif(page > 1 ? kPrevNormal : kPrevOff, Cmd_Dpp);
    LoadGif(page < 3 ? kNextNormal : kNextOff, Cmd_Dnp);
    Cmd_Dpp.tag = Cmd_Dnp.tag = QStringLiteral("0");
}

void FrmBiaoqing::Cmd_Dnp_Click() {
    // Both the enabled state and the page bound are checked; at page 3 the click does nothing.
    if (!Cmd_Dnp.enabled() || curpage_[0] >= 3) return;
    showPage(curpage_[0] + 1);
}

void FrmBiaoqing::Cmd_Dpp_Click() {
    if (!Cmd_Dpp.enabled() || curpage_[0] <= 1) return;
    showPage(curpage_[0] - 1);
}

void FrmBiaoqing::Cmd_Dpp_MouseMove() {
    // Tag "0" means at rest; the lit picture is loaded once, and tag "1" marks it for
    // Form_MouseMove to undo.
    if (!Cmd_Dpp.enabled() || Cmd_Dpp.tag != QLatin1String("0")) return;
    Cmd_Dpp.tag = QStringLiteral("1");
    LoadGif(kPrevLit, Cmd_Dpp);
}

void FrmBiaoqing::Cmd_Dnp_MouseMove() {
    if (!Cmd_Dnp.enabled() || Cmd_Dnp.tag != QLatin1String("0")) return;
    Cmd_Dnp.tag = QStringLiteral("1");
    LoadGif(kNextLit, Cmd_Dnp);
}

void FrmBiaoqing::Form_MouseMove() {
    // Only an enabled, lit button goes back to normal; a disabled one keeps its disabled picture.
    if (Cmd_Dpp.enabled() && Cmd_Dpp.tag == QLatin1String("1")) {
        Cmd_Dpp.tag = QStringLiteral("0");
        LoadGif(kPrevNormal, Cmd_Dpp);
    }
    if (Cmd_Dnp.enabled() && Cmd_Dnp.tag == QLatin1String("1")) {
        Cmd_Dnp.tag = QStringLiteral("0");
        LoadGif(kNextNormal, Cmd_Dnp);
    }
}

}  // namespace table_window
