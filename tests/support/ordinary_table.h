#pragma once

// What an ordinary table shows once its match type is set: gold, level titles and the
// prize panel, never the tournament strip, the score and place labels or the countdown.

#include <gtest/gtest.h>

#include "table_window/main_form.h"

namespace testsupport {

inline void expectOrdinaryTable(const table_window::MainForm& f) {
    EXPECT_FALSE(f.Pic_prize.isHidden());
    EXPECT_TRUE(f.pic_matchinfo.isHidden());
    EXPECT_FALSE(f.lbl_matchtime.visible());
    for (int v = 0; v < 4; ++v) {
        SCOPED_TRACE(v);
        EXPECT_TRUE(f.Cash[v].visible());
        EXPECT_TRUE(f.Level[v].visible());
        EXPECT_FALSE(f.lbl_score[v].visible());
        EXPECT_FALSE(f.lbl_sort[v].visible());
    }
}

}  // namespace testsupport
