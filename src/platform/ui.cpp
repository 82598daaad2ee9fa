/*
 * Draws a window's lightweight elements (images and labels) on a Surface that keeps them in a
 * back-to-front list. It turns Qt mouse, key and tooltip events into handlers that get button
 * bits, shift bits and coordinates in the surface's units. Each Element links itself to its
 * Surface when built and unlinks when destroyed, and a Surface that dies first clears those links.
 * Forms are frameless top-level Surfaces kept in a Forms registry, while ListBox and TextBox wrap
 * Qt widgets with the same handler style. Colours travel as BGR numbers.
 */
#include "platform/ui.h"

#include <QKeyEvent>

#include <QBitmap>
#include <QCloseEvent>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>
#include <QWindow>
#include <QToolTip>
#include <QWindowStateChangeEvent>
#include <algorithm>

namespace platform::ui {

// Bit 31 marks a system colour, and every one of them is drawn as the same light grey. Otherwise
// the low byte is red, so 0x00FF8000 gives red 0, green 128, blue 255.
QColor fromBgr(uint32_t bgr) {
    if (bgr & 0x80000000u) return QColor(0xF0, 0xF0, 0xF0);  // a system colour
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// Alpha is dropped and bit 31 is never set, so a system colour read back through fromBgr and then
// toBgr comes out as 0x00F0F0F0.
uint32_t toBgr(const QColor& c) {
    return static_cast<uint32_t>(c.red()) | (static_cast<uint32_t>(c.green()) << 8) |
           (static_cast<uint32_t>(c.blue()) << 16);
}

QString plainToolTip(const QString& text) {
    if (text.isEmpty()) return text;
    // Qt guesses rich text from the content; escaping inside a rich-text wrapper shows the
    // characters exactly as given.
    return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() +
           QStringLiteral("</p>");
}

QString resourceSource(int id) { return QStringLiteral("res:%1").arg(id); }

QString designSource(const QString& window, const QString& control) {
    return QStringLiteral("design:%1/%2").arg(window, control);
}

// With appPath /opt/app, /opt/app/img/a.bmp gives file:img/a.bmp, and a path outside it gets ..
// parts; an empty appPath keeps the absolute path.
QString fileSource(const QString& appPath, const QString& path) {
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (appPath.isEmpty()) return QStringLiteral("file:") + absolute;
    return QStringLiteral("file:") + QDir(appPath).relativeFilePath(absolute);
}

QString urlSource(const QString& address) { return QStringLiteral("url:") + address; }

// indexedName("Seat", 2) gives Seat(2), the form the missing-member error uses.
QString indexedName(const QString& name, int i) {
    return QStringLiteral("%1(%2)").arg(name).arg(i);
}

// A null widget gives an empty name; otherwise the result is the objectName of the widget's
// top-level window.
QString windowNameOf(const QWidget* w) { return w ? w->window()->objectName() : QString(); }

QString fontFamily(const QString& designName) {
    if (designName == QStringLiteral("宋体")) return QStringLiteral("Noto Serif CJK SC");
    // The sans-serif interface face, and the quick-phrase lists' calligraphic face, are
    // drawn with the installed sans CJK family.
    if (designName == QStringLiteral("MS Sans Serif") || designName == QStringLiteral("华文新魏"))
        return QStringLiteral("Noto Sans CJK SC");
    // Names without a mapping pass through unchanged to Qt's own font matching.
    return designName;
}

QFont makeFont(const QString& name, double pointSize, bool bold) {
    QFont f(fontFamily(name));
    // Points become pixels at 96 per inch: 9 pt gives 12 px and 7.5 pt gives 10 px. The result is
    // at least 1 px, so a zero or negative size still yields a usable font.
    f.setPixelSize(std::max(1, qRound(pointSize * 96.0 / 72.0)));
    f.setBold(bold);
    return f;
}

namespace {
// Where a windowed control keeps its design font (dynamic properties of the widget).
constexpr char kFontName[] = "designFontName";
constexpr char kFontSize[] = "designFontSize";
constexpr char kFontBold[] = "designFontBold";
}  // namespace

// The design values are stored beside the font because makeFont loses them: designFontOf reads
// back the design name, not the substituted family, and the point size, not the rounded pixels.
void setDesignFont(QWidget& w, const DesignFont& font) {
    w.setFont(makeFont(font.name, font.size, font.bold));
    w.setProperty(kFontName, font.name);
    w.setProperty(kFontSize, font.size);
    w.setProperty(kFontBold, font.bold);
}

DesignFont designFontOf(const QWidget& w) {
    const QVariant name = w.property(kFontName);
    if (name.isValid())
        return {name.toString(), w.property(kFontSize).toDouble(), w.property(kFontBold).toBool()};
    // A widget never given a design font reports its Qt font, and a pixel-sized one is turned back
    // to points at 96 per inch (12 px gives 9 pt).
    const QFont f = w.font();
    const double size = f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize() * 72.0 / 96.0;
    return {f.family(), size, f.bold()};
}

// ---------------------------------------------------------------- Element

Element::Element(Surface* container, QString name)
    : name_(std::move(name)), container_(container) {
    // Attaching appends the element, which puts it at the front of its container's stacking order.
    if (container_) container_->attach(this);
}

Element::~Element() {
    if (container_) container_->detach(this);
}

void Element::setContainer(Surface* c) {
    if (c == container_) return;
    if (container_) container_->detach(this);
    container_ = c;
    if (container_) container_->attach(this);
}

void Element::move(double left, double top) { move(left, top, width_, height_); }

void Element::move(double left, double top, double width, double height) {
    // The old box is repainted before the change and the new one after it, so nothing is left
    // behind; a negative width or height becomes zero.
    update();
    left_ = left;
    top_ = top;
    width_ = std::max(0.0, width);
    height_ = std::max(0.0, height);
    update();
}

void Element::setVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    update();
}

// Position 0 brings the element to the front, and any other value sends it to the back; without a
// container nothing happens.
void Element::zOrder(int position) {
    if (!container_) return;
    if (position == 0)
        container_->raise(this);
    else
        container_->lower(this);
}

void Element::update() {
    // The aligned rectangle grows by one pixel on each side, so antialiased edges at fractional
    // positions are repainted too.
    if (container_) container_->update(rect().toAlignedRect().adjusted(-1, -1, 1, 1));
}

// Geometry, enabled state, tooltip and cursor are copied, but the copy starts hidden; its name and
// container come from its own constructor.
void Element::copyCommonFrom(const Element& other) {
    left_ = other.left_;
    top_ = other.top_;
    width_ = other.width_;
    height_ = other.height_;
    enabled_ = other.enabled_;
    toolTip_ = other.toolTip_;
    cursor_ = other.cursor_;
    visible_ = false;
}

// ---------------------------------------------------------------- Image

void Image::setPicture(const Picture& p) {
    picture_ = p;
    // Without stretching, the element takes the picture's own size; a stretched element or a null
    // picture keeps its box.
    if (!stretch_ && !p.isNull())
        move(left(), top(), p.width(), p.height());
    else
        update();
}

void Image::setStretch(bool s) {
    stretch_ = s;
    update();
}

void Image::paint(QPainter& p) const {
    if (picture_.isNull()) return;
    if (stretch_)
        picture_.drawStretched(p, rect());
    else
        p.drawImage(QPointF(left(), top()), picture_.displayImage());
}

// The copy joins the same container under the new name, at the front of the stack, with the same
// picture and stretch setting.
std::unique_ptr<Image> Image::loadCopy(const QString& name) const {
    auto c = std::make_unique<Image>(container(), name);
    c->copyCommonFrom(*this);
    c->picture_ = picture_;
    c->stretch_ = stretch_;
    return c;
}

// ---------------------------------------------------------------- Label

Label::Label(Surface* container, QString name) : Element(container, std::move(name)) {}

// The font is built afresh on each call from the design name, size and bold flag.
QFont Label::font() const { return makeFont(fontName_, fontSize_, fontBold_); }

void Label::setCaption(const QString& text) {
    caption_ = text;
    // fit() may resize first, and move() repaints the old and new boxes itself; update() covers
    // the case where auto-size is off.
    fit();
    update();
}
void Label::setFontName(const QString& n) {
    fontName_ = n;
    fit();
    update();
}
void Label::setFontSize(double pt) {
    fontSize_ = pt;
    fit();
    update();
}
void Label::setFontBold(bool b) {
    fontBold_ = b;
    fit();
    update();
}
void Label::setForeColor(uint32_t bgr) {
    foreColor_ = bgr;
    update();
}
void Label::setBackColor(uint32_t bgr) {
    backColor_ = bgr;
    update();
}
void Label::setBackTransparent(bool t) {
    transparent_ = t;
    update();
}
// No repaint here: with auto-size on, fit() moves the element, which repaints it, and turning it
// off keeps the current size.
void Label::setAutoSize(bool a) {
    autoSize_ = a;
    fit();
}
void Label::setWordWrap(bool w) {
    wordWrap_ = w;
    fit();
    update();
}
void Label::setAlignment(Alignment a) {
    alignment_ = a;
    update();
}

// With word wrap the width stays and only the height follows the wrapped text; without it both
// sides follow the unwrapped text. A width under 1 is measured as 1.
void Label::fit() {
    if (!autoSize_) return;
    QFontMetricsF fm(font());
    if (wordWrap_) {
        QRectF r = fm.boundingRect(QRectF(0, 0, std::max(1.0, width()), 1e6),
                                   Qt::TextWordWrap | Qt::AlignLeft, caption_);
        move(left(), top(), width(), std::ceil(r.height()));
    } else {
        QRectF r = fm.boundingRect(QRectF(0, 0, 1e6, 1e6), Qt::AlignLeft, caption_);
        move(left(), top(), std::ceil(r.width()), std::ceil(r.height()));
    }
}

void Label::paint(QPainter& p) const {
    if (!transparent_) p.fillRect(rect(), fromBgr(backColor_));
    p.setFont(font());
    p.setPen(fromBgr(foreColor_));
    int flags = Qt::AlignTop;
    flags |= alignment_ == RightJustify ? Qt::AlignRight
             : alignment_ == Center     ? Qt::AlignHCenter
                                        : Qt::AlignLeft;
    // A fixed-size box wraps its caption even without word wrap; only an auto-size box without
    // wrap draws one line.
    if (wordWrap_ || !autoSize_) flags |= Qt::TextWordWrap;
    p.save();
    // The clip keeps text that does not fit from drawing outside the box.
    p.setClipRect(rect());
    // QPainter::drawText never interprets markup: captions show literally.
    p.drawText(rect(), flags, caption_);
    p.restore();
}

std::unique_ptr<Label> Label::loadCopy(const QString& name) const {
    auto c = std::make_unique<Label>(container(), name);
    c->copyCommonFrom(*this);
    c->fontName_ = fontName_;
    c->fontSize_ = fontSize_;
    c->fontBold_ = fontBold_;
    c->foreColor_ = foreColor_;
    c->backColor_ = backColor_;
    c->transparent_ = transparent_;
    c->autoSize_ = autoSize_;
    c->wordWrap_ = wordWrap_;
    c->alignment_ = alignment_;
    return c;
}

// ---------------------------------------------------------------- Surface

Surface::Surface(QWidget* parent, const QString& name) : QWidget(parent) {
    setObjectName(name);
    // Mouse tracking delivers move events with no button down, which onMouseMove and the cursor
    // update need.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

Surface::~Surface() {
    // Elements owned elsewhere may outlive their container; cut their link to it.
    auto elements = std::move(elements_);
    elements_.clear();
    // Only the back link is cleared; the elements themselves are not deleted here.
    for (Element* e : elements) e->container_ = nullptr;
}

void Surface::setPicture(const Picture& p) {
    picture_ = p;
    update();
}

QImage& Surface::canvas(QSize cover) {
    // The canvas never shrinks: each requested cover widens the area kept, and the widget's own
    // size is always included.
    canvasCover_ = canvasCover_.expandedTo(cover);
    return canvas();
}

QImage& Surface::canvas() {
    const QSize want = canvasCover_.expandedTo(size());
    // On a size change a new transparent image is made and the old drawing is copied to its
    // top-left corner, so earlier drawing survives resizes.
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
    // Detaching the pressed element also ends the press, so later move and release events go to
    // whatever lies under the pointer.
    if (pressTarget_.element == e) pressTarget_.element = nullptr, pressed_ = false;
    std::erase(elements_, e);
    update();
}

void Surface::raise(Element* e) {
    std::erase(elements_, e);
    // Moving the element to the end of the list puts it in front of all others, both for painting
    // and for hit tests.
    elements_.push_back(e);
    e->update();
}

void Surface::lower(Element* e) {
    std::erase(elements_, e);
    elements_.insert(elements_.begin(), e);
    e->update();
}

void Surface::stackAbove(Element* e, const Element* behind) {
    std::erase(elements_, e);
    auto at = std::find(elements_.begin(), elements_.end(), behind);
    // When the reference element is not in the list, e goes to the front.
    elements_.insert(at == elements_.end() ? at : at + 1, e);
    e->update();
}

Element* Surface::elementAt(QPointF p) const {
    // The list runs back to front, so searching from its end finds the topmost visible element
    // that holds the point. Hidden elements let the point through, while disabled ones are still
    // found.
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it)
        if ((*it)->visible() && (*it)->rect().contains(p)) return *it;
    return nullptr;
}

void Surface::paintBackground(QPainter& p) {
    // An opaque picture covering the whole box hides the back colour.
    const bool covered = !picture_.isNull() && picture_.isOpaque() &&
                         picture_.width() >= width() && picture_.height() >= height();
    // Drawing order is the back colour, then the picture at the top-left at its own size, then the
    // canvas above both.
    if (!covered) p.fillRect(rect(), fromBgr(backColor_));
    if (!picture_.isNull()) p.drawImage(0, 0, picture_.displayImage());
    if (!canvas_.isNull()) p.drawImage(0, 0, canvas_);
}

void Surface::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintBackground(p);
    // Elements paint in list order, so each later one covers the earlier ones.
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
    // Elements and the surface both carry MouseEvents, and a target without an element means the
    // surface's own handlers.
    if (t.element) return *t.element;
    return *this;
}

