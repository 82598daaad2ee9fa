#include "platform/profile_ini.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <climits>
#include <optional>
#include <vector>

#include "platform/replace_file.h"

namespace platform {

namespace {

bool isLead(uint8_t c) {
    return c >= 0x81 && c <= 0xFE;
}
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

QByteArrayView trimmedView(QByteArrayView s) {
    qsizetype a = 0, b = s.size();
    while (a < b && isBlank(s[a])) ++a;
    while (b > a && isBlank(s[b - 1])) --b;
    return s.sliced(a, b - a);
}
QByteArray trimmed(QByteArrayView s) { return trimmedView(s).toByteArray(); }

// Position of the first `what` that is a character of its own (not the trail byte of a
// double-byte character), or -1.
qsizetype findChar(QByteArrayView s, char what) {
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == what) return i;
        if (isLead(static_cast<uint8_t>(s[i])) && i + 1 < s.size()) ++i;
    }
    return -1;
}

char foldAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

// Compares names ignoring the case of ASCII letters; double-byte characters compare
// exactly (their trail bytes may look like letters).
bool sameName(QByteArrayView a, QByteArrayView b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (isLead(static_cast<uint8_t>(a[i])) && i + 1 < a.size()) {
            if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
            ++i;
        } else if (foldAscii(a[i]) != foldAscii(b[i])) {
            return false;
        }
    }
    return true;
}

// Cuts s to at most n bytes without splitting a double-byte character.
QByteArray cutChars(const QByteArray& s, qsizetype n) {
    if (s.size() <= n) return s;
    qsizetype i = 0;
    while (i < n) {
        const qsizetype w = (isLead(static_cast<uint8_t>(s[i])) && i + 1 < s.size()) ? 2 : 1;
        if (i + w > n) break;
        i += w;
    }
    return s.left(i);
}

// One line of the file: its text without the line end, and where it starts and ends
// (line end included) in the content.
struct Line {
    QByteArrayView text;
    qsizetype begin;
    qsizetype end;
};

// The line that starts at pos (pos < content size).
Line lineAt(QByteArrayView content, qsizetype pos) {
    const qsizetype nl = content.indexOf('\n', pos);
    const qsizetype next = nl < 0 ? content.size() : nl + 1;
    qsizetype stop = nl < 0 ? content.size() : nl;
    if (nl >= 0 && stop > pos && content[stop - 1] == '\r') --stop;  // CRLF
    return {content.sliced(pos, stop - pos), pos, next};
}

// Whether the line's first non-blank character opens a section header.
bool opensSection(QByteArrayView line) {
    for (char c : line)
        if (!isBlank(c)) return c == '[';
    return false;
}

// The name of a section header line, or nullopt for any other line.
std::optional<QByteArray> sectionName(QByteArrayView line) {
    if (!opensSection(line)) return std::nullopt;
    const QByteArray t = trimmed(line);
    const QByteArrayView inner = QByteArrayView(t).sliced(1);
    const qsizetype close = findChar(inner, ']');
    return trimmed(close < 0 ? inner : inner.first(close));
}

// The key of a "key=value" line and where its value starts, or nullopt.
struct KeyLine {
    QByteArray key;
    QByteArrayView value;
};
std::optional<KeyLine> keyLine(QByteArrayView line) {
    const qsizetype eq = findChar(line, '=');
    if (eq < 0) return std::nullopt;
    return KeyLine{trimmed(line.first(eq)), line.sliced(eq + 1)};
}

// The first section named `section`: its header and the lines after it up to the next
// header.
struct Section {
    Line header;
    std::vector<Line> body;
    qsizetype end() const { return body.empty() ? header.end : body.back().end; }
};
std::optional<Section> findSection(QByteArrayView content, QByteArrayView section) {
    const QByteArrayView want = trimmedView(section);
    qsizetype pos = 0;
    while (pos < content.size()) {
        const Line l = lineAt(content, pos);
        pos = l.end;
        auto name = sectionName(l.text);
        if (!name || !sameName(*name, want)) continue;
        Section s{l, {}};
        while (pos < content.size()) {
            const Line b = lineAt(content, pos);
            if (opensSection(b.text)) break;
            s.body.push_back(b);
            pos = b.end;
        }
        return s;
    }
    return std::nullopt;
}

constexpr size_t kNoLine = static_cast<size_t>(-1);

