// Recipes of the players' pictures: portraits, level badges and single digits.

#include "draw_recipes.h"
#include "paint.h"

#include <QPainterPath>

namespace artgen {

Drawn drawPortrait(const Row& r) {
    const int n = r.intParam(QStringLiteral("n"));
    const bool woman = r.param(QStringLiteral("sex")) == QLatin1String("f");
    // The background hue is offset by 300 for women and 180 for men. For example, n = 2 and a
    // woman gives (74 + 300) % 360 = 14.
    QImage img = blank(r.width, r.height, QColor::fromHsv((n * 37 + (woman ? 300 : 180)) % 360, 60, 210));
    QPainter p;
    begin(p, img);
    const double w = r.width, h = r.height;
    // The hair's hue stays within 0..39 and its brightness within 40..119, giving browns and
    // blacks.
    const QColor hair = QColor::fromHsv((n * 23) % 40, 150, 40 + (n * 17) % 80);
    // n % 3 picks one of three skin shades, each 12 to 14 units darker than the last.
    const QColor skin(242 - (n % 3) * 12, 204 - (n % 3) * 14, 170 - (n % 3) * 14);
    const QColor shirt = QColor::fromHsv((n * 71 + 20) % 360, 170, 170);
    p.setPen(Qt::NoPen);
    // The long hair is painted before the head, so the face covers its middle.
    if (woman) {  // long hair behind the head
        p.setBrush(hair);
        p.drawRoundedRect(QRectF(w * 0.22, h * 0.12, w * 0.56, h * 0.62), 18, 18);
    }
    p.setBrush(shirt);
    p.drawEllipse(QRectF(w * 0.12, h * 0.68, w * 0.76, h * 0.6));
    p.setBrush(skin);
    p.drawEllipse(QRectF(w * 0.3, h * 0.16, w * 0.4, h * 0.48));
    p.setBrush(hair);
    // The upper half of an ellipse over the head forms the hair on top.
    p.drawChord(QRectF(w * 0.28, h * 0.12, w * 0.44, h * 0.3), 0, 180 * 16);
    p.setBrush(QColor(40, 30, 20));
    p.drawEllipse(QPointF(w * 0.43, h * 0.38), 2, 2.4);
    p.drawEllipse(QPointF(w * 0.57, h * 0.38), 2, 2.4);
    p.setPen(QPen(QColor(170, 60, 60), 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(w * 0.42, h * 0.44, w * 0.16, h * 0.1), 200 * 16, 140 * 16);
    p.setPen(QPen(QColor(255, 255, 255, 180), 2));
    // A translucent white frame drawn 1 pixel in from the edges.
    p.drawRect(QRectF(1, 1, w - 2, h - 2));
    p.end();
    return {{img}, {}, 0};
}

Drawn drawBadge(const Row& r) {
    const int level = r.intParam(QStringLiteral("level"), 1);
    const int frame = r.intParam(QStringLiteral("frame"));
    QImage img = blank(r.width, r.height);
    QPainter p;
    begin(p, img);
    // The badge uses the same hue formula as drawCard, so a level's badge and its card share a
    // colour.
    const QColor base = QColor::fromHsv((level * 50 + 10) % 360, 190, 220);
    QPainterPath shield;
    const double w = r.width, h = r.height;
    shield.moveTo(w * 0.1, h * 0.08);
    shield.lineTo(w * 0.9, h * 0.08);
    shield.lineTo(w * 0.9, h * 0.55);
    shield.quadTo(w * 0.9, h * 0.85, w * 0.5, h * 0.97);
    shield.quadTo(w * 0.1, h * 0.85, w * 0.1, h * 0.55);
    shield.closeSubpath();
    p.setPen(QPen(QColor(120, 80, 0), 1.5));
    p.setBrush(base);
    p.drawPath(shield);
    fitText(p, QRectF(0, h * 0.08, w, h * 0.6), QStringLiteral("V%1").arg(level), QColor(255, 250, 220), true, h * 0.55);
    // The glint moves across the badge from frame to frame.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    // The glint moves 18% of the width per frame. For example, frame 0 puts it at 0.22w and frame
    // 2 at 0.58w.
    const QPointF g(w * (0.22 + 0.18 * frame), h * 0.25);
    p.drawEllipse(g, 2.2, 2.2);
    p.end();
    return {{img}, {}, 0};
}

Drawn drawDigit(const Row& r) {
    QImage img = blank(r.width, r.height);
    QPainter p;
    begin(p, img);
    QString d = r.param(QStringLiteral("d"));
    // A hyphen in d is drawn as the typographic minus sign instead.
    if (d == QLatin1String("-")) d = QStringLiteral("−");
    // The glyph is gold only when tone is "gold".
    digitGlyph(p, QRectF(0, 0, r.width, r.height), d, r.param(QStringLiteral("tone")) == QLatin1String("gold"));
    p.end();
    return {{img}, {}, 0};
}

}  // namespace artgen
