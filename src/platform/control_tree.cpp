#include "platform/control_tree.h"

namespace platform::ui {

namespace {

void collect(const QWidget& container, std::vector<PaintedControl>& out) {
    const auto* self = dynamic_cast<const Control*>(&container);
    int z = 0;
    if (const auto* surface = dynamic_cast<const Surface*>(&container)) {
        for (const Element* e : surface->elements()) out.push_back({e, e, nullptr, self, z++});
    }
    // Child widgets paint in the order of the child list: the last one is in front.
    for (const QObject* child : container.children()) {
        const auto* w = qobject_cast<const QWidget*>(child);
        if (!w || w->isWindow()) continue;
        const auto* control = dynamic_cast<const Control*>(w);
        if (!control) continue;
        out.push_back({control, nullptr, w, self, z++});
        collect(*w, out);
    }
}

}  // namespace

std::vector<PaintedControl> controlsInPaintOrder(const Form& window) {
    std::vector<PaintedControl> out;
    collect(window, out);
    return out;
}

}  // namespace platform::ui