// The body line of key in the section, or kNoLine (also when there is no section).
size_t findKey(const std::optional<Section>& sec, QByteArrayView key) {
    if (!sec) return kNoLine;
    const QByteArrayView want = trimmedView(key);
    for (size_t i = 0; i < sec->body.size(); ++i) {
        auto kl = keyLine(sec->body[i].text);
        if (kl && sameName(kl->key, want)) return i;
    }
    return kNoLine;
}

// A name in the form that sameName compares: ASCII letters folded, double-byte characters
// kept as they are.
QByteArray foldedName(QByteArrayView a) {
    QByteArray out(a.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (isLead(static_cast<uint8_t>(a[i])) && i + 1 < a.size()) {
            out[i] = a[i];
            out[i + 1] = a[i + 1];
            ++i;
        } else {
            out[i] = foldAscii(a[i]);
        }
    }
    return out;
}

// The body line after which a new key of the section goes: its last non-blank line.
const Line& insertionLine(const Section& sec) {
    const Line* last = &sec.header;
    for (const Line& l : sec.body)
        if (!trimmedView(l.text).isEmpty()) last = &l;
    return *last;
}

// Written text cannot start new lines.
QByteArray oneLine(QByteArray s) {
    s.replace('\r', ' ');
    s.replace('\n', ' ');
    return s;
}

// Whether a key line written as `text` reads back as the key `name`: false when the key
// holds an "=" or a "[" at its start, or ends in the first byte of a double-byte character.
bool readsBackAs(QByteArrayView text, QByteArrayView name) {
    if (opensSection(text)) return false;
    const auto kl = keyLine(text);
    return kl && sameName(kl->key, trimmedView(name));
}

// "key=value", made in one piece.
QByteArray keyLineText(QByteArrayView key, QByteArrayView value) {
    QByteArray text;
    text.reserve(key.size() + 1 + value.size());
    text.append(key).append('=').append(value);
    return text;
}

// Whether `name` + "=" + anything reads back as `name` at a glance: single-byte characters
// only, no "=", and no "[" as its first non-blank one (the names of most writes).
bool plainName(QByteArrayView name) {
    bool leading = true;
    for (char c : name) {
        if (static_cast<uint8_t>(c) >= 0x80 || c == '=' || (leading && c == '[')) return false;
        if (!isBlank(c)) leading = false;
    }
    return true;
}

}  // namespace

ProfileSection::ProfileSection(const QByteArray& content, const QByteArray& section)
    : content_(content) {
    const auto sec = findSection(content_, section);
    if (!sec) return;
    for (const Line& l : sec->body) {
        if (auto kl = keyLine(l.text)) {
            const QByteArray name = foldedName(kl->key);
            if (!values_.contains(name)) values_.insert(name, kl->value);
        }
    }
}

QByteArray ProfileSection::get(const QByteArray& key, const QByteArray& def, int bufferSize) const {
    const qsizetype limit = bufferSize > 0 ? bufferSize - 1 : 0;
    const auto it = values_.find(foldedName(trimmedView(key)));
    if (it == values_.end()) return cutChars(def, limit);
    QByteArray v = trimmed(it.value());
    if (v.size() >= 2 && (v[0] == '"' || v[0] == '\'') && v.back() == v[0])
        v = v.sliced(1, v.size() - 2);
    return cutChars(v, limit);
}

QByteArray ProfileIni::getStringFrom(const QByteArray& content, const QByteArray& section,
                                     const QByteArray& key, const QByteArray& def, int bufferSize) {
    return ProfileSection(content, section).get(key, def, bufferSize);
}

QByteArray ProfileIni::getString(const QString& path, const QByteArray& section,
                                 const QByteArray& key, const QByteArray& def, int bufferSize) {
    return getStringFrom(readAll(path), section, key, def, bufferSize);
}