namespace {
// Button bits are left 1, right 2 and middle 4, so left and right held together give 3.
int vbButton(Qt::MouseButtons b) {
    int r = 0;
    if (b & Qt::LeftButton) r |= 1;
    if (b & Qt::RightButton) r |= 2;
    if (b & Qt::MiddleButton) r |= 4;
    return r;
}
// Shift bits are Shift 1, Ctrl 2 and Alt 4, so Shift+Alt gives 5.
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
    // When an element is the target, coordinates are taken from that element's top-left corner.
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
    // The press target is remembered, so move and release go to it while the button is down, even
    // after the pointer leaves it.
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
    // A click needs the release over the same element that took the press, still enabled and on
    // top; for the surface, anywhere inside its box is enough.
    bool over = t.element ? (targetAt(e->position()).element == t.element)
                          : rect().contains(e->position().toPoint());
    if (over && h.onClick) h.onClick();
}

// A double click also starts a press, so the release that follows goes to the same target and can
// fire onMouseUp and onClick.
void Surface::mouseDoubleClickEvent(QMouseEvent* e) {
    Target t = targetAt(e->position());
    pressed_ = true;
    pressTarget_ = t;
    // The handler is copied before it runs, like the release handlers, so it may unload its
    // element.
    if (auto h = handlersOf(t).onDblClick) h();
}

