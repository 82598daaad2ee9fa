/*
 * An LRU cache of pictures bounded by an estimated byte cost, with helpers that read encoded
 * pictures through a reader pinned to the format their signature names. entries_ keeps the most
 * recent entry at the front, and index_ maps each key to its list node. find splices a hit to the
 * front. insert pushes to the front and evicts from the back. DecodeSheet stores sheets in the
 * shared cache under the MD5 of their bytes. ProbeSheet keeps its own small FIFO of recent header
 * reads.
 */
#include "common/picture_cache.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImageReader>
#include <cstring>
#include <deque>

namespace common {

std::optional<platform::ui::Picture> PictureCache::find(const QString& key) {
    const auto at = index_.constFind(key);
    if (at == index_.cend()) return std::nullopt;
    // splice relinks the node without invalidating any iterator, so the iterator kept in index_
    // stays valid.
    entries_.splice(entries_.begin(), entries_, *at);
    return entries_.front().picture;
}

void PictureCache::insert(const QString& key, const platform::ui::Picture& p) {
    // Dropping the old entry first keeps bytes_ exact; if the new picture then proves too large,
    // the key ends up holding nothing.
    if (const auto at = index_.constFind(key); at != index_.cend()) drop(*at);
    const qsizetype c = cost(p);
    // A picture costing more than the bound would evict everything and still not fit.
    if (c > maxBytes_) return;
    entries_.push_front({key, p, c});
    index_.insert(key, entries_.begin());
    // Because c never exceeds maxBytes_, the eviction loop ends at the latest when only this new
    // entry is left.
    bytes_ += c;
    while (bytes_ > maxBytes_) drop(std::prev(entries_.end()));
}

void PictureCache::clear() {
    entries_.clear();
    index_.clear();
    bytes_ = 0;
}

void PictureCache::drop(std::list<Entry>::iterator it) {
    bytes_ -= it->cost;
    index_.remove(it->key);
    entries_.erase(it);
}

qsizetype PictureCache::cost(const platform::ui::Picture& p) {
    // Widening before the multiply keeps large sizes from overflowing int. For example, a 32-bit
    // 100x50 picture with 2000 encoded bytes costs 5000*4 + 0 + 2000 = 22000.
    const qsizetype pixels = qsizetype{p.width()} * p.height();
    // A 32-bit picture is its own display form; any other has both.
    const bool deep = p.isDecoded() && p.image().depth() == 32;
    const qsizetype decoded = p.isDecoded() && !deep ? p.image().sizeInBytes() : 0;
    return pixels * 4 + decoded + p.encoded().size();
}

const char* PictureFormatOf(const QByteArray& bytes) {
    if (bytes.startsWith("\x89PNG\r\n\x1a\n")) return "png";
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a")) return "gif";
    if (bytes.startsWith("\xFF\xD8\xFF")) return "jpeg";
    if (bytes.startsWith("BM")) return "bmp";
    return nullptr;
}

void PinFormat(QImageReader& reader, const QByteArray& bytes) {
    if (const char* format = PictureFormatOf(bytes)) {
        reader.setFormat(format);
        reader.setAutoDetectImageFormat(false);
    }
}

QImage ReadPicture(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    PinFormat(reader, bytes);
    return reader.read();
}

const char* WebPictureFormatOf(const QByteArray& bytes) {
    const char* format = PictureFormatOf(bytes);
    // strcmp compares the text, since the format comes back as a pointer to a literal.
    return format && std::strcmp(format, "bmp") != 0 ? format : nullptr;
}

QImage ReadWebPicture(QIODevice& device, QSize most) {
    // The longest signature told apart is PNG's 8 bytes.
    const char* format = WebPictureFormatOf(device.peek(8));
    if (!format) return {};
    QImageReader reader(&device, format);
    reader.setAutoDetectImageFormat(false);
    const auto fits = [most](QSize s) {
        return !most.isValid() || (s.width() <= most.width() && s.height() <= most.height());
    };
    // A header that reports its size lets an oversized picture be refused before any pixel is
    // decoded. The size is checked again after read for formats whose header gives none.
    if (const QSize told = reader.size(); told.isValid() && !fits(told)) return {};
    QImage image = reader.read();
    if (image.isNull() || !fits(image.size())) return {};
    return image;
}

QImage DecodeSheet(const QByteArray& bytes) {
    const QString key = QStringLiteral("sheet:") +
                        QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
    // The hash key alone could match other content, so a hit counts only when its stored encoded
    // bytes equal these.
    if (auto cached = SharedPictures().find(key); cached && cached->encoded() == bytes) return cached->image();
    QImage image = ReadPicture(bytes);
    if (image.isNull()) return {};
    // In place: a picture with alpha is premultiplied over its own pixels instead of into a
    // second image of the same size.
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    // The encoded bytes are kept with the image so that the comparison above can be made on later
    // calls.
    SharedPictures().insert(key, platform::ui::Picture(image, bytes));
    return image;
}

SheetHeader ProbeSheet(const QByteArray& bytes) {
    struct Probed {
        QByteArray bytes;
        SheetHeader header;
    };
    // A few resources are sheets; the oldest probe goes past the bound.
    static std::deque<Probed> probed;
    constexpr size_t kMaxProbed = 32;
    // A linear scan is enough, since at most kMaxProbed headers are kept.
    for (const Probed& p : probed)
        // A kept copy shares its bytes: the same storage holds the same content.
        if (p.bytes.size() == bytes.size() && (p.bytes.constData() == bytes.constData() || p.bytes == bytes))
            return p.header;
    const SheetHeader header = ReadHeader(bytes);
    // When the deque is full, the oldest probe is dropped first.
    if (probed.size() == kMaxProbed) probed.pop_front();
    probed.push_back({bytes, header});
    return header;
}

SheetHeader ReadHeader(const QByteArray& bytes) {
    SheetHeader header;
    // QBuffer takes a non-const array, so a local QByteArray is used in place of the const
    // parameter.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    PinFormat(reader, copy);
    // canRead asks the handler whether it takes the bytes without decoding them.
    header.readable = reader.canRead();
    // size stays invalid unless the handler supports the Size option.
    if (header.readable && reader.supportsOption(QImageIOHandler::Size)) header.size = reader.size();
    return header;
}

PictureCache& SharedPictures() {
    // 24 MiB holds every picture a table shows at once with room for the panels.
    static PictureCache cache(24 * 1024 * 1024);
    return cache;
}

}  // namespace common
