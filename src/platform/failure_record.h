#pragma once
// The record of failures: the ones the client ignores, and the endings that are failures.
// Both are written in the logging category "dunmarra.failure". An ignored failure is a
// debug line, off unless the logging rules turn it on
// (QT_LOGGING_RULES="dunmarra.failure.debug=true"); an ending is a critical line, on by
// default, so that whoever started the client can tell why it ended.
//
// No line carries a secret: what a line says comes from the client's own error texts,
// numbers, paths and captions, never from the ticket or the proxy password, and a
// failure raised by code that is handed secrets (the prop plug-in) is recorded without
// its text.

#include <QLoggingCategory>
#include <QString>
#include <version>
#if defined(__cpp_lib_source_location)
#include <source_location>
#endif

namespace platform {

Q_DECLARE_LOGGING_CATEGORY(lcFailure)

// Where a failure is handled: the procedure, file and line of the caller, taken as a
// defaulted argument (CodeSite where = CodeSite::current()).
#if defined(__cpp_lib_source_location)
using CodeSite = std::source_location;
#else
// The compiler builtins, where the standard library offers no std::source_location
// (clang before 15 with libstdc++).
class CodeSite {
  public:
    static constexpr CodeSite current(const char* function = __builtin_FUNCTION(),
                                      const char* file = __builtin_FILE(),
                                      unsigned line = __builtin_LINE()) noexcept {
        CodeSite s;
        s.function_ = function;
        s.file_ = file;
        s.line_ = line;
        return s;
    }
    constexpr const char* function_name() const noexcept { return function_; }
    constexpr const char* file_name() const noexcept { return file_; }
    constexpr unsigned line() const noexcept { return line_; }

  private:
    const char* function_ = "";
    const char* file_ = "";
    unsigned line_ = 0;
};
#endif

// Whether a failure's own text goes into its line.
enum class FailureText { Shown, Withheld };

// The exception being handled: "run-time error <number>: <description>", "exception:
// <what()>" or "an exception of unknown type". Call it inside a catch block.
QString currentFailure(FailureText text = FailureText::Shown);

// The exception being handled and where: "<failure>, in <procedure>".
QString currentFailureIn(const CodeSite& where);

// Records the exception being handled as ignored: "ignored in <procedure> (<file>:<line>):
// <failure>", at debug level. Call it inside a catch block; while the debug level is off
// it costs one test.
void noteIgnoredFailure(const CodeSite& where = CodeSite::current(),
                        FailureText text = FailureText::Shown);

// Records an ending that is a failure: "ends with status <status>: <cause>", at critical
// level.
void noteEnding(int status, const QString& cause);

// The system's text for an error number (errno), for a failure's cause.
QString systemErrorText(int error);

// Text made fit for one line of a record: line breaks and other control characters become
// \xNN escapes, and the marks that reorder or break the text shown after them (the
// bidirectional controls, the line and paragraph separators) \uNNNN escapes.
QString oneLine(const QString& text);

}  // namespace platform
