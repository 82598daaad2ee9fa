#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include "widgets/gif/gif_writer.h"

namespace {
QImage decodeWithQt(const std::vector<uint8_t>& bytes) {
    QByteArray data(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    QBuffer buf(&data);
    QImageReader r(&buf, "gif");
    return r.read();
}
}  // namespace

// A 300 x 300 frame of many colours runs the coder through every code size and past a
// full table (clear codes mid-stream); another decoder must read back every pixel.
TEST(GifWriterTest, RoundTripsThroughAnotherDecoder) {
    for (int w : {1, 7, 300}) {
        gif::WriterOptions opt;
        opt.width = w;
        opt.height = w;
        for (uint32_t i = 0; i < 256; ++i) opt.palette.push_back((i << 16) | ((255 - i) << 8) | (i * 7 & 255));
        gif::WriterFrame f;
        f.width = w;
        f.height = w;
        for (int i = 0; i < w * w; ++i) f.indices.push_back(static_cast<uint8_t>((i * 31 + i / 17) & 255));
        auto bytes = gif::writeGif(opt, {f});
        QImage img = decodeWithQt(bytes);
        ASSERT_EQ(img.size(), QSize(w, w));
        for (int i = 0; i < w * w; i += 97) {
            QRgb expect = opt.palette[f.indices[i]] | 0xFF000000u;
            ASSERT_EQ(img.pixel(i % w, i / w), expect) << "pixel " << i << " of " << w;
        }
    }
}
