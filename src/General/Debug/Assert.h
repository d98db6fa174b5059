// Invariant checks that stay on in every build type: a failed check prints the
// expression (or its message text), file, line and function, then ends the program.
#pragma once

extern "C" void __assert_fail(const char* assertion, const char* file, unsigned int line,
                              const char* function) noexcept __attribute__((noreturn));

// QZK_ASSERT(expr): the expression's own text is reported.
#define QZK_ASSERT(expr) \
    ((expr) ? static_cast<void>(0) : __assert_fail(#expr, __FILE__, __LINE__, __PRETTY_FUNCTION__))
// QZK_ASSERT_MSG(cond, text): text is reported in place of the expression.
#define QZK_ASSERT_MSG(cond, text) \
    ((cond) ? static_cast<void>(0) : __assert_fail(text, __FILE__, __LINE__, __PRETTY_FUNCTION__))
