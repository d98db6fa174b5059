// The host's run of the in-program game in a child process, its events and
// the driver's report passed back through files.
#include "tests/General/Caspore/HostRecorder.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "General/Caspore/CreateApp.h"
#include "tests/Support/TestSupport.h"

namespace hostrec {

namespace {

// The child: output into its file, the run, its events and report written;
// it ends without the program's exit handlers (the parent's test framework).
[[noreturn]] void runChild(const HostOptions& options, HostFrameInput& driver, const std::string& folder,
                           const std::function<std::string()>& report) {
    const int out = open((folder + "/output.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out >= 0) {
        dup2(out, 1);
        dup2(out, 2);
        close(out);
    }
    std::vector<ScriptEvent> delivered;
    const int status = runHostApp(options, &CreateApp, &driver, &delivered);
    bool written = qzk_test::writeFile(folder + "/delivered.txt", formatInputScript(delivered));
    if (report) written = qzk_test::writeFile(folder + "/report.txt", report()) && written;
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(written ? status : 6);
}

}  // namespace

Recording record(const HostOptions& options, HostFrameInput& driver, const std::string& folder,
                 const std::function<std::string()>& report) {
    Recording r;
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = fork();
    if (child == 0) runChild(options, driver, folder, report);
    int wstatus = 0;
    if (child > 0 && waitpid(child, &wstatus, 0) == child && WIFEXITED(wstatus)) r.status = WEXITSTATUS(wstatus);
    r.output = qzk_test::readFile(folder + "/output.txt");
    r.report = qzk_test::readFile(folder + "/report.txt");
    std::string error;
    if (!parseInputScript(qzk_test::readFile(folder + "/delivered.txt"), r.delivered, error))
        r.output += "\nthe delivered events do not read back: " + error + "\n";
    return r;
}

std::vector<ScriptEvent> eventsBetween(const std::vector<ScriptEvent>& events, long after, long last) {
    std::vector<ScriptEvent> out;
    for (const ScriptEvent& e : events)
        if (e.frame > after && e.frame <= last) out.push_back(e);
    return out;
}

}  // namespace hostrec
