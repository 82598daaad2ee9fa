#pragma once
// Windows: borderless top-level forms placed in twips, and the registry of loaded forms.
#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/ui_surface.h"

namespace platform::ui {

class Forms;

// A borderless top-level window, named by its class name in the window designs.
// Left/Top/Width/Height are in twips (15 to a pixel).
class Form : public Surface {
public:
    enum State { Normal = 0, Minimized = 1 };
    Form(Forms* registry, const QString& name, const QString& caption = {});
    ~Form() override;

    QString kind() const override { return QStringLiteral("Form"); }
    // The window's own handlers (its controls keep theirs: see unbindAllEvents in
    // control_tree.h).
    void unbindEvents() override;

    QString caption() const { return windowTitle(); }
    void setCaption(const QString& c) { setWindowTitle(c); }

    int leftTw() const { return x() * kTwipsPerPixel; }
    int topTw() const { return y() * kTwipsPerPixel; }
    int widthTw() const { return width() * kTwipsPerPixel; }
    int heightTw() const { return height() * kTwipsPerPixel; }
    void moveTw(int left, int top);
    void moveTw(int left, int top, int width, int height);

    State formState() const { return state_; }
    void setFormState(State s);
    // Raised after each change of window state (stands in for the resize event).
    std::function<void(State)> onStateChange;
    // Raised when the window is being closed (a close command to the window); the close
    // goes ahead.
    std::function<void()> onCloseRequest;

    void setOpacity(double o) { setWindowOpacity(o); }
    // The whole window's opacity as an alpha value 0 (invisible) to 255 (opaque), kept as
    // given: the last alpha applied reads back exactly.
    int alpha() const { return alpha_; }
    void setAlpha(int a);
    // Windows that are not shown in the taskbar (the small side windows). Set before the
    // window is first shown.
    bool showInTaskbar() const { return showInTaskbar_; }
    void setShowInTaskbar(bool on);
    // The window manager moves the window with the mouse, as a press on a caption would.
    void startSystemMove();
    int systemMoveRequests() const { return systemMoves_; }
    // Pixels of the mask colour become transparent to painting and the mouse.
    void setShapeFromMask(const QImage& mask, uint32_t maskBgr);
    void setTopmost(bool on);
    bool topmost() const { return topmost_; }
    // Shows the window modeless, owned by `owner` (it stays in front of its owner), and
    // brings it to the front.
    void showOwned(QWidget* owner);
    QWidget* owner() const { return owner_; }

protected:
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    Forms* registry_;
    QPointer<QWidget> owner_;
    State state_ = Normal;
    bool topmost_ = false;
    bool showInTaskbar_ = true;
    int alpha_ = 255;
    int systemMoves_ = 0;
};

// The loaded forms, searchable by caption.
class Forms {
public:
    void add(Form* f) { forms_.push_back(f); }
    void remove(Form* f);
    Form* findByCaption(const QString& caption) const;
    const std::vector<Form*>& all() const { return forms_; }

private:
    std::vector<Form*> forms_;
};

// Shapes any widget from a mask picture: the mask colour is cut away. A mask wholly of
// the mask colour leaves nothing visible.
void shapeFromMask(QWidget* w, const QImage& mask, uint32_t maskBgr);

}  // namespace platform::ui
