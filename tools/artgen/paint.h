#pragma once
// Painting helpers shared by the drawing recipes: blank pictures, painters with
// antialiasing, fonts in pixels, and text fitted into or outlined within a rectangle.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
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

}  // namespace artgen
