#pragma once
// The resource section and the picture loaders. Every picture is stored under the
// resource type "GIF" (matched without regard to case) and named by its picture id,
// whatever its real format. The loaders decode in memory GIF (first frame, transparency
// kept), JPEG and BMP pictures, each with the source "res:<id>"; PNG sheets are left to
// the sprite-sheet control, which reads their bytes with LoadResData. No loader writes a
// file. A picture is decoded once per run and shared through the picture cache
// (picture_cache.h); a failed load is tried afresh each time. A loader that turns a failure
// into a missing picture puts it on the failure record as ignored, at its caller.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <map>
#include <optional>
#include <set>

#include "platform/failure_record.h"
#include "platform/ui.h"

namespace common {

// The resource kind under which the program's pictures are stored.
inline const QString kGif = QStringLiteral("GIF");

// The stored bytes of resource id of the given type, or none.
std::optional<QByteArray> LoadResData(int id, const QString& type);

// The bytes of the embedded resource at path (":/..."), or none; stored bytes are not
// copied.
std::optional<QByteArray> ReadResource(const QString& path);

// Puts picture id into ctl: 1 after success; 0 after any failure, ctl keeping its picture.
int16_t LoadResToControl(int id, const QString& resType, platform::ui::PictureHolder& ctl,
                         const platform::CodeSite& where = platform::CodeSite::current());

// The same load without a trap: a failure raises platform::RuntimeError; returns 1.
int16_t LoadResToControlNoTrap(int id, const QString& resType, platform::ui::PictureHolder& ctl);
// LoadResToControl of a picture of the program's own kind.
inline int16_t LoadGif(int id, platform::ui::PictureHolder& ctl,
                       const platform::CodeSite& where = platform::CodeSite::current()) {
    return LoadResToControl(id, kGif, ctl, where);
}

// The picture id as a picture, or none after any failure.
std::optional<platform::ui::Picture> LoadResPicture(
    int id, const QString& resType,
    const platform::CodeSite& where = platform::CodeSite::current());

// Test hook: while an instance lives, the ids it names read as absent from the resource
// section, as if the build had no picture under them, and every read of an id is
// counted (absent ones too), as is every decode of a picture id by the loaders. Making
// one empties the picture cache, so counts start from nothing decoded. Instances do not
// nest.
class AbsentPicturesForTest {
public:
    explicit AbsentPicturesForTest(std::set<int> ids = {});
    // How often picture id, and any picture, was read since the instance was made.
    int loads(int id) const;
    int totalLoads() const;
    // How often the loaders decoded picture id, and any picture id.
    int decodes(int id) const;
    int totalDecodes() const;
    ~AbsentPicturesForTest();
    AbsentPicturesForTest(const AbsentPicturesForTest&) = delete;
    AbsentPicturesForTest& operator=(const AbsentPicturesForTest&) = delete;
};

}  // namespace common
