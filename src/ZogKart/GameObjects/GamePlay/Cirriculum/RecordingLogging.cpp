// The recording learning-log object.
#include "ZogKart/GameObjects/GamePlay/Cirriculum/RecordingLogging.h"

#include <cstdio>

void RecordingLogging::logAchievementEarned(uint16_t id) {
    std::printf("\tAchievementEarned id: %u\n", static_cast<unsigned>(id));
    mAchievements.push_back(id);
}

void RecordingLogging::logTitleStart() {
    std::printf("\tTitleStart\n");
    mTitleEvents.push_back(0);
}

void RecordingLogging::logTitleExit(TitleExitReason reason) {
    std::printf("\tTitleExit reason: %u\n", static_cast<unsigned>(reason));
    mTitleEvents.push_back(reason);
}
