// Entry of every test program: Google Test's own, plus a way to replay a
// shuffled order, a fresh random generator and clock for every case, and GL
// contexts kept from case to case (put back to a new context's state).
// QZK_TEST_SEED=<n> in the environment is taken as --gtest_random_seed=<n>
// (a seed on the command line still wins), and a run in shuffled order that
// fails ends with the line that replays its order.
// Every run ends with the CPU time the program and the programs it ran (the
// host, the tools) took, which scripts/slowest-tests.py reads from CTest's
// log.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "Platform/Control/Clock.h"
#include "tests/Support/Sanitizer.h"

// Weak: a test program that does not link the device stand-in has no clock
// to start anew and no GL contexts to keep.
namespace Platform::Clock {
void setVirtual(bool on) __attribute__((weak));
void restart() __attribute__((weak));
}
namespace Platform::Display {
void reuseContexts(bool on) __attribute__((weak));
}
namespace Platform::Control {
void resetAll() __attribute__((weak));
}

namespace {

// The seed is taken when the first run starts: a repeated run moves it on.
class ReplayHint : public testing::EmptyTestEventListener {
    void OnTestIterationStart(const testing::UnitTest& unit, int iteration) override {
        if (iteration == 0) seed = unit.random_seed();
    }
    void OnTestProgramEnd(const testing::UnitTest& unit) override {
        if (unit.Passed() || !GTEST_FLAG_GET(shuffle)) return;
        std::printf("Replay this order with QZK_TEST_SEED=%d (or --gtest_shuffle --gtest_random_seed=%d)\n", seed,
                    seed);
        std::fflush(stdout);
    }
    int seed = 0;
};

// User and system time in seconds of the process (RUSAGE_SELF) or of its
// waited-for children (RUSAGE_CHILDREN).
double cpuSeconds(int who) {
    rusage usage{};
    if (getrusage(who, &usage) != 0) return 0.0;
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Each case starts with the C library's generator as a program's first case
// finds it (as if seeded with 1): the game draws from rand() in its races and
// effects, so that a case behaves alike alone and in any order, whatever the
// cases before it drew. The device's clock starts anew as well, in real
// mode: a race seeds its own generators from the time it starts at, which
// the frames of the cases before it would otherwise have moved on, and a
// case that set the clock virtual would leave it so. Every other control of
// the device stand-in (events, audio, the learning system's records, paths,
// logs, the write seam) is put back to its start too: a case that fails
// half-way, or whose fixture resets only what it sets, leaves the rest.
class FreshStart : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        std::srand(1);
        if (&Platform::Clock::restart != nullptr) {
            Platform::Clock::setVirtual(false);
            Platform::Clock::restart();
        }
        if (&Platform::Control::resetAll != nullptr) Platform::Control::resetAll();
    }
};

// What a case must leave as it found it, for the cases after it: the working
// folder and the environment. A case that leaves either changed fails,
// naming what it changed, and the next case finds it put back. Checked
// after the fixture's TearDown and destructor.
class LeftBehind : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        folder_ = workingFolder();
        environment_ = environment();
    }
    void OnTestEnd(const testing::TestInfo&) override {
        const std::string folder = workingFolder();
        if (folder != folder_) {
            ADD_FAILURE() << "the case left the working folder at " << folder << " (it started in " << folder_ << ")";
            std::error_code ec;
            std::filesystem::current_path(folder_, ec);
        }
        const std::map<std::string, std::string> now = environment();
        if (now == environment_) return;
        for (const auto& [name, value] : now) {
            const auto was = environment_.find(name);
            if (was == environment_.end()) {
                ADD_FAILURE() << "the case left the environment variable " << name << " set (to \"" << value << "\")";
                unsetenv(name.c_str());
            } else if (was->second != value) {
                ADD_FAILURE() << "the case left the environment variable " << name << " changed (to \"" << value
                              << "\", was \"" << was->second << "\")";
            }
        }
        for (const auto& [name, value] : environment_) {
            if (now.count(name) == 0) ADD_FAILURE() << "the case left the environment variable " << name << " unset";
            setenv(name.c_str(), value.c_str(), 1);
        }
    }

    static std::string workingFolder() {
        std::error_code ec;
        return std::filesystem::current_path(ec).string();
    }
    static std::map<std::string, std::string> environment() {
        std::map<std::string, std::string> found;
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string entry = *e;
            const size_t eq = entry.find('=');
            found[entry.substr(0, eq)] = eq == std::string::npos ? "" : entry.substr(eq + 1);
        }
        return found;
    }

    std::string folder_;
    std::map<std::string, std::string> environment_;
};

class CpuTime : public testing::EmptyTestEventListener {
    void OnTestProgramEnd(const testing::UnitTest&) override {
        const double own = cpuSeconds(RUSAGE_SELF);
        const double children = cpuSeconds(RUSAGE_CHILDREN);
        std::printf("Test program CPU time: %.1f s (its own %.1f s, the programs it ran %.1f s)\n", own + children, own,
                    children);
        std::fflush(stdout);
    }
};

