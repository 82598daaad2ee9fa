#pragma once
// The picture button: shows one of four pictures by its state (normal, mouse inside,
// selected; or disabled), takes the shape of the picture last drawn (white, &HFFFFFF, is
// transparent), draws an optional caption centred over it and reports the mouse to its
// container. Nothing inside leaves the selected state or notices the mouse leaving: the
// container sets iState or calls MouseOut.

#include <QString>
#include <cstdint>
#include <functional>

#include "platform/ui.h"
#include "widgets/property_bag.h"
#include "widgets/shaped_control.h"

namespace widgets {

class inode_pic : public ShapedControl {
  public:
    using Picture = platform::ui::Picture;
    using MouseArgs = platform::ui::MouseArgs;

    inode_pic(QWidget* parent, const QString& name);
    QString kind() const override { return QStringLiteral("inode_pic"); }
    // The source of the picture drawn last.
    QString pictureSource() const override { return shownSource_; }
    void describe(platform::ui::ControlProperties& out) const override;
    void unbindEvents() override {
        ShapedControl::unbindEvents();
        MouseMove = nullptr;
        MouseUp = nullptr;
        MouseDown = nullptr;
        ItemSelected = nullptr;
        DblClick = nullptr;
    }

    // Reads the persisted properties ("inPic", "outPic", "Selectpic", "wColor",
    // "wFontSize", "Word") through their value writes; a value of the wrong kind is
    // skipped and leaves the property as it was.
    void ReadProperties(const PropertyBag& bag);

    uint8_t iState() const { return iState_; }
    // 0 normal, 1 mouse inside, 2 selected; any other value shows no picture. Redraws.
    void setiState(uint8_t s);
    // The control's own enabled flag (a disabled button raises no mouse events and hands
    // them on to its container). Redraws.
    bool Enabled() const { return enabled_; }
    void setEnabledFlag(bool on);
    const QString& iCaption() const { return iCaption_; }
    void setiCaption(const QString& text);  // redraws
    const QString& iFont() const { return iFont_; }
    void setiFontName(const QString& name);  // no redraw
    int iFontSize() const { return iFontSize_; }
    void setiFontSize(int size);  // no redraw
    uint32_t iColor() const { return iColor_; }
    void setiColor(uint32_t bgr);  // no redraw

    const Picture& MouseInPic() const { return MouseInPic_; }
    void setMouseInPic(const Picture& p) { MouseInPic_ = p; }
    const Picture& MouseIcon() const { return MouseIcon_; }
    void setMouseIcon(const Picture& p) { MouseIcon_ = p; }
    const Picture& MouseOriPic() const { return MouseOriPic_; }
    // The write by value: stores and, when set, draws the picture over the whole surface
    // at once (whatever the state) and takes its shape.
    void letMouseOriPic(const Picture& p);
    // The write by object reference: as the write by value, but first sizes the control
    // to the picture, which redraws it (refresh) before the picture is drawn over it.
    void setMouseOriPic(const Picture& p);
    const Picture& iSelectPic() const { return iSelectPic_; }
    void setiSelectPic(const Picture& p) { iSelectPic_ = p; }
    const Picture& iNotPic() const { return iNotPic_; }
    void setiNotPic(const Picture& p) { iNotPic_ = p; }

    // Resets to the defaults: enabled, surface and background cleared, no caption, the
    // font "宋体" 10 pt in black, no pictures but iNotPic. iState stays; nothing is redrawn.
    void init();
    // State 0 -> 1 when there is a MouseInPic.
    void MouseIn();
    // State -> 2 when there is an iSelectPic; raises ItemSelected in every case.
    void SelectItem();
    // State 1 -> 0 when there is a MouseOriPic.
    void MouseOut();
    // Redraws the picture of the state, then the caption.
    void refresh();

    // Events 4 to 8.
    std::function<void(MouseArgs& args)> MouseMove;
    std::function<void(MouseArgs& args)> MouseUp;
    std::function<void(MouseArgs& args)> MouseDown;
    std::function<void()> ItemSelected;
    std::function<void()> DblClick;

  protected:
    void resizeEvent(QResizeEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

  private:
    void drawPicture(const Picture& p);

    QString iCaption_;
    QString iFont_;
    int16_t iFontSize_ = 0;
    uint32_t iColor_ = 0;
    Picture iNotPic_;
    Picture MouseOriPic_;
    Picture MouseInPic_;
    Picture iSelectPic_;
    Picture MouseIcon_;
    uint8_t iState_ = 0;
    bool enabled_ = true;
    QString shownSource_;
};

}  // namespace widgets
