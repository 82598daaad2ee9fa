#pragma once
// One INI file of the program: reads and writes one key per call. Names and values are
// stored as GBK text.

#include <QString>
#include <utility>
#include <vector>

#include "platform/profile_ini.h"

namespace common {

// One section of an INI file's content, read in one pass; each key's value as
// classIniFile::GetIniKey gives it.
class IniSection {
  public:
    IniSection(const QByteArray& content, const QString& strSection);
    QString GetIniKey(const QString& strKey) const;

  private:
    platform::ProfileSection section_;
};

class classIniFile {
  public:
    // Writes the key into the section; the section and the file are created when missing.
    // Failures are not reported.
    void WriteIniKey(const QString& strSection, const QString& strKey, const QString& strValue);
    // Writes the keys in order into the section with one write of the file (the same
    // bytes as one WriteIniKey after another); false when the file could not be written.
    bool WriteIniKeys(const QString& strSection, const std::vector<std::pair<QString, QString>>& keys);
    // The key's value without surrounding blanks, at most 1023 GBK bytes, or "" when the
    // key, the section or the file is missing.
    QString GetIniKey(const QString& strSection, const QString& strKey) const;

    void setINIFileName(const QString& New_IniPath) { path_ = New_IniPath; }
    QString INIFileName() const { return path_; }

    void DelIniKey(const QString& SectionName, const QString& KeyWord);
    void DelIniSec(const QString& SectionName);

    // GetIniKey over a file's content.
    static QString GetIniKeyFrom(const QByteArray& content, const QString& strSection,
                                 const QString& strKey);

  private:
    QString path_;
};

}  // namespace common
