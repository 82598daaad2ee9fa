/*
 * Builds one solid-coloured picture of a given size per format. PNG, JPEG, TIFF, BMP, WebP and XPM
 * come from the toolkit's own image writer. GIF comes from the program's GIF writer. TGA is
 * assembled by hand, and SVG is a text document with one filled rectangle.
 */
#include "support/picture_samples.h"

#include <QBuffer>
#include <QImage>

#include "widgets/gif/gif_writer.h"

namespace testsupport {

namespace {

// Returns whatever the toolkit's writer for `format` produces for a dark cyan image.
QByteArray encoded(QSize size, const char* format) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QByteArray gif(QSize size) {
    gif::WriterOptions o;
    o.width = size.width();
    o.height = size.height();
    // Index 1 is the second palette entry, so every pixel of the frame takes that colour.
    o.palette = {0x000000, 0x008080};
    gif::WriterFrame f;
    f.width = size.width();
    f.height = size.height();
    // One index per pixel, so a 4×3 picture holds 12 indices.
    f.indices.assign(size_t(size.width()) * size_t(size.height()), 1);
    const auto bytes = gif::writeGif(o, {f});
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// An uncompressed true-colour TGA picture: a format without a signature of its own, read
// by the toolkit when it is named.
QByteArray tga(QSize size) {
    // An 18-byte zeroed header, in which only the type, the dimensions and the pixel depth are
    // set.
    QByteArray bytes(18, '\0');
    bytes[2] = 2;
    // The dimensions are stored low byte first: a width of 300 gives 0x2C then 0x01.
    bytes[12] = char(size.width() & 0xFF);
    bytes[13] = char(size.width() >> 8);
    bytes[14] = char(size.height() & 0xFF);
    bytes[15] = char(size.height() >> 8);
    bytes[16] = 24;
    // Three bytes of one value per pixel, so the picture is a single uniform colour.
    bytes += QByteArray(qsizetype(size.width()) * size.height() * 3, '\x60');
    // The version 2 footer, without which the toolkit's reader refuses the file.
    return bytes + QByteArray(8, '\0') + QByteArray("TRUEVISION-XFILE.", 18);
}

}  // namespace

std::vector<PictureSample> pictureSamples(QSize size) {
    // %1 and %2 each appear twice, and each arg fills every occurrence.
    const QByteArray svg =
        QStringLiteral(
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\">"
            "<rect width=\"%1\" height=\"%2\" fill=\"teal\"/></svg>")
            .arg(size.width())
            .arg(size.height())
            .toUtf8();
    // The web formats come first, matching the order stated in the header.
    return {
        {"GIF", gif(size), true},
        {"PNG", encoded(size, "PNG"), true},
        {"JPEG", encoded(size, "JPEG"), true},
        {"SVG", svg, false},
        {"TIFF", encoded(size, "TIFF"), false},
        {"BMP", encoded(size, "BMP"), false},
        {"WEBP", encoded(size, "WEBP"), false},
        {"TGA", tga(size), false},
        {"XPM", encoded(size, "XPM"), false},
    };
}

}  // namespace testsupport
