// Recipes of the signs over the table: the compass, dice and rolling dice, large words
// and speech bubbles.

#include "draw_recipes.h"
#include "paint.h"

#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <vector>

namespace artgen {

namespace {

void diePips(QPainter& p, const QRectF& face, int pips) {
    // Fractions of the face: index 0 is the centre, 1 to 4 the corners, 5 and 6 the middles of the
    // left and right sides.
    static const double pos[7][2] = {{0.5, 0.5}, {0.25, 0.25}, {0.75, 0.75}, {0.75, 0.25}, {0.25, 0.75}, {0.25, 0.5}, {0.75, 0.5}};
    std::vector<int> which;
    switch (pips) {
    case 1: which = {0}; break;
    case 2: which = {1, 2}; break;
    case 3: which = {1, 0, 2}; break;
    case 4: which = {1, 2, 3, 4}; break;
    case 5: which = {1, 2, 3, 4, 0}; break;
    // Any count outside 1 to 5, including 0, draws six pips.
    default: which = {1, 2, 3, 4, 5, 6}; break;
    }
    // A lone pip is drawn larger, 14% of the face width against 9%; one and four pips are red, all
    // others black.
    const double rad = face.width() * (pips == 1 ? 0.14 : 0.09);
    p.setPen(Qt::NoPen);
    p.setBrush(pips == 1 || pips == 4 ? QColor(200, 20, 20) : QColor(20, 20, 20));
    for (int i : which) p.drawEllipse(QPointF(face.left() + face.width() * pos[i][0], face.top() + face.height() * pos[i][1]), rad, rad);
}

}  // namespace

Drawn drawCompass(const Row& r) {
    const bool wood = r.param(QStringLiteral("design")) == QLatin1String("wood");
    QImage img = blank(r.width, r.height);
    QPainter p;
    begin(p, img);
    const QRectF disc(1, 1, r.width - 2, r.height - 2);
    QRadialGradient g(disc.center(), disc.width() / 2);
    g.setColorAt(0, wood ? QColor(214, 164, 102) : QColor(96, 110, 128));
    g.setColorAt(1, wood ? QColor(128, 78, 34) : QColor(40, 48, 62));
    p.setPen(QPen(wood ? QColor(80, 44, 14) : QColor(20, 24, 30), 2));
    p.setBrush(g);
    p.drawEllipse(disc);
    const QPointF c = disc.center();
    const double rad = disc.width() / 2;
    // The four labels are listed in the same order as dirs, so label i is drawn at 68% of the
    // radius in direction i.
    const QString edges[4] = {r.param(QStringLiteral("bottom")), r.param(QStringLiteral("left")), r.param(QStringLiteral("top")),
                              r.param(QStringLiteral("right"))};
    const QPointF dirs[4] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}};
    const QColor ink = wood ? QColor(255, 244, 214) : QColor(255, 226, 120);
    QPointF south = {0, 1};
    for (int i = 0; i < 4; ++i) {
        const QPointF at = c + dirs[i] * rad * 0.68;
        fitText(p, QRectF(at.x() - 12, at.y() - 12, 24, 24), edges[i], ink, true, 17, kSerif);
        // The needle follows whichever edge holds 南; if none does it points down.
        if (edges[i] == QStringLiteral("南")) south = dirs[i];
    }
    // The needle: red tip towards 南, dark tail opposite.
    const QPointF side(-south.y(), south.x());
    const QPointF tip = c + south * rad * 0.42, tail = c - south * rad * 0.42;
    QPolygonF red, dark;
    red << tip << c + side * 4 << c - side * 4;
    dark << tail << c + side * 4 << c - side * 4;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(215, 25, 25));
    p.drawPolygon(red);
    p.setBrush(QColor(30, 30, 36));
    p.drawPolygon(dark);
    p.setBrush(QColor(230, 200, 90));
    p.drawEllipse(c, 2.5, 2.5);
    p.end();
    return {{img}, {}, 0};
}

Drawn drawDice(const Row& r) {
    QImage img = blank(r.width, r.height);
    QPainter p;
    begin(p, img);
    const bool big = r.param(QStringLiteral("size")) == QLatin1String("big");
    // A big die leaves 6 px for its lower side, a small one only 1 px.
    const double side = std::min(r.width, r.height) - (big ? 6.0 : 1.0);
    const QRectF face((r.width - side) / 2, 0.5, side, side);
    if (big) {  // the die's lower side
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(190, 186, 176));
        // The lower side is the face shifted down so its bottom ends 1 px above the image bottom:
        // a 40x46 picture gives side 34 and a shift of 11. It is drawn before the face, which
        // covers its top.
        p.drawRoundedRect(face.translated(0, r.height - side - 1), side / 6, side / 6);
    }
    p.setPen(QPen(QColor(120, 120, 110), 1));
    p.setBrush(QColor(250, 250, 246));
    p.drawRoundedRect(face, side / 6, side / 6);
    // The pips go on a face inset by 5% of the side; the count defaults to 1.
    diePips(p, face.adjusted(side * 0.05, side * 0.05, -side * 0.05, -side * 0.05), r.intParam(QStringLiteral("pips"), 1));
    p.end();
    return {{img}, {}, 0};
}

