#pragma once
// The window toolkit the table client is written against: borderless forms placed in
// twips, picture boxes (`Surface`) that paint their windowless `Image` and `Label`
// elements themselves in z-order beneath their windowed children, control arrays,
// list and text boxes. Everything is Qt Widgets underneath.

#include <QByteArray>
#include <QColor>
#include <QCursor>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPlainTextEdit>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <type_traits>
#include <memory>
#include <vector>

#include "platform/picture.h"
#include "platform/runtime_error.h"

namespace platform::ui {

constexpr int kTwipsPerPixel = 15;

// Colours are &HBBGGRR numbers, as the window designs store them.
QColor fromBgr(uint32_t bgr);
uint32_t toBgr(const QColor& c);

// Tooltip text that Qt shows literally, never as rich text.
QString plainToolTip(const QString& text);

// The sources of pictures: "res:<id>" for a resource taken by id, "design:<window>/<control>"
// for a design picture, "file:<path relative to appPath>" for a picture read from a file
// (an absolute path when appPath is empty), "url:<address>" for a downloaded one.
QString resourceSource(int id);
QString designSource(const QString& window, const QString& control);
QString fileSource(const QString& appPath, const QString& path);
QString urlSource(const QString& address);

// The name of member i of the control array `name`: "AnNiu(4)".
QString indexedName(const QString& name, int i);

struct ControlProperties;

// What every control tells about itself: its name from the window design (with its index
// for a member of a control array), its kind, and the source of the picture it shows.
// A windowed control's name is also its object name.
class Control {
public:
    virtual ~Control() = default;
    virtual QString name() const = 0;
    // "Image", "Label", "PictureBox", "ListBox", "TextBox", "WebPanel", "Form", or the
    // class name of one of the program's own controls.
    virtual QString kind() const = 0;
    // The source of the picture shown (empty for none or one drawn at run time).
    virtual QString pictureSource() const { return {}; }
    // Fills in the properties of its kind (picture, text, colours, font, tooltip; see
    // control_tree.h) for a reading of the screen. It only reads.
    virtual void describe(ControlProperties&) const {}
};

// The name of the window w sits in (its top-level widget's object name); empty for none.
QString windowNameOf(const QWidget* w);

// Mouse buttons and shift state as numbers: 1 left, 2 right, 4 middle; 1 shift, 2 ctrl, 4 alt.
constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;
struct MouseArgs {
    int button = 0;
    int shift = 0;
    double x = 0;
    double y = 0;
};
using MouseHandler = std::function<void(const MouseArgs&)>;
// KeyDown(KeyCode, Shift) with virtual-key numbers; KeyPress(KeyAscii) with the character.
using KeyDownHandler = std::function<void(int keyCode, int shift)>;
using KeyPressHandler = std::function<void(int keyAscii)>;
// The virtual-key number of a Qt key (F1 112 .. F12 123, Esc 27, Enter 13, Alt 18, Shift
// 16, Ctrl 17, letters as their upper-case codes, digits as their codes); 0 for others.
int virtualKeyCode(int qtKey);
// The shift state of Qt modifiers: 1 shift, 2 ctrl, 4 alt.
int shiftState(Qt::KeyboardModifiers m);
using EventHandler = std::function<void()>;

// The mouse events a control or a surface raises. There is no leave event.
struct MouseEvents {
    MouseHandler onMouseDown;
    MouseHandler onMouseMove;
    MouseHandler onMouseUp;
    EventHandler onClick;
    EventHandler onDblClick;
};

class Surface;

// Anything with a `Picture` property: image elements, picture boxes, forms and the
// program's own controls. The picture loaders address controls through it.
class PictureHolder {
public:
    virtual ~PictureHolder() = default;
    virtual const Picture& picture() const = 0;
    virtual void setPicture(const Picture& p) = 0;
};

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

    virtual void paint(QPainter& p) const = 0;
    void update();

protected:
    void copyCommonFrom(const Element& other);

private:
    friend class Surface;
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

// The installed family that stands in for a font name of the window designs: the Song
// face "宋体" is the serif CJK face, the interface face "MS Sans Serif" the sans CJK face
// (Label's default family); other names pass through.
QString fontFamily(const QString& designName);

// Points to pixels at 96 dpi, the size the window designs assume.
QFont makeFont(const QString& name, double pointSize, bool bold);

// A font as the window designs name it: "宋体" 9 pt.
struct DesignFont {
    QString name;
    double size = 0;  // points
    bool bold = false;

