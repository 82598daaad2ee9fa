// Recipes of the table window's own design pictures: the countdown clock, the framed jing
// panel, the logo and the golden plate of the seat-change banner.

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "draw.h"
#include "paint.h"

namespace artgen {

namespace {

// A rounded board in rect, outlined by rim and filled with a vertical gradient whose
// stops run from the picture's top (0) to its bottom at height (1).
void board(QPainter& p, const QRectF& rect, double height,
           std::initializer_list<std::pair<double, QColor>> stops, const QPen& rim, double radius) {
    QLinearGradient g(0, 0, 0, height);
    for (const auto& [at, colour] : stops) g.setColorAt(at, colour);
    p.setPen(rim);
    p.setBrush(g);
    p.drawRoundedRect(rect, radius, radius);
}

// A dark rounded plate with a clock face at its left end; the seconds stand to its right.
Drawn drawClock(const Row& r) {
    QImage img = blank(r.width, r.height);
    QPainter p;
    begin(p, img);
    p.setPen(QPen(QColor(196, 156, 88), 1.5));
    p.setBrush(QColor(40, 28, 16, 230));
    p.drawRoundedRect(QRectF(0.75, 0.75, r.width - 1.5, r.height - 1.5), 8, 8);
    const double rad = r.height / 2.0 - 4;
    const QPointF c(rad + 5, r.height / 2.0);
    p.setPen(QPen(QColor(120, 80, 20), 1.5));
    p.setBrush(QColor(252, 244, 214));
    p.drawEllipse(c, rad, rad);
    p.setPen(QPen(QColor(40, 30, 20), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, c + QPointF(0, -rad * 0.7));
    p.drawLine(c, c + QPointF(rad * 0.5, 0));
    p.end();
    return {{img}, {}, 0};
}

// The jing panel: a framed board titled 正精 and 副精 over two recessed tile wells.
Drawn drawJingPanel(const Row& r) {
    QImage img = blank(r.width, r.height);
    QPainter p;
    begin(p, img);
    board(p, QRectF(1.5, 1.5, r.width - 3, r.height - 3), r.height,
          {{0, QColor(120, 74, 36)}, {1, QColor(70, 40, 18)}}, QPen(QColor(226, 184, 100), 3), 8);
    const QStringList titles = r.param(QStringLiteral("titles")).split(QLatin1Char(','));
    const double half = r.width / 2.0;
    for (qsizetype i = 0; i < titles.size() && i < 2; ++i) {
        const double left = half * double(i);
        fitText(p, QRectF(left + 4, 6, half - 8, 30), titles[i], QColor(255, 226, 120), true, 20, kSerif);
        p.setPen(QPen(QColor(40, 22, 8), 1));
        p.setBrush(QColor(34, 20, 8));
        p.drawRoundedRect(QRectF(left + 14, 44, half - 28, 54), 4, 4);
    }
    p.end();
    return {{img}, {}, 0};
}

// The logo: a golden disc with a red rim and the letter D.
Drawn drawLogo(const Row& r) {
    QImage img = blank(r.width, r.height);
    QPainter p;
    begin(p, img);
    const QPointF c(r.width / 2.0, r.height / 2.0);
    const double rad = std::min(r.width, r.height) / 2.0 - 2;
    QRadialGradient g(c - QPointF(rad / 3, rad / 3), rad * 1.4);
    g.setColorAt(0, QColor(255, 236, 150));
    g.setColorAt(1, QColor(200, 140, 30));
    p.setPen(QPen(QColor(170, 30, 20), 4));
    p.setBrush(g);
    p.drawEllipse(c, rad, rad);
    outlinedText(p, QRectF(0, 0, r.width, r.height), r.param(QStringLiteral("text")), QColor(170, 30, 20),
                 QColor(255, 246, 200), rad * 1.2, 3, kSerif);
    p.end();
    return {{img}, {}, 0};
}

// A plain golden plate with a darker rim and a light band along its top.
Drawn drawPlate(const Row& r) {
    QImage img = blank(r.width, r.height);
    QPainter p;
    begin(p, img);
    board(p, QRectF(1, 1, r.width - 2, r.height - 2), r.height,
          {{0, QColor(255, 232, 140)}, {0.45, QColor(232, 180, 60)}, {1, QColor(180, 120, 24)}},
          QPen(QColor(140, 90, 16), 2), 6);
    p.setPen(QPen(QColor(255, 248, 210, 160), 1));
    p.drawLine(QPointF(8, 4), QPointF(r.width - 8, 4));
    p.end();
    return {{img}, {}, 0};
}

}  // namespace

Drawn drawTablePicture(const Row& r, bool* known) {
    *known = true;
    if (r.kind == QLatin1String("clock")) return drawClock(r);
    if (r.kind == QLatin1String("jingpanel")) return drawJingPanel(r);
    if (r.kind == QLatin1String("logo")) return drawLogo(r);
    if (r.kind == QLatin1String("plate")) return drawPlate(r);
    *known = false;
    return {};
}

}  // namespace artgen
