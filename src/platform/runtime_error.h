#pragma once
// The run-time error: the one failure that procedures without an error trap pass to their
// caller, carrying an error number and a description. It travels up like any exception
// until a caller takes it: an error path that ends the client (start-up, the dispatcher,
// the pump's table steps, the play's input and time-out, a few table procedures;
// docs/design.md, "Failures"), the guard of the event it happened in (event_guard.h),
// which ends the client too, or a caller that goes on without the result and puts the
// failure on record (failure_record.h: `ignoringFailure`, `ignoring<T>`; the plug-in
// host's guard, which disables the plug-in; the picture loaders, which give no picture).

#include <QString>
#include <stdexcept>
#include <string>

#include "platform/failure_record.h"

namespace platform {

class RuntimeError : public std::runtime_error {
public:
    // Error numbers as the window runtime numbers them.
    enum Number {
        InvalidCall = 5,  // a value or state the operation cannot go on with
        Overflow = 6,
        DivisionByZero = 11,
        SubscriptOutOfRange = 9,
        ResourceNotFound = 326,  // a resource id that the program's resources lack
        NoSuchMember = 340,      // a control-array member that is not loaded
        InvalidPicture = 481,
    };

    RuntimeError(int number, const QString& description)
        : std::runtime_error(description.toStdString()), number_(number) {}
    RuntimeError(int number, const std::string& description)
        : std::runtime_error(description), number_(number) {}
    RuntimeError(int number, const char* description)
        : std::runtime_error(description), number_(number) {}

    int number() const { return number_; }
    QString description() const { return QString::fromStdString(what()); }

private:
    int number_;
};

// Runs one statement whose failure is ignored: what follows runs as if it had succeeded.
// The failure goes on the record, with the caller as where it was ignored.
template <class F>
void ignoringFailure(F&& statement, const CodeSite& where = CodeSite::current()) {
    try {
        statement();
    } catch (...) {
        noteIgnoredFailure(where);
    }
}

// The same for failures of one type: any other travels on.
template <class Failure, class F>
void ignoring(F&& statement, const CodeSite& where = CodeSite::current()) {
    try {
        statement();
    } catch (const Failure&) {
        noteIgnoredFailure(where);
    }
}

}  // namespace platform
