#include "platform/control_tree.h"

#include <QPalette>
#include <type_traits>

#include "platform/http_get.h"

namespace platform::ui {

namespace {

// T, const when W is.
template <class T, class W>
using ConstAs = std::conditional_t<std::is_const_v<W>, const T, T>;

// Visits every control held by `container` (W is QWidget or const QWidget), back to front:
// visit(control, element or null, widget or null, its container, its z).
template <class W, class Visit>
void walk(W& container, const Visit& visit) {
    auto* self = dynamic_cast<ConstAs<Control, W>*>(&container);
    int z = 0;
    if (auto* surface = dynamic_cast<ConstAs<Surface, W>*>(&container)) {
        for (ConstAs<Element, W>* e : surface->elements()) visit(*e, e, nullptr, self, z++);
    }
    // Child widgets paint in the order of the child list: the last one is in front.
    for (ConstAs<QObject, W>* child : container.children()) {
        auto* w = qobject_cast<ConstAs<QWidget, W>*>(child);
        if (!w || w->isWindow()) continue;
        auto* control = dynamic_cast<ConstAs<Control, W>*>(w);
        if (!control) continue;
        visit(*control, nullptr, w, self, z++);
        walk(*w, visit);
    }
}

}  // namespace

std::vector<PaintedControl> controlsInPaintOrder(const Form& window) {
    std::vector<PaintedControl> out;
    walk(static_cast<const QWidget&>(window),
         [&out](const Control& c, const Element* e, const QWidget* w, const Control* container, int z) {
             out.push_back({.control = &c, .element = e, .widget = w, .container = container, .z = z});
         });
    return out;
}

void unbindAllEvents(Form& window) {
    window.unbindEvents();
    walk(static_cast<QWidget&>(window), [](Control& c, Element*, QWidget*, Control*, int) { c.unbindEvents(); });
    // The window's HTTP transfers (its child objects) report to whoever bound them too.
    for (QObject* child : window.findChildren<QObject*>()) {
        if (auto* transfer = dynamic_cast<HttpGet*>(child)) transfer->unbindEvents();
    }
}

ControlProperties propertiesOf(const PaintedControl& c) {
    ControlProperties p;
    // Controls that sit directly on a window are placed in twips; inside a picture box in
    // its own units, the pixels of its picture.
    const auto* containerWidget = dynamic_cast<const QWidget*>(c.container);
    const double scale = containerWidget && containerWidget->isWindow() ? kTwipsPerPixel : 1;
    if (c.element) {
        p.left = c.element->left() * scale;
        p.top = c.element->top() * scale;
        p.width = c.element->width() * scale;
        p.height = c.element->height() * scale;
        p.visible = c.element->visible();
        p.enabled = c.element->enabled();
    } else if (c.widget) {
        const QRect g = c.widget->geometry();
        p.left = g.x() * scale;
        p.top = g.y() * scale;
        p.width = g.width() * scale;
        p.height = g.height() * scale;
        // Qt marks a child hidden once it is hidden, or when it joins a parent already
        // shown without being shown itself; a child of a window not shown yet is not.
        p.visible = !c.widget->isHidden();
        // WA_ForceDisabled is the widget's own flag; isEnabled() also follows the parents.
        p.enabled = !c.widget->testAttribute(Qt::WA_ForceDisabled);
    }
    c.control->describe(p);
    return p;
}

void describeTextWidget(const QWidget& w, ControlProperties& out) {
    out.foreColor = toBgr(w.palette().color(QPalette::Text));
    out.backColor = toBgr(w.palette().color(QPalette::Base));
    out.font = designFontOf(w);
    out.tooltip = w.toolTip();
}

// ---- What each kind of the toolkit shows.

void Element::describe(ControlProperties& out) const {
    out.tooltip = toolTipText();
}

void Image::describe(ControlProperties& out) const {
    Element::describe(out);
    out.picture = pictureSource();
}

void Label::describe(ControlProperties& out) const {
    Element::describe(out);
    out.text = caption();
    out.foreColor = foreColor();
    out.backColor = backColor();
    out.font = DesignFont{fontName(), fontSize(), fontBold()};
}

void Surface::describe(ControlProperties& out) const {
    out.picture = pictureSource();
    out.backColor = backColor();
    out.tooltip = toolTip();
}

void ListBox::describe(ControlProperties& out) const {
    describeTextWidget(*this, out);
    QStringList items;
    for (int i = 0; i < ListCount(); ++i) items << List(i);
    out.items = items;
    // A list's Text is its selected item.
    if (ListIndex() >= 0) out.text = List(ListIndex());
}

void TextBox::describe(ControlProperties& out) const {
    describeTextWidget(*this, out);
    out.text = text();
}

void MultiLineTextBox::describe(ControlProperties& out) const {
    describeTextWidget(*this, out);
    out.text = toPlainText();
}

}  // namespace platform::ui
