/*
 * Implements the borderless top-level window and the registry of loaded windows. A Form adds
 * itself to the registry it is given when constructed and removes itself when destroyed, so the
 * registry holds only live forms. Places convert between twips and pixels by dividing or
 * multiplying by kTwipsPerPixel. Qt's window-state changes update the cached state and then raise
 * onStateChange, and a close raises onCloseRequest before Qt closes the window. The taskbar and
 * topmost setters show the window again when it was visible, because changing Qt window flags
 * hides it.
 */
#include "platform/ui_form.h"

#include <QBitmap>
#include <QCloseEvent>
#include <QEvent>
#include <QRegion>
#include <QWindow>
#include <algorithm>

namespace platform::ui {

Form::Form(Forms* registry, const QString& name, const QString& caption)
    : Surface(nullptr, name), registry_(registry) {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowTitle(caption);
    if (registry_) registry_->add(this);
}

Form::~Form() {
    if (registry_) registry_->remove(this);
}

void Form::unbindEvents() {
    Surface::unbindEvents();
    onStateChange = nullptr;
    onCloseRequest = nullptr;
}

void Form::moveTw(int left, int top) {
    // Integer division truncates, so twips that are not a multiple of 15 do not read back: a left
    // of 29 twips places pixel 1, and leftTw then reports 15.
    QWidget::move(left / kTwipsPerPixel, top / kTwipsPerPixel);
}

void Form::moveTw(int left, int top, int width, int height) {
    setGeometry(left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel,
                height / kTwipsPerPixel);
}

// Only the minimized bit changes; other state bits, such as maximized, are kept.
void Form::setFormState(State s) {
    if (s == Minimized)
        setWindowState(windowState() | Qt::WindowMinimized);
    else
        setWindowState(windowState() & ~Qt::WindowMinimized);
}

void Form::changeEvent(QEvent* e) {
    if (e->type() == QEvent::WindowStateChange) {
        State now = (windowState() & Qt::WindowMinimized) ? Minimized : Normal;
        // state_ is stored before the handler runs, so a handler that reads formState() sees the
        // new state.
        state_ = now;
        if (onStateChange) onStateChange(now);
    }
    Surface::changeEvent(e);
}

void Form::closeEvent(QCloseEvent* e) {
    if (onCloseRequest) onCloseRequest();
    Surface::closeEvent(e);
}

void shapeFromMask(QWidget* w, const QImage& mask, uint32_t maskBgr) {
    // Pixels of the mask colour come out clear; the region is every other pixel.
    QBitmap bits = QBitmap::fromImage(
        mask.convertToFormat(QImage::Format_RGB32)
            .createMaskFromColor(fromBgr(maskBgr).rgb(), Qt::MaskInColor));
    QRegion region(bits);
    // Qt reads an empty region as "no mask" (the whole widget); a region beside the
    // widget keeps it wholly cut away.
    if (region.isEmpty()) region = QRegion(-1, -1, 1, 1);
    w->setMask(region);
}

void Form::setShapeFromMask(const QImage& mask, uint32_t maskBgr) {
    shapeFromMask(this, mask, maskBgr);
}

void Form::setAlpha(int a) {
    alpha_ = std::clamp(a, 0, 255);
    setWindowOpacity(alpha_ / 255.0);
}

void Form::setShowInTaskbar(bool on) {
    showInTaskbar_ = on;
    // A tool window stays out of the taskbar; it keeps its frameless look.
    const bool shown = isVisible();
    // Setting a window flag on a shown widget hides it, so visibility is taken first and restored
    // after.
    setWindowFlag(Qt::Tool, !on);
    if (shown) show();
}

void Form::startSystemMove() {
    // The count grows on every call, even when no native window exists yet to move.
    ++systemMoves_;
    if (auto* handle = windowHandle()) handle->startSystemMove();
}

void Form::setTopmost(bool on) {
    topmost_ = on;
    bool shown = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (shown) show();
}

void Form::showOwned(QWidget* owner) {
    owner_ = owner;
    show();
    // The owner link is set after show(), because windowHandle() can be null before the window is
    // first shown.
    if (owner && owner->windowHandle() && windowHandle()) windowHandle()->setTransientParent(owner->windowHandle());
    QWidget::raise();
}

// Removes every entry for f; a form that is not in the list leaves it unchanged.
void Forms::remove(Form* f) { std::erase(forms_, f); }

Form* Forms::findByCaption(const QString& caption) const {
    // The first match in the order the forms were added wins; null when none matches.
    for (Form* f : forms_)
        if (f->caption() == caption) return f;
    return nullptr;
}

}  // namespace platform::ui
