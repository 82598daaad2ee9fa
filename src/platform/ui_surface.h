#pragma once
// The picture box: it paints its windowless elements in z-order beneath its windowed
// children and hit-tests them for the mouse.
#include <QImage>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/ui_control.h"
#include "platform/ui_element.h"
#include "platform/ui_picture.h"
#include "platform/ui_placed.h"

namespace platform::ui {

// A picture box: its own picture and persistent drawing, its windowless elements in
// z-order, and windowed children (Qt child widgets) above them all. The mouse goes to the
// frontmost visible element under it; a disabled element hands the event to the
// surface's own handlers.
class Surface : public QWidget, public MouseEvents, public PictureHolder, public Control, public Placed<Surface> {
public:
    Surface(QWidget* parent, const QString& name);
    ~Surface() override;

    QString name() const override { return objectName(); }
    QString kind() const override { return QStringLiteral("PictureBox"); }
    QString pictureSource() const override { return picture_.source(); }
    void describe(ControlProperties& out) const override;
    // The mouse and key handlers and paintOver.
    void unbindEvents() override;

    // Placed as given: Left, Top, Width and Height read the fractions back.
    void move(double left, double top, double width, double height) { Move(left, top, width, height); }
    void move(double left, double top) { Move(left, top, Width(), Height()); }
    using QWidget::move;

    const Picture& picture() const override { return picture_; }
    void setPicture(const Picture& p) override;
    // The persistent image that drawing routines paint into (sized to the widget).
    QImage& canvas();
    // The same image sized to cover both the widget and `cover`, and from then on never
    // less than `cover`: a box drawn on before it is opened at its full size keeps the
    // whole drawing.
    QImage& canvas(QSize cover);
    // Drawing redone over the picture and the canvas at every paint: for a drawing that
    // covers only a thin part of a large box (a frame), so that no image of the box's
    // whole size is kept for it.
    std::function<void(QPainter&)> paintOver;
    uint32_t backColor() const { return backColor_; }
    void setBackColor(uint32_t bgr);

    // Elements in paint order (back to front).
    const std::vector<Element*>& elements() const { return elements_; }
    // The frontmost visible element at p (surface pixels), or null.
    Element* elementAt(QPointF p) const;

    // Internal: the element list keeps itself in step with its members.
    void attach(Element* e);
    void detach(Element* e);
    void raise(Element* e);
    void lower(Element* e);
    // Puts e directly in front of `behind` (a loaded control-array member before member 0).
    void stackAbove(Element* e, const Element* behind);

    // Keys reach only the surface holding the keyboard focus; nothing previews them.
    KeyDownHandler onKeyDown;
    KeyPressHandler onKeyPress;

    // The box's own Tag text.
    QString tag;
    // The unit of the mouse coordinates the box reports, in twips per unit: 15 (pixels,
    // the default) or 1 (twips). Element places stay in pixels.
    void setMouseScale(int twipsPerUnit) { mouseScale_ = twipsPerUnit > 0 ? twipsPerUnit : kTwipsPerPixel; }

protected:
    void keyPressEvent(QKeyEvent*) override;
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    // Every event runs through the event guard (event_guard.h).
    bool event(QEvent*) override;
    virtual void paintBackground(QPainter& p);

private:
    struct Target {
        Element* element = nullptr;  // null: the surface itself
    };
    MouseEvents& handlersOf(const Target& t);
    Target targetAt(QPointF p) const;
    MouseArgs argsFor(const Target& t, QMouseEvent* e) const;
    Picture picture_;
    QImage canvas_;
    QSize canvasCover_{0, 0};
    uint32_t backColor_ = 0x8000000F;  // system face colour until set
    std::vector<Element*> elements_;
    int mouseScale_ = kTwipsPerPixel;
    bool pressed_ = false;
    Target pressTarget_;
};

}  // namespace platform::ui
