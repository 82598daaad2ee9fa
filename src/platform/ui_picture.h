#pragma once
// Pictures as controls show them: the decoded image, the bytes it came from and its
// source, and the interface of every control with a Picture property.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <memory>

namespace platform::ui {

// A decoded picture with the encoded bytes it came from (empty when drawn in memory) and
// its source: where it was taken from (see the *Source functions below), empty when it
// was drawn at run time.
class Picture {
public:
    Picture() = default;
    explicit Picture(QImage image, QByteArray encoded = {}, QString source = {})
        : image_(std::move(image)), encoded_(std::move(encoded)), source_(std::move(source)),
          display_(std::make_shared<QImage>()) {}
    bool isNull() const { return image_.isNull(); }
    const QImage& image() const { return image_; }
    // The image in the form the painter blends fastest: premultiplied, or without alpha
    // when every pixel is opaque. Made on first use and shared by every copy.
    const QImage& displayImage() const;
    // Whether the display form has no alpha channel.
    bool isOpaque() const { return !displayImage().hasAlphaChannel(); }
    const QByteArray& encoded() const { return encoded_; }
    const QString& source() const { return source_; }
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }

private:
    QImage image_;
    QByteArray encoded_;
    QString source_;
    std::shared_ptr<QImage> display_;
};

// The sources of pictures: "res:<id>" for a resource taken by id, "design:<window>/<control>"
// for a design picture, "file:<path relative to appPath>" for a picture read from a file
// (an absolute path when appPath is empty), "url:<address>" for a downloaded one.
QString resourceSource(int id);
QString designSource(const QString& window, const QString& control);
QString fileSource(const QString& appPath, const QString& path);
QString urlSource(const QString& address);

// Anything with a `Picture` property: image elements, picture boxes, forms and the
// program's own controls. The picture loaders address controls through it.
class PictureHolder {
public:
    virtual ~PictureHolder() = default;
    virtual const Picture& picture() const = 0;
    virtual void setPicture(const Picture& p) = 0;
};

}  // namespace platform::ui
