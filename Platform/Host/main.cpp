// qzk_host: the desktop stand-in for the device's application manager.
#include <csignal>
#include <cstdio>
#include <string>

#include "Platform/Host/HostOptions.h"
#include "Platform/Host/HostRun.h"

int main(int argc, char** argv) {
    // An output on a FIFO whose reader went away fails its write (and the
    // run, naming the file) instead of ending the host without a word.
    std::signal(SIGPIPE, SIG_IGN);
    HostOptions options;
    std::string error;
    if (!parseHostOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "qzk_host: %s\n%s", error.c_str(), hostUsage().c_str());
        return 1;
    }
    if (options.help) {
        std::fputs(hostUsage().c_str(), stdout);
        return 0;
    }
    return runHost(options);
}
