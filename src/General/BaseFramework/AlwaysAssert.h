// An assertion that stays on in optimised builds: on failure the C library's
// assertion report (expression, file, line, function) is printed and the
// program ends, exactly as a failed assert() does.
#pragma once

extern "C" void __assert_fail(const char* assertion, const char* file, unsigned int line,
                              const char* function) noexcept __attribute__((__noreturn__));

// Stops with the given expression text when cond is false.
#define QZK_ALWAYS_ASSERT(cond, text) \
    ((cond) ? static_cast<void>(0) : __assert_fail(text, __FILE__, __LINE__, __PRETTY_FUNCTION__))
