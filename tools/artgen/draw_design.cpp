// Recipes of the design pictures of windows and dialogs: backgrounds, panels, the cursor,
// the window skin and its caption buttons, the felt and pictures of text.

#include "draw_recipes.h"
#include "paint.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

namespace artgen {

// A small dialog's background: a dark wooden board, a title band, and the labels of its
// rows down the left side.
Drawn drawDialog(const Row& r) {
    QImage img = blank(r.width, r.height, QColor(58, 38, 22));
    QPainter p;
    begin(p, img);
    QLinearGradient g(0, 0, 0, r.height);
    g.setColorAt(0, QColor(96, 64, 36));
    g.setColorAt(1, QColor(52, 32, 18));
    p.fillRect(img.rect(), g);
    p.setPen(QPen(QColor(214, 170, 96), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1, 1, r.width - 2, r.height - 2));
    const double band = r.intParam(QStringLiteral("band"), 40);
    QLinearGradient tg(0, 0, 0, band);
    tg.setColorAt(0, QColor(170, 40, 32));
    tg.setColorAt(1, QColor(120, 20, 16));
    p.fillRect(QRectF(2, 2, r.width - 4, band - 2), tg);
    QString title = r.param(QStringLiteral("title"));
    title.replace(QLatin1Char('_'), QLatin1Char(' '));
    fitText(p, QRectF(8, 4, r.width - 16, band - 6), title, QColor(255, 236, 180), true, band * 0.55);
    const double top = r.intParam(QStringLiteral("rowtop"));
    const double step = r.intParam(QStringLiteral("rowstep"));
    const double height = r.intParam(QStringLiteral("rowheight"));
    const double right = r.intParam(QStringLiteral("labelright"));
    const QStringList labels = r.param(QStringLiteral("labels")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < labels.size(); ++i) {
        const QRectF row(14, top + step * double(i), right - 14, height);
        p.setPen(QPen(QColor(140, 100, 56), 1));
        p.setBrush(QColor(40, 26, 14));
        p.drawRoundedRect(row.adjusted(0, 2, 0, -2), 4, 4);
        fitText(p, row.adjusted(4, 3, -4, -3), labels[i], QColor(250, 226, 160), true, height * 0.55);
    }
    p.end();
    return {{img}, {}, 0};
}

// A tall paper panel with its title in a red band at the top.
Drawn drawTitledPanel(const Row& r) {
    QImage img = blank(r.width, r.height, QColor(246, 236, 212));
    QPainter p;
    begin(p, img);
    const double band = r.intParam(QStringLiteral("band"), 48);
    p.fillRect(QRectF(0, band, r.width, r.height - band), QColor(250, 243, 226));
    QLinearGradient g(0, 0, 0, band);
    g.setColorAt(0, QColor(206, 44, 36));
    g.setColorAt(1, QColor(150, 20, 18));
    p.fillRect(QRectF(0, 0, r.width, band), g);
    p.setPen(QPen(QColor(150, 20, 18), 3));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1.5, 1.5, r.width - 3, r.height - 3));
    p.setPen(QPen(QColor(212, 176, 110), 1));
    p.drawRect(QRectF(8, band + 8, r.width - 16, r.height - band - 16));
    QString title = r.param(QStringLiteral("title"));
    title.replace(QLatin1Char('_'), QLatin1Char(' '));
    outlinedText(p, QRectF(0, 0, r.width, band), title, QColor(255, 230, 150), QColor(90, 10, 8), band * 0.6, 3);
    p.end();
    return {{img}, {}, 0};
}

// A pointing hand whose fingertip is the hot spot (hotx, hoty).
Drawn drawCursor(const Row& r) {
    QImage img = blank(r.width, r.height);
    QPainter p;
    begin(p, img);
    const double x = r.intParam(QStringLiteral("hotx"), 11);
    const double y = r.intParam(QStringLiteral("hoty"), 1);
    QPainterPath hand;
    hand.addRoundedRect(QRectF(x - 3, y, 6, 16), 3, 3);            // the finger
    hand.addRoundedRect(QRectF(x - 4, y + 11, 17, 17), 5, 5);      // the palm
    hand.addRoundedRect(QRectF(x + 2, y + 9, 5, 9), 2.5, 2.5);     // the knuckles
    hand.addRoundedRect(QRectF(x + 6, y + 10, 5, 9), 2.5, 2.5);
    hand.setFillRule(Qt::WindingFill);
    p.setPen(QPen(QColor(40, 24, 8), 1.4));
    p.setBrush(QColor(250, 214, 120));
    p.drawPath(hand.simplified());
    p.end();
    return {{img}, {}, 0};
}

