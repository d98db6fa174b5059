// One call that puts every control of the device stand-in back to its
// starting state, for tests: events and listeners, audio channels and log,
// the learning-system records (system, profiles and grades, title facts,
// downloads, word lists), milestones, system paths, the application
// manager's exits, the device log, the missing names, the game's unwritten
// files, the messages said once a run and the atomic write's seam.
#pragma once

// The platform library's interface stays visible when included by code
// built with hidden visibility.
#pragma GCC visibility push(default)

namespace Platform {
namespace Control {

void resetAll();

}  // namespace Control
}  // namespace Platform

#pragma GCC visibility pop
