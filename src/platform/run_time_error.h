#pragma once
// The one run-time error: raised where an operation cannot go on (a bad launch field, an
// account name that does not fit the login frame, a folder that cannot be made, a picture
// loader without its own error trap). Start-up and the dispatcher catch it once, around
// their whole sequence, and take their error path.

#include <stdexcept>
#include <string>

namespace platform {

class RunTimeError : public std::runtime_error {
public:
    explicit RunTimeError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace platform
