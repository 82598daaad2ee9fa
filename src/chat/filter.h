#pragma once
// The banned-word filter of received chat lines: every occurrence of each entry removed,
// entry by entry in list order, with exact, case-sensitive comparison. The list is the
// five configured entries first (dunmarra.ini, section [filter], keys 1 to 5), then the
// fixed words of the resource list.

#include <QString>
#include <QStringList>

namespace chat {

// text with every occurrence of each entry removed, in list order; an empty entry is
// skipped.
QString FiltChatText(const QString& text, const QStringList& entries);

// The fixed words, in order.
QStringList fixedBannedWords();
// The whole list: keys 1 to 5 of [filter] in the settings file (each "" when absent),
// then the fixed words.
QStringList readBannedWords(const QString& settingsFile);

}  // namespace chat
