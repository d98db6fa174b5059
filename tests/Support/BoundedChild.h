// Runs a piece of a test in a child process that an alarm ends, so that a
// call which waits forever (a FIFO opened with no peer) fails its test
// instead of hanging the suite. The child's standard output goes to a file.
#pragma once
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/Support/TestSupport.h"

namespace qzk_test {

struct ChildRun {
    bool finished = false;  // ended by itself, not by the alarm or a signal
    int status = -1;        // its exit status when finished
    std::string out;        // what it printed on standard output
};

// fn's return value is the child's exit status.
inline ChildRun runInBoundedChild(unsigned seconds, const std::string& outFile, const std::function<int()>& fn) {
    std::fflush(stdout);
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd >= 0) ::dup2(fd, STDOUT_FILENO);
        ::alarm(seconds);
        const int status = fn();
        std::fflush(stdout);
        ::_exit(status);
    }
    ChildRun run;
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return run;
    run.finished = WIFEXITED(status);
    run.status = run.finished ? WEXITSTATUS(status) : -1;
    run.out = readFile(outFile);
    return run;
}

}  // namespace qzk_test
