/*
 * Checks that quietWebEngineStartupLog turns off info and debug output for qt.webenginecontext,
 * keeps its warnings and criticals, and leaves other categories on.
 */
#include "app/log_rules.h"

#include <gtest/gtest.h>

#include <QLoggingCategory>

TEST(LogRules, WebEngineStartupReportIsOffAndItsWarningsStay) {
    // Rules set in QT_LOGGING_RULES also feed the category filter, so these expectations could not
    // hold.
    if (qEnvironmentVariableIsSet("QT_LOGGING_RULES"))
        GTEST_SKIP() << "the user's QT_LOGGING_RULES decide";
    app::quietWebEngineStartupLog();
    QLoggingCategory engine("qt.webenginecontext");
    EXPECT_FALSE(engine.isInfoEnabled());
    EXPECT_FALSE(engine.isDebugEnabled());
    EXPECT_TRUE(engine.isWarningEnabled());
    EXPECT_TRUE(engine.isCriticalEnabled());
    // Other categories keep their defaults.
    EXPECT_TRUE(QLoggingCategory("qt.webengine.other").isInfoEnabled());
}
