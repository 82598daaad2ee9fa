#include "platform/ui_surface.h"

#include <QEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <cstddef>

namespace platform::ui {

Surface::Surface(QWidget* parent, const QString& name) : QWidget(parent) {
    setObjectName(name);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

Surface::~Surface() {
    // Elements owned elsewhere may outlive their container; cut their link to it.
    auto elements = std::move(elements_);
    elements_.clear();
    for (Element* e : elements) e->container_ = nullptr;
}

void Surface::unbindEvents() {
    unbindMouse();
    onKeyDown = nullptr;
    onKeyPress = nullptr;
    paintOver = nullptr;
}

void Surface::setPicture(const Picture& p) {
    picture_ = p;
    update();
}

QImage& Surface::canvas(QSize cover) {
    canvasCover_ = canvasCover_.expandedTo(cover);
    return canvas();
}

QImage& Surface::canvas() {
    const QSize want = canvasCover_.expandedTo(size());
    if (canvas_.size() != want) {
        QImage next(want, QImage::Format_ARGB32_Premultiplied);
        next.fill(Qt::transparent);
        if (!canvas_.isNull()) {
            QPainter p(&next);
            p.drawImage(0, 0, canvas_);
        }
        canvas_ = std::move(next);
    }
    return canvas_;
}

void Surface::setBackColor(uint32_t bgr) {
    backColor_ = bgr;
    update();
}

void Surface::attach(Element* e) {
    elements_.push_back(e);
    update();
}

void Surface::detach(Element* e) {
    if (pressTarget_.element == e) pressTarget_.element = nullptr, pressed_ = false;
    std::erase(elements_, e);
    update();
}

// An element stands once in the list: raising or lowering it moves only the elements
// between its place and the end it goes to (none when it is there already). A table reset
// restacks its tile walls one sprite at a time; an element raised or lowered before is
// found near the end it goes to again.
void Surface::raise(Element* e) {
    Element* const* const list = elements_.data();
    size_t at = elements_.size();
    while (at > 0 && list[at - 1] != e) --at;
    if (at == 0)
        elements_.push_back(e);
    else
        std::rotate(elements_.begin() + std::ptrdiff_t(at - 1), elements_.begin() + std::ptrdiff_t(at),
                    elements_.end());
    e->update();
}

void Surface::lower(Element* e) {
    Element* const* const list = elements_.data();
    const size_t n = elements_.size();
    size_t at = 0;
    while (at < n && list[at] != e) ++at;
    if (at == n)
        elements_.insert(elements_.begin(), e);
    else
        std::rotate(elements_.begin(), elements_.begin() + std::ptrdiff_t(at),
                    elements_.begin() + std::ptrdiff_t(at + 1));
    e->update();
}

void Surface::stackAbove(Element* e, const Element* behind) {
    std::erase(elements_, e);
    auto at = std::find(elements_.begin(), elements_.end(), behind);
    elements_.insert(at == elements_.end() ? at : at + 1, e);
    e->update();
}

Element* Surface::elementAt(QPointF p) const {
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it)
        if ((*it)->visible() && (*it)->rect().contains(p)) return *it;
    return nullptr;
}

void Surface::paintBackground(QPainter& p) {
    // An opaque picture covering the whole box hides the back colour.
    const bool covered = !picture_.isNull() && picture_.isOpaque() &&
                         picture_.width() >= width() && picture_.height() >= height();
    if (!covered) p.fillRect(rect(), fromBgr(backColor_));
    if (!picture_.isNull()) p.drawImage(0, 0, picture_.displayImage());
    if (!canvas_.isNull()) p.drawImage(0, 0, canvas_);
    if (paintOver) paintOver(p);
}

void Surface::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintBackground(p);
    for (Element* e : elements_)
        if (e->visible()) e->paint(p);
}

Surface::Target Surface::targetAt(QPointF p) const {
    Element* e = elementAt(p);
    // A disabled element takes the event away from what lies beneath it and hands it to
    // the surface, as over the bare surface.
    if (e && !e->enabled()) e = nullptr;
    return Target{e};
}

