#pragma once
// A small picture in each format the toolkit's image plug-ins read, for the checks that a
// picture from the network is decoded only when it is a GIF, PNG or JPEG picture.

#include <QByteArray>
#include <QSize>
#include <vector>

namespace testsupport {

struct PictureSample {
    const char* format;  // the toolkit's name of the format, under which it reads the bytes
    QByteArray bytes;
    bool web;  // GIF, PNG or JPEG: may be decoded
};

// GIF, PNG and JPEG pictures of `size`, then SVG, TIFF, BMP, WebP, TGA and XPM ones.
std::vector<PictureSample> pictureSamples(QSize size);

}  // namespace testsupport
