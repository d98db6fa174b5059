// Whether the audio stand-in's output files (AudioMPI.h's setOutputFiles:
// the event log and the mix) could be written, for the host's exit status.
#pragma once

// The platform library's interface stays visible when included by code
// built with hidden visibility.
#pragma GCC visibility push(default)

namespace Platform {
namespace Audio {

// Whether the log or the mix could not be written since the files were last
// set (each failure is also printed on the error stream).
bool outputFailed();

}  // namespace Audio
}  // namespace Platform

#pragma GCC visibility pop
