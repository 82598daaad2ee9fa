// The banned-word filter over arbitrary text with arbitrary configured entries (empty ones
// included) before the fixed words. Checks: it ends, never crashes and never returns a
// longer text.
//
// Input: UTF-8 cut at the bytes 0x01 into the text and up to five configured entries.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstdlib>

#include "chat/filter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QStringList fixed = chat::fixedBannedWords();
    const QStringList parts =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)).split(QChar(1));
    QStringList entries;
    for (int i = 1; i <= 5; ++i) entries << parts.value(i);
    const QString& text = parts.front();
    const QString out = chat::FiltChatText(text, entries + fixed);
    if (out.size() > text.size()) std::abort();
    return 0;
}
