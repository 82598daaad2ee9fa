#include "paint.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace artgen {

QImage blank(int w, int h, QColor fill) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(fill);
    return img;
}

void begin(QPainter& p, QImage& img) {
    p.begin(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
}

QFont font(const QString& family, double px, bool bold) {
    QFont f(family);
    f.setPixelSize(std::max(1, int(std::lround(px))));
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

void fitText(QPainter& p, const QRectF& r, const QString& text, QColor colour, bool bold,
             double maxPx, const QString& family) {
    double px = maxPx;
    for (; px > 5; px -= 0.5) {
        QFontMetricsF fm(font(family, px, bold));
        const QRectF b = fm.boundingRect(text);
        if (fm.horizontalAdvance(text) <= r.width() && b.height() * 0.8 <= r.height()) break;
    }
    p.setFont(font(family, px, bold));
    p.setPen(colour);
    p.drawText(r, Qt::AlignCenter, text);
}

void outlinedText(QPainter& p, const QRectF& r, const QString& text, QColor fill, QColor outline,
                  double px, double stroke, const QString& family) {
    QFont f = font(family, px, true);
    QFontMetricsF fm(f);
    const double tw = fm.horizontalAdvance(text);
    const QPointF base(r.center().x() - tw / 2, r.center().y() + (fm.ascent() - fm.descent()) / 2);
    QPainterPath path;
    path.addText(base, f, text);
    p.setPen(QPen(outline, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(path);
}

}  // namespace artgen
