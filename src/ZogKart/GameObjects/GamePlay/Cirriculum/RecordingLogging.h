// A learning-log object that keeps what it is given in memory and prints the
// console line of each call; it serves until the device's log exists.
#pragma once
#include <cstdint>
#include <vector>

#include "ZogKart/GameObjects/GamePlay/Cirriculum/Logging.h"

class RecordingLogging : public Logging {
public:
    void logAchievementEarned(uint16_t id) override;
    const std::vector<uint16_t>& achievements() const { return mAchievements; }

private:
    std::vector<uint16_t> mAchievements;
};
