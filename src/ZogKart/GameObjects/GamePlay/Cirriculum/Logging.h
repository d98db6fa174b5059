// The learning-log object's interface, as far as the game uses it yet: the
// achievements handed to the device. Achievement ids count from 1.
#pragma once
#include <cstdint>

class Logging {
public:
    virtual ~Logging() = default;
    virtual void logAchievementEarned(uint16_t id) = 0;
};
