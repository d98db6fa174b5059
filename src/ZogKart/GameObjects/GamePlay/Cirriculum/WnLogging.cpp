// The device's learning-log object.
#include "ZogKart/GameObjects/GamePlay/Cirriculum/WnLogging.h"

std::vector<std::string>& WnLogging::journal() {
    static std::vector<std::string> lines;
    return lines;
}

void WnLogging::logTitleStart() {
    RecordingLogging::logTitleStart();
    journal().push_back("TitleStart");
}

void WnLogging::logTitleExit(TitleExitReason reason) {
    RecordingLogging::logTitleExit(reason);
    journal().push_back("TitleExit " + std::to_string(reason));
}