MouseEvents& Surface::handlersOf(const Target& t) {
    if (t.element) return *t.element;
    return *this;
}

namespace {
int vbButton(Qt::MouseButtons b) {
    int r = 0;
    if (b & Qt::LeftButton) r |= 1;
    if (b & Qt::RightButton) r |= 2;
    if (b & Qt::MiddleButton) r |= 4;
    return r;
}
int vbShift(Qt::KeyboardModifiers m) {
    int r = 0;
    if (m & Qt::ShiftModifier) r |= 1;
    if (m & Qt::ControlModifier) r |= 2;
    if (m & Qt::AltModifier) r |= 4;
    return r;
}
}  // namespace

MouseArgs Surface::argsFor(const Target& t, QMouseEvent* e) const {
    MouseArgs a;
    a.shift = vbShift(e->modifiers());
    QPointF p = e->position();
    if (t.element) p -= QPointF(t.element->left(), t.element->top());
    // A box scaled in other units than pixels reports its own units.
    const double unit = double(kTwipsPerPixel) / mouseScale_;
    a.x = p.x() * unit;
    a.y = p.y() * unit;
    return a;
}

void Surface::mousePressEvent(QMouseEvent* e) {
    // A box that takes the keyboard on a click takes it before its handlers run, also for
    // a press that does not come from the window system.
    if ((focusPolicy() & Qt::ClickFocus) && !hasFocus()) setFocus(Qt::MouseFocusReason);
    Target t = targetAt(e->position());
    pressed_ = true;
    pressTarget_ = t;
    MouseArgs a = argsFor(t, e);
    a.button = vbButton(e->button());
    if (auto& h = handlersOf(t).onMouseDown) h(a);
}

void Surface::mouseMoveEvent(QMouseEvent* e) {
    // While a button is down the control that took the press keeps the mouse.
    Target t = pressed_ ? pressTarget_ : targetAt(e->position());
    MouseArgs a = argsFor(t, e);
    a.button = vbButton(e->buttons());
    if (auto& h = handlersOf(t).onMouseMove) h(a);
    // The cursor of what lies under the pointer now, with any cursor the handler set.
    t = pressed_ ? pressTarget_ : targetAt(e->position());
    if (t.element) setCursor(t.element->cursor());
    else unsetCursor();
}

void Surface::mouseReleaseEvent(QMouseEvent* e) {
    Target t = pressed_ ? pressTarget_ : targetAt(e->position());
    pressed_ = false;
    MouseArgs a = argsFor(t, e);
    a.button = vbButton(e->button());
    // Copy the handlers: a handler may unload the element.
    MouseEvents h = handlersOf(t);
    if (h.onMouseUp) h.onMouseUp(a);
    bool over = t.element ? (targetAt(e->position()).element == t.element)
                          : rect().contains(e->position().toPoint());
    if (over && h.onClick) h.onClick();
}

void Surface::mouseDoubleClickEvent(QMouseEvent* e) {
    Target t = targetAt(e->position());
    pressed_ = true;
    pressTarget_ = t;
    if (auto h = handlersOf(t).onDblClick) h();
}

bool Surface::event(QEvent* e) {
    // Every event of the box, and of its elements, which it hands on.
    return guardedEvent(*this, *e, [this, e] {
        if (e->type() == QEvent::ToolTip) {
            auto* he = static_cast<QHelpEvent*>(e);
            Element* el = elementAt(he->pos());
            // An element's tooltip, or the surface's own where no element is: both plain
            // text.
            const QString text = el ? el->toolTipText() : toolTip();
            if (text.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(he->globalPos(), plainToolTip(text), this);
            return true;
        }
        return QWidget::event(e);
    });
}

void Surface::keyPressEvent(QKeyEvent* e) {
    const int code = virtualKeyCode(e->key());
    if (onKeyDown && code != 0) onKeyDown(code, shiftState(e->modifiers()));
    const QString text = e->text();
    if (onKeyPress && !text.isEmpty() && code != 27 && text[0].unicode() != 0)
        onKeyPress(text[0].unicode());
    e->accept();
}

}  // namespace platform::ui
