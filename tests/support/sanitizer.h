#pragma once
// Whether this program was built with AddressSanitizer: the web engine library aborts
// under it inside its own code, so tests that start the engine skip there.

namespace testsupport {

constexpr bool underAddressSanitizer() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

}  // namespace testsupport