std::optional<QByteArray> ProfileIni::writeStringTo(const QByteArray& content,
                                                    const QByteArray& rawSection,
                                                    const std::optional<QByteArray>& rawKey,
                                                    const std::optional<QByteArray>& rawValue) {
    const QByteArray section = oneLine(rawSection);
    const auto sec = findSection(content, section);

    if (!rawKey) {  // delete the section
        if (!sec) return std::nullopt;
        QByteArray out = content;
        out.remove(sec->header.begin, sec->end() - sec->header.begin);
        return out;
    }
    const QByteArray key = oneLine(*rawKey);
    const size_t at = findKey(sec, key);

    if (!rawValue) {  // delete the key
        if (at == kNoLine) return std::nullopt;
        const Line& l = sec->body[at];
        QByteArray out = content;
        out.remove(l.begin, l.end - l.begin);
        return out;
    }
    const QByteArray value = oneLine(*rawValue);

    if (at != kNoLine) {  // replace the key's line, keeping its own line end
        const Line& l = sec->body[at];
        QByteArray out = content;
        out.replace(l.begin, l.text.size(), keyLine(l.text)->key + '=' + value);
        return out;
    }
    const QByteArray entry = key + '=' + value + "\r\n";
    QByteArray out = content;
    if (sec) {
        const Line& l = insertionLine(*sec);
        QByteArray ins = entry;
        if (l.end == l.begin + l.text.size()) ins.prepend("\r\n");  // last line had no end
        out.insert(l.end, ins);
        return out;
    }
    if (!out.isEmpty() && !out.endsWith('\n')) out += "\r\n";
    out += '[' + section + "]\r\n" + entry;
    return out;
}

QByteArray ProfileIni::writeStringsTo(const QByteArray& content, const QByteArray& rawSection,
                                      const std::vector<std::pair<QByteArray, QByteArray>>& entries) {
    // Key by key, for names that would not read back as written.
    const auto oneByOne = [&] {
        QByteArray out = content;
        for (const auto& [key, value] : entries)
            if (auto next = writeStringTo(out, rawSection, key, value)) out = std::move(*next);
        return out;
    };
    if (entries.empty()) return content;
    const QByteArray section = oneLine(rawSection);
    const auto sec = findSection(content, section);
    if (!sec) {
        const auto header = sectionName('[' + section + ']');
        if (!header || !sameName(*header, trimmed(section))) return oneByOne();
    }

    // Each key's line: a body line of the section (>= 0) or a new line (-1 - its index).
    QHash<QByteArray, qsizetype> lineOf;
    lineOf.reserve(qsizetype(entries.size()) + (sec ? qsizetype(sec->body.size()) : 0));
    std::vector<std::optional<QByteArray>> replaced;
    if (sec) {
        replaced.resize(sec->body.size());
        for (size_t i = 0; i < sec->body.size(); ++i) {
            if (auto kl = keyLine(sec->body[i].text)) {
                const QByteArray name = foldedName(kl->key);
                if (!lineOf.contains(name)) lineOf.insert(name, qsizetype(i));
            }
        }
    }
    std::vector<QByteArray> added;
    for (const auto& [rawKey, rawValue] : entries) {
        const QByteArray key = oneLine(rawKey);
        const QByteArray value = oneLine(rawValue);
        const QByteArray folded = foldedName(trimmedView(key));
        const auto found = lineOf.constFind(folded);
        if (found == lineOf.cend()) {
            QByteArray text = keyLineText(key, value);
            if (!plainName(key) && !readsBackAs(text, key)) return oneByOne();
            lineOf.insert(folded, -1 - qsizetype(added.size()));
            added.push_back(std::move(text));
            continue;
        }
        const qsizetype at = *found;
        QByteArrayView old = at >= 0 ? (replaced[size_t(at)] ? QByteArrayView(*replaced[size_t(at)])
                                                              : sec->body[size_t(at)].text)
                                     : QByteArrayView(added[size_t(-1 - at)]);
        const QByteArray lineKey = keyLine(old)->key;
        QByteArray text = keyLineText(lineKey, value);
        if (!plainName(lineKey) && !readsBackAs(text, lineKey)) return oneByOne();
        if (at >= 0)
            replaced[size_t(at)] = std::move(text);
        else
            added[size_t(-1 - at)] = std::move(text);
    }

    QByteArray ins;
    for (const QByteArray& text : added) ins += text + "\r\n";
    QByteArray out;
    if (!sec) {
        out = content;
        if (!out.isEmpty() && !out.endsWith('\n')) out += "\r\n";
        out += '[' + section + "]\r\n" + ins;
        return out;
    }
    out.reserve(content.size() + ins.size() + 64 * qsizetype(entries.size()));
    qsizetype pos = 0;
    for (size_t i = 0; i < replaced.size(); ++i) {
        if (!replaced[i]) continue;
        const Line& l = sec->body[i];
        out.append(QByteArrayView(content).sliced(pos, l.begin - pos)).append(*replaced[i]);
        pos = l.begin + l.text.size();
    }
    const Line& last = insertionLine(*sec);
    if (!ins.isEmpty() && last.end == last.begin + last.text.size()) ins.prepend("\r\n");
    out.append(QByteArrayView(content).sliced(pos, last.end - pos)).append(ins);
    out.append(QByteArrayView(content).sliced(last.end));
    return out;
}

