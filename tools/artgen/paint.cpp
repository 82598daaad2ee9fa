/*
 * Supplies the painting primitives the drawing recipes build on: blank premultiplied ARGB
 * canvases, a painter set up for antialiased shapes and text, pixel-sized unhinted fonts, and text
 * either shrunk to fit a rectangle or drawn as an outlined path. Button pictures combine toneOf,
 * mix and buttonBody: a named tone gives three colours, and the state string picks how the
 * gradient and border are derived from them. begin must be called on an image before the drawing
 * helpers use the painter, and none of them end it.
 */
#include "paint.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace artgen {

namespace {

// qGray weights the channels by luminance, so a greyed button keeps its light-over-dark order;
// alpha is dropped and the result is opaque.
QColor grey(QRgb c) {
    const int g = qGray(c);
    return QColor(g, g, g);
}

}  // namespace

QImage blank(int w, int h, QColor fill) {
    // With the default transparent fill every pixel starts at alpha 0, below the 128 at which the
    // GIF encoder switches to the transparent index.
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
    // Rounds to whole pixels and never below 1: 0.4 gives 1, 12.5 gives 13.
    f.setPixelSize(std::max(1, int(std::lround(px))));
    f.setBold(bold);
    // With hinting off, glyph outlines follow the font's design rather than the platform's hinter
    // settings.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

void fitText(QPainter& p, const QRectF& r, const QString& text, QColor colour, bool bold,
             double maxPx, const QString& family) {
    double px = maxPx;
    // Steps down from maxPx by half a pixel until the advance fits r's width and 80% of the
    // bounding height fits r's height, so a box up to 25% taller than r still counts. If maxPx is
    // 5 or less nothing is tested; if nothing fits, the loop ends at 5 px or just below and draws
    // there even if the text overflows.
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
    // The baseline sits so the ascent-to-descent span is centred on r: ascent 20 and descent 4 put
    // it 8 px below the centre.
    const QPointF base(r.center().x() - tw / 2, r.center().y() + (fm.ascent() - fm.descent()) / 2);
    QPainterPath path;
    path.addText(base, f, text);
    // The outline is stroked first and the fill painted over it, so only the outer half of the
    // stroke shows and the glyphs keep their full width.
    p.setPen(QPen(outline, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(path);
}

Tone toneOf(const QString& name) {
    if (name == QLatin1String("gold")) return {0xFFF5CF4A, 0xFFB07A10, 0xFF4A2A00};
    if (name == QLatin1String("red")) return {0xFFE0483C, 0xFF8E1414, 0xFFFFF4D0};
    if (name == QLatin1String("green")) return {0xFF5DBB63, 0xFF1F6E2A, 0xFFFFFFFF};
    // Cream, not white: the side tabs of this tone are shaped buttons, where pure white is
    // cut out of the face.
    if (name == QLatin1String("blue")) return {0xFF5C9BE0, 0xFF1C4F8C, 0xFFFFF4D0};
    if (name == QLatin1String("jade")) return {0xFF6FD6A8, 0xFF1E8A5C, 0xFFFFFFFF};
    if (name == QLatin1String("tab")) return {0xFFB98A5A, 0xFF6B4226, 0xFFFFF1D6};
    return {0xFFC9955A, 0xFF6E4320, 0xFFFFF6E0};  // wood
}

QColor mix(QRgb a, QRgb b, double t) {
    // Per-channel linear blend with truncation; alpha is not blended. Black to white at t = 0.3
    // gives 76 per channel (76.5 truncated).
    return QColor(int(qRed(a) * (1 - t) + qRed(b) * t), int(qGreen(a) * (1 - t) + qGreen(b) * t),
                  int(qBlue(a) * (1 - t) + qBlue(b) * t));
}

void buttonBody(QPainter& p, const QRectF& r, Tone t, const QString& state, double radius) {
    QColor top = QColor::fromRgb(t.light), bottom = QColor::fromRgb(t.dark);
    // The default border is the dark colour 30% of the way to black; pressed keeps it, and
    // unlisted states draw the tone unchanged.
    QColor border = mix(t.dark, 0xFF000000, 0.3);
    if (state == QLatin1String("hover") || state == QLatin1String("hover2") || state == QLatin1String("lit")) {
        top = mix(t.light, 0xFFFFFFFF, 0.35);
        bottom = mix(t.dark, t.light, 0.35);
        border = QColor::fromRgb(0xFFFFE066);
    } else if (state == QLatin1String("pressed")) {
        top = QColor::fromRgb(t.dark);
        bottom = QColor::fromRgb(t.light);
    } else if (state == QLatin1String("grey") || state == QLatin1String("disabled")) {
        top = grey(t.light);
        bottom = grey(t.dark);
        border = QColor(110, 110, 110);
    }
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    // lit differs from hover only in this 2-pixel border.
    p.setPen(QPen(border, state == QLatin1String("lit") ? 2 : 1));
    p.setBrush(g);
    p.drawRoundedRect(r, radius, radius);
}

void drawArrow(QPainter& p, const QRectF& r, const QString& dir, QColor c) {
    QPolygonF tri;
    const QPointF m = r.center();
    const double hw = r.width() / 2, hh = r.height() / 2;
    // Each triangle spans r exactly: its apex at the middle of one side, its base along the
    // opposite side.
    if (dir == QLatin1String("up")) tri << QPointF(m.x(), m.y() - hh) << QPointF(m.x() + hw, m.y() + hh) << QPointF(m.x() - hw, m.y() + hh);
    else if (dir == QLatin1String("down")) tri << QPointF(m.x(), m.y() + hh) << QPointF(m.x() + hw, m.y() - hh) << QPointF(m.x() - hw, m.y() - hh);
    else if (dir == QLatin1String("left")) tri << QPointF(m.x() - hw, m.y()) << QPointF(m.x() + hw, m.y() - hh) << QPointF(m.x() + hw, m.y() + hh);
    else tri << QPointF(m.x() + hw, m.y()) << QPointF(m.x() - hw, m.y() - hh) << QPointF(m.x() - hw, m.y() + hh);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(tri);
}

void digitGlyph(QPainter& p, const QRectF& r, const QString& glyph, bool gold) {
    // The stroke is a fourteenth of r's height but at least 1.5 px, so a 28-px rectangle gets a
    // 2-px outline.
    outlinedText(p, r, glyph, gold ? QColor(246, 196, 36) : QColor(214, 20, 20), gold ? QColor(130, 80, 0) : QColor(100, 0, 0),
                 r.height() * 0.95, std::max(1.5, r.height() / 14), kSans);
}

}  // namespace artgen
