// The system message line: the one routine through which a line of system text reaches
// the two-line area and the chat history.

#include "common/utils.h"
#include "tournament/tournament.h"

namespace tournament {

void Tournament::AddSysMsg(const QString& text) {
    // Only the space character counts as blank.
    if (text.count(QLatin1Char(' ')) == text.size()) return;
    links_.window.addHistoryText(text);
    links_.form.addSysmsgLine(text);
}

}  // namespace tournament