namespace {

// What the INI functions take from the name of a file.
struct IniSource {
    // False: something stands at the name that cannot be read as a file (a folder, a file
    // the user may not read); a write then fails and a read finds nothing.
    bool readable = true;
    QByteArray content;
    // The permission bits of the file that a link of the user's own led to.
    std::optional<mode_t> linkedMode;
};

// Opens the file that the link `name` in the folder leads to, when the link is the user's
// own; -1 with errno ENOENT for a link someone else made, which counts as no file. The
// link is opened itself first, so the owner checked is that of the link followed.
int openOwnLink(int folder, const QByteArray& name) {
    const int link = ::openat(folder, name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (link < 0) return -1;
    struct stat st {};
    QByteArray target(PATH_MAX, Qt::Uninitialized);
    ssize_t length = -1;
    if (::fstat(link, &st) != 0 || !S_ISLNK(st.st_mode)) {
        errno = EAGAIN;  // it changed under us: taken as unreadable
    } else if (st.st_uid != ::geteuid()) {
        errno = ENOENT;
    } else {
        length = ::readlinkat(link, "", target.data(), target.size());
    }
    const int error = errno;
    ::close(link);
    if (length < 0 || length >= target.size()) {
        errno = length < 0 ? error : ENAMETOOLONG;
        return -1;
    }
    target.truncate(length);
    // A relative target is taken from the link's folder, as the system follows it.
    return ::openat(folder, target.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

// Reads what stands at path: a regular file, or a link of the user's own to one (read
// through it). Nothing there, a link to nothing and a link someone else made all count as
// no file.
IniSource readSource(const QString& path) {
    IniSource source;
    const QFileInfo info(path);
    const int folder = ::open(QFile::encodeName(info.path()).constData(),
                              O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        source.readable = errno == ENOENT;
        return source;
    }
    const QByteArray name = QFile::encodeName(info.fileName());
    int fd = ::openat(folder, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    const bool throughLink = fd < 0 && errno == ELOOP;
    if (throughLink) fd = openOwnLink(folder, name);
    const int error = errno;
    ::close(folder);
    if (fd < 0) {
        source.readable = error == ENOENT;
        return source;
    }
    QFile f;
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        source.readable = false;
        return source;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        source.readable = false;
        return source;
    }
    source.content = f.readAll();
    source.readable = f.error() == QFileDevice::NoError;
    if (throughLink) source.linkedMode = st.st_mode & 0777;
    return source;
}

// Written beside the file and renamed over it, so a failed write loses nothing and a link
// at the name is replaced, never written through. The file that replaces a link of the
// user's own has the permission bits of the file the link led to.
bool replaceContent(const QString& path, const IniSource& source, const QByteArray& content) {
    const auto write = [&content](QIODevice& out) { return out.write(content) == content.size(); };
    return (source.linkedMode ? replaceFile(path, write, *source.linkedMode)
                              : replaceFile(path, write))
        .isEmpty();
}

}  // namespace

QByteArray ProfileIni::readAll(const QString& path) { return readSource(path).content; }

bool ProfileIni::writeString(const QString& path, const QByteArray& section,
                             const std::optional<QByteArray>& key,
                             const std::optional<QByteArray>& value) {
    const IniSource source = readSource(path);
    if (!source.readable) return false;
    auto out = writeStringTo(source.content, section, key, value);
    if (!out) return true;
    return replaceContent(path, source, *out);
}

bool ProfileIni::writeStrings(const QString& path, const QByteArray& section,
                              const std::vector<std::pair<QByteArray, QByteArray>>& entries) {
    const IniSource source = readSource(path);
    if (!source.readable) return false;
    if (entries.empty()) return true;
    return replaceContent(path, source, writeStringsTo(source.content, section, entries));
}

}  // namespace platform
