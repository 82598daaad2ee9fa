#pragma once
// The one run-time error: raised where an operation cannot go on (a bad launch field, an
// account name that does not fit the login frame, a folder that cannot be made, a picture
// loader without its own error trap). Start-up and the dispatcher catch it once, around
// their whole sequence, and take their error path.

#include <string>

#include "platform/runtime_error.h"

namespace platform {

// The run-time error under the name start-up uses: a RuntimeError whose number says only
// that the call could not go on, so that one handler catches both.
class RunTimeError : public RuntimeError {
public:
    explicit RunTimeError(const std::string& what) : RuntimeError(InvalidCall, what) {}
};

}  // namespace platform
