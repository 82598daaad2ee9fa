#pragma once
// The place of a windowed control in its container's units, kept as given.
#include <QRect>
#include <QRectF>
#include <QWidget>
#include <algorithm>

namespace platform::ui {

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

}  // namespace platform::ui
