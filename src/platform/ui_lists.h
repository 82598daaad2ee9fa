#pragma once
// The windowed text controls: list boxes and single- and multi-line text boxes.
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QString>
#include <cstdint>
#include <functional>

#include "platform/ui_control.h"
#include "platform/ui_placed.h"

namespace platform::ui {

// A control built on a Qt scroll area. Qt hands the events of the scroll area's viewport
// (the mouse events of a list's rows or of a text's lines) to viewportEvent, not to event,
// so both run through the event guard (event_guard.h), each named after the control. A
// handler that one of Qt's signals raises runs through the guard inside its slot
// (raiseGuarded), since no exception may travel through a signal.
template <class ScrollArea>
class GuardedScrollArea : public ScrollArea {
public:
    using ScrollArea::ScrollArea;

protected:
    bool event(QEvent* e) override {
        return guardedEvent(*this, *e, [this, e] { return ScrollArea::event(e); });
    }
    bool viewportEvent(QEvent* e) override {
        return guardedEvent(*this, *e, [this, e] { return ScrollArea::viewportEvent(e); });
    }
};

// Windowed list box. Items are plain text. A one-line list reports the height it was given
// (it does not snap to whole rows). A press selects the row under the pointer before
// MouseDown runs; a double click raises DblClick after the row is selected; a click on a
// row (pressed and let go over it) raises Click. Every event, its viewport's included, runs
// through the event guard, and Click runs through it inside the list's own signal.
class ListBox : public GuardedScrollArea<QListWidget>, public Control, public Placed<ListBox> {
public:
    ListBox(QWidget* parent, const QString& name);
    QString name() const override { return objectName(); }
    QString kind() const override { return QStringLiteral("ListBox"); }
    void describe(ControlProperties& out) const override;
    void unbindEvents() override {
        onKeyDown = nullptr;
        onMouseDown = nullptr;
        onClick = nullptr;
        onDblClick = nullptr;
    }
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
    EventHandler onClick;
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
    void unbindEvents() override;
    QString Text() const { return text(); }
    // The caret's place: the number of characters before it.
    int SelStart() const { return cursorPosition(); }
    void setSelStart(int n) { setCursorPosition(n); }
    // Takes at most this many characters (100 unless set).
    void setMaxLength(int n) { QLineEdit::setMaxLength(n); }
    EventHandler onGotFocus;
    EventHandler onLostFocus;
    // A key raises KeyDown(KeyCode, Shift), then KeyPress(KeyAscii) for a key with a
    // character (13 Enter, 8 Backspace), both before the box edits its text. A KeyPress
    // handler that sets KeyAscii to 0 drops the key.
    KeyDownHandler onKeyDown;
    std::function<void(int& keyAscii)> onKeyPress;
    // After every change of the text, typed or set by code. It runs through the event guard
    // inside the box's own signal, which lets no exception through: a failure in it ends
    // the client as a failing event does ("the change of Chat in MainForm").
    EventHandler onChange;

protected:
    // Every event runs through the event guard (event_guard.h).
    bool event(QEvent* e) override;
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

// Windowed multi-line text box (plain text only). Every event, its viewport's included, runs
// through the event guard.
class MultiLineTextBox : public GuardedScrollArea<QPlainTextEdit>, public Control {
public:
    MultiLineTextBox(QWidget* parent, const QString& name) : GuardedScrollArea(parent) {
        setObjectName(name);
    }
    QString name() const override { return objectName(); }
    QString kind() const override { return QStringLiteral("TextBox"); }
    void describe(ControlProperties& out) const override;
};

}  // namespace platform::ui