bool Surface::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        auto* he = static_cast<QHelpEvent*>(e);
        // The tooltip follows elementAt, not targetAt, so a disabled element still shows its own
        // tooltip.
        Element* el = elementAt(he->pos());
        // An element's tooltip, or the surface's own where no element is: both plain text.
        const QString text = el ? el->toolTipText() : toolTip();
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(he->globalPos(), plainToolTip(text), this);
        // Returning true keeps Qt's own tooltip handling from showing the widget's tooltip as
        // given.
        return true;
    }
    return QWidget::event(e);
}

// ---------------------------------------------------------------- Form

Form::Form(Forms* registry, const QString& name, const QString& caption)
    : Surface(nullptr, name), registry_(registry) {
    // Every form is a frameless top-level window; it joins the registry here and leaves it when
    // destroyed.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowTitle(caption);
    if (registry_) registry_->add(this);
}

Form::~Form() {
    if (registry_) registry_->remove(this);
}

void Form::moveTw(int left, int top) {
    // Twips are divided by kTwipsPerPixel with integer division, so fractions of a pixel are
    // dropped.
    QWidget::move(left / kTwipsPerPixel, top / kTwipsPerPixel);
}

void Form::moveTw(int left, int top, int width, int height) {
    setGeometry(left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel,
                height / kTwipsPerPixel);
}

