#include "platform/failure_record.h"

#include <cstring>
#include <exception>

#include "platform/runtime_error.h"

namespace platform {

// Warning and above are on unless the rules say otherwise; debug and information lines
// only when the rules turn them on.
Q_LOGGING_CATEGORY(lcFailure, "dunmarra.failure", QtWarningMsg)

namespace {

// The file's name without its folders: the build's paths say nothing to the reader.
QString fileName(const char* path) {
    const QString p = QString::fromUtf8(path);
    return p.mid(p.lastIndexOf(QLatin1Char('/')) + 1);
}

// Marks that reorder the text shown after them, or break its line, in a terminal or viewer.
bool bidiOrLineMark(char16_t u) {
    return u == 0x061C || u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E) ||
           (u >= 0x2066 && u <= 0x2069) || u == 0x2028 || u == 0x2029;
}

}  // namespace

QString systemErrorText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

QString oneLine(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u < 0xA0))
            out += QStringLiteral("\\x%1").arg(static_cast<int>(u), 2, 16, QLatin1Char('0'));
        else if (bidiOrLineMark(u))
            out += QStringLiteral("\\u%1").arg(static_cast<int>(u), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

QString currentFailure(FailureText text) {
    const std::exception_ptr failure = std::current_exception();
    if (!failure) return QStringLiteral("no exception");
    const bool shown = text == FailureText::Shown;
    try {
        std::rethrow_exception(failure);
    } catch (const RuntimeError& e) {
        const QString number = QStringLiteral("run-time error %1").arg(e.number());
        return shown ? number + QStringLiteral(": ") + e.description() : number;
    } catch (const std::exception& e) {
        return shown ? QStringLiteral("exception: ") + QString::fromUtf8(e.what())
                     : QStringLiteral("exception (its text is not recorded)");
    } catch (...) {
        return QStringLiteral("an exception of unknown type");
    }
}

QString currentFailureIn(const CodeSite& where) {
    return currentFailure() + QStringLiteral(", in ") + QString::fromUtf8(where.function_name());
}

void noteIgnoredFailure(const CodeSite& where, FailureText text) {
    if (!lcFailure().isDebugEnabled()) return;
    try {
        const QString line =
            QStringLiteral("ignored in ") + QString::fromUtf8(where.function_name()) +
            QStringLiteral(" (") + fileName(where.file_name()) + QLatin1Char(':') +
            QString::number(where.line()) + QStringLiteral("): ") + currentFailure(text);
        qCDebug(lcFailure, "%s", qUtf8Printable(oneLine(line)));
    } catch (...) {
        // The record must not add a failure of its own to the one being ignored.
    }
}

void noteEnding(int status, const QString& cause) {
    const QString line = QStringLiteral("ends with status ") + QString::number(status) +
                         QStringLiteral(": ") + cause;
    qCCritical(lcFailure, "%s", qUtf8Printable(oneLine(line)));
}

}  // namespace platform
