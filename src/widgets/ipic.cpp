#include "widgets/ipic.h"
#include "common/palette.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "platform/control_tree.h"
#include "platform/runtime_error.h"

namespace widgets {

using platform::ui::Picture;

namespace {
using common::kRed;
using common::kSong;
}  // namespace

Picture pictureFromVariant(const QVariant& v, bool* ok) {
    bool good = true;
    Picture pic;
    if (v.metaType() == QMetaType::fromType<Picture>())
        pic = v.value<Picture>();
    else if (v.metaType() == QMetaType::fromType<QImage>())
        pic = Picture(v.value<QImage>());
    else if (v.isValid())
        good = false;
    if (ok) *ok = good;
    return pic;
}

iPic::iPic(QWidget* parent, const QString& name) : ShapedControl(parent, name, kRed) {
    setBackColor(kRed);
    resize(320, 240);
    clearCanvas();
    ReadProperties(PropertyBag{});
}

void iPic::ReadProperties(const PropertyBag& bag) {
    bool ok = false;
    Picture pic = pictureFromVariant(bag.ReadProperty(QStringLiteral("inPic")), &ok);
    if (ok) setBackPic(pic);
}

QFont iPic::font() const {
    return crispFont(kSong, fontSize_, bold_);
}

void iPic::describe(platform::ui::ControlProperties& out) const {
    ShapedControl::describe(out);
    out.text = text_;
    out.foreColor = 0xFFFFFF;
    out.font = platform::ui::DesignFont{kSong, double(fontSize_), bold_};
}

void iPic::setFontSize(int size) {
    fontSize_ = std::clamp(size, 8, 12);
    refresh();
}

void iPic::setText(const QString& t) {
    text_ = t;
    refresh();
}

void iPic::setBackPic(const Picture& pic) {
    backPic_ = pic;
    if (pic.isNull()) return;
    setMaskPicture(pic.image());
    resizeNow(QSize(pic.width(), pic.height()));
    {
        QPainter p(&canvas());
        p.drawImage(rect(), pic.image());
    }
    repaint();
}

void iPic::refresh() {
    const int W = width(), H = height();
    clearCanvas();
    if (!backPic_.isNull()) {
        QImage& c = canvas();
        if (text_.isEmpty()) {
            setMaskPicture(backPic_.image());
            QPainter(&c).drawImage(QRect(0, 0, W, H), backPic_.image());
        } else {
            QPainter p(&c);
            p.drawImage(QRect(0, 0, W, H), backPic_.image());
            bold_ = true;  // the surface font stays bold from now on
            const QFont f = font();
            QFontMetricsF fm(f);
            const double w = fm.horizontalAdvance(text_);
            const double h = fm.height();
            p.setFont(f);
            p.setPen(Qt::white);
            // Top-left corner at (W - w, H - h): a text wider than the picture starts
            // left of the edge and is cut there.
            p.drawText(QPointF(W - w, H - h + fm.ascent()), text_);
            p.end();
            setMaskPicture(c);
        }
    }
    repaint();
}

void iPic::mouseMoveEvent(QMouseEvent* e) {
    platform::ui::MouseArgs a = mouseArgs(e);
    if (MouseMove) {
        // Errors raised by the handler are ignored, as the control traps them.
        platform::ignoring<std::exception>([&] { MouseMove(a); });
    }
}

// The control raises no other mouse events; the container does not get them either.
void iPic::mousePressEvent(QMouseEvent*) {}
void iPic::mouseReleaseEvent(QMouseEvent*) {}
void iPic::mouseDoubleClickEvent(QMouseEvent*) {}

}  // namespace widgets
