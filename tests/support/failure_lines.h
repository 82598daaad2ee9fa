#pragma once
// The lines of the failure record (category dunmarra.failure) written while a FailureLines
// lives, under the logging rules it was given; other messages go on to the handler that
// was installed before. The rules go back to none, and the handler back, when it ends.
// One at a time, on the thread that writes the lines.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <vector>

namespace testsupport {

class FailureLines {
  public:
    struct Line {
        QtMsgType type;
        QString text;
    };

    // By default the ignored failures' debug lines are on.
    explicit FailureLines(const QString& rules = QStringLiteral("dunmarra.failure.debug=true"));
    ~FailureLines();
    FailureLines(const FailureLines&) = delete;
    FailureLines& operator=(const FailureLines&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    // The texts of the lines of one type.
    QStringList of(QtMsgType type) const;
    // Every line's text, one per line.
    QString all() const;

  private:
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& text);

    std::vector<Line> lines_;
    QtMessageHandler previous_ = nullptr;
};

}  // namespace testsupport