    bool operator==(const DesignFont&) const = default;
};

// Gives a windowed control the font of the window designs (makeFont) and remembers the
// design's name and size, which the installed family and pixel size no longer tell.
void setDesignFont(QWidget& w, const DesignFont& font);
// The font of a windowed control: the one setDesignFont gave it, else its own font told
// in points.
DesignFont designFontOf(const QWidget& w);

// Left, Top, Width and Height of a windowed control W in its container's units, as last
// given: layouts pass fractions (695.3125 on the small table), which the control keeps
// and reports back, while its widget stands at the rounded values. Once something else
// moves or sizes the widget (the control itself, or a plain setGeometry), the widget's
// own geometry is reported again.
template <class W>
class Placed {
public:
    double Left() const { return given().x(); }
    double Top() const { return given().y(); }
    double Width() const { return given().width(); }
    double Height() const { return given().height(); }
    void SetLeft(double v) { Move(v, Top(), Width(), Height()); }
    void SetTop(double v) { Move(Left(), v, Width(), Height()); }
    void SetWidth(double v) { Move(Left(), Top(), v, Height()); }
    void SetHeight(double v) { Move(Left(), Top(), Width(), v); }
    void Move(double left, double top, double width, double height) {
        given_ = QRectF(left, top, std::max(0.0, width), std::max(0.0, height));
        placed_ = true;
        widget().setGeometry(rounded());
    }

private:
    const QWidget& widget() const { return static_cast<const W&>(*this); }
    QWidget& widget() { return static_cast<W&>(*this); }
    QRect rounded() const {
        return QRect(qRound(given_.x()), qRound(given_.y()), qRound(given_.width()),
                     qRound(given_.height()));
    }
    QRectF given() const {
        const QRect now = widget().geometry();
        return placed_ && now == rounded() ? given_ : QRectF(now);
    }
    QRectF given_;
    bool placed_ = false;
};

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
    int mouseScale() const { return mouseScale_; }
    void setMouseScale(int twipsPerUnit) { mouseScale_ = twipsPerUnit > 0 ? twipsPerUnit : kTwipsPerPixel; }

protected:
    void keyPressEvent(QKeyEvent*) override;
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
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

class Forms;

// A borderless top-level window, named by its class name in the window designs.
// Left/Top/Width/Height are in twips (15 to a pixel).
class Form : public Surface {
public:
    enum State { Normal = 0, Minimized = 1 };
    Form(Forms* registry, const QString& name, const QString& caption = {});
    ~Form() override;

