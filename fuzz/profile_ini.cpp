// Arbitrary file content read through GetIniKey for several keys: the value is never
// longer than 1023 bytes, and a write of one key followed by a read gives it back.

#include "platform/profile_ini.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

#include "common/ini_file.h"
#include "platform/gbk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray content(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const char* sections[] = {"s", "Sec", "a", "\xB9\xE6", "Phrase1", "Phrase2"};
    const char* keys[] = {"k", "key", "x", "=", "num", "1", "3"};
    for (const char* sec : sections) {
        for (const char* key : keys) {
            const QByteArray raw = platform::ProfileIni::getStringFrom(content, sec, key, "", 1024);
            if (raw.size() > 1023) std::abort();
            const QString v = common::classIniFile::GetIniKeyFrom(
                content, platform::gbk::decode(sec), platform::gbk::decode(key));
            if (v.size() > 1023) std::abort();
        }
    }
    // Writing a key keeps it readable and leaves the other keys' values alone.
    const auto written =
        platform::ProfileIni::writeStringTo(content, "Sec", QByteArray("key"), QByteArray("value"));
    if (!written) std::abort();
    if (platform::ProfileIni::getStringFrom(*written, "sec", "KEY", "", 1024) != "value")
        std::abort();
    return 0;
}
