#include "platform/profile_ini.h"

#include <QFile>
#include <QSaveFile>
#include <vector>

namespace platform {

namespace {

bool isLead(uint8_t c) {
    return c >= 0x81 && c <= 0xFE;
}
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

QByteArray trimmed(QByteArrayView s) {
    qsizetype a = 0, b = s.size();
    while (a < b && isBlank(s[a])) ++a;
    while (b > a && isBlank(s[b - 1])) --b;
    return s.sliced(a, b - a).toByteArray();
}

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

std::vector<Line> splitLines(const QByteArray& content) {
    std::vector<Line> lines;
    qsizetype pos = 0;
    while (pos < content.size()) {
        qsizetype nl = content.indexOf('\n', pos);
        const qsizetype next = nl < 0 ? content.size() : nl + 1;
        qsizetype stop = nl < 0 ? content.size() : nl;
        if (nl >= 0 && stop > pos && content[stop - 1] == '\r') --stop;  // CRLF
        lines.push_back({QByteArrayView(content).sliced(pos, stop - pos), pos, next});
        pos = next;
    }
    return lines;
}

// The name of a section header line, or nullopt for any other line.
std::optional<QByteArray> sectionName(QByteArrayView line) {
    const QByteArray t = trimmed(line);
    if (t.isEmpty() || t[0] != '[') return std::nullopt;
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

// Lines [first, last) of the first section named `section`: its header is first - 1.
struct SectionSpan {
    size_t header;
    size_t first;
    size_t last;
};
std::optional<SectionSpan> findSection(const std::vector<Line>& lines, QByteArrayView section) {
    const QByteArray want = trimmed(section);
    for (size_t i = 0; i < lines.size(); ++i) {
        auto name = sectionName(lines[i].text);
        if (!name || !sameName(*name, want)) continue;
        size_t j = i + 1;
        while (j < lines.size() && !sectionName(lines[j].text)) ++j;
        return SectionSpan{i, i + 1, j};
    }
    return std::nullopt;
}

constexpr size_t kNoLine = static_cast<size_t>(-1);

// The line of key in the section, or kNoLine (also when there is no section).
size_t findKey(const std::vector<Line>& lines, const std::optional<SectionSpan>& sec,
               QByteArrayView key) {
    if (!sec) return kNoLine;
    const QByteArray want = trimmed(key);
    for (size_t i = sec->first; i < sec->last; ++i) {
        auto kl = keyLine(lines[i].text);
        if (kl && sameName(kl->key, want)) return i;
    }
    return kNoLine;
}

// Written text cannot start new lines.
QByteArray oneLine(QByteArray s) {
    s.replace('\r', ' ');
    s.replace('\n', ' ');
    return s;
}

}  // namespace

QByteArray ProfileIni::getStringFrom(const QByteArray& content, const QByteArray& section,
                                     const QByteArray& key, const QByteArray& def, int bufferSize) {
    const qsizetype limit = bufferSize > 0 ? bufferSize - 1 : 0;
    const auto lines = splitLines(content);
    auto sec = findSection(lines, section);
    const size_t at = findKey(lines, sec, key);
    if (at == kNoLine) return cutChars(def, limit);
    QByteArray v = trimmed(keyLine(lines[at].text)->value);
    if (v.size() >= 2 && (v[0] == '"' || v[0] == '\'') && v.back() == v[0])
        v = v.sliced(1, v.size() - 2);
    return cutChars(v, limit);
}

QByteArray ProfileIni::getString(const QString& path, const QByteArray& section,
                                 const QByteArray& key, const QByteArray& def, int bufferSize) {
    QFile f(path);
    QByteArray content;
    if (f.open(QIODevice::ReadOnly)) content = f.readAll();
    return getStringFrom(content, section, key, def, bufferSize);
}

std::optional<QByteArray> ProfileIni::writeStringTo(const QByteArray& content,
                                                    const QByteArray& rawSection,
                                                    const std::optional<QByteArray>& rawKey,
                                                    const std::optional<QByteArray>& rawValue) {
    const QByteArray section = oneLine(rawSection);
    const auto lines = splitLines(content);
    auto sec = findSection(lines, section);

    if (!rawKey) {  // delete the section
        if (!sec) return std::nullopt;
        const qsizetype from = lines[sec->header].begin;
        const qsizetype to = sec->last < lines.size() ? lines[sec->last].begin : content.size();
        QByteArray out = content;
        out.remove(from, to - from);
        return out;
    }
    const QByteArray key = oneLine(*rawKey);
    const size_t at = findKey(lines, sec, key);

    if (!rawValue) {  // delete the key
        if (at == kNoLine) return std::nullopt;
        QByteArray out = content;
        out.remove(lines[at].begin, lines[at].end - lines[at].begin);
        return out;
    }
    const QByteArray value = oneLine(*rawValue);

    if (at != kNoLine) {  // replace the key's line, keeping its own line end
        const Line& l = lines[at];
        const qsizetype textEnd = l.begin + l.text.size();
        QByteArray out = content;
        out.replace(l.begin, textEnd - l.begin, keyLine(l.text)->key + '=' + value);
        return out;
    }
    const QByteArray entry = key + '=' + value + "\r\n";
    QByteArray out = content;
    if (sec) {
        // After the section's last non-blank line.
        size_t last = sec->header;
        for (size_t i = sec->first; i < sec->last; ++i)
            if (!trimmed(lines[i].text).isEmpty()) last = i;
        const Line& l = lines[last];
        qsizetype insertAt = l.end;
        QByteArray ins = entry;
        if (l.end == l.begin + l.text.size()) ins.prepend("\r\n");  // last line had no end
        out.insert(insertAt, ins);
        return out;
    }
    if (!out.isEmpty() && !out.endsWith('\n')) out += "\r\n";
    out += '[' + section + "]\r\n" + entry;
    return out;
}

namespace {

// The file's content, empty for a missing file; false when it exists but cannot be read.
bool readContent(const QString& path, QByteArray& content) {
    QFile f(path);
    if (!f.exists()) return true;
    if (!f.open(QIODevice::ReadOnly)) return false;
    content = f.readAll();
    return f.error() == QFileDevice::NoError;
}

// Written beside the file and renamed over it, so a failed write loses nothing.
bool replaceContent(const QString& path, const QByteArray& content) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    if (f.write(content) != content.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

}  // namespace

bool ProfileIni::writeString(const QString& path, const QByteArray& section,
                             const std::optional<QByteArray>& key,
                             const std::optional<QByteArray>& value) {
    QByteArray content;
    if (!readContent(path, content)) return false;
    if (!QFile::exists(path) && (!key || !value)) return true;  // nothing to delete
    auto out = writeStringTo(content, section, key, value);
    if (!out) return true;
    return replaceContent(path, *out);
}

bool ProfileIni::writeStrings(const QString& path, const QByteArray& section,
                              const std::vector<std::pair<QByteArray, QByteArray>>& entries) {
    QByteArray content;
    if (!readContent(path, content)) return false;
    bool changed = false;
    for (const auto& [key, value] : entries) {
        if (auto out = writeStringTo(content, section, key, value)) {
            content = std::move(*out);
            changed = true;
        }
    }
    return !changed || replaceContent(path, content);
}

}  // namespace platform
