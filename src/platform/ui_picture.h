#pragma once
// Pictures as controls show them: the decoded image, the bytes it came from and its
// source, and the interface of every control with a Picture property.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <memory>

#include "platform/picture.h"

namespace platform::ui {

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
