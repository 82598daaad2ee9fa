#pragma once
// The base of the program's own shaped controls: a windowed child that draws into its
// persistent canvas and takes its outline from a mask picture in which one colour is
// transparent, to painting and to the mouse alike.

#include <QFont>
#include <QImage>
#include <cstdint>

#include "platform/ui.h"

namespace widgets {

class ShapedControl : public platform::ui::Surface {
  public:
    ShapedControl(QWidget* parent, const QString& name, uint32_t maskColor);
    QString kind() const override { return QStringLiteral("ShapedControl"); }

    uint32_t maskColor() const { return maskColor_; }

  protected:
    // Fills the canvas with the back colour.
    void clearCanvas();
    // The shape becomes every pixel of img (at the top-left corner, its own size) that is
    // not of the mask colour; transparent pixels and the area beyond img are cut away.
    void setMaskPicture(const QImage& img);
    // Resizes at once, so that the resize handling runs now even while hidden.
    void resizeNow(QSize size);
    void resizeEvent(QResizeEvent* e) override;

    // A font of the window designs drawn without smoothing: no blended edge pixels that
    // would fall between shape and mask colour.
    static QFont crispFont(const QString& name, double pointSize, bool bold);
    // The arguments of a mouse event: for a move the buttons held, else the button.
    static platform::ui::MouseArgs mouseArgs(const QMouseEvent* e);

  private:
    void applyMask();
    uint32_t maskColor_;
    // The picture the shape was last taken from (null: nothing is visible).
    QImage maskPicture_;
};

}  // namespace widgets
