// The report of a failed invariant check and the stop that follows it.
#include "General/Debug/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace qzk {

void assertFailed(const char* text, const char* file, unsigned line, const char* function) noexcept {
    std::fflush(stdout);
    std::fprintf(stderr, "%s:%u: %s: Assertion `%s' failed.\n", file, line, function, text);
    std::fflush(stderr);
    std::abort();
}

}  // namespace qzk
