#pragma once
// Painting helpers shared by the drawing recipes: blank pictures, painters with
// antialiasing, fonts in pixels, text fitted into or outlined within a rectangle, and the
// button bodies, arrows and digits that several kinds of picture draw.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRgb>
#include <QRectF>
#include <QString>

namespace artgen {

inline const QString kSans = QStringLiteral("Noto Sans CJK SC");
inline const QString kSerif = QStringLiteral("Noto Serif CJK SC");

QImage blank(int w, int h, QColor fill = Qt::transparent);
// Begins painting on img with antialiased shapes and text.
void begin(QPainter& p, QImage& img);
QFont font(const QString& family, double px, bool bold);
// Text centred in r at the largest size up to maxPx that fits.
void fitText(QPainter& p, const QRectF& r, const QString& text, QColor colour, bool bold,
             double maxPx, const QString& family = kSans);
// Text with an outline, for the large words, digits and banners.
void outlinedText(QPainter& p, const QRectF& r, const QString& text, QColor fill, QColor outline,
                  double px, double stroke, const QString& family = kSans);

// The colours of a button: the top and bottom of its gradient, and its caption.
struct Tone {
    QRgb light, dark, text;
};

// The tone called name: gold, red, green, blue, jade or tab; wood for any other name.
Tone toneOf(const QString& name);
// The colour a fraction t of the way from a to b.
QColor mix(QRgb a, QRgb b, double t);
// A rounded button body in r shaded from t.light to t.dark; state hover, hover2 and lit
// brighten it with a yellow border (thicker when lit), pressed turns the shading over,
// grey and disabled draw it in greys.
void buttonBody(QPainter& p, const QRectF& r, Tone t, const QString& state, double radius);
// A filled triangle in r pointing up, down, left or (any other dir) right.
void drawArrow(QPainter& p, const QRectF& r, const QString& dir, QColor c);
// An outlined digit or sign filling r's height, gold or red.
void digitGlyph(QPainter& p, const QRectF& r, const QString& glyph, bool gold);

}  // namespace artgen
