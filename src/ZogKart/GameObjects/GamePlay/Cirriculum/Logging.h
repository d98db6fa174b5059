// The learning-log object's interface, as far as the game uses it yet: the
// title's start and exit and the achievements handed to the device.
// Achievement ids count from 1.
#pragma once
#include <cstdint>

// Why the title ends: 1 a normal exit, 3 the device closed it.
typedef uint8_t TitleExitReason;

class Logging {
public:
    virtual ~Logging() = default;
    virtual void logTitleStart() = 0;
    virtual void logTitleExit(TitleExitReason reason) = 0;
    virtual void logAchievementEarned(uint16_t id) = 0;
};
