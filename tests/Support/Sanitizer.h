// Whether the test program is built with AddressSanitizer (GCC and clang say
// so differently), and a scope in which the leak checker ignores new
// allocations (for drivers that keep theirs past the end of the program).
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define QZK_TEST_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QZK_TEST_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(QZK_TEST_ADDRESS_SANITIZER)
#include <sanitizer/lsan_interface.h>
#endif

// Sanitizer options a test program adds to those every test program starts
// with (tests/Support/TestMain.cpp): defined by the program that needs
// them, called once while the sanitizer runtime starts (so it may not
// allocate), its text "name=value" items joined by ':'.
extern "C" __attribute__((weak)) const char* qzk_test_asan_options();

namespace qzk_test {

// A scope guard, named only to live to the scope's end: without the leak
// checker it holds nothing, which is no fault of the variable's.
struct [[maybe_unused]] IgnoreLeaks {
#if defined(QZK_TEST_ADDRESS_SANITIZER)
    __lsan::ScopedDisabler disabler;
#endif
};

}  // namespace qzk_test
