/*
 * Captures lines of the failure logging category while a FailureLines exists. The message handler
 * is a plain function with no context, so the file-level capturing pointer tells it which instance
 * gets the lines. The constructor sets the rules and installs the handler, and the destructor
 * undoes both.
 */
#include "support/failure_lines.h"

#include <QLoggingCategory>
#include <cstring>

namespace testsupport {

namespace {
FailureLines* capturing = nullptr;
}

FailureLines::FailureLines(const QString& rules) {
    QLoggingCategory::setFilterRules(rules);
    // capturing is set before the handler goes in, so the first message routed to it already has
    // somewhere to land.
    capturing = this;
    previous_ = qInstallMessageHandler(&FailureLines::handler);
}

FailureLines::~FailureLines() {
    qInstallMessageHandler(previous_);
    capturing = nullptr;
    QLoggingCategory::setFilterRules(QString());
}

QStringList FailureLines::of(QtMsgType type) const {
    QStringList out;
    for (const Line& l : lines_)
        if (l.type == type) out << l.text;
    return out;
}

QString FailureLines::all() const {
    QStringList out;
    for (const Line& l : lines_) out << l.text;
    return out.join(QLatin1Char('\n'));
}

void FailureLines::handler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // Only the exact category name is captured, and the line is not passed on. A category such as
    // dunmarra.failure.x does not match.
    if (capturing && context.category && std::strcmp(context.category, "dunmarra.failure") == 0) {
        capturing->lines_.push_back({type, text});
        return;
    }
    // Other messages go to the handler found at construction, when there was one.
    if (capturing && capturing->previous_) capturing->previous_(type, context, text);
}

}  // namespace testsupport
