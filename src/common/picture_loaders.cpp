#include "common/picture_loaders.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <string>

#include "platform/runtime_error.h"

namespace common {

namespace {

using platform::RuntimeError;

// What a test hook (AbsentPicturesForTest) watches: the ids it made absent and the reads
// of each id; inactive in the program.
struct TestHook {
    bool active = false;
    std::set<int> absent;
    std::map<int, int> loads;
};
TestHook& testHook() {
    static TestHook hook;
    return hook;
}
using platform::ui::Picture;

// The formats the loaders decode, told by their signature, never by a name.
const char* decodableFormat(const QByteArray& bytes) {
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a")) return "gif";
    if (bytes.startsWith("\xFF\xD8\xFF")) return "jpeg";
    if (bytes.startsWith("BM")) return "bmp";
    return nullptr;
}

// Loads and decodes, or throws the run-time error that says why not.
Picture loadOrThrow(int id, const QString& resType) {
    std::optional<QByteArray> bytes = LoadResData(id, resType);
    if (!bytes)
        throw RuntimeError(RuntimeError::ResourceNotFound,
                           "no picture resource " + std::to_string(id));
    const char* format = decodableFormat(*bytes);
    if (!format)
        throw RuntimeError(RuntimeError::InvalidPicture,
                           "picture resource " + std::to_string(id) + " is not a GIF, JPEG or BMP");
    QBuffer buffer(&*bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAutoTransform(false);
    QImage image = reader.read();
    if (image.isNull())
        throw RuntimeError(RuntimeError::InvalidPicture,
                           "picture resource " + std::to_string(id) + " cannot be decoded");
    return Picture(std::move(image), *bytes, platform::ui::resourceSource(id));
}

}  // namespace

std::optional<QByteArray> LoadResData(int id, const QString& type) {
    if (type.compare(QLatin1String("GIF"), Qt::CaseInsensitive) != 0 || id < 0) return std::nullopt;
    if (auto& hook = testHook(); hook.active) {
        ++hook.loads[id];
        if (hook.absent.count(id)) return std::nullopt;
    }
    QFile file(QStringLiteral(":/GIF/%1").arg(id));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

int16_t LoadResToControl(int id, const QString& resType, platform::ui::PictureHolder& ctl) {
    try {
        return LoadResToControlNoTrap(id, resType, ctl);
    } catch (const RuntimeError&) {
        return 0;
    }
}

int16_t LoadResToControlNoTrap(int id, const QString& resType, platform::ui::PictureHolder& ctl) {
    ctl.setPicture(loadOrThrow(id, resType));
    return 1;
}

std::optional<Picture> LoadResPicture(int id, const QString& resType) {
    try {
        return loadOrThrow(id, resType);
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
}

AbsentPicturesForTest::AbsentPicturesForTest(std::set<int> ids) {
    testHook() = TestHook{true, std::move(ids), {}};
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

}  // namespace common
