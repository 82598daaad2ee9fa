#pragma once
// The run-time error: the one failure that procedures without an error trap pass to
// their caller, whose own error handling decides what follows (the start-up and the
// dispatcher catch it once around their whole sequence).

#include <stdexcept>
#include <string>

namespace platform {

class RuntimeError : public std::runtime_error {
public:
    // Error numbers as the window runtime numbers them.
    enum Number {
        SubscriptOutOfRange = 9,
        ResourceNotFound = 326,
        InvalidPicture = 481,
    };
    RuntimeError(int number, const std::string& what) : std::runtime_error(what), number_(number) {}
    int number() const { return number_; }

private:
    int number_;
};

}  // namespace platform
