// Recipes of the large pictures: the table background, payment buttons, goods, prizes,
// membership cards, the stamp, the arrow bar and the sprite sheets.

#include "draw_recipes.h"
#include "paint.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <cmath>

namespace artgen {

Drawn drawBackground(const Row& r) {
    QImage img = blank(r.width, r.height, QColor(22, 96, 60));
    QPainter p;
    begin(p, img);
    QRadialGradient g(QPointF(r.width / 2.0, r.height / 2.0), r.width * 0.62);
    g.setColorAt(0, QColor(40, 140, 86));
    g.setColorAt(1, QColor(14, 70, 42));
    p.fillRect(img.rect(), g);
    // A faint woven pattern, then the wooden rim.
    p.setPen(QPen(QColor(255, 255, 255, 10), 1));
    for (int x = -r.height; x < r.width; x += 12) p.drawLine(x, 0, x + r.height, r.height);
    // The 22-pixel pen is centred on a rectangle inset by 11, so the wooden rim covers the outer
    // 22 pixels. The light 3-pixel line at 23 then borders its inner edge.
    p.setPen(QPen(QColor(110, 64, 26), 22));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(11, 11, r.width - 22, r.height - 22));
    p.setPen(QPen(QColor(196, 150, 84), 3));
    p.drawRect(QRectF(23, 23, r.width - 46, r.height - 46));
    p.end();
    return {{img}, {}, 0};
}

Drawn drawPay(const Row& r) {
    const QString state = r.param(QStringLiteral("state"));
    QImage img = blank(r.width, r.height);
    QPainter p;
    begin(p, img);
    const QRectF body(0.5, 0.5, r.width - 1, r.height - 1);
    // Only the one caption compared here gets the red tone; all others are blue. Any state other
    // than "hover" draws as normal.
    buttonBody(p, body, toneOf(r.param(QStringLiteral("text")) == QStringLiteral("银行卡") ? QStringLiteral("red") : QStringLiteral("blue")),
               state == QLatin1String("hover") ? QStringLiteral("hover") : QStringLiteral("normal"), 6);
    fitText(p, QRectF(2, 2, r.width - 4, r.height * 0.55), r.param(QStringLiteral("text")), Qt::white, true, r.height * 0.42);
    // The second line is a fixed caption, the same on every payment button, drawn in gold and not
    // bold.
    fitText(p, QRectF(2, r.height * 0.56, r.width - 4, r.height * 0.4), QStringLiteral("10元=30万金币"), QColor(255, 236, 150), false,
            r.height * 0.26);
    p.end();
    return {{img}, {}, 0};
}

Drawn drawGoods(const Row& r) {
    const int n = r.intParam(QStringLiteral("n"));
    QImage img = blank(r.width, r.height, QColor(250, 246, 236));
    QPainter p;
    begin(p, img);
    p.setPen(QPen(QColor(150, 120, 80), 1));
    p.setBrush(QColor::fromHsv((n * 47) % 360, 120, 230));
    p.drawRoundedRect(QRectF(3, 3, r.width - 6, r.height - 6), 6, 6);
    // Only the first two characters of the text are shown, at a fixed size of 18.
    fitText(p, QRectF(4, 4, r.width - 8, r.height - 8), r.param(QStringLiteral("text")).left(2), QColor(60, 30, 10), true, 18);
    p.end();
    return {{img}, {}, 0};
}

Drawn drawPrize(const Row& r) {
    const int n = r.intParam(QStringLiteral("n"));
    QImage img = blank(r.width, r.height, QColor(255, 252, 240));
    QPainter p;
    begin(p, img);
    const QColor box = QColor::fromHsv((n * 41) % 360, 160, 220);
    p.setPen(QPen(box.darker(150), 2));
    p.setBrush(box);
    // The gift box sits at fixed pixel positions, spanning x 18..82 and y 22..70, with the label
    // below it from y 72 to 98. The layout does not scale with the row's size.
    p.drawRect(QRectF(22, 30, 56, 40));
    p.setBrush(box.lighter(120));
    p.drawRect(QRectF(18, 22, 64, 12));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 40, 40));
    p.drawRect(QRectF(46, 22, 8, 48));
    fitText(p, QRectF(2, 72, r.width - 4, 26), r.param(QStringLiteral("text")), QColor(80, 40, 10), true, 15);
    p.end();
    return {{img}, {}, 0};
}

Drawn drawCard(const Row& r) {
    const int level = r.intParam(QStringLiteral("level"), 1);
    QImage img = blank(r.width, r.height);
    QPainter p;
    begin(p, img);
    QLinearGradient g(0, 0, r.width, r.height);
    // The diagonal gradient runs from a pale to a deep shade of the level's hue.
    g.setColorAt(0, QColor::fromHsv((level * 50 + 10) % 360, 120, 250));
    g.setColorAt(1, QColor::fromHsv((level * 50 + 10) % 360, 220, 140));
    p.setPen(QPen(QColor(250, 214, 110), 4));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(2, 2, r.width - 4, r.height - 4), 16, 16);
    outlinedText(p, QRectF(0, 30, r.width, 90), QStringLiteral("VIP%1").arg(level), QColor(255, 240, 170), QColor(110, 60, 0), 64, 4);
    fitText(p, QRectF(20, 130, r.width - 40, 36), QStringLiteral("会员等级 %1").arg(level), Qt::white, true, 26);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 220, 80));
    // One dot per level, 26 pixels apart and centred at y 196. For example, level 3 puts the dots
    // at −26, 0 and +26 from the centre.
    for (int i = 0; i < level; ++i) p.drawEllipse(QPointF(r.width / 2.0 + (i - (level - 1) / 2.0) * 26, 196), 8, 8);
    p.end();
    return {{img}, {}, 0};
}

