// A learning-log object that keeps what it is given in memory and prints the
// console line of each call; it serves until the device's log exists.
#pragma once
#include <cstdint>
#include <vector>

#include "ZogKart/GameObjects/GamePlay/Cirriculum/Logging.h"

class RecordingLogging : public Logging {
public:
    void logTitleStart() override;
    void logTitleExit(TitleExitReason reason) override;
    void logAchievementEarned(uint16_t id) override;
    // Each title start (0) and exit (its reason), in call order.
    const std::vector<int>& titleEvents() const { return mTitleEvents; }
    const std::vector<uint16_t>& achievements() const { return mAchievements; }

private:
    std::vector<uint16_t> mAchievements;
    std::vector<int> mTitleEvents;
};
