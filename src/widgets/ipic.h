#pragma once
// A picture shaped to itself with a short white bold text in its bottom-right corner
// (a count or label on an item picture). Red (&HFF) is the transparent colour.

#include <QString>
#include <functional>

#include "platform/ui.h"
#include "widgets/property_bag.h"
#include "widgets/shaped_control.h"

namespace widgets {

class iPic : public ShapedControl {
  public:
    iPic(QWidget* parent, const QString& name);
    QString kind() const override { return QStringLiteral("iPic"); }
    QString pictureSource() const override { return backPic_.source(); }
    void describe(platform::ui::ControlProperties& out) const override;
    void unbindEvents() override {
        ShapedControl::unbindEvents();
        MouseMove = nullptr;
    }

    // Reads the persisted picture "inPic"; a value that is no picture is skipped.
    void ReadProperties(const PropertyBag& bag);

    int FontSize() const { return fontSize_; }
    // Limited to 8..12 points; redraws.
    void setFontSize(int size);
    const QString& text() const { return text_; }
    // Stores the text and redraws.
    void setText(const QString& t);
    const platform::ui::Picture& BackPic() const { return backPic_; }
    // Stores the picture; a picture becomes the shape, sizes the control and is drawn
    // over the whole surface (without the text).
    void setBackPic(const platform::ui::Picture& pic);
    // Redraws the picture and, when there is one, the text, which joins the shape.
    void refresh();

    // Event 1: every mouse move over the control, with the mouse's arguments.
    std::function<void(platform::ui::MouseArgs& args)> MouseMove;

    // The font the text is drawn in.
    QFont font() const;

  protected:
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

  private:
    platform::ui::Picture backPic_;
    QString text_;
    int fontSize_ = 9;
    bool bold_ = false;
};

// A picture held in a property store, as a Picture or a plain image; null otherwise.
platform::ui::Picture pictureFromVariant(const QVariant& v, bool* ok = nullptr);

}  // namespace widgets
