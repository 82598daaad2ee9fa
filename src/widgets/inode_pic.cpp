/*
 * Shows the picture chosen by the enabled flag and iState, with an optional caption centred over
 * it, and turns mouse input into state changes and handler calls. refresh clears the canvas, draws
 * the chosen picture through drawPicture (which also makes that picture the shape), then draws the
 * caption. A move runs MouseMove and then MouseIn, and a press runs MouseDown and then SelectItem.
 * A disabled control ignores mouse events so that they pass on to its parent.
 */
#include "widgets/inode_pic.h"
#include "common/palette.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include "platform/control_tree.h"
#include "platform/runtime_error.h"
#include "widgets/ipic.h"

namespace widgets {

namespace {
using common::kWhite;

// Runs one step of an event whose errors the control ignores.
template <class F>
void ignoringErrors(F&& step, const platform::CodeSite& where = platform::CodeSite::current()) {
    platform::ignoring<std::exception>(std::forward<F>(step), where);
}
}  // namespace

// Sizing with resizeNow runs resizeEvent, and so refresh, at once even while hidden. The empty bag
// gives every property its default: the caption becomes "1" from the default 1. iFont_ is still
// empty, so no caption is drawn until a font name is set.
inode_pic::inode_pic(QWidget* parent, const QString& name) : ShapedControl(parent, name, kWhite) {
    setBackColor(kWhite);
    resizeNow(QSize(108, 87));
    clearCanvas();
    ReadProperties(PropertyBag{});
}

void inode_pic::ReadProperties(const PropertyBag& bag) {
    bool ok = false;
    // An absent property reads as an invalid QVariant, which pictureFromVariant turns into a null
    // picture with ok set, so the stored picture is cleared; only a value of another type is
    // skipped.
    Picture pic = pictureFromVariant(bag.ReadProperty(QStringLiteral("inPic")), &ok);
    if (ok) setMouseInPic(pic);
    pic = pictureFromVariant(bag.ReadProperty(QStringLiteral("outPic")), &ok);
    if (ok) letMouseOriPic(pic);
    pic = pictureFromVariant(bag.ReadProperty(QStringLiteral("Selectpic")), &ok);
    if (ok) setiSelectPic(pic);
    const uint color = bag.ReadProperty(QStringLiteral("wColor"), kWhite).toUInt(&ok);
    if (ok) setiColor(color);
    const int size = bag.ReadProperty(QStringLiteral("wFontSize"), 10).toInt(&ok);
    if (ok) setiFontSize(size);
    const QVariant word = bag.ReadProperty(QStringLiteral("Word"), 1);
    if (word.canConvert<QString>()) setiCaption(word.toString());
}

void inode_pic::setiState(uint8_t s) {
    iState_ = s;
    refresh();
}

void inode_pic::describe(platform::ui::ControlProperties& out) const {
    ShapedControl::describe(out);
    out.enabled = enabled_;
    out.text = iCaption_;
    out.foreColor = iColor_;
    out.font = platform::ui::DesignFont{iFont_, double(iFontSize_), false};
}

void inode_pic::setEnabledFlag(bool on) {
    enabled_ = on;
    refresh();
}

void inode_pic::setiCaption(const QString& text) {
    iCaption_ = text;
    refresh();
}

void inode_pic::setiFontName(const QString& name) {
    iFont_ = name;
}

void inode_pic::setiFontSize(int size) {
    // Only refresh reads the size; a value of 0 or below makes it skip the caption.
    iFontSize_ = static_cast<int16_t>(size);
}

void inode_pic::setiColor(uint32_t bgr) {
    iColor_ = bgr;
}

// The shape comes from the image at its own size while the drawing is stretched to the whole
// control, so on a control larger than the picture the part beyond the image is cut away.
void inode_pic::drawPicture(const Picture& p) {
    shownSource_ = p.source();
    setMaskPicture(p.image());
    QPainter(&canvas()).drawImage(rect(), p.image());
}

void inode_pic::letMouseOriPic(const Picture& p) {
    MouseOriPic_ = p;
    if (p.isNull()) return;
    drawPicture(p);
    update();
}

void inode_pic::setMouseOriPic(const Picture& p) {
    MouseOriPic_ = p;
    if (p.isNull()) return;
    // resizeNow runs refresh, which draws the state's picture and caption; drawPicture then covers
    // all of it with this picture.
    resizeNow(QSize(p.width(), p.height()));
    drawPicture(p);
    update();
}

void inode_pic::init() {
    enabled_ = true;
    clearCanvas();
    shownSource_.clear();
    setPicture(Picture());
    iCaption_.clear();
    iFont_ = QStringLiteral("宋体");
    iFontSize_ = 10;
    iColor_ = 0;
    MouseOriPic_ = MouseInPic_ = iSelectPic_ = MouseIcon_ = Picture();
    update();
}

void inode_pic::MouseIn() {
    if (!enabled_) return;
    if (iState_ == 0 && !MouseInPic_.isNull()) {
        iState_ = 1;
        refresh();
    }
}

void inode_pic::SelectItem() {
    if (!enabled_) return;
    if (iState_ != 2 && !iSelectPic_.isNull()) {
        iState_ = 2;
        refresh();
    }
    if (ItemSelected) ItemSelected();
}

void inode_pic::MouseOut() {
    if (!enabled_) return;
    // Without a MouseOriPic the state stays 1, so MouseIn does nothing until iState is set again.
    if (iState_ == 1 && !MouseOriPic_.isNull()) {
        iState_ = 0;
        refresh();
    }
}

void inode_pic::refresh() {
    clearCanvas();
    shownSource_.clear();
    const Picture* chosen = nullptr;
    // Disabled wins over any state; a state above 2 chooses no picture.
    if (!enabled_)
        chosen = &iNotPic_;
    else if (iState_ == 0)
        chosen = &MouseOriPic_;
    else if (iState_ == 1)
        chosen = &MouseInPic_;
    else if (iState_ == 2)
        chosen = &iSelectPic_;
    // Without a picture the shape stays as it was.
    if (chosen && !chosen->isNull()) drawPicture(*chosen);
    if (!iFont_.isEmpty() && !iCaption_.isEmpty() && iFontSize_ > 0) {
        const QFont f = crispFont(iFont_, iFontSize_, false);
        QFontMetricsF fm(f);
        const double w = fm.horizontalAdvance(iCaption_);
        const double h = fm.height();
        QPainter p(&canvas());
        p.setFont(f);
        p.setPen(platform::ui::fromBgr(iColor_));
        // The text box is centred with the baseline an ascent below its top: with W=108, w=40,
        // H=87 and h=20, the text starts at x=34 with its top at y=33.5.
        p.drawText(QPointF((width() - w) / 2, (height() - h) / 2 + fm.ascent()), iCaption_);
    }
    if (!MouseIcon_.isNull()) setCursor(QCursor(QPixmap::fromImage(MouseIcon_.image())));
    update();
}

void inode_pic::resizeEvent(QResizeEvent* e) {
    ShapedControl::resizeEvent(e);
    refresh();
}

void inode_pic::mouseMoveEvent(QMouseEvent* e) {
    if (!enabled_) return e->ignore();
    MouseArgs a = mouseArgs(e);
    ignoringErrors([&] {
        if (MouseMove) MouseMove(a);
    });
    // Each step is guarded on its own, so an error in the handler still lets MouseIn run.
    ignoringErrors([&] { MouseIn(); });
}

void inode_pic::mousePressEvent(QMouseEvent* e) {
    if (!enabled_) return e->ignore();
    MouseArgs a = mouseArgs(e);
    ignoringErrors([&] {
        if (MouseDown) MouseDown(a);
    });
    ignoringErrors([&] { SelectItem(); });
}

void inode_pic::mouseReleaseEvent(QMouseEvent* e) {
    if (!enabled_) return e->ignore();
    MouseArgs a = mouseArgs(e);
    if (MouseUp) MouseUp(a);
}

void inode_pic::mouseDoubleClickEvent(QMouseEvent* e) {
    if (!enabled_) return e->ignore();
    if (DblClick) DblClick();
}

}  // namespace widgets
