// The device's learning-log object. Until the device's learning log is
// reachable it prints each call's console line and keeps the calls in one
// process-wide journal, which outlives the object (the game deletes it right
// after logging the title's exit).
#pragma once
#include <string>
#include <vector>

#include "ZogKart/GameObjects/GamePlay/Cirriculum/RecordingLogging.h"

class WnLogging : public RecordingLogging {
public:
    void logTitleStart() override;
    void logTitleExit(TitleExitReason reason) override;

    // "TitleStart" and "TitleExit <reason>" lines, in call order.
    static std::vector<std::string>& journal();
};
