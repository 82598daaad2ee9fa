#pragma once
// The windowless controls: images and labels, which their picture box paints and
// routes the mouse to.
#include <QCursor>
#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/ui_control.h"
#include "platform/ui_picture.h"

namespace platform::ui {

class Surface;

// A windowless control: it has no window of its own; its container paints it and
// routes the mouse to it.
class Element : public MouseEvents, public Control {
public:
    Element(Surface* container, QString name);
    virtual ~Element();
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    QString name() const override { return name_; }
    Surface* container() const { return container_; }
    void setContainer(Surface* c);

    double left() const { return left_; }
    double top() const { return top_; }
    double width() const { return width_; }
    double height() const { return height_; }
    void setLeft(double v) { move(v, top_, width_, height_); }
    void setTop(double v) { move(left_, v, width_, height_); }
    void setWidth(double v) { move(left_, top_, v, height_); }
    void setHeight(double v) { move(left_, top_, width_, v); }
    void move(double left, double top);
    virtual void move(double left, double top, double width, double height);
    QRectF rect() const { return {left_, top_, width_, height_}; }

    bool visible() const { return visible_; }
    void setVisible(bool v);
    bool enabled() const { return enabled_; }
    void setEnabled(bool v) { enabled_ = v; }
    QString tag;
    const QString& toolTipText() const { return toolTip_; }
    void setToolTipText(const QString& t) { toolTip_ = t; }
    const QCursor& cursor() const { return cursor_; }
    void setCursor(const QCursor& c) { cursor_ = c; }

    // Front (0) or back (1) among the windowless elements of the container.
    void zOrder(int position = 0);
    void describe(ControlProperties& out) const override;
    void unbindEvents() override { unbindMouse(); }

    virtual void paint(QPainter& p) const = 0;
    // Repaints the element's area of its container (nothing while it is hidden).
    void update();

protected:
    void copyCommonFrom(const Element& other);

private:
    friend class Surface;
    void repaintArea();
    QString name_;
    Surface* container_;
    double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true;
    bool enabled_ = true;
    QString toolTip_;
    QCursor cursor_;
};

class Image : public Element, public PictureHolder {
public:
    Image(Surface* container, QString name) : Element(container, std::move(name)) {}
    QString kind() const override { return QStringLiteral("Image"); }
    QString pictureSource() const override { return picture_.source(); }
    void describe(ControlProperties& out) const override;
    const Picture& picture() const override { return picture_; }
    // With Stretch off the element takes the picture's pixel size.
    void setPicture(const Picture& p) override;
    void clearPicture() { setPicture(Picture()); }
    bool stretch() const { return stretch_; }
    void setStretch(bool s);
    void paint(QPainter& p) const override;
    // A hidden copy named `name` in the same container (a control array's loaded member).
    std::unique_ptr<Image> loadCopy(const QString& name) const;

private:
    Picture picture_;
    bool stretch_ = false;
};

class Label : public Element {
public:
    enum Alignment { LeftJustify = 0, RightJustify = 1, Center = 2 };
    Label(Surface* container, QString name);
    QString kind() const override { return QStringLiteral("Label"); }
    void describe(ControlProperties& out) const override;

    const QString& caption() const { return caption_; }
    void setCaption(const QString& text);
    QString fontName() const { return fontName_; }
    double fontSize() const { return fontSize_; }
    bool fontBold() const { return fontBold_; }
    void setFontName(const QString& n);
    void setFontSize(double pt);
    void setFontBold(bool b);
    uint32_t foreColor() const { return foreColor_; }
    void setForeColor(uint32_t bgr);
    uint32_t backColor() const { return backColor_; }
    void setBackColor(uint32_t bgr);
    bool backTransparent() const { return transparent_; }
    void setBackTransparent(bool t);
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool a);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool w);
    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment a);

    QFont font() const;
    void paint(QPainter& p) const override;
    std::unique_ptr<Label> loadCopy(const QString& name) const;

private:
    void fit();
    // The caption's size as last measured, for the wrapping width it was measured at.
    struct Measured {
        QString caption;
        double wrapWidth;
        QSizeF size;
    };
    std::optional<Measured> measured_;
    QString caption_;
    QString fontName_ = QStringLiteral("Noto Sans CJK SC");
    double fontSize_ = 9;
    bool fontBold_ = false;
    uint32_t foreColor_ = 0;
    uint32_t backColor_ = 0xFFFFFF;
    bool transparent_ = false;
    bool autoSize_ = false;
    bool wordWrap_ = false;
    Alignment alignment_ = LeftJustify;
};

}  // namespace platform::ui