Drawn drawStamp(const Row& r) {
    QImage img = blank(r.width, r.height);
    QPainter p;
    begin(p, img);
    // The painter is moved to the picture's centre and tilted 12° anticlockwise. This is why e is
    // laid out around the origin.
    p.translate(r.width / 2.0, r.height / 2.0);
    p.rotate(-12);
    const QRectF e(-r.width / 2.0 + 6, -r.height / 2.0 + 8, r.width - 12, r.height - 16);
    p.setPen(QPen(QColor(200, 24, 24), 4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(e);
    p.setPen(QPen(QColor(200, 24, 24), 1.5));
    p.drawEllipse(e.adjusted(7, 7, -7, -7));
    // The text is fitted inside the inner ring, 14 pixels in from the outer ellipse.
    fitText(p, e.adjusted(14, 14, -14, -14), r.param(QStringLiteral("text")), QColor(200, 24, 24), true, 30);
    p.end();
    return {{img}, {}, 0};
}

Drawn drawBar(const Row& r) {
    // lit may be "left" or "right" to light that arrow. Any other value leaves both arrows dull.
    const QString lit = r.param(QStringLiteral("lit"));
    QImage img = blank(r.width, r.height);
    QPainter p;
    begin(p, img);
    p.setPen(QPen(QColor(120, 80, 30), 1));
    p.setBrush(QColor(70, 46, 22));
    p.drawRoundedRect(QRectF(0.5, 0.5, r.width - 1, r.height - 1), 10, 10);
    const QColor on(255, 210, 60), off(180, 150, 110);
    // Each arrow box is 22 pixels wide, 12 pixels from its end of the bar and 12 from the top and
    // bottom.
    drawArrow(p, QRectF(12, 12, 22, r.height - 24), QStringLiteral("left"), lit == QLatin1String("left") ? on : off);
    drawArrow(p, QRectF(r.width - 34, 12, 22, r.height - 24), QStringLiteral("right"), lit == QLatin1String("right") ? on : off);
    p.end();
    return {{img}, {}, 0};
}

// Sprite sheets: frames laid out in the row's grid.
Drawn drawSheet(const Row& r) {
    // This is the row's "kind" parameter, which is separate from Row::kind, the recipe that led
    // here.
    const QString kind = r.param(QStringLiteral("kind"));
    QImage img = blank(r.width, r.height);
    QPainter p;
    begin(p, img);
    // The cells can be fractional in size when the picture's size does not divide evenly by the
    // grid.
    const double fw = double(r.width) / r.columns, fh = double(r.height) / r.rows;
    for (int row = 0; row < r.rows; ++row)
        for (int col = 0; col < r.columns; ++col) {
            // k numbers the cells row by row. For example, with 4 columns, row 1 and column 2 give
            // k = 6.
            const int k = row * r.columns + col;
            const QRectF cell(col * fw, row * fh, fw, fh);
            if (kind == QLatin1String("digits") || kind == QLatin1String("smalldigits")) {
                // Cell k shows the number k. A 10-cell grid therefore holds 0 to 9, while cells
                // past 9 would show two digits.
                digitGlyph(p, cell, QString::number(k), true);
            } else if (kind == QLatin1String("prize")) {
                const QRectF box = cell.adjusted(6, 6, -6, -6);
                // Each later cell gets a greener, thicker border. For example, k = 0 gives green
                // 200 at 3 pixels, and k = 1 gives green 220 at 5 pixels.
                p.setPen(QPen(QColor(255, 200 + 20 * k, 60), 3 + 2 * k));
                p.setBrush(QColor(120, 16, 16, 230));
                p.drawRoundedRect(box, 18, 18);
                outlinedText(p, QRectF(box.left() + 10, box.top(), 120, box.height()), QStringLiteral("奖金"),
                             QColor(255, 220, 80), QColor(90, 30, 0), 44, 3);
            } else if (kind == QLatin1String("jade")) {
                const QPointF c = cell.center();
                // t = k / 16, so over sixteen cells the six sparkles make one full turn, on a
                // circle of radius 140 just outside the 120-pixel gold ring.
                const double t = k / 16.0;
                p.setPen(QPen(QColor(230, 180, 40), 14));
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(c, 120, 120);
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(40, 170, 110, 235));
                p.drawEllipse(c + QPointF(0, 20), 58, 70);
                p.setBrush(QColor(255, 255, 220));
                for (int s = 0; s < 6; ++s) {
                    const double a = 2 * M_PI * (s / 6.0 + t);
                    p.drawEllipse(c + QPointF(std::cos(a), std::sin(a)) * 140, 6, 6);
                }
                outlinedText(p, QRectF(cell.left(), cell.top() + 10, cell.width(), 80), QStringLiteral("恭喜"),
                             QColor(255, 60, 40), QColor(255, 230, 120), 58, 4, kSerif);
            } else {  // banner
                p.setPen(QPen(QColor(240, 190, 60), 3));
                p.setBrush(QColor(110, 20, 20, 230));
                p.drawRoundedRect(cell.adjusted(2, 2, -2, -2), 20, 20);
                outlinedText(p, QRectF(10, 0, 120, cell.height()), QStringLiteral("获得"), QColor(255, 226, 90), QColor(80, 20, 0), 40, 3);
                outlinedText(p, QRectF(200, 0, 210, cell.height()), QStringLiteral("个翡翠"), QColor(255, 226, 90), QColor(80, 20, 0), 40, 3);
            }
        }
    p.end();
    return {{img}, {}, 0};
}

}  // namespace artgen
