// The logging helpers over the game manager's learning-log object.
#include "ZogKart/GameObjects/GamePlay/Cirriculum/LoggingHelpers.h"

#include "ZogKart/GameObjects/GamePlay/Cirriculum/Logging.h"
#include "ZogKart/GameProcess/GameServices.h"

void LogAchievement(int badge) {
    Logging* log = GetGameServices().logging;
    if (log == nullptr) return;
    log->logAchievementEarned(static_cast<uint16_t>(badge + 1));
}