void Form::setFormState(State s) {
    // Only the minimised flag changes; maximised or full-screen flags stay as they were.
    if (s == Minimized)
        setWindowState(windowState() | Qt::WindowMinimized);
    else
        setWindowState(windowState() & ~Qt::WindowMinimized);
}

void Form::changeEvent(QEvent* e) {
    // onStateChange runs for every window state change, even one that leaves the minimised flag
    // alone, such as maximising.
    if (e->type() == QEvent::WindowStateChange) {
        // A maximised window counts as Normal; only the minimised flag decides.
        State now = (windowState() & Qt::WindowMinimized) ? Minimized : Normal;
        state_ = now;
        if (onStateChange) onStateChange(now);
    }
    Surface::changeEvent(e);
}

void Form::closeEvent(QCloseEvent* e) {
    // onCloseRequest runs before the base close handling and gets no event with which to refuse
    // the close.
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
    // Out-of-range values are clamped: 300 becomes 255 (opaque) and -5 becomes 0.
    alpha_ = std::clamp(a, 0, 255);
    setWindowOpacity(alpha_ / 255.0);
}

void Form::setShowInTaskbar(bool on) {
    showInTaskbar_ = on;
    // A tool window stays out of the taskbar; it keeps its frameless look.
    const bool shown = isVisible();
    // Changing window flags hides a shown widget in Qt, so the form is shown again when it was
    // visible.
    setWindowFlag(Qt::Tool, !on);
    if (shown) show();
}

