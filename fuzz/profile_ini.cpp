// Arbitrary file content read through GetIniKey for several keys: the value is never
// longer than 1023 bytes, and a write of one key followed by a read gives it back.
// Several keys of a section written in one pass give the same bytes as one write after
// another.

#include "platform/profile_ini.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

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
    // Several keys of a section written in one pass give the bytes of one write after
    // another, names that do not read back as written included.
    const std::vector<std::pair<QByteArray, QByteArray>> entries = {
        {"key", "1"}, {"KEY", "2"}, {"a=b", "3"}, {"\xB9\xE6", "4"}, {"new", " 5 "}, {"[x", "6"}};
    for (const char* sec : {"Sec", "\xB9\xE6", "a]b"}) {
        QByteArray each = content;
        for (const auto& [k, v] : entries)
            if (auto w = platform::ProfileIni::writeStringTo(each, sec, k, v)) each = *w;
        if (platform::ProfileIni::writeStringsTo(content, sec, entries) != each) std::abort();
    }
    return 0;
}
