/*
 * Filters out the web engine context's debug and info log lines, keeping its warnings.
 */
#include "app/log_rules.h"

#include <QLoggingCategory>

namespace app {

void quietWebEngineStartupLog() {
    QLoggingCategory::setFilterRules(
        QStringLiteral("qt.webenginecontext.debug=false\nqt.webenginecontext.info=false"));
}

}  // namespace app
