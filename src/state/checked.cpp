/*
 * Raises the run-time errors behind the checked helpers, each with a message naming the value that
 * failed.
 */
#include "state/checked.h"

namespace state {

void failIndex(long long i, std::size_t n) {
    // The message's upper bound is n - 1, so an empty array reads "0..-1".
    throw platform::RuntimeError(platform::RuntimeError::SubscriptOutOfRange,
                                 "index " + std::to_string(i) + " outside 0.." +
                                     std::to_string(static_cast<long long>(n) - 1));
}

void failOverflow(long long v, const char* type) {
    throw platform::RuntimeError(platform::RuntimeError::Overflow,
                                 std::to_string(v) + " overflows " + type);
}

void failDivisionByZero() {
    throw platform::RuntimeError(platform::RuntimeError::DivisionByZero, "division by zero");
}

}  // namespace state
