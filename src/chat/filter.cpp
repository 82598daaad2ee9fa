/*
 * Strips banned entries from chat text and builds the list from five [filter] keys plus a
 * newline-separated resource file.
 */
#include "chat/filter.h"

#include <QFile>

#include "common/ini_file.h"

namespace chat {

QString FiltChatText(const QString& text, const QStringList& entries) {
    QString result = text;
    for (const QString& entry : entries) {
        if (entry.isEmpty()) continue;
        // Removal runs in list order, so one removal can form a later entry: with "ab" then "cd",
        // the text "cabd" becomes "cd", then "".
        result.remove(entry, Qt::CaseSensitive);
    }
    return result;
}

QStringList fixedBannedWords() {
    QFile f(QStringLiteral(":/chat/banned_words.txt"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList readBannedWords(const QString& settingsFile) {
    common::classIniFile ini;
    ini.setINIFileName(settingsFile);
    QStringList entries;
    for (int k = 1; k <= 5; ++k) entries << ini.GetIniKey(QStringLiteral("filter"), QString::number(k));
    return entries + fixedBannedWords();
}

}  // namespace chat
