// The recording learning-log object.
#include "ZogKart/GameObjects/GamePlay/Cirriculum/RecordingLogging.h"

#include <cstdio>

void RecordingLogging::logAchievementEarned(uint16_t id) {
    std::printf("\tAchievementEarned id: %u\n", static_cast<unsigned>(id));
    mAchievements.push_back(id);
}
