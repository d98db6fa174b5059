// The driving school's host runs are end-to-end plays' runs.
#pragma once
#include "tests/Plays/PlayRun.h"

namespace tutorialrun {
using play::count;
using play::CueStart;
using play::HostRun;
using play::near;
}  // namespace tutorialrun
