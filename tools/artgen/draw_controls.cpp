// Recipes of buttons and small controls: captioned buttons and tabs, panels, the large
// operation buttons and the icons.

#include "draw_recipes.h"
#include "paint.h"

#include <QPainterPath>
#include <algorithm>

namespace artgen {

namespace {

// The fixed greys for "disabled" and "grey" override the tone's text colour. Every other state
// uses the tone's own text colour.
QColor captionColour(Tone t, const QString& state) {
    if (state == QLatin1String("disabled")) return QColor(170, 170, 170);
    if (state == QLatin1String("grey")) return QColor(230, 230, 230);
    return QColor::fromRgb(t.text);
}

}  // namespace

Drawn drawButton(const Row& r) {
    const QString state = r.param(QStringLiteral("state"), QStringLiteral("normal"));
    // Tabs always use the blue tone and ignore any tone parameter. Buttons take their tone from
    // the row.
    const Tone t = toneOf(r.kind == QLatin1String("tab") ? QStringLiteral("blue") : r.param(QStringLiteral("tone")));
    QImage img = blank(r.width, r.height);
    QPainter p;
    begin(p, img);
    const QRectF body(0.5, 0.5, r.width - 1, r.height - 1);
    // The corner radius is a quarter of the height, capped at 6. For example, height 16 gives 4
    // and height 40 gives 6.
    buttonBody(p, body, t, state, std::min(6.0, r.height / 4.0));
    QString text = r.param(QStringLiteral("text"));
    // The catalogue writes spaces in the text as underscores; this turns them back into spaces.
    text.replace(QLatin1Char('_'), QLatin1Char(' '));
    // When pressed, the caption's box moves 1 pixel right and down, so the label looks pushed in.
    const double off = state == QLatin1String("pressed") ? 1 : 0;
    fitText(p, body.adjusted(3 + off, 2 + off, -3 + off, -2 + off), text, captionColour(t, state), true,
            r.height * 0.62);
    p.end();
    return {{img}, {}, 0};
}

Drawn drawPanel(const Row& r) {
    const QString state = r.param(QStringLiteral("state"));
    QImage img = blank(r.width, r.height);
    QPainter p;
    begin(p, img);
    // Only "hover" and "lit" get their own fills. Any other state, including an empty one, gets
    // the darkest brown.
    QColor fill = state == QLatin1String("hover") ? QColor(92, 70, 40) : state == QLatin1String("lit") ? QColor(120, 96, 30) : QColor(62, 44, 26);
    p.setPen(QPen(QColor(196, 156, 88), 1));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(0.5, 0.5, r.width - 1, r.height - 1), 4, 4);
    QString text = r.param(QStringLiteral("text"));
    text.replace(QLatin1Char('_'), QLatin1Char(' '));
    // textwidth keeps the text in the plate's left part, leaving the rest for a label
    // the window lays over the picture.
    const int textWidth = std::clamp(r.param(QStringLiteral("textwidth")).toInt(), 0, r.width);
    const double right = textWidth > 0 ? textWidth : r.width;
    // Nothing is drawn for empty text. For example, textwidth 60 confines the caption to x 4..56.
    if (!text.isEmpty()) fitText(p, QRectF(4, 1, right - 8, r.height - 2), text, QColor(255, 230, 170), true, r.height * 0.7);
    p.end();
    return {{img}, {}, 0};
}

Drawn drawOpButton(const Row& r) {
    // Only "lit" changes this button, to the red tone with gold text. Every other state draws grey
    // text on the wood tone.
    const bool lit = r.param(QStringLiteral("state")) == QLatin1String("lit");
    QImage img = blank(r.width, r.height);
    QPainter p;
    begin(p, img);
    const QRectF body(1, 1, r.width - 2, r.height - 2);
    buttonBody(p, body, toneOf(lit ? QStringLiteral("red") : QStringLiteral("wood")), lit ? QStringLiteral("lit") : QStringLiteral("grey"), 8);
    // The caption's size follows the width (66%) rather than the height, and it is drawn in the
    // serif face.
    outlinedText(p, body, r.param(QStringLiteral("text")), lit ? QColor(255, 226, 80) : QColor(235, 235, 235),
                 lit ? QColor(120, 10, 10) : QColor(90, 90, 90), r.width * 0.66, 2, kSerif);
    p.end();
    return {{img}, {}, 0};
}

