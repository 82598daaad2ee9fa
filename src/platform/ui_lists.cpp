/*
 * Implements the list box and the single-line text box, turning Qt signals and input events into
 * the handlers the controls expose. Click and text-change handlers come from Qt signals and run
 * inside raiseGuarded. Mouse and key overrides call the handlers in a set order around the Qt base
 * handling. Key events are accepted afterwards, so keys never reach the container. Colours are
 * kept in the widget palette as converted BGR numbers.
 */
#include "platform/ui_lists.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QScrollBar>

namespace platform::ui {

ListBox::ListBox(QWidget* parent, const QString& name) : GuardedScrollArea(parent) {
    setObjectName(name);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Qt raises itemClicked only for a press and a release over the same row.
    QObject::connect(this, &QListWidget::itemClicked, this, [this] { raiseGuarded(*this, "click", onClick); });
}

int ListBox::ListIndex() const { return currentRow(); }

// An out-of-range index clears the selection: setListIndex(5) on a three-row list selects nothing.
void ListBox::setListIndex(int i) { setCurrentRow(i >= 0 && i < count() ? i : -1); }

int ListBox::TopIndex() const {
    if (count() == 0) return 0;
    // Rows scroll one at a time: the scroll position is the first row shown.
    return verticalScrollBar()->value();
}

void ListBox::setTopIndex(int i) {
    // An out-of-range row is ignored, and the list keeps its scroll position.
    if (i < 0 || i >= count()) return;
    // Lays out pending rows first, so the scroll bar's range covers rows just added before
    // setValue clamps to it.
    doItemsLayout();
    verticalScrollBar()->setValue(i);
}

void ListBox::mousePressEvent(QMouseEvent* e) {
    // The base handler runs first, so the row under the pointer is already selected when MouseDown
    // runs.
    QListWidget::mousePressEvent(e);
    if (onMouseDown) {
        MouseArgs a;
        // Only left and right are told apart; any other button, middle included, reports 4.
        a.button = e->button() == Qt::LeftButton ? 1 : e->button() == Qt::RightButton ? 2 : 4;
        a.shift = shiftState(e->modifiers());
        a.x = e->position().x();
        a.y = e->position().y();
        onMouseDown(a);
    }
}

void ListBox::mouseDoubleClickEvent(QMouseEvent* e) {
    QListWidget::mouseDoubleClickEvent(e);
    if (onDblClick) onDblClick();
}

QString ListBox::List(int i) const {
    auto* it = item(i);
    // item() gives null for an out-of-range row, which reads as an empty string.
    return it ? it->text() : QString();
}

uint32_t ListBox::foreColor() const { return toBgr(palette().color(QPalette::Text)); }
void ListBox::setForeColor(uint32_t bgr) {
    QPalette p = palette();
    p.setColor(QPalette::Text, fromBgr(bgr));
    setPalette(p);
}
uint32_t ListBox::backColor() const { return toBgr(palette().color(QPalette::Base)); }
void ListBox::setBackColor(uint32_t bgr) {
    QPalette p = palette();
    p.setColor(QPalette::Base, fromBgr(bgr));
    setPalette(p);
}

TextBox::TextBox(QWidget* parent, const QString& name) : QLineEdit(parent) {
    setObjectName(name);
    // The limit of 100 holds until setMaxLength changes it.
    QLineEdit::setMaxLength(100);
    QObject::connect(this, &QLineEdit::textChanged, this, [this] { raiseGuarded(*this, "change", onChange); });
}

void TextBox::unbindEvents() {
    onGotFocus = nullptr;
    onLostFocus = nullptr;
    onKeyDown = nullptr;
    onKeyPress = nullptr;
    onChange = nullptr;
}

bool TextBox::event(QEvent* e) {
    return guardedEvent(*this, *e, [this, e] { return QLineEdit::event(e); });
}

void TextBox::keyPressEvent(QKeyEvent* e) {
    const int code = virtualKeyCode(e->key());
    if (onKeyDown && code != 0) onKeyDown(code, shiftState(e->modifiers()));
    const QString text = e->text();
    // Keys without text (arrows) and NUL or DEL characters raise no KeyPress; Backspace's text
    // gives KeyAscii 8.
    if (onKeyPress && !text.isEmpty() && text[0].unicode() != 0 && text[0].unicode() != 127) {
        int keyAscii = text[0].unicode();
        onKeyPress(keyAscii);
        // A handler that sets keyAscii to 0 consumes the key: the box neither edits with it nor
        // passes it on.
        if (keyAscii == 0) {
            e->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(e);
    // Accepted after the base handler, so a key the box ignores still stops here.
    e->accept();
}

void ListBox::keyPressEvent(QKeyEvent* e) {
    const int code = virtualKeyCode(e->key());
    if (onKeyDown && code != 0) onKeyDown(code, shiftState(e->modifiers()));
    QListWidget::keyPressEvent(e);
    // As in the text box, accepting here keeps keys from reaching the container.
    e->accept();
}

}  // namespace platform::ui
