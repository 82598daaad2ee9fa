/*
 * Builds the small dialogs and the base of the side windows. Each window takes a stored design
 * picture when one exists and an in-memory drawing otherwise. ShellWindow sizes a side window from
 * the kShells row picked by its Side. FrmExit swaps its two picture buttons between normal and
 * hover GIFs, and each button's Tag records which picture is showing so a GIF is loaded only on a
 * change. Information places nine value labels beside the nine captions that panel draws, and the
 * design functions at the end draw the fallback pictures.
 */
#include "table_window/side_windows.h"

#include <QPainter>

#include "common/design_pictures.h"
#include "common/picture_loaders.h"

namespace table_window {

namespace ui = platform::ui;

namespace {

struct ShellDesign {
    const char* name;
    int width, height;
};
// Indexed by the Side value, so the rows must keep the enum's order: Talk, huifu, frmBiaoqing,
// Score, Hero. Each name serves as both the form's name and its caption.
constexpr ShellDesign kShells[] = {
    {"Talk", 317, 170}, {"huifu", 317, 170}, {"frmBiaoqing", 349, 215},
    {"Score", 662, 506}, {"Hero", 666, 482},
};

// A design picture of the window, or the in-memory drawing when it is missing.
ui::Picture designOr(const char* window, const char* control, const QImage& fallback) {
    ui::Picture p = common::LoadDesignPicture(QString::fromLatin1(window), QString::fromLatin1(control));
    // A null stored picture means the window has none. The fallback drawing is wrapped, so the
    // caller gets a Picture in either case.
    return p.isNull() ? ui::Picture(fallback) : p;
}

using common::LoadGif;

}  // namespace

ShellWindow::ShellWindow(ui::Forms* forms, Side which)
    : Form(forms, QString::fromLatin1(kShells[static_cast<int>(which)].name),
           QString::fromLatin1(kShells[static_cast<int>(which)].name)),
      which_(which) {
    const auto& d = kShells[static_cast<int>(which)];
    resize(d.width, d.height);
    setBackColor(0x204060);
}

FrmExit::FrmExit(ui::Forms* forms)
    : Form(forms, QStringLiteral("frmExit"), QStringLiteral("退出")) {
    resize(320, 182);
    setPicture(designOr("frmExit", "Picture", design::panel(320, 182)));
    Image1.setPicture(designOr("frmExit", "Image1", design::textPicture(
        281, 70, {QStringLiteral("游戏马上开始,请不要退出,"), QStringLiteral("退出会被托管扣分!")}, 0xFFFF80)));
    Image1.move(24, 24);
    Image2.setPicture(designOr("frmExit", "Image2", design::textPicture(195, 36, {QStringLiteral("您真的要退出吗?")}, 0xFFFF80)));
    Image2.move(64, 48);
    Image3.setPicture(designOr("frmExit", "Image3",
        design::textPicture(286, 44, {QStringLiteral("游戏正在进行,逃跑会扣分!")}, 0xFFFF80)));
    Image3.move(16, 40);
    pbCloseMe.move(48, 112);
    pbCancel.move(192, 112);
    // Both buttons share the dialog's stored pointer.
    const QCursor pointer = common::LoadDesignCursor(QStringLiteral("frmExit"), QStringLiteral("MouseIcon"));
    pbCloseMe.setCursor(pointer);
    pbCancel.setCursor(pointer);
    // Moving over a button shows its hover picture, and moving over the form surface puts both
    // buttons back to normal.
    pbCloseMe.onMouseMove = [this](const ui::MouseArgs&) { pbCloseMe_MouseMove(); };
    pbCancel.onMouseMove = [this](const ui::MouseArgs&) { pbCancel_MouseMove(); };
    onMouseMove = [this](const ui::MouseArgs&) { Form_MouseMove(); };
}

void FrmExit::Form_Load(bool inGame, bool watchMode, bool shufflePicClear) {
    // Full opacity: the window is drawn as it is.
    setOpacity(1.0);
    pbCloseMe.setStretch(true);
    pbCancel.setStretch(true);
    // Each button keeps its place from the constructor and gets a 65 by 30 size, stretched so the
    // GIF fills it.
    pbCloseMe.move(pbCloseMe.left(), pbCloseMe.top(), 65, 30);
    pbCancel.move(pbCancel.left(), pbCancel.top(), 65, 30);
    pbCloseMe.tag = QStringLiteral("0");
    // Tag "0" goes with the normal picture, which lets the hover handlers tell that it is showing.
    LoadGif(1867, pbCloseMe);
    pbCancel.tag = QStringLiteral("0");
    LoadGif(1868, pbCancel);
    // The warning about losing points shows only for a seated player during a hand. A watcher, or
    // a player between hands, sees only the plain question.
    Image3.setVisible(inGame && !watchMode);
    pbCloseMe.tag = pbCancel.tag = QStringLiteral("0");
    // With shufflePicClear set, the form's background picture is removed.
    if (shufflePicClear) setPicture(ui::Picture());
}

void FrmExit::pbCloseMe_MouseMove() {
    // Because of the Tag check, repeated moves over the button load the hover GIF only once;
    // Form_MouseMove sets the Tag back to "0".
    if (pbCloseMe.tag != QLatin1String("0")) return;
    pbCloseMe.tag = QStringLiteral("1");
    LoadGif(1869, pbCloseMe);
}

void FrmExit::pbCancel_MouseMove() {
    if (pbCancel.tag != QLatin1String("0")) return;
    pbCancel.tag = QStringLiteral("1");
    LoadGif(1870, pbCancel);
}

void FrmExit::Form_MouseMove() {
    // Only a button in the hover state is reloaded, so moves over the form load nothing while both
    // buttons show their normal pictures.
    if (pbCloseMe.tag == QLatin1String("1")) {
        pbCloseMe.tag = QStringLiteral("0");
        LoadGif(1867, pbCloseMe);
    }
    if (pbCancel.tag == QLatin1String("1")) {
        pbCancel.tag = QStringLiteral("0");
        LoadGif(1868, pbCancel);
    }
}

FrmOtherExit::FrmOtherExit(ui::Forms* forms)
    : Form(forms, QStringLiteral("frmOtherExit"), QStringLiteral("退出")) {
    resize(320, 180);
    setPicture(designOr("frmOtherExit", "Picture", design::panel(320, 180)));
    setOpacity(1.0);
    Label1.setFontName(QStringLiteral("宋体"));
    Label1.setFontSize(14.25);
    Label1.setForeColor(0xC0FFFF);  // #FFFFC0 as &HBBGGRR
    Label1.setAlignment(ui::Label::Center);
    Label1.setBackTransparent(true);
    Label1.setWordWrap(true);
    Label1.move(31, 40, 259, 19);
    Label1.setAutoSize(true);
    imgOK.setStretch(true);
    imgCancel.setStretch(true);
    // Both buttons are stretched to 70 by 30, the size of the drawn fallback texts.
    imgOK.setPicture(designOr("frmOtherExit", "imgOK", design::textPicture(70, 30, {QStringLiteral("返回大厅")}, 0xFFFFFF)));
    imgCancel.setPicture(designOr("frmOtherExit", "imgCancel", design::textPicture(70, 30, {QStringLiteral("查看牌局")}, 0xFFFFFF)));
    imgOK.move(76, 124, 70, 30);
    imgCancel.move(180, 124, 70, 30);
    const QCursor pointer = common::LoadDesignCursor(QStringLiteral("frmOtherExit"), QStringLiteral("MouseIcon"));
    imgOK.setCursor(pointer);
    imgCancel.setCursor(pointer);
}

Information::Information(ui::Forms* forms)
    : Form(forms, QStringLiteral("Information"), QStringLiteral("Information")) {
    resize(238, 341);
    const QStringList captions = {
        QStringLiteral("玩家昵称"), QStringLiteral("性别"), QStringLiteral("所在地"),
        QStringLiteral("积分"), QStringLiteral("会员等级"), QStringLiteral("登录次数"),
        QStringLiteral("掉线次数"), QStringLiteral("胜场次数"), QStringLiteral("败场次数")};
    setPicture(designOr("Information", "Picture", design::panel(238, 341, captions)));
    // These tops match the caption rows that panel draws, each caption at top + 14, so value i
    // sits beside caption i. Changing one list without the other misaligns them.
    constexpr int tops[9] = {32, 64, 96, 132, 162, 195, 228, 262, 296};
    for (size_t i = 0; i < inf_.size(); ++i) {
        inf_[i] = std::make_unique<ui::Label>(
            this, ui::indexedName(QStringLiteral("Inf"), static_cast<int>(i)));
        inf_[i]->move(128, tops[i], 68, 15);
        inf_[i]->setAutoSize(true);
        inf_[i]->setFontSize(12);
        inf_[i]->setBackTransparent(true);
    }
}

namespace design {

QImage skinBitmap() {
    const ui::Picture stored = common::LoadDesignPicture(QStringLiteral("MainForm"), QStringLiteral("Skin"));
    if (!stored.isNull()) return stored.image();
    // The fallback skin is a 46 by 220 body with a 20-pixel title band, an 8-pixel bottom band
    // from row 212, and light lines along the top and both sides.
    QImage img(46, 220, QImage::Format_RGB32);
    img.fill(QColor(0xB0, 0x30, 0x10));
    QPainter p(&img);
    p.fillRect(0, 0, 46, 20, QColor(0xE0, 0x70, 0x10));   // title band
    p.fillRect(0, 212, 46, 8, QColor(0x80, 0x20, 0x08));  // bottom band
    p.setPen(QColor(0xFF, 0xA0, 0x30));
    p.drawLine(0, 0, 45, 0);
    p.drawLine(0, 0, 0, 219);
    p.drawLine(45, 0, 45, 219);
    return img;
}

ui::Picture captionButton(bool close, int state) {
    const ui::Picture stored = common::LoadDesignPicture(
        QStringLiteral("MainForm"), QStringLiteral("%1%2").arg(close ? "ImgClose" : "ImgMin").arg(state));
    if (!stored.isNull()) return stored;
    QImage img(16, 16, QImage::Format_RGB32);
    // States 1 and 2 each get their own face colour, and state 3 or any other value takes the
    // darkest one.
    const QColor face = state == 1 ? QColor(0xC0, 0x50, 0x10)
                        : state == 2 ? QColor(0xF0, 0x90, 0x30)
                                     : QColor(0x80, 0x30, 0x08);
    img.fill(face);
    QPainter p(&img);
    p.setPen(QPen(Qt::white, 2));
    if (close) {
        p.drawLine(4, 4, 11, 11);
        p.drawLine(11, 4, 4, 11);
    } else {
        p.drawLine(4, 11, 11, 11);
    }
    return ui::Picture(img);
}

QImage textPicture(int width, int height, const QStringList& lines, uint32_t rgb) {
    QImage img(width, height, QImage::Format_ARGB32);
    // The image is transparent ARGB, so only the text shows over the dialog background. The lines
    // are joined with newlines and centred as one block.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setPen(QColor::fromRgb(rgb));
    p.setFont(ui::makeFont(QStringLiteral("宋体"), 12, true));
    p.drawText(img.rect(), Qt::AlignCenter, lines.join('\n'));
    return img;
}

QImage panel(int width, int height, const QStringList& captions) {
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(QColor(0x5A, 0x32, 0x14));
    QPainter p(&img);
    p.setPen(QPen(QColor(0xD8, 0xA0, 0x50), 3));
    // With a 3-pixel pen, the frame is drawn at (1, 1) with width - 3 and height - 3 so that its
    // stroke stays inside the image.
    p.drawRect(1, 1, width - 3, height - 3);
    p.setPen(QColor(0xFF, 0xE0, 0xA0));
    p.setFont(ui::makeFont(QStringLiteral("宋体"), 12, false));
    constexpr int tops[9] = {32, 64, 96, 132, 162, 195, 228, 262, 296};
    // At most nine captions are drawn, one per entry of tops, at x 20 with the baseline 14 below
    // the row top. Any extra captions are ignored.
    for (int i = 0; i < captions.size() && i < 9; ++i) p.drawText(20, tops[i] + 14, captions[i]);
    return img;
}

}  // namespace design

}  // namespace table_window
