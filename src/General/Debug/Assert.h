// Invariant checks that stay on in every build type: a failed check prints the
// expression (or its message text), file, line and function, then ends the
// program. QZK_ASSERT is the one assertion of the code base; the position
// always comes from the compiler.
#pragma once

namespace qzk {
// The code base's __assert(expression, file, line, function): prints
// "<file>:<line>: <function>: Assertion `<text>' failed." to the error
// stream and aborts.
[[noreturn]] void assertFailed(const char* text, const char* file, unsigned line, const char* function) noexcept;
}  // namespace qzk

// QZK_ASSERT(expr): the expression's own text is reported.
#define QZK_ASSERT(expr) \
    ((expr) ? static_cast<void>(0) : ::qzk::assertFailed(#expr, __FILE__, __LINE__, __PRETTY_FUNCTION__))
// QZK_ASSERT_MSG(cond, text): text is reported in place of the expression.
#define QZK_ASSERT_MSG(cond, text) \
    ((cond) ? static_cast<void>(0) : ::qzk::assertFailed(text, __FILE__, __LINE__, __PRETTY_FUNCTION__))
