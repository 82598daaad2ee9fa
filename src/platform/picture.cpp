#include "platform/picture.h"

#include <QPainter>
#include <cmath>
#include <vector>

namespace platform::ui {

// A stretched copy: the display form drawn over (fx, fy, w, h) of a transparent image,
// where fx and fy are the target's fractions of a device pixel.
struct Stretched {
    double w, h, fx, fy;
    QImage image;
};

// Copies kept per picture (one per size and fraction of a pixel, so a sprite drawn at
// many places between pixels has many), bounded in number and bytes; the oldest goes
// first, the newest always stays.
constexpr size_t kStretchedCopies = 128;
constexpr qsizetype kStretchedBytes = 1 << 20;

struct Picture::Data {
    QImage image;
    QByteArray encoded;
    QString source;
    std::function<QImage()> decode;  // set until a deferred picture is decoded
    QImage display;
    std::vector<Stretched> stretched;
};

Picture::Picture(QImage image, QByteArray encoded, QString source)
    : d_(std::make_shared<Data>()), size_(image.size()) {
    d_->image = std::move(image);
    d_->encoded = std::move(encoded);
    d_->source = std::move(source);
}

Picture Picture::deferred(QSize size, std::function<QImage()> decode, QByteArray encoded, QString source) {
    Picture p;
    if (size.isEmpty()) return p;
    p.d_ = std::make_shared<Data>();
    p.size_ = size;
    p.d_->encoded = std::move(encoded);
    p.d_->source = std::move(source);
    p.d_->decode = std::move(decode);
    return p;
}

const QImage& Picture::image() const {
    static const QImage none;
    if (!d_) return none;
    if (d_->decode) {
        auto decode = std::move(d_->decode);
        d_->decode = nullptr;
        d_->image = decode();
    }
    return d_->image;
}

bool Picture::isDecoded() const { return d_ && !d_->decode; }

const QByteArray& Picture::encoded() const {
    static const QByteArray none;
    return d_ ? d_->encoded : none;
}

const QString& Picture::source() const {
    static const QString none;
    return d_ ? d_->source : none;
}

namespace {

bool allOpaque(const QImage& img) {
    for (int y = 0; y < img.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(line[x]) != 255) return false;
    }
    return true;
}

}  // namespace

const QImage& Picture::displayImage() const {
    const QImage& img = image();
    if (img.isNull()) return img;
    QImage& display = d_->display;
    if (display.isNull()) {
        const bool argb32 = img.format() == QImage::Format_ARGB32 ||
                            img.format() == QImage::Format_ARGB32_Premultiplied;
        if (!img.hasAlphaChannel()) {
            display = img.convertToFormat(QImage::Format_RGB32);
        } else if (argb32 && allOpaque(img)) {
            // An opaque 32-bit pixel has the same bits in every 32-bit form: the display
            // form reads the decoded pixels where they lie instead of keeping a copy. It
            // holds a share of them (image() hands out only a constant image, so they never
            // change), which it lets go with its last copy.
            const auto* pixels = new QImage(img);
            display = QImage(
                pixels->constBits(), img.width(), img.height(), img.bytesPerLine(), QImage::Format_RGB32,
                [](void* held) { delete static_cast<const QImage*>(held); }, const_cast<QImage*>(pixels));
        } else {
            QImage pm = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
            // An opaque premultiplied pixel has the bits of an RGB32 one.
            if (allOpaque(pm)) pm.reinterpretAsFormat(QImage::Format_RGB32);
            display = std::move(pm);
        }
    }
    return display;
}

int Picture::stretchedCopies() const { return d_ ? static_cast<int>(d_->stretched.size()) : 0; }

void Picture::drawStretched(QPainter& p, const QRectF& target) const {
    const QImage& img = displayImage();
    if (img.isNull()) return;
    // The copy reproduces the painter's own nearest-pixel stretch only where the painter
    // translates by whole pixels, blends over and does not smooth; the same size needs no
    // stretch at all.
    const QTransform& t = p.deviceTransform();
    const QRectF device = target.translated(t.dx(), t.dy());
    const bool plain = t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) &&
                       t.dy() == std::floor(t.dy()) && !p.testRenderHint(QPainter::SmoothPixmapTransform) &&
                       p.compositionMode() == QPainter::CompositionMode_SourceOver;
    if (!plain || target.size() == QSizeF(img.size()) || device.x() < 0 || device.y() < 0 ||
        target.width() <= 0 || target.height() <= 0 || target.width() > 4 * 4096 || target.height() > 4 * 4096) {
        p.drawImage(target, img);
        return;
    }
    const double fx = device.x() - std::floor(device.x());
    const double fy = device.y() - std::floor(device.y());
    const double w = target.width(), h = target.height();
    // An opaque picture stretches without blending; only a copy that covers whole pixels,
    // and so stays opaque, copies faster.
    const bool whole = fx == 0 && fy == 0 && w == std::floor(w) && h == std::floor(h);
    if (!img.hasAlphaChannel() && !whole) {
        p.drawImage(target, img);
        return;
    }
    auto& copies = d_->stretched;
    auto it = std::find_if(copies.begin(), copies.end(),
                           [&](const Stretched& s) { return s.w == w && s.h == h && s.fx == fx && s.fy == fy; });
    if (it == copies.end()) {
        const QSize size(static_cast<int>(std::ceil(fx + w)), static_cast<int>(std::ceil(fy + h)));
        QImage copy(size, whole && !img.hasAlphaChannel() ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
        copy.fill(Qt::transparent);
        {
            QPainter c(&copy);
            c.setCompositionMode(QPainter::CompositionMode_Source);
            c.drawImage(QRectF(fx, fy, w, h), img);
        }
        copies.push_back({w, h, fx, fy, std::move(copy)});
        qsizetype bytes = 0;
        for (const Stretched& s : copies) bytes += s.image.sizeInBytes();
        while (copies.size() > 1 && (copies.size() > kStretchedCopies || bytes > kStretchedBytes)) {
            bytes -= copies.front().image.sizeInBytes();
            copies.erase(copies.begin());
        }
        it = copies.end() - 1;
    }
    p.drawImage(QPointF(target.x() - fx, target.y() - fy), it->image);
}

}  // namespace platform::ui