    QString kind() const override { return QStringLiteral("Form"); }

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

// Windowed list box. Items are plain text. A one-line list reports the height it was given
// (it does not snap to whole rows). A press selects the row under the pointer before
// MouseDown runs; a double click raises DblClick after the row is selected.
class ListBox : public QListWidget, public Control, public Placed<ListBox> {
public:
    ListBox(QWidget* parent, const QString& name);
    QString name() const override { return objectName(); }
    QString kind() const override { return QStringLiteral("ListBox"); }
    void describe(ControlProperties& out) const override;
    void AddItem(const QString& s) { addItem(s); }
    void Clear() { clear(); }
    int ListCount() const { return count(); }
    QString List(int i) const;
    // The selected row, -1 for none; setting -1 selects nothing.
    int ListIndex() const;
    void setListIndex(int i);
    // The row shown first; setting it scrolls the list as far towards that row as it goes.
    int TopIndex() const;
    void setTopIndex(int i);
    void RemoveItem(int i) { delete takeItem(i); }
    // One text colour and one background for the whole list, as &HBBGGRR numbers.
    uint32_t foreColor() const;
    void setForeColor(uint32_t bgr);
    uint32_t backColor() const;
    void setBackColor(uint32_t bgr);
    // Keys reach only the list: KeyDown(KeyCode, Shift), never the container.
    KeyDownHandler onKeyDown;
    MouseHandler onMouseDown;
    EventHandler onDblClick;
    // The list's Tag text.
    QString tag;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
};

// Windowed single-line text box.
class TextBox : public QLineEdit, public Control, public Placed<TextBox> {
public:
    TextBox(QWidget* parent, const QString& name);
    QString name() const override { return objectName(); }
    QString kind() const override { return QStringLiteral("TextBox"); }
    void describe(ControlProperties& out) const override;
    QString Text() const { return text(); }
    // The caret's place: the number of characters before it.
    int SelStart() const { return cursorPosition(); }
    void setSelStart(int n) { setCursorPosition(n); }
    // At most this many characters (100 unless set).
    int MaxLength() const { return maxLength(); }
    void setMaxLength(int n) { QLineEdit::setMaxLength(n); }
    EventHandler onGotFocus;
    EventHandler onLostFocus;
    // A key raises KeyDown(KeyCode, Shift), then KeyPress(KeyAscii) for a key with a
    // character (13 Enter, 8 Backspace), both before the box edits its text. A KeyPress
    // handler that sets KeyAscii to 0 drops the key.
    KeyDownHandler onKeyDown;
    std::function<void(int& keyAscii)> onKeyPress;
    // After every change of the text, typed or set by code.
    EventHandler onChange;

protected:
    void focusInEvent(QFocusEvent* e) override {
        QLineEdit::focusInEvent(e);
        if (onGotFocus) onGotFocus();
    }
    void focusOutEvent(QFocusEvent* e) override {
        QLineEdit::focusOutEvent(e);
        if (onLostFocus) onLostFocus();
    }
    // A key the box does not use ends here: it never travels on to the container.
    void keyPressEvent(QKeyEvent* e) override;
};

// Windowed multi-line text box (plain text only).
class MultiLineTextBox : public QPlainTextEdit, public Control {
public:
    MultiLineTextBox(QWidget* parent, const QString& name) : QPlainTextEdit(parent) {
        setObjectName(name);
    }
    QString name() const override { return objectName(); }
    QString kind() const override { return QStringLiteral("TextBox"); }
    void describe(ControlProperties& out) const override;
};

// Raises the run-time error for member i of the control array `name`, which is not loaded.
[[noreturn]] void failMissingMember(const QString& name, int i);

// A control array: member 0 is designed; a loaded member copies member 0 (container,
// picture, size, font, colours, stretch, pointer, tooltip), starts hidden and stands in
// the drawing order directly in front of member 0. Member i is named "Name(i)"; reading
// a member that is not loaded raises the run-time error.
template <class T>
class ControlArray {
public:
    ControlArray(Surface* container, const QString& name) : name_(name) {
        members_[0] = std::make_unique<T>(container, indexedName(name, 0));
    }
    // Member 0 made by the caller, for a control whose constructor needs more than its
    // container and name; it is named indexedName(name, 0).
    ControlArray(const QString& name, std::unique_ptr<T> first) : name_(name) { members_[0] = std::move(first); }
    const QString& name() const { return name_; }
    T& operator[](int i) { return member(i); }
    const T& operator[](int i) const { return member(i); }
    T& operator()(int i) { return member(i); }
    const T& operator()(int i) const { return member(i); }
    bool isLoaded(int i) const { return members_.count(i) != 0; }
    // Loading a member that is already loaded is an error in the original; here it
    // leaves the member as it is and returns it. A negative index is the run-time error.
    T& load(int i) {
        auto it = members_.find(i);
        if (it != members_.end()) return *it->second;
        if (i < 0) failMissingMember(name_, i);
        const T& first = *members_.at(0);
        auto copy = first.loadCopy(indexedName(name_, i));
        T& ref = *copy;
        members_[i] = std::move(copy);
        if constexpr (std::is_base_of_v<Element, T>) {
            if (Surface* c = ref.container(); c && c == first.container()) c->stackAbove(&ref, &first);
        }
        if (bind_) bind_(ref, i);
        return ref;
    }
    // The array's events: `bind` gives each member its handlers (with its index), the
    // loaded members now and every member loaded later.
    void bindMembers(std::function<void(T&, int)> bind) {
        bind_ = std::move(bind);
        for (auto& [i, m] : members_) bind_(*m, i);
    }
    void unload(int i) {
        if (i != 0) members_.erase(i);
    }
    int ubound() const { return members_.rbegin()->first; }
    size_t count() const { return members_.size(); }

private:
    T& member(int i) const {
        auto it = members_.find(i);
        if (it == members_.end()) failMissingMember(name_, i);
        return *it->second;
    }
    QString name_;
    std::map<int, std::unique_ptr<T>> members_;
    std::function<void(T&, int)> bind_;
};

}  // namespace platform::ui
