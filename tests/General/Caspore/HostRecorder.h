// A recorder of input scripts for the desktop host: the game, made in this
// program through its own CreateApp, runs the very frames qzk_host runs (the
// host's loop, device set-up and virtual clock) with an input script's
// events and those a driver adds before each frame from what the game shows.
// Every event handed to the game is kept with its frame, so what the driver
// pressed plays again identically in qzk_host. Each run has a child process
// of its own, as the host has: one game per process, its output in a file.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Platform/Host/HostRun.h"
#include "Platform/Host/InputScript.h"

namespace hostrec {

struct Recording {
    int status = -1;                     // the run's exit status; -1: the child died
    std::vector<ScriptEvent> delivered;  // every event handed to the game, with its frame
    std::string output;                  // what the run printed
    std::string report;                  // what the driver's report gave after the run
};

// Plays options.titleDir with options' script and frames (its outputs as set
// there) plus driver's events. report, if set, runs in the child after the
// run; its text comes back in the recording. folder holds the child's files.
Recording record(const HostOptions& options, HostFrameInput& driver, const std::string& folder,
                 const std::function<std::string()>& report = {});

// The events of frames after `after`, up to and including `last`.
std::vector<ScriptEvent> eventsBetween(const std::vector<ScriptEvent>& events, long after, long last);

}  // namespace hostrec
