#include "platform/control_tree.h"

#include <QPalette>

namespace platform::ui {

namespace {

void collect(const QWidget& container, std::vector<PaintedControl>& out) {
    const auto* self = dynamic_cast<const Control*>(&container);
    int z = 0;
    if (const auto* surface = dynamic_cast<const Surface*>(&container)) {
        for (const Element* e : surface->elements())
            out.push_back({.control = e, .element = e, .container = self, .z = z++});
    }
    // Child widgets paint in the order of the child list: the last one is in front.
    for (const QObject* child : container.children()) {
        const auto* w = qobject_cast<const QWidget*>(child);
        if (!w || w->isWindow()) continue;
        const auto* control = dynamic_cast<const Control*>(w);
        if (!control) continue;
        out.push_back({.control = control, .widget = w, .container = self, .z = z++});
        collect(*w, out);
    }
}

}  // namespace

std::vector<PaintedControl> controlsInPaintOrder(const Form& window) {
    std::vector<PaintedControl> out;
    collect(window, out);
    return out;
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
