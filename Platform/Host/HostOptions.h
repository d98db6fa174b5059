// Command-line options of the desktop host.
#pragma once
#include <cstdint>
#include <set>
#include <string>

struct HostOptions {
    std::string titleDir;
    std::string library;      // empty: libQuorinZogKart.so next to the host
    std::string profileDir;   // empty: <title>/Profiles
    std::string mdlsDir;      // empty: <title>/MDLs
    std::string inputScript;  // empty: no input
    std::string pngPrefix = "frame";
    long frames = 300;
    bool realTime = false;
    int exitCode = 0;
    std::set<long> saveFrames;
    bool help = false;
};

// Parses argv; on failure returns false with a message in error.
bool parseHostOptions(int argc, char** argv, HostOptions& options, std::string& error);
const char* hostUsage();
