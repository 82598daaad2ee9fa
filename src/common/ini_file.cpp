/*
 * Reads and writes INI keys through the platform profile layer, converting section, key and value
 * text to and from GBK. Every read passes through finish, so a read from the file and a read from
 * in-memory content yield the same trimmed result.
 */
#include "common/ini_file.h"

#include "platform/gbk.h"
#include "platform/profile_ini.h"

namespace common {

namespace {

constexpr int kBufferSize = 1024;

// The value as the class hands it out: blanks trimmed, NUL characters removed.
QString finish(const QByteArray& raw) {
    QString s = platform::gbk::decode(raw);
    // Only the space character is trimmed, not tabs; e.g. "  a b  " becomes "a b".
    qsizetype a = 0, b = s.size();
    while (a < b && s.at(a) == QLatin1Char(' ')) ++a;
    while (b > a && s.at(b - 1) == QLatin1Char(' ')) --b;
    s = s.mid(a, b - a);
    // NULs are removed after trimming, so spaces before a trailing NUL survive: " a \0" gives "a
    // ".
    s.remove(QChar(0));
    return s;
}

}  // namespace

IniSection::IniSection(const QByteArray& content, const QString& strSection)
    : section_(content, platform::gbk::encode(strSection)) {}

QString IniSection::GetIniKey(const QString& strKey) const {
    // A missing key yields the empty default; the 1024-byte buffer caps a value at 1023 bytes.
    return finish(section_.get(platform::gbk::encode(strKey), QByteArray(), kBufferSize));
}

void classIniFile::WriteIniKey(const QString& strSection, const QString& strKey,
                               const QString& strValue) {
    using platform::gbk::encode;
    platform::ProfileIni::writeString(path_, encode(strSection), encode(strKey), encode(strValue));
}

bool classIniFile::WriteIniKeys(const QString& strSection,
                                const std::vector<std::pair<QString, QString>>& keys) {
    using platform::gbk::encode;
    std::vector<std::pair<QByteArray, QByteArray>> entries;
    entries.reserve(keys.size());
    // Each pair is encoded in input order, keeping the key order of the single write.
    for (const auto& [key, value] : keys) entries.emplace_back(encode(key), encode(value));
    return platform::ProfileIni::writeStrings(path_, encode(strSection), entries);
}

QString classIniFile::GetIniKey(const QString& strSection, const QString& strKey) const {
    using platform::gbk::encode;
    return finish(platform::ProfileIni::getString(path_, encode(strSection), encode(strKey),
                                                  QByteArray(), kBufferSize));
}

QString classIniFile::GetIniKeyFrom(const QByteArray& content, const QString& strSection,
                                    const QString& strKey) {
    return IniSection(content, strSection).GetIniKey(strKey);
}

void classIniFile::DelIniKey(const QString& SectionName, const QString& KeyWord) {
    using platform::gbk::encode;
    // Passes no value (std::nullopt) rather than an empty string; the section delete below passes
    // no key either.
    platform::ProfileIni::writeString(path_, encode(SectionName), encode(KeyWord), std::nullopt);
}

void classIniFile::DelIniSec(const QString& SectionName) {
    platform::ProfileIni::writeString(path_, platform::gbk::encode(SectionName), std::nullopt,
                                      std::nullopt);
}

}  // namespace common
