#pragma once
// The picture a control holds: its pixels, the encoded bytes they came from and its
// source. Copies share one set of pixels and the forms made from them, so one picture
// shown by many controls is decoded, converted and stretched once.

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>

class QPainter;

namespace platform::ui {

// A decoded picture with the encoded bytes it came from (empty when drawn in memory) and
// its source: where it was taken from (see the *Source functions in ui.h), empty when it
// was drawn at run time. A deferred picture knows its size and decodes its pixels the
// first time they are used (painted, or asked for).
class Picture {
public:
    Picture() = default;
    explicit Picture(QImage image, QByteArray encoded = {}, QString source = {});
    // A picture of pixel size `size` whose pixels `decode` makes on first use. A decode
    // that fails leaves it without pixels: it paints nothing.
    static Picture deferred(QSize size, std::function<QImage()> decode, QByteArray encoded = {},
                            QString source = {});

    bool isNull() const { return size_.isEmpty(); }
    const QImage& image() const;
    // The image in the form the painter blends fastest: premultiplied, or without alpha
    // when every pixel is opaque. Made on first use and shared by every copy.
    const QImage& displayImage() const;
    // Whether the display form has no alpha channel.
    bool isOpaque() const { return !displayImage().hasAlphaChannel(); }
    const QByteArray& encoded() const;
    const QString& source() const;
    int width() const { return size_.width(); }
    int height() const { return size_.height(); }
    QSize size() const { return size_; }
    // Whether the pixels exist yet (a deferred picture not used so far has none).
    bool isDecoded() const;
    // Whether two pictures share their pixels (copies of one another).
    bool sharesWith(const Picture& other) const { return d_ && d_ == other.d_; }

    // Draws the display form stretched over `target`, exactly as QPainter::drawImage would,
    // from a copy stretched once per size and kept with the picture, so that a repaint only
    // copies pixels.
    void drawStretched(QPainter& p, const QRectF& target) const;
    // How many stretched copies the picture keeps.
    int stretchedCopies() const;

private:
    struct Data;
    std::shared_ptr<Data> d_;
    QSize size_;
};

}  // namespace platform::ui
