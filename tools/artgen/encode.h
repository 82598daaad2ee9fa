#pragma once
// Turning drawn frames into the stored files: GIF through a deterministic quantiser and
// the GIF writer, PNG and JPEG through Qt's writers.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <vector>

namespace artgen {

struct GifParams {
    std::vector<QRgb> keyColours;  // kept exact in the palette when they occur
    int delayCs = 0;               // per frame, animations only
    int loopCount = -1;            // -1 no looping extension, 0 forever
    QString comment;               // written as a comment block
};

// Pixels with alpha below 128 become the transparent index (palette colour white); the
// palette holds the key colours that occur, then the most frequent colours; every other
// colour maps to its nearest palette entry.
QByteArray encodeGif(const std::vector<QImage>& frames, const GifParams& params);
QByteArray encodePng(const QImage& image, const QString& description);
QByteArray encodeJpeg(const QImage& image, const QString& description);

}  // namespace artgen