Drawn drawRoll(const Row& r) {
    const int frame = r.intParam(QStringLiteral("frame"));
    QImage img = blank(r.width, r.height);
    QPainter p;
    begin(p, img);
    const double side = std::min(r.width, r.height) * 0.66;
    // The origin moves to the centre, so the streaks and the rotated face are laid out around it.
    p.translate(r.width / 2.0, r.height / 2.0);
    // Motion streaks behind the tumbling die.
    p.setPen(QPen(QColor(255, 255, 255, 150), 1.5));
    // The streaks are drawn before rotate(), so they stay horizontal and trail to the left of the
    // die.
    for (int i = 0; i < 3; ++i) p.drawLine(QPointF(-r.width * 0.48, -6.0 + 6 * i), QPointF(-side * 0.4, -4.0 + 5 * i));
    // Each frame turns 33 degrees further, and the pips cycle 1 to 6: frame 7 gives 248 degrees
    // and two pips.
    p.rotate(17 + frame * 33);
    const QRectF face(-side / 2, -side / 2, side, side);
    p.setPen(QPen(QColor(120, 120, 110), 1));
    p.setBrush(QColor(248, 248, 242));
    p.drawRoundedRect(face, side / 6, side / 6);
    diePips(p, face.adjusted(2, 2, -2, -2), frame % 6 + 1);
    p.end();
    return {{img}, {}, 0};
}

Drawn drawWord(const Row& r) {
    QImage img = blank(r.width, r.height);
    QPainter p;
    begin(p, img);
    const QString text = r.param(QStringLiteral("text"));
    // The size is the smaller of 86% of the height and 90% of the width shared by the characters:
    // 120x60 with two characters gives min(51.6, 54) = 51.6.
    const double px = std::min(double(r.height) * 0.86, r.width * 0.9 / text.size());
    outlinedText(p, QRectF(0, 0, r.width, r.height), text, QColor(226, 24, 24), QColor(255, 214, 60), px, 4, kSerif);
    p.end();
    return {{img}, {}, 0};
}

Drawn drawBubble(const Row& r) {
    const int view = r.intParam(QStringLiteral("view"));
    // A key colour (#RRGGBB) fills the background, which the bubble windows cut away.
    const QString key = r.param(QStringLiteral("key"));
    QImage img = key.isEmpty() ? blank(r.width, r.height) : blank(r.width, r.height, QColor(key));
    QPainter p;
    begin(p, img);
    // Side tails (odd views) are 20 px long and vertical ones 16 px; any view above 2 draws the
    // right-hand tail.
    const double tail = view % 2 == 0 ? 16 : 20;
    QRectF body(1, 1, r.width - 2, r.height - 2);
    QPolygonF t;
    // The centre is taken before the body shrinks, so the tail is aligned with the whole picture,
    // not with the shortened body.
    const QPointF c = body.center();
    switch (view) {
    case 0:  // tail down to the own seat
        body.setBottom(body.bottom() - tail);
        t << QPointF(c.x() - 10, body.bottom() - 2) << QPointF(c.x() - 16, r.height - 1.0) << QPointF(c.x() + 6, body.bottom() - 2);
        break;
    case 1:  // tail to the left seat
        body.setLeft(body.left() + tail);
        t << QPointF(body.left() + 2, c.y() - 9) << QPointF(1, c.y() + 10) << QPointF(body.left() + 2, c.y() + 7);
        break;
    case 2:  // tail up to the top seat
        body.setTop(body.top() + tail);
        t << QPointF(c.x() - 6, body.top() + 2) << QPointF(c.x() + 16, 1) << QPointF(c.x() + 10, body.top() + 2);
        break;
    default:  // tail to the right seat
        body.setRight(body.right() - tail);
        t << QPointF(body.right() - 2, c.y() - 9) << QPointF(r.width - 1.0, c.y() + 10) << QPointF(body.right() - 2, c.y() + 7);
        break;
    }
    QPainterPath path;
    path.addRoundedRect(body, 16, 16);
    QPainterPath tp;
    tp.addPolygon(t);
    tp.closeSubpath();
    // Uniting the tail with the rounded body gives one outline, so no stroke is drawn across the
    // joint.
    path = path.united(tp);
    p.setPen(QPen(QColor(150, 90, 20), 2));
    p.setBrush(QColor(255, 250, 232));
    p.drawPath(path);
    // Without a text the bubble is empty: the word goes on it as a picture of its own.
    const QString text = r.param(QStringLiteral("text"));
    if (!text.isEmpty()) {
        // The size uses the body left after the tail is cut off: 72% of its height, or 80% of its
        // width shared by the characters.
        const double px = std::min(body.height() * 0.72, body.width() * 0.8 / text.size());
        outlinedText(p, body, text, QColor(220, 30, 20), QColor(255, 220, 90), px, 3, kSerif);
    }
    p.end();
    return {{img}, {}, 0};
}

}  // namespace artgen
