/*
 * Reads the table window's queued marquee lines and its two system message lists back out for
 * checks.
 */
#include "support/table_lines.h"

namespace testsupport {

std::vector<MarqueeLine> marqueeQueue(const widgets::moveWord& marquee) {
    std::vector<MarqueeLine> out;
    // The waiting entries, in queue order, with each entry's text and colour.
    for (int k = 0; k < marquee.waiting(); ++k) {
        const auto& m = marquee.waitingAt(k);
        out.push_back({m.text, m.foreColor});
    }
    return out;
}

QStringList sysmsgLines(table_window::MainForm& form) {
    QStringList lines;
    // List 0's lines come first, then list 1's.
    for (int i = 0; i < 2; ++i)
        for (int k = 0; k < form.Sysmsg(i).ListCount(); ++k) lines << form.Sysmsg(i).List(k);
    return lines;
}

}  // namespace testsupport
