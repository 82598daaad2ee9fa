/*
 * Keeps the control's shape in step with its size and mask picture. applyMask runs on
 * construction, on each setMaskPicture and after each resize. It hands platform::ui::shapeFromMask
 * an image of the control's size in which every pixel not covered by the mask picture is of the
 * mask colour.
 */
#include "widgets/shaped_control.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

namespace widgets {

using platform::ui::fromBgr;

ShapedControl::ShapedControl(QWidget* parent, const QString& name, uint32_t maskColor)
    : Surface(parent, name), maskColor_(maskColor) {
    applyMask();
}

void ShapedControl::clearCanvas() {
    canvas().fill(fromBgr(backColor()));
}

void ShapedControl::setMaskPicture(const QImage& img) {
    maskPicture_ = img;
    applyMask();
}

void ShapedControl::applyMask() {
    // At least 1×1, so a control of zero size still gets a valid image.
    QImage mask(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    mask.fill(fromBgr(maskColor_));
    if (!maskPicture_.isNull()) {
        QPainter p(&mask);
        p.drawImage(0, 0, maskPicture_);
    }
    platform::ui::shapeFromMask(this, mask, maskColor_);
}

void ShapedControl::resizeNow(QSize s) {
    QSize old = size();
    resize(s);
    if (testAttribute(Qt::WA_PendingResizeEvent)) {
        // Hidden widgets get their resize event only when shown; deliver it now.
        setAttribute(Qt::WA_PendingResizeEvent, false);
        QResizeEvent e(size(), old);
        QCoreApplication::sendEvent(this, &e);
    }
}

void ShapedControl::resizeEvent(QResizeEvent* e) {
    Surface::resizeEvent(e);
    applyMask();
}

QFont ShapedControl::crispFont(const QString& name, double pointSize, bool bold) {
    QFont f = platform::ui::makeFont(name, pointSize, bold);
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

platform::ui::MouseArgs ShapedControl::mouseArgs(const QMouseEvent* e) {
    const Qt::MouseButtons b =
        e->type() == QEvent::MouseMove ? e->buttons() : Qt::MouseButtons(e->button());
    platform::ui::MouseArgs a;
    // Bits 1, 2 and 4: left and right held together give 3.
    if (b & Qt::LeftButton) a.button |= 1;
    if (b & Qt::RightButton) a.button |= 2;
    if (b & Qt::MiddleButton) a.button |= 4;
    const Qt::KeyboardModifiers m = e->modifiers();
    if (m & Qt::ShiftModifier) a.shift |= 1;
    if (m & Qt::ControlModifier) a.shift |= 2;
    if (m & Qt::AltModifier) a.shift |= 4;
    a.x = e->position().x();
    a.y = e->position().y();
    return a;
}

}  // namespace widgets
