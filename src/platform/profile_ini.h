#pragma once
// Private-profile (INI) files over GBK bytes: "[section]" lines, "key=value" lines. Names
// match ignoring ASCII case. A value reads without surrounding blanks and with one pair of
// matching quotes removed, cut to the buffer size - 1 bytes without splitting a double-
// byte character. A write changes only the key's own line (or adds it at the end of its
// section, or adds the section at the end of the file) and keeps every other byte; new
// lines end in CRLF, and both CRLF and LF are read. The first write creates the file.
//
// Reads and writes take a link at the file's name alike, by who owns the link. A link of
// the user's own is read through, and the first write replaces it with a regular file that
// holds what it led to with the change, with the permission bits of the file it led to
// (its target is never written). A link someone else made counts as no file: nothing is
// read through it, and the first write replaces it with a file holding only that write.

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

// One section of a file's content, read in one pass: each key's value as
// ProfileIni::getStringFrom gives it.
class ProfileSection {
  public:
    ProfileSection(const QByteArray& content, const QByteArray& section);
    QByteArray get(const QByteArray& key, const QByteArray& def, int bufferSize) const;

  private:
    QByteArray content_;
    QHash<QByteArray, QByteArrayView> values_;  // by folded name, the first line of each key
};

class ProfileIni {
  public:
    // The file's content as the functions below take it: empty when there is no file, or
    // nothing they could read.
    static QByteArray readAll(const QString& path);
    // The value of key in section of the file at path, or def when the key, the section or
    // the file is missing; at most bufferSize - 1 bytes.
    static QByteArray getString(const QString& path, const QByteArray& section,
                                const QByteArray& key, const QByteArray& def, int bufferSize);
    // The same lookup over the file's content.
    static QByteArray getStringFrom(const QByteArray& content, const QByteArray& section,
                                    const QByteArray& key, const QByteArray& def, int bufferSize);

    // Writes key = value into section. No value deletes the key; no key deletes the whole
    // section. CR and LF in the names and the value become blanks. Returns false when the
    // file cannot be written (it is then left as it was).
    static bool writeString(const QString& path, const QByteArray& section,
                            const std::optional<QByteArray>& key,
                            const std::optional<QByteArray>& value);
    // Writes several keys of one section with one read and one write of the file; the
    // file's bytes are those the key-by-key writes in the same order would give. Returns
    // false when the file cannot be read or written (it is then left as it was).
    static bool writeStrings(const QString& path, const QByteArray& section,
                             const std::vector<std::pair<QByteArray, QByteArray>>& entries);
    // The content after such a write, made in one pass over the content.
    static QByteArray writeStringsTo(const QByteArray& content, const QByteArray& section,
                                     const std::vector<std::pair<QByteArray, QByteArray>>& entries);
    // The content after such a write; nullopt when nothing changes.
    static std::optional<QByteArray> writeStringTo(const QByteArray& content,
                                                   const QByteArray& section,
                                                   const std::optional<QByteArray>& key,
                                                   const std::optional<QByteArray>& value);
};

}  // namespace platform
