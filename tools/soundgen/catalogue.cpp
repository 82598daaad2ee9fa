/*
 * Loads the catalogue of voices and clips: readRows splits a tab-separated file into rows tagged
 * with their line numbers, readVoices and readClips check each row's fields against anchored
 * patterns before appending them, and readPhrases takes the numbered entries of one INI section.
 * Each reader appends to the caller's vector and stops at the first bad row with a message naming
 * the file and line, so rows before it stay appended.
 */
#include "catalogue.h"

#include <QFile>
#include <QRegularExpression>

#include "common/ini_file.h"

namespace soundgen {

namespace {

// The rows of a tab-separated file after its header line; '#' lines and blank lines are
// skipped. Every row must have `columns` fields.
bool readRows(const QString& path, int columns, std::vector<std::pair<int, QStringList>>* rows,
              QString* error) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = path + QStringLiteral(": cannot read");
        return false;
    }
    // The whole file is read at once and split on newlines only, so line i of the list is line i +
    // 1 of the file.
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    bool header = true;
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        // The trim is only for this test; the fields below come from the untrimmed line, so they
        // keep any surrounding spaces or a trailing carriage return.
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        // The first line that is neither blank nor a comment is the header and is never checked
        // for its field count.
        if (header) {
            header = false;
            continue;
        }
        const QStringList fields = lines[i].split(QLatin1Char('\t'));
        if (fields.size() != columns) {
            *error = QStringLiteral("%1:%2: %3 fields, %4 expected").arg(path).arg(i + 1).arg(fields.size()).arg(columns);
            return false;
        }
        // The 1-based line number travels with the fields so that the readers' own errors can name
        // it.
        rows->emplace_back(i + 1, fields);
    }
    return true;
}

// anchoredPattern makes the whole string match: "ab1" fails "[a-z]+". The expression is built anew
// on each call.
bool matches(const char* pattern, const QString& s) {
    return QRegularExpression(QRegularExpression::anchoredPattern(QLatin1String(pattern))).match(s).hasMatch();
}

}  // namespace

// With dialect "gd", speaker "1", sex 0 and set 2 this gives "vgd102"; the numbers are printed
// from the ints, so a field "01" prints as "1".
QString Voice::prefix() const {
    return QStringLiteral("v") + dialect + speaker + QString::number(sex) + QString::number(set);
}

bool readVoices(const QString& path, std::vector<Voice>* out, QString* error) {
    std::vector<std::pair<int, QStringList>> rows;
    if (!readRows(path, 6, &rows, error)) return false;
    for (const auto& [line, f] : rows) {
        // The ints are converted before the checks below; a non-numeric field converts to 0, but
        // its pattern then fails, so no such voice is kept.
        Voice v{f[0], f[1], f[2], f[3].toInt(), f[4].toInt(), f[5]};
        // The names become file names and a program argument: nothing but what they need.
        if (!matches("[a-z]+", v.folder) || !matches("[A-Za-z0-9]{1,8}", v.dialect) ||
            !matches("[A-Za-z0-9]{1,8}", v.speaker) || !matches("[0-9]{1,3}", f[3]) ||
            !matches("[0-9]{1,3}", f[4]) || !matches("[A-Za-z0-9][A-Za-z0-9+_-]*", v.synth)) {
            *error = QStringLiteral("%1:%2: malformed voice").arg(path).arg(line);
            return false;
        }
        out->push_back(v);
    }
    return true;
}

bool readClips(const QString& path, std::vector<Clip>* out, QString* error) {
    std::vector<std::pair<int, QStringList>> rows;
    if (!readRows(path, 2, &rows, error)) return false;
    for (const auto& [line, f] : rows) {
        // A tail is one to eight digits, and a text that is only whitespace counts as empty.
        if (!matches("[0-9]{1,8}", f[0]) || f[1].trimmed().isEmpty()) {
            *error = QStringLiteral("%1:%2: malformed clip").arg(path).arg(line);
            return false;
        }
        // Only the text is trimmed; the tail has already matched digits only.
        out->push_back({f[0], f[1].trimmed()});
    }
    return true;
}

bool readPhrases(const QString& chatIni, std::vector<Clip>* out, QString* error) {
    // Checked first so that a missing file is reported by name rather than read as a section with
    // no keys.
    if (!QFile::exists(chatIni)) {
        *error = chatIni + QStringLiteral(": no such file");
        return false;
    }
    common::classIniFile ini;
    ini.setINIFileName(chatIni);
    const QString section = QStringLiteral("Phrase2");
    bool ok = false;
    // A missing or non-numeric num fails toInt, so ok stays false; 0 is accepted and adds no
    // clips.
    const int count = ini.GetIniKey(section, QStringLiteral("num")).toInt(&ok);
    if (!ok || count < 0 || count > 1000) {
        *error = chatIni + QStringLiteral(": [Phrase2] num is not a count of phrases");
        return false;
    }
    // Keys run from 1 to num, and every one of them must be present and non-empty.
    for (int k = 1; k <= count; ++k) {
        const QString text = ini.GetIniKey(section, QString::number(k)).trimmed();
        if (text.isEmpty()) {
            *error = chatIni + QStringLiteral(": [Phrase2] %1 is empty").arg(k);
            return false;
        }
        // Phrase k = 12 gets the tail "002012", so these tails never need the digits-only check of
        // readClips.
        out->push_back({QStringLiteral("0020") + QString::number(k), text});
    }
    return true;
}

}  // namespace soundgen
