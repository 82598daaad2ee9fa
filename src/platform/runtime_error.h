#pragma once
// The run-time error: the one error that a procedure raises to its caller, carrying an
// error number and a description. Start-up and the dispatcher catch it where the program
// traps errors; everywhere else it travels up like any exception.

#include <QString>
#include <stdexcept>

namespace platform {

class RuntimeError : public std::runtime_error {
  public:
    // Numbers the program raises.
    enum Number {
        ResourceNotFound = 326,  // a resource id that the program's resources lack
    };

    RuntimeError(int number, const QString& description)
        : std::runtime_error(description.toStdString()),
          number_(number),
          description_(description) {}

    int number() const { return number_; }
    const QString& description() const { return description_; }

  private:
    int number_;
    QString description_;
};

}  // namespace platform