// The window skin: 46 x 220, read in columns 0-7, 8-15 (stretched), 38-45 and bands
// 0-19 (title), 20-211 (stretched), 212-219. Orange title band, dark-red border.
Drawn drawSkin(const Row& r) {
    QImage img = blank(r.width, r.height, QColor(150, 36, 18));
    QPainter p;
    begin(p, img);
    QLinearGradient title(0, 0, 0, 20);
    title.setColorAt(0, QColor(246, 150, 48));
    title.setColorAt(1, QColor(206, 92, 20));
    p.fillRect(QRectF(0, 0, r.width, 20), title);
    p.fillRect(QRectF(0, 212, r.width, 8), QColor(110, 24, 10));
    p.setPen(QPen(QColor(255, 190, 90), 1));
    p.drawLine(QPointF(0.5, 0), QPointF(0.5, r.height));
    p.drawLine(QPointF(r.width - 0.5, 0), QPointF(r.width - 0.5, r.height));
    p.drawLine(QPointF(0, 0.5), QPointF(r.width, 0.5));
    p.end();
    return {{img}, {}, 0};
}

// A 16 x 16 caption button: glyph close, min or icon; state normal, hover or pressed.
Drawn drawCaptionButton(const Row& r) {
    const QString state = r.param(QStringLiteral("state"), QStringLiteral("normal"));
    const QColor face = state == QLatin1String("hover")     ? QColor(250, 160, 60)
                        : state == QLatin1String("pressed") ? QColor(140, 44, 12)
                                                            : QColor(200, 84, 20);
    QImage img = blank(r.width, r.height, face);
    QPainter p;
    begin(p, img);
    const QString glyph = r.param(QStringLiteral("glyph"));
    p.setPen(QPen(Qt::white, 2));
    if (glyph == QLatin1String("close")) {
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
    } else if (glyph == QLatin1String("min")) {
        p.drawLine(QPointF(4, 11), QPointF(12, 11));
    } else {
        p.setBrush(QColor(60, 150, 70));
        p.drawEllipse(QRectF(2, 2, 12, 12));
    }
    p.end();
    return {{img}, {}, 0};
}

// The table felt of the small layout: a green cloth with a lighter centre.
Drawn drawFelt(const Row& r) {
    QImage img = blank(r.width, r.height, QColor(30, 110, 60));
    QPainter p;
    begin(p, img);
    QRadialGradient g(QPointF(r.width / 2.0, r.height / 2.0), r.width * 0.6);
    g.setColorAt(0, QColor(44, 140, 78));
    g.setColorAt(1, QColor(22, 86, 46));
    p.fillRect(img.rect(), g);
    p.end();
    return {{img}, {}, 0};
}

// Lines of text (separated by '/') centred on a transparent picture.
Drawn drawTextPicture(const Row& r) {
    QImage img = blank(r.width, r.height);
    QPainter p;
    begin(p, img);
    const QStringList lines = r.param(QStringLiteral("text")).split(QLatin1Char('/'));
    const double h = double(r.height) / double(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        fitText(p, QRectF(0, h * double(i), r.width, h), lines[i], QColor(255, 240, 150), true, h * 0.6);
    p.end();
    return {{img}, {}, 0};
}

// A framed brown panel with captions down the left at the given tops.
Drawn drawCaptionPanel(const Row& r) {
    QImage img = blank(r.width, r.height, QColor(70, 44, 24));
    QPainter p;
    begin(p, img);
    p.setPen(QPen(QColor(214, 170, 96), 3));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1.5, 1.5, r.width - 3, r.height - 3));
    const QStringList labels = r.param(QStringLiteral("labels")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QStringList tops = r.param(QStringLiteral("tops")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < labels.size() && i < tops.size(); ++i)
        fitText(p, QRectF(16, tops[i].toDouble() - 2, 100, 20), labels[i], QColor(250, 226, 160), true, 13);
    p.end();
    return {{img}, {}, 0};
}

// A record window's background: the dialog's board with its title band, and darker
// wells (x,y,w,h separated by ';') where the lists and names stand.
Drawn drawBoard(const Row& r) {
    Drawn d = drawDialog(r);
    QPainter p;
    begin(p, d.frames.front());
    for (const QString& well : r.param(QStringLiteral("wells")).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList v = well.split(QLatin1Char(','));
        if (v.size() != 4) continue;
        const QRectF rect(v[0].toDouble(), v[1].toDouble(), v[2].toDouble(), v[3].toDouble());
        p.setPen(QPen(QColor(50, 30, 14), 2));
        p.setBrush(QColor(60, 36, 18));
        p.drawRoundedRect(rect.adjusted(-3, -3, 3, 3), 4, 4);
    }
    p.end();
    return d;
}

// A selection mark around a slot: a golden rounded frame, two pixels wide, with a darker
// rim, on a transparent ground.
Drawn drawSelectionFrame(const Row& r) {
    QImage img = blank(r.width, r.height);
    QPainter p;
    begin(p, img);
    const QRectF outer(1, 1, r.width - 2, r.height - 2);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(120, 70, 10), 3));
    p.drawRoundedRect(outer, 4, 4);
    p.setPen(QPen(QColor(255, 210, 70), 1.5));
    p.drawRoundedRect(outer, 4, 4);
    p.end();
    return {{img}, {}, 0};
}

}  // namespace artgen
