// Preloaded into the host by the test that plays one input twice: the C
// library's wall clock reads one fixed second, so that what the game derives
// from it (a shuffle's seed) is alike in both runs. Built without the
// sanitizers, so that any program may load it.
#include <ctime>

extern "C" __attribute__((visibility("default"))) time_t time(time_t* out) {
    const time_t fixed = 1767225600;  // 2026-01-01 00:00:00 UTC
    if (out != nullptr) *out = fixed;
    return fixed;
}
