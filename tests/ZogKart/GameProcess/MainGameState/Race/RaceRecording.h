// One recording of the race driver in the host's frames of the sample
// title: the menu events before the driver takes over are written as the
// run's input script, and the driver's report comes back with the run.
#pragma once
#include <string>
#include <vector>

#include "Platform/Host/InputScript.h"
#include "tests/General/Caspore/HostRecorder.h"
#include "tests/ZogKart/GameProcess/MainGameState/Race/RaceDriverInput.h"

namespace racedrive {

// Records frames of the sample title into folder, menu written to
// menuFile, the players' folder profiles; the driver's races reported.
hostrec::Recording recordDriving(const std::string& folder, const std::string& profiles, const std::string& menuFile,
                                 const std::vector<ScriptEvent>& menu, long frames, RaceDriverInput& driver);

// Expects the recorded run to have ended with status 0 and no sanitizer,
// runtime error or assertion line.
void expectCleanRecording(const hostrec::Recording& r);

// Expects no computer kart of the reported race (its number n in the
// recording, for the message) to have stood still, within one unit of a
// spot, for five seconds of race clock before its finish, nor to have
// stayed within 15 units of one spot for ten (KartStands.h).
void expectNoKartStood(const RaceReport& race, int n);

}  // namespace racedrive
