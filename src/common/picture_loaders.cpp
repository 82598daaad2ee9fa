#include "common/picture_loaders.h"

#include <QBuffer>
#include <QHash>
#include <QImageReader>
#include <QResource>
#include <string>

#include "common/picture_cache.h"
#include "platform/runtime_error.h"

namespace common {

namespace {

using platform::RuntimeError;

// What a test hook (AbsentPicturesForTest) watches: the ids it made absent, the reads
// of each id and the decodes of each; inactive in the program.
struct TestHook {
    bool active = false;
    std::set<int> absent;
    std::map<int, int> loads;
    std::map<int, int> decodes;
};
TestHook& testHook() {
    static TestHook hook;
    return hook;
}
using platform::ui::Picture;

// The formats the loaders decode, told by their signature, never by a name.
const char* decodableFormat(const QByteArray& bytes) {
    const char* format = PictureFormatOf(bytes);
    return format && qstrcmp(format, "png") != 0 ? format : nullptr;
}

bool isPictureType(const QString& type) { return type.compare(QLatin1String("GIF"), Qt::CaseInsensitive) == 0; }

// Whether the hook lets id be read; counts the read.
bool hookAllows(int id) {
    auto& hook = testHook();
    if (!hook.active) return true;
    ++hook.loads[id];
    return !hook.absent.count(id);
}

// Loads and decodes, or throws the run-time error that says why not. A picture decoded
// before comes from the shared cache; `shown`, a picture of this resource already on
// show, is the resource's picture itself (resources never change).
Picture loadOrThrow(int id, const QString& resType, const Picture* shown = nullptr) {
    auto notFound = [id] {
        return RuntimeError(RuntimeError::ResourceNotFound, "no picture resource " + std::to_string(id));
    };
    if (!isPictureType(resType) || id < 0 || !hookAllows(id)) throw notFound();
    const QString source = platform::ui::resourceSource(id);
    if (shown && !shown->isNull() && shown->source() == source) return *shown;
    if (auto cached = SharedPictures().find(source)) return *std::move(cached);
    std::optional<QByteArray> bytes = ReadResource(QStringLiteral(":/GIF/%1").arg(id));
    if (!bytes) throw notFound();
    const char* format = decodableFormat(*bytes);
    if (!format)
        throw RuntimeError(RuntimeError::InvalidPicture,
                           "picture resource " + std::to_string(id) + " is not a GIF, JPEG or BMP");
    QBuffer buffer(&*bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    PinFormat(reader, *bytes);
    reader.setAutoTransform(false);
    QImage image = reader.read();
    if (auto& hook = testHook(); hook.active) ++hook.decodes[id];
    if (image.isNull())
        throw RuntimeError(RuntimeError::InvalidPicture,
                           "picture resource " + std::to_string(id) + " cannot be decoded");
    Picture picture(std::move(image), *bytes, source);
    SharedPictures().insert(source, picture);
    return picture;
}

}  // namespace

std::optional<QByteArray> ReadResource(const QString& path) {
    const QResource resource(path);
    if (!resource.isValid() || !resource.data()) return std::nullopt;
    // Stored bytes are used where they lie in the program; compressed ones are unpacked.
    if (resource.compressionAlgorithm() == QResource::NoCompression)
        return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), resource.size());
    return resource.uncompressedData();
}

std::optional<QByteArray> LoadResData(int id, const QString& type) {
    if (!isPictureType(type) || id < 0 || !hookAllows(id)) return std::nullopt;
    // Stored bytes lie in the program and never change: where they lie is kept per id, so
    // that the sheets set up again at every table reset are not looked up again.
    static QHash<int, QByteArray> stored;
    if (const auto at = stored.constFind(id); at != stored.cend()) return *at;
    const QString path = QStringLiteral(":/GIF/%1").arg(id);
    std::optional<QByteArray> bytes = ReadResource(path);
    if (bytes && QResource(path).compressionAlgorithm() == QResource::NoCompression) stored.insert(id, *bytes);
    return bytes;
}

int16_t LoadResToControl(int id, const QString& resType, platform::ui::PictureHolder& ctl,
                         const platform::CodeSite& where) {
    int16_t loaded = 0;
    platform::ignoring<RuntimeError>([&] { loaded = LoadResToControlNoTrap(id, resType, ctl); },
                                     where);
    return loaded;
}

int16_t LoadResToControlNoTrap(int id, const QString& resType, platform::ui::PictureHolder& ctl) {
    // A control that shows this resource's picture already (the buttons set up again at
    // every table reset) is given it again without a look in the cache.
    ctl.setPicture(loadOrThrow(id, resType, &ctl.picture()));
    return 1;
}

std::optional<Picture> LoadResPicture(int id, const QString& resType,
                                      const platform::CodeSite& where) {
    std::optional<Picture> picture;
    platform::ignoring<RuntimeError>([&] { picture = loadOrThrow(id, resType); }, where);
    return picture;
}

AbsentPicturesForTest::AbsentPicturesForTest(std::set<int> ids) {
    SharedPictures().clear();
    testHook() = TestHook{true, std::move(ids), {}, {}};
}

AbsentPicturesForTest::~AbsentPicturesForTest() { testHook() = TestHook{}; }

int AbsentPicturesForTest::loads(int id) const {
    const auto& l = testHook().loads;
    const auto it = l.find(id);
    return it == l.end() ? 0 : it->second;
}

int AbsentPicturesForTest::totalLoads() const {
    int n = 0;
    for (const auto& [id, count] : testHook().loads) n += count;
    return n;
}

int AbsentPicturesForTest::decodes(int id) const {
    const auto& d = testHook().decodes;
    const auto it = d.find(id);
    return it == d.end() ? 0 : it->second;
}

int AbsentPicturesForTest::totalDecodes() const {
    int n = 0;
    for (const auto& [id, count] : testHook().decodes) n += count;
    return n;
}

}  // namespace common