void Form::startSystemMove() {
    // The count of requested moves grows even when the window has no native handle yet and nothing
    // moves.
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
    // The transient parent is set after show(), when native handles exist, and ties the form to
    // its owner's window.
    if (owner && owner->windowHandle() && windowHandle()) windowHandle()->setTransientParent(owner->windowHandle());
    QWidget::raise();
}

void Forms::remove(Form* f) { std::erase(forms_, f); }

Form* Forms::findByCaption(const QString& caption) const {
    // The first registered form with that caption wins; no match gives null.
    for (Form* f : forms_)
        if (f->caption() == caption) return f;
    return nullptr;
}

void failMissingMember(const QString& name, int i) {
    // This always throws; for name Seat and index 2 the message names Seat(2).
    throw RuntimeError(RuntimeError::NoSuchMember,
                       QStringLiteral("control array element '%1' doesn't exist").arg(indexedName(name, i)));
}

ListBox::ListBox(QWidget* parent, const QString& name) : QListWidget(parent) {
    setObjectName(name);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

int ListBox::ListIndex() const { return currentRow(); }

// An index out of range clears the selection instead of failing, so -1 and count() both leave
// nothing selected.
void ListBox::setListIndex(int i) { setCurrentRow(i >= 0 && i < count() ? i : -1); }

int ListBox::TopIndex() const {
    if (count() == 0) return 0;
    // Rows scroll one at a time: the scroll position is the first row shown.
    return verticalScrollBar()->value();
}

void ListBox::setTopIndex(int i) {
    // Out-of-range indexes are ignored; doItemsLayout lays the rows out first, so the scroll bar's
    // range already reaches the row.
    if (i < 0 || i >= count()) return;
    doItemsLayout();
    verticalScrollBar()->setValue(i);
}

void ListBox::mousePressEvent(QMouseEvent* e) {
    // Qt's own press handling runs first, so the current row has already moved when onMouseDown
    // runs.
    QListWidget::mousePressEvent(e);
    if (onMouseDown) {
        MouseArgs a;
        // Any button other than left or right is reported as 4, and x and y stay in the list's
        // pixels, without a Surface's unit conversion.
        a.button = e->button() == Qt::LeftButton ? 1 : e->button() == Qt::RightButton ? 2 : 4;
        a.shift = shiftState(e->modifiers());
        a.x = e->position().x();
        a.y = e->position().y();
        onMouseDown(a);
    }
}

void ListBox::mouseDoubleClickEvent(QMouseEvent* e) {
    QListWidget::mouseDoubleClickEvent(e);
    if (onDblClick) onDblClick();
}

QString ListBox::List(int i) const {
    auto* it = item(i);
    return it ? it->text() : QString();
}

// The colours map to the palette's Text and Base roles; reading them back goes through toBgr, so
// alpha is lost.
uint32_t ListBox::foreColor() const { return toBgr(palette().color(QPalette::Text)); }
void ListBox::setForeColor(uint32_t bgr) {
    QPalette p = palette();
    p.setColor(QPalette::Text, fromBgr(bgr));
    setPalette(p);
}
uint32_t ListBox::backColor() const { return toBgr(palette().color(QPalette::Base)); }
void ListBox::setBackColor(uint32_t bgr) {
    QPalette p = palette();
    p.setColor(QPalette::Base, fromBgr(bgr));
    setPalette(p);
}

int virtualKeyCode(int key) {
    // F1 gives 112 and F12 gives 123; letters give uppercase ASCII and digits their ASCII digits.
    // Every key not listed gives 0, which no key-down handler receives.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return 112 + (key - Qt::Key_F1);
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return 'A' + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return '0' + (key - Qt::Key_0);
    switch (key) {
        case Qt::Key_Escape: return 27;
        case Qt::Key_Return:
        case Qt::Key_Enter: return 13;
        case Qt::Key_Alt: return 18;
        case Qt::Key_Shift: return 16;
        case Qt::Key_Control: return 17;
        case Qt::Key_Space: return 32;
        case Qt::Key_Backspace: return 8;
        case Qt::Key_Tab: return 9;
        default: return 0;
    }
}

int shiftState(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
           (m & Qt::AltModifier ? 4 : 0);
}

void Surface::keyPressEvent(QKeyEvent* e) {
    const int code = virtualKeyCode(e->key());
    if (onKeyDown && code != 0) onKeyDown(code, shiftState(e->modifiers()));
    const QString text = e->text();
    // Escape fires only onKeyDown, never onKeyPress; a key with text but no code mapping, such as
    // punctuation, fires only onKeyPress.
    if (onKeyPress && !text.isEmpty() && code != 27 && text[0].unicode() != 0)
        onKeyPress(text[0].unicode());
    // Every key is accepted, so none passes on to a parent widget.
    e->accept();
}

TextBox::TextBox(QWidget* parent, const QString& name) : QLineEdit(parent) {
    setObjectName(name);
    // Input is capped at 100 characters; onChange fires for every text change, including text set
    // from code.
    QLineEdit::setMaxLength(100);
    QObject::connect(this, &QLineEdit::textChanged, this, [this] {
        if (onChange) onChange();
    });
}

void TextBox::keyPressEvent(QKeyEvent* e) {
    const int code = virtualKeyCode(e->key());
    if (onKeyDown && code != 0) onKeyDown(code, shiftState(e->modifiers()));
    const QString text = e->text();
    // The NUL and DEL characters are never passed to onKeyPress.
    if (onKeyPress && !text.isEmpty() && text[0].unicode() != 0 && text[0].unicode() != 127) {
        int keyAscii = text[0].unicode();
        onKeyPress(keyAscii);
        if (keyAscii == 0) {
            e->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(e);
    e->accept();
}

void ListBox::keyPressEvent(QKeyEvent* e) {
    const int code = virtualKeyCode(e->key());
    if (onKeyDown && code != 0) onKeyDown(code, shiftState(e->modifiers()));
    // The list's own key handling, which moves the selection, runs after onKeyDown.
    QListWidget::keyPressEvent(e);
    e->accept();
}

}  // namespace platform::ui
