// Recipes of the animations: emoticons and effects, several frames each.

#include "draw_recipes.h"
#include "paint.h"

#include <cmath>

namespace artgen {

// n chooses the face's variant: its hue, the wink, the filled mouth, the frown and the drop all
// come from n modulo small numbers. The same n therefore always gives the same face.
Drawn drawEmoticon(const Row& r) {
    const int n = r.intParam(QStringLiteral("n"));
    Drawn d;
    // 12 centiseconds between frames.
    d.delayCs = 12;
    for (int f = 0; f < r.frames; ++f) {
        QImage img = blank(r.width, r.height);
        QPainter p;
        begin(p, img);
        // phase covers one full sine cycle and stops one step short of 2π, so the last frame leads
        // smoothly back into the first. For example, 8 frames step by π/4.
        const double phase = 2 * M_PI * f / r.frames;
        // The face bobs up and down by at most 4 pixels.
        const double bounce = std::sin(phase) * 4;
        const QRectF face(8, 8 + bounce, r.width - 16, r.height - 16);
        p.setPen(QPen(QColor(150, 90, 0), 2));
        // The hue stays within 30..99. For example, n = 3 gives (40 + 27) % 70 + 30 = 97.
        p.setBrush(QColor::fromHsv((40 + n * 9) % 70 + 30, 200, 250));
        p.drawEllipse(face);
        const QPointF c = face.center();
        const double ew = face.width() * 0.08;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(50, 30, 10));
        // The left eye closes to a 1-pixel slit only for faces with n % 3 == 1, and only on frames
        // with f % 4 == 2.
        const bool wink = (n % 3 == 1) && f % 4 == 2;
        p.drawEllipse(QPointF(c.x() - face.width() * 0.18, c.y() - face.height() * 0.12), ew, wink ? 1.0 : ew * 1.3);
        p.drawEllipse(QPointF(c.x() + face.width() * 0.18, c.y() - face.height() * 0.12), ew, ew * 1.3);
        // open runs from 0 to 1. It is offset by n so that different faces open their mouths at
        // different points in the cycle.
        const double open = 0.5 + 0.5 * std::sin(phase + n);
        p.setPen(QPen(QColor(120, 30, 20), 2.5));
        p.setBrush(n % 2 ? QColor(200, 40, 40) : Qt::NoBrush);
        const QRectF mouth(c.x() - face.width() * 0.22, c.y() + face.height() * 0.02, face.width() * 0.44,
                           face.height() * (0.12 + 0.22 * open));
        // When n % 4 == 3, the face frowns with an arc shifted down. Every other face gets the
        // lower half of an ellipse as its mouth.
        if (n % 4 == 3)
            p.drawArc(mouth.translated(0, face.height() * 0.12), 20 * 16, 140 * 16);  // a frown
        else
            p.drawChord(mouth, 180 * 16, 180 * 16);
        if (n % 5 == 4) {  // a tear or a sweat drop
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(80, 160, 255));
            // The drop slides down 2 pixels per frame.
            p.drawEllipse(QPointF(face.right() - 6, face.top() + 14 + f * 2), 3, 4);
        }
        p.end();
        d.frames.push_back(img);
    }
    return d;
}

Drawn drawEffect(const Row& r) {
    const int n = r.intParam(QStringLiteral("n"));
    Drawn d;
    // 8 centiseconds between frames.
    d.delayCs = 8;
    // The hue depends only on n. For example, n = 2 gives (134 + 30) % 360 = 164.
    const QColor hue = QColor::fromHsv((n * 67 + 30) % 360, 200, 255);
    for (int f = 0; f < r.frames; ++f) {
        QImage img = blank(r.width, r.height);
        QPainter p;
        begin(p, img);
        const QPointF c(r.width / 2.0, r.height / 2.0);
        // t runs from 0 up to just under 1. The ring's radius therefore grows from 0.2 to just
        // under 0.46 of the shorter side; for a 100×80 picture with 10 frames, it goes from 16 to
        // 34.7.
        const double t = double(f) / r.frames;
        const double rad = std::min(r.width, r.height) * (0.2 + 0.26 * t);
        p.setPen(QPen(hue, 5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, rad, rad);
        p.setPen(QPen(hue.lighter(140), 2));
        p.drawEllipse(c, rad * 0.7, rad * 0.7);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 230));
        for (int k = 0; k < 8; ++k) {
            // The eight sparkles turn half a revolution over the whole animation and sit 6 pixels
            // outside the outer ring.
            const double a = 2 * M_PI * (k / 8.0 + t / 2);
            p.drawEllipse(c + QPointF(std::cos(a), std::sin(a)) * (rad + 6), 2.5, 2.5);
        }
        p.end();
        d.frames.push_back(img);
    }
    return d;
}

}  // namespace artgen
