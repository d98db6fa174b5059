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
    std::string recordScript;  // empty: the window's play is not recorded
    std::string pngPrefix = "frame";
    std::string missingReport;  // empty: no missing-name report
    std::string audioLog;       // empty: the audio event log is not written
    std::string audioMix;       // empty: what plays is not mixed to a file
    long frames = 300;        // with --window and no --frames: until the game leaves
    bool realTime = false;
    bool window = false;  // show the frames in a window, read keyboard and mouse, play the sound
    int exitCode = 0;
    std::set<long> saveFrames;
    bool help = false;
};

// Frame count of a window run without --frames: no end of its own.
const long kFramesUntilClosed = 0x7fffffffL;

// Parses argv; on failure returns false with a message in error.
bool parseHostOptions(int argc, char** argv, HostOptions& options, std::string& error);
std::string hostUsage();