// The full names of the program's cases (but the disabled ones), in the
// program's own order.
std::vector<std::string> caseNames() {
    std::vector<std::string> names;
    const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    for (int i = 0; i < unit.total_test_suite_count(); ++i) {
        const testing::TestSuite& suite = *unit.GetTestSuite(i);
        for (int j = 0; j < suite.total_test_count(); ++j) {
            std::string name = std::string(suite.name()) + "." + suite.GetTestInfo(j)->name();
            if (name.find("DISABLED_") == std::string::npos) names.push_back(name);
        }
    }
    return names;
}

// QZK_TEST_ALONE=1: every case runs in a process of its own, forked from
// this one before any case ran, as the program started with --gtest_filter
// naming that case would run it, only without starting the program again
// (its start is most of a short case's time under the sanitizers). After
// each case a line "[ ALONE    ] <case>: status <n>" gives its process's
// exit status; the program fails when any of them is not 0. Finds the cases
// whose verdict depends on the cases run before them (scripts/order-survey.py).
int runEachAlone() {
    int failed = 0;
    for (const std::string& name : caseNames()) {
        std::fflush(stdout);
        std::fflush(stderr);
        const pid_t child = fork();
        if (child < 0) {
            std::perror("fork");
            return 1;
        }
        if (child == 0) {
            GTEST_FLAG_SET(filter, name);
            std::exit(RUN_ALL_TESTS());
        }
        int status = 0;
        while (waitpid(child, &status, 0) < 0) {
        }
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::printf("[ ALONE    ] %s: status %d\n", name.c_str(), code);
        if (code != 0) ++failed;
    }
    std::printf("[ ALONE    ] %d of %zu cases failed alone\n", failed, caseNames().size());
    std::fflush(stdout);
    return failed == 0 ? 0 : 1;
}

}  // namespace

// The sanitizer runtime's defaults for every test program. The runtime
// (clang 14) records the dynamic TLS blocks of loaded libraries for the leak
// check's scan, and takes a block whose address lies 16 bytes into a page
// for one with an older C library's header in front: it then reads the
// block's range from the 16 bytes before it (the allocator's own header), and
// the exit-time leak check, scanning that range, dies ("Tracer caught signal
// 11 ... LeakSanitizer has encountered a fatal error"). Mesa's driver,
// loaded again with each context, allocates such blocks wherever the heap
// stands, so a program met it by chance. This C library allocates the blocks
// on the heap, where the leak check finds them through its pointers anyway:
// not recording them loses nothing.
// The freed-memory quarantine is 64 MB instead of the runtime's 256 MB, and
// free pages stay with the allocator instead of going back to the system
// every few seconds: a program that draws and frees frame after frame
// otherwise walks through 256 MB of memory the kernel must hand it page by
// page again, which made a long game run spend about a third of its time in
// page faults. A freed block is still held back (use after free is still
// caught) until 64 MB more have been freed after it.
// ASAN_OPTIONS adds to these. The definition is a strong one: the runtime
// has a weak one of its own that returns nothing, and the linker keeps the
// first of two weak ones, the runtime's. A test program that needs options
// of its own defines qzk_test_asan_options() (tests/Support/Sanitizer.h),
// whose text follows these.
// Asked for while the runtime starts, before its checks and the C library's
// functions it stands in for can be used: not checked itself, and the text
// is put together by hand in a fixed buffer.
extern "C" __attribute__((no_sanitize("address", "undefined"))) const char* __asan_default_options() {
    static const char kCommon[] =
        "intercept_tls_get_addr=0:quarantine_size_mb=64:allocator_release_to_os_interval_ms=-1";
    const char* more = qzk_test_asan_options != nullptr ? qzk_test_asan_options() : nullptr;
    if (more == nullptr || *more == '\0') return kCommon;
    static char options[sizeof kCommon + 256];
    size_t n = 0;
    for (const char* c = kCommon; *c != '\0'; ++c) options[n++] = *c;
    options[n++] = ':';
    for (const char* c = more; *c != '\0' && n + 1 < sizeof options; ++c) options[n++] = *c;
    options[n] = '\0';
    return options;
}

int main(int argc, char** argv) {
    const char* seed = std::getenv("QZK_TEST_SEED");
    if (seed != nullptr && *seed != '\0') GTEST_FLAG_SET(random_seed, std::atoi(seed));
    testing::InitGoogleTest(&argc, argv);
    // A case's GL context is one a case before it used, put back to a new
    // context's state, instead of one made anew: making a context takes
    // longer than most drawing cases (Platform/Control/Display.h).
    if (&Platform::Display::reuseContexts != nullptr) Platform::Display::reuseContexts(true);
    testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
    listeners.Append(new FreshStart);
    // Google Test tells the listeners of a case's end in the reverse order:
    // this one before the result printer (the first), which then prints a
    // case that left something behind as failed.
    listeners.Append(new LeftBehind);
    testing::UnitTest::GetInstance()->listeners().Append(new ReplayHint);
    testing::UnitTest::GetInstance()->listeners().Append(new CpuTime);
    const char* alone = std::getenv("QZK_TEST_ALONE");
    // (A death test's child, started anew, runs its one case as asked.)
    const bool deathTestChild = !GTEST_FLAG_GET(internal_run_death_test).empty();
    if (alone != nullptr && std::string(alone) == "1" && !deathTestChild) return runEachAlone();
    return RUN_ALL_TESTS();
}
