// The stops a damaged input may cause at the assertions its readers state
// for it: a fuzzer names them (setStatedStops), runs each reader as a step,
// and its qzk::assertFailed calls stopStep, which ends the step at a stated
// stop so that the input goes on with the next reader. Any other assertion
// aborts: a finding.
#pragma once
#include <sanitizer/lsan_interface.h>

#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace qzk_fuzz {

struct StatedStops {
    const char* const* texts = nullptr;
    size_t count = 0;
    std::jmp_buf* step = nullptr;
    // Whether a stated stop ended a step since it was last cleared.
    bool stopped = false;
};

inline StatedStops gStatedStops;

template <size_t N>
void setStatedStops(const char* const (&texts)[N]) {
    gStatedStops.texts = texts;
    gStatedStops.count = N;
}

inline bool stated(const char* text) {
    for (size_t i = 0; i < gStatedStops.count; ++i)
        if (std::strcmp(gStatedStops.texts[i], text) == 0) return true;
    return false;
}

// Runs one reader; a stated stop ends it, and the input goes on. Steps nest:
// a stop ends the innermost.
template <class F>
void step(F&& f) {
    std::jmp_buf here;
    std::jmp_buf* outer = gStatedStops.step;
    gStatedStops.step = &here;
    if (setjmp(here) == 0) f();
    else gStatedStops.stopped = true;
    gStatedStops.step = outer;
}

// A stop inside a reader leaves what the reader had half made (an object
// allocated, not yet handed to its owner), as the game, which ends at the
// stop, leaves it. So run(), which makes, reads through steps and releases,
// is tried first with the leak check blind to what it allocates; only a run
// that no stated stop ended is repeated, checked. The blind run must leave
// nothing behind that the checked one would miss: run() releases what it
// made. True when a stop ended the blind run.
template <class Run>
bool leakCheckedUnlessStopped(Run&& run) {
    gStatedStops.stopped = false;
    __lsan_disable();
    run();
    __lsan_enable();
    const bool stopped = gStatedStops.stopped;
    if (!stopped) run();
    return stopped;
}

// For the fuzzer's qzk::assertFailed: returns when the assertion is no
// stated stop inside a step, else ends the step (after report(), when given).
template <class Report>
void stopStep(const char* text, Report&& report) {
    if (gStatedStops.step == nullptr || !stated(text)) return;
    report();
    std::longjmp(*gStatedStops.step, 1);
}

// The assertion's ordinary end: the message on stderr, then abort.
[[noreturn]] inline void abortAt(const char* text, const char* file, unsigned line, const char* function) {
    std::fflush(stdout);
    std::fprintf(stderr, "%s:%u: %s: Assertion `%s' failed.\n", file, line, function, text);
    std::abort();
}

}  // namespace qzk_fuzz
