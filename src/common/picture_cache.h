#pragma once
// The run's decoded pictures, shared by every control that shows them. The resource
// section never changes while the program runs, so a picture decoded once serves every
// later load of the same source; the cache only spares the work, it never changes what a
// load gives. It is bounded in bytes: past the bound, the pictures used least recently
// are dropped (controls that still show one keep their copy).

#include <QByteArray>
#include <QHash>
#include <QImageReader>
#include <QSize>
#include <QString>
#include <list>
#include <optional>

#include "platform/picture.h"

namespace common {

class PictureCache {
public:
    explicit PictureCache(qsizetype maxBytes) : maxBytes_(maxBytes) {}

    // The picture kept under key, now the most recently used; none when there is none.
    std::optional<platform::ui::Picture> find(const QString& key);
    // Keeps p under key (in place of what was there), then drops the least recently used
    // pictures while the total passes the bound. A picture larger than the bound is not kept.
    void insert(const QString& key, const platform::ui::Picture& p);
    void clear();

    qsizetype bytes() const { return bytes_; }
    qsizetype maxBytes() const { return maxBytes_; }
    int count() const { return static_cast<int>(entries_.size()); }

    // What a picture counts for: its pixels decoded and in their display form, and its
    // encoded bytes.
    static qsizetype cost(const platform::ui::Picture& p);

private:
    struct Entry {
        QString key;
        platform::ui::Picture picture;
        qsizetype cost;
    };
    void drop(std::list<Entry>::iterator it);

    qsizetype maxBytes_;
    qsizetype bytes_ = 0;
    std::list<Entry> entries_;  // the most recently used first
    QHash<QString, std::list<Entry>::iterator> index_;
};

// The one cache the picture loaders, the design pictures and the sprite sheets share.
PictureCache& SharedPictures();

// The format of encoded picture bytes told by their signature ("png", "gif", "jpeg",
// "bmp"), or null for any other.
const char* PictureFormatOf(const QByteArray& bytes);
// Sets reader to the format of bytes' signature and to that format's handler alone, so
// that no image plug-in is loaded only to be asked whether it reads the bytes; bytes of
// another signature are left to whichever handler takes them.
void PinFormat(QImageReader& reader, const QByteArray& bytes);
// The picture in bytes read through a reader pinned so; a null image when they do not
// decode.
QImage ReadPicture(const QByteArray& bytes);

// The format of a picture that came from the operator's server, told by its signature:
// "gif", "png" or "jpeg"; null for any other, which is never decoded (the other image
// plug-ins the toolkit has are not exposed to what the network delivers).
const char* WebPictureFormatOf(const QByteArray& bytes);
// Reads such a picture from device through its format's handler alone; a null image for
// any other format, bytes that do not decode, or a picture with a side over `most`'s (told
// by the header before anything is decoded, where the format tells it). An invalid `most`
// bounds nothing.
QImage ReadWebPicture(QIODevice& device, QSize most = {});

// The picture encoded in bytes (any format the toolkit reads) as premultiplied 32-bit
// pixels, decoded once per content and shared; a null image when the bytes do not decode.
QImage DecodeSheet(const QByteArray& bytes);

// What a picture's header tells: whether the toolkit reads the bytes, and the picture's
// size where the format gives it there (invalid otherwise).
struct SheetHeader {
    bool readable = false;
    QSize size;
};
// The header of bytes, read now (through a reader pinned to their signature's format).
SheetHeader ReadHeader(const QByteArray& bytes);
// The header of bytes, probed once per content: a sprite sheet set up again (every table
// reset) with the same resource bytes is not probed again.
SheetHeader ProbeSheet(const QByteArray& bytes);

}  // namespace common
