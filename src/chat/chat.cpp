/*
 * Applies the banned-word filter with its list from dunmarra.ini in the program folder, and
 * empties the talk history if that window is loaded.
 */
#include "chat/chat.h"

#include "chat/filter.h"

namespace chat {

namespace {
const QString kSettingsFile = QStringLiteral("dunmarra.ini");
}

Chat::Chat(ChatLinks links) : links_(std::move(links)) {}

QString Chat::FiltChatText(const QString& text) {
    // Read once, on first use.
    if (!banned_) banned_ = readBannedWords(links_.appPath + QLatin1Char('/') + kSettingsFile);
    return chat::FiltChatText(text, *banned_);
}

void Chat::clearHistory() {
    if (auto* talk = links_.window.windowIfLoaded(table_window::Side::Talk))
        static_cast<table_window::Talk*>(talk)->Text1.Clear();
}

}  // namespace chat
