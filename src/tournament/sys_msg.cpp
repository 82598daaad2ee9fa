// The system message line: the one routine through which a line of system text reaches
// the two-line area and the chat history.

#include "common/utils.h"
#include "tournament/tournament.h"

namespace tournament {

namespace {
constexpr int kHistoryWidth = 44;
}

void Tournament::AddSysMsg(const QString& text) {
    // Only the space character counts as blank.
    if (text.count(QLatin1Char(' ')) == text.size()) return;
    auto& history = l_.window.talk().Text1;
    common::WrapToList(history, text, kHistoryWidth);
    if (history.ListCount() > 0) history.setTopIndex(history.ListCount() - 1);
    l_.form.addSysmsgLine(text);
}

}  // namespace tournament
