// The recipe of the shop and prize panels' backgrounds: a wooden ground (a slim strip, or
// a board with a title band), dark wells where the program's boxes and rows stand,
// captions at their places and, on the purchase panel, a cigarette.

#include "draw_recipes.h"
#include "paint.h"

#include <QLinearGradient>
#include <QPainterPath>

namespace artgen {

namespace {

// "a,b,c;d,e,f" as rows of fields.
QList<QStringList> entries(const QString& text, int fields) {
    QList<QStringList> out;
    // Empty entries from doubled or trailing ';' are skipped, and an entry with too few fields is
    // dropped silently: "1,2,3,4;5,6" with 4 fields keeps only the first. Extra fields stay in the
    // row.
    for (const QString& entry : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList v = entry.split(QLatin1Char(','));
        if (v.size() >= fields) out << v;
    }
    return out;
}

// Reads the first four fields as x, y, width and height; a field that is not a number reads as 0.
QRectF rectOf(const QStringList& v) { return {v[0].toDouble(), v[1].toDouble(), v[2].toDouble(), v[3].toDouble()}; }

void cigarette(QPainter& p, const QRectF& r) {
    // The filter takes the left 30% of the width, and the body the middle 40% of the height; the
    // ember ellipse is centred on the body's right end.
    const double filter = r.width() * 0.3;
    const QRectF body(r.x(), r.y() + r.height() * 0.3, r.width(), r.height() * 0.4);
    p.setPen(QPen(QColor(120, 110, 100), 1));
    p.setBrush(QColor(236, 150, 60));
    p.drawRoundedRect(QRectF(body.x(), body.y(), filter, body.height()), 2, 2);
    p.setBrush(QColor(250, 248, 240));
    p.drawRect(QRectF(body.x() + filter, body.y(), body.width() - filter, body.height()));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 60, 30));
    p.drawEllipse(QRectF(body.right() - body.height() * 0.4, body.y(), body.height() * 0.8, body.height()));
    // A wisp of smoke above the lit end.
    p.setPen(QPen(QColor(200, 200, 200, 180), 2));
    p.setBrush(Qt::NoBrush);
    QPainterPath smoke(QPointF(body.right(), body.y()));
    // The smoke curls from the top of the lit end up to the rect's top edge, so the smoke fits
    // inside the given rect.
    smoke.cubicTo(body.right() + 6, body.y() - 6, body.right() - 6, r.y() + 4, body.right() + 2, r.y());
    p.drawPath(smoke);
}

}  // namespace

Drawn drawPrizePanel(const Row& r) {
    // Only the exact value "strip" picks the dark grey ground and 1 px frame; anything else draws
    // the brown board with a 2 px frame.
    const bool strip = r.param(QStringLiteral("ground")) == QLatin1String("strip");
    QImage img = blank(r.width, r.height, QColor(52, 32, 18));
    QPainter p;
    begin(p, img);
    QLinearGradient g(0, 0, 0, r.height);
    g.setColorAt(0, strip ? QColor(40, 40, 40) : QColor(96, 64, 36));
    g.setColorAt(1, strip ? QColor(12, 12, 12) : QColor(52, 32, 18));
    p.fillRect(img.rect(), g);
    p.setPen(QPen(QColor(214, 170, 96), strip ? 1 : 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1, 1, r.width - 2, r.height - 2));
    if (const QString title = r.param(QStringLiteral("title")); !title.isEmpty()) {
        // The band height defaults to 40 px, and the title's size is 60% of it, 24 px for the
        // default.
        const double band = r.intParam(QStringLiteral("band"), 40);
        QLinearGradient tg(0, 0, 0, band);
        tg.setColorAt(0, QColor(170, 40, 32));
        tg.setColorAt(1, QColor(120, 20, 16));
        p.fillRect(QRectF(2, 2, r.width - 4, band - 2), tg);
        outlinedText(p, QRectF(0, 2, r.width, band - 2), title, QColor(255, 230, 150), QColor(90, 10, 8), band * 0.6, 3);
    }
    for (const QStringList& v : entries(r.param(QStringLiteral("wells")), 4)) {
        p.setPen(QPen(QColor(214, 170, 96), 1));
        p.setBrush(QColor(20, 12, 6));
        // Each well grows by 3 px on every side, so the box placed at those coordinates sits
        // inside the dark well with a border around it.
        p.drawRoundedRect(rectOf(v).adjusted(-3, -3, 3, 3), 4, 4);
    }
    // Drawn only when exactly four comma fields are given; wells come first and captions last, so
    // text lies on top of both.
    if (const QStringList v = r.param(QStringLiteral("cigarette")).split(QLatin1Char(',')); v.size() == 4)
        cigarette(p, rectOf(v));
    // The ink is given as hex without '#'; the default is FFE6A0.
    const QColor ink(QStringLiteral("#") + r.param(QStringLiteral("ink"), QStringLiteral("FFE6A0")));
    for (QStringList v : entries(r.param(QStringLiteral("texts")), 6)) {
        // Each text entry reads x, y, w, h, size, text. Everything from the sixth field on is
        // joined again, so commas inside a caption survive, and underscores stand for spaces.
        QString text = v.mid(5).join(QLatin1Char(','));
        text.replace(QLatin1Char('_'), QLatin1Char(' '));
        fitText(p, rectOf(v), text, ink, true, v[4].toDouble());
    }
    p.end();
    return {{img}, {}, 0};
}

}  // namespace artgen
