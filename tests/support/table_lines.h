#pragma once
// Reading what the table writes as lines: the marquee's waiting lines with their colours
// and the two system message lists.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "table_window/main_form.h"
#include "widgets/move_word.h"

namespace testsupport {

struct MarqueeLine {
    QString text;
    uint32_t colour = 0;
    bool operator==(const MarqueeLine&) const = default;
};

// The marquee's lines waiting or on show, in order.
std::vector<MarqueeLine> marqueeQueue(const widgets::moveWord& marquee);
// The lines of Sysmsg(0) and then of Sysmsg(1).
QStringList sysmsgLines(table_window::MainForm& form);

}  // namespace testsupport
