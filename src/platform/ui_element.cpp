/*
 * Element keeps the geometry, visibility and common properties of a windowless control. It
 * attaches to its container Surface on construction and on a container change, and detaches on
 * destruction. Each change repaints only its own area of the container. Image paints its picture
 * at pixel size or stretched into its rectangle. Label draws its caption with its font and
 * colours, and with AutoSize on it resizes itself to the measured text, caching that measure. Each
 * loadCopy builds the hidden copy that a control array loads.
 */
#include "platform/ui_element.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/ui_font.h"
#include "platform/ui_surface.h"

namespace platform::ui {

// ---------------------------------------------------------------- Element

Element::Element(Surface* container, QString name)
    : name_(std::move(name)), container_(container) {
    // The destructor's detach pairs with this attach, so the container drops the element before it
    // is destroyed.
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
    // Repainting both before and after the change clears the old area and draws the new one.
    update();
    left_ = left;
    top_ = top;
    // A negative width or height becomes 0.
    width_ = std::max(0.0, width);
    height_ = std::max(0.0, height);
    update();
}

void Element::setVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    // This calls repaintArea rather than update, because update does nothing while the element is
    // hidden, and hiding must clear its area.
    repaintArea();
}

void Element::zOrder(int position) {
    if (!container_) return;
    // 0 brings the element to the front; any other value sends it to the back.
    if (position == 0)
        container_->raise(this);
    else
        container_->lower(this);
}

// A hidden element shows nothing where it stands: what changes about it repaints nothing
// until it is shown again (a table reset moves and restacks the hidden tile sprites).
void Element::update() {
    if (visible_) repaintArea();
}

void Element::repaintArea() {
    // The rectangle is rounded outward and then grown by one pixel on each side.
    if (container_) container_->update(rect().toAlignedRect().adjusted(-1, -1, 1, 1));
}

void Element::copyCommonFrom(const Element& other) {
    left_ = other.left_;
    top_ = other.top_;
    width_ = other.width_;
    height_ = other.height_;
    enabled_ = other.enabled_;
    toolTip_ = other.toolTip_;
    cursor_ = other.cursor_;
    // A copy always starts hidden, whatever the state of its source.
    visible_ = false;
}

// ---------------------------------------------------------------- Image

void Image::setPicture(const Picture& p) {
    picture_ = p;
    // Without Stretch, a picture resizes the element to its pixel size (move repaints); a null
    // picture keeps the size.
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

std::unique_ptr<Image> Image::loadCopy(const QString& name) const {
    auto c = std::make_unique<Image>(container(), name);
    c->copyCommonFrom(*this);
    c->picture_ = picture_;
    c->stretch_ = stretch_;
    return c;
}

// ---------------------------------------------------------------- Label

Label::Label(Surface* container, QString name) : Element(container, std::move(name)) {}

QFont Label::font() const { return makeFont(fontName_, fontSize_, fontBold_); }

void Label::setCaption(const QString& text) {
    caption_ = text;
    fit();
    update();
}
void Label::setFontName(const QString& n) {
    fontName_ = n;
    // The cached measure is keyed only on caption and wrapping width, so a font change must drop
    // it.
    measured_.reset();
    fit();
    update();
}
void Label::setFontSize(double pt) {
    fontSize_ = pt;
    measured_.reset();
    fit();
    update();
}
void Label::setFontBold(bool b) {
    fontBold_ = b;
    measured_.reset();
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
void Label::setAutoSize(bool a) {
    autoSize_ = a;
    fit();
}
void Label::setWordWrap(bool w) {
    wordWrap_ = w;
    measured_.reset();
    fit();
    update();
}
void Label::setAlignment(Alignment a) {
    alignment_ = a;
    update();
}

void Label::fit() {
    if (!autoSize_) return;
    // Measured again only when the caption or the wrapping width changed since the last
    // measure (a font change forgets it): the score and record labels are given their
    // captions again at every reset.
    const double wrapWidth = wordWrap_ ? std::max(1.0, width()) : 0.0;
    if (!measured_ || measured_->caption != caption_ || measured_->wrapWidth != wrapWidth) {
        QFontMetricsF fm(font());
        const QRectF r = wordWrap_ ? fm.boundingRect(QRectF(0, 0, wrapWidth, 1e6),
                                                     Qt::TextWordWrap | Qt::AlignLeft, caption_)
                                   : fm.boundingRect(QRectF(0, 0, 1e6, 1e6), Qt::AlignLeft, caption_);
        measured_ = Measured{caption_, wrapWidth, r.size()};
    }
    const QSizeF size = measured_->size;
    // When wrapping, the width stays and only the height follows the text: a 37.2 × 12.4 measure
    // gives height 13. Unwrapped, it gives 38 × 13.
    if (wordWrap_)
        move(left(), top(), width(), std::ceil(size.height()));
    else
        move(left(), top(), std::ceil(size.width()), std::ceil(size.height()));
}

void Label::paint(QPainter& p) const {
    if (!transparent_) p.fillRect(rect(), fromBgr(backColor_));
    p.setFont(font());
    p.setPen(fromBgr(foreColor_));
    int flags = Qt::AlignTop;
    flags |= alignment_ == RightJustify ? Qt::AlignRight
             : alignment_ == Center     ? Qt::AlignHCenter
                                        : Qt::AlignLeft;
    // An autosized label without WordWrap stays on one line, since its box was fitted to that
    // line; a fixed-size box wraps.
    if (wordWrap_ || !autoSize_) flags |= Qt::TextWordWrap;
    p.save();
    // Clipping keeps text that overflows a fixed box from drawing over its neighbours.
    p.setClipRect(rect());
    // QPainter::drawText never interprets markup: captions show literally.
    p.drawText(rect(), flags, caption_);
    p.restore();
}

// The caption and its cached measure are not copied; the copy starts with an empty caption.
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

}  // namespace platform::ui