Drawn drawIcon(const Row& r) {
    const QString shape = r.param(QStringLiteral("shape"));
    const QString state = r.param(QStringLiteral("state"), QStringLiteral("normal"));
    // startsWith lets any state that begins with "hover" get the hover colours.
    const bool hover = state.startsWith(QLatin1String("hover"));
    const bool off = state == QLatin1String("disabled");
    QImage img = blank(r.width, r.height);
    QPainter p;
    begin(p, img);
    const QRectF all(0.5, 0.5, r.width - 1, r.height - 1);
    QColor fg = off ? QColor(150, 150, 150) : hover ? QColor(255, 236, 120) : QColor(255, 255, 255);
    QColor bg = off ? QColor(90, 90, 90) : hover ? QColor(200, 60, 40) : QColor(140, 40, 30);
    if (shape == QLatin1String("up") || shape == QLatin1String("down") || shape == QLatin1String("left") ||
        shape == QLatin1String("right")) {
        // An arrow picture under 12 pixels in either dimension gets no plate. The arrow then fills
        // the whole picture.
        if (r.width < 12 || r.height < 12) {  // a bare sort arrow
            drawArrow(p, all, shape, hover ? QColor(255, 200, 40) : QColor(230, 190, 90));
        } else {
            // The plate's border is the background colour blended toward opaque black.
            p.setPen(QPen(mix(bg.rgb(), 0xFF000000, 0.3), 1));
            p.setBrush(bg);
            p.drawRoundedRect(all, 3, 3);
            // The arrow sits inside an inset of 28% of the width and 30% of the height on each
            // side.
            drawArrow(p, all.adjusted(all.width() * 0.28, all.height() * 0.3, -all.width() * 0.28, -all.height() * 0.3), shape, fg);
        }
    } else if (shape == QLatin1String("face")) {
        p.setPen(QPen(QColor(120, 80, 0), 1));
        p.setBrush(hover ? QColor(255, 220, 60) : state == QLatin1String("pressed") ? QColor(200, 160, 30) : QColor(240, 190, 40));
        p.drawEllipse(all.adjusted(1, 1, -1, -1));
        p.setBrush(QColor(60, 30, 0));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(r.width * 0.36, r.height * 0.4), 1.5, 2);
        p.drawEllipse(QPointF(r.width * 0.64, r.height * 0.4), 1.5, 2);
        p.setPen(QPen(QColor(60, 30, 0), 1.3));
        p.setBrush(Qt::NoBrush);
        // The smile is the arc from 200° to 340°.
        p.drawArc(QRectF(r.width * 0.28, r.height * 0.38, r.width * 0.44, r.height * 0.36), 200 * 16, 140 * 16);
    } else if (shape == QLatin1String("bubble")) {
        QPainterPath path;
        // The bubble's body takes the top 72% of the height. The tail polygon reaches down to the
        // bottom edge, and simplified() merges body and tail into one outline so no seam is
        // stroked between them.
        path.addRoundedRect(QRectF(1, 1, r.width - 2, r.height * 0.72), 5, 5);
        QPolygonF tail;
        tail << QPointF(r.width * 0.3, r.height * 0.7) << QPointF(r.width * 0.22, r.height - 1) << QPointF(r.width * 0.48, r.height * 0.7);
        path.addPolygon(tail);
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.setBrush(hover ? QColor(255, 250, 200) : state == QLatin1String("pressed") ? QColor(210, 210, 190) : QColor(245, 245, 245));
        p.drawPath(path.simplified());
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(80, 80, 80));
        for (int i = 0; i < 3; ++i) p.drawEllipse(QPointF(r.width * (0.3 + 0.2 * i), r.height * 0.37), 1.6, 1.6);
    } else {
        p.setPen(QPen(mix(bg.rgb(), 0xFF000000, 0.3), 1));
        p.setBrush(bg);
        p.drawEllipse(all);
        const QRectF in = all.adjusted(all.width() * 0.27, all.height() * 0.27, -all.width() * 0.27, -all.height() * 0.27);
        // The stroke is one ninth of the width, but never thinner than 1.5. For example, width 18
        // gives 2.
        p.setPen(QPen(fg, std::max(1.5, r.width / 9.0), Qt::SolidLine, Qt::RoundCap));
        if (shape == QLatin1String("close")) {
            p.drawLine(in.topLeft(), in.bottomRight());
            p.drawLine(in.topRight(), in.bottomLeft());
        } else if (shape == QLatin1String("plus")) {
            p.drawLine(QPointF(in.left(), in.center().y()), QPointF(in.right(), in.center().y()));
            p.drawLine(QPointF(in.center().x(), in.top()), QPointF(in.center().x(), in.bottom()));
        } else if (shape == QLatin1String("minus")) {
            p.drawLine(QPointF(in.left(), in.center().y()), QPointF(in.right(), in.center().y()));
        } else {  // help
            fitText(p, all, QStringLiteral("?"), fg, true, r.height * 0.8);
        }
    }
    p.end();
    return {{img}, {}, 0};
}

}  // namespace artgen
