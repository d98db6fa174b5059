// When the audio stand-in's output files (AudioMPI.h's setOutputFiles: the
// event log and the mix) are written, and whether they could be, for the
// host's end of a run and its exit status.
#pragma once

// The platform library's interface stays visible when included by code
// built with hidden visibility.
#pragma GCC visibility push(default)

namespace Platform {
namespace Audio {

// While held, a service object that goes writes neither file. The host
// holds them through a run and writes them once the game's Exit has
// returned, so that an output that waits (a FIFO no one reads yet) never
// stands between the game's own files (the player's save) and the disk.
void holdOutputs(bool held);
// Writes the log and the mix now, those that are set; false when one could
// not be written.
bool writeOutputs();

// Whether the log or the mix could not be written since the files were last
// set (each failure is also printed on the error stream).
bool outputFailed();

}  // namespace Audio
}  // namespace Platform

#pragma GCC visibility pop
