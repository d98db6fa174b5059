// The device's learning log: each call becomes one record of the platform's
// learning-log library, appended to the device log (title, game, area,
// activity) or to the running application's log (everything else), and one
// console line. Calls outside their scope write nothing; an outer exit
// first closes the open inner scopes.
#pragma once
#include "ZogKart/GameObjects/GamePlay/Cirriculum/Logging.h"

class WnLogging : public Logging {
public:
    void logTitleStart() override;
    void logTitleExit(TitleExitReason reason) override;
    void logGameStart(const std::string& id) override;
    void logGameExit() override;
    void logGameAreaStart(const std::string& id) override;
    void logGameAreaExit() override;
    void logActivityStart(const std::string& activity, const std::string& mode, const std::string& level) override;
    void logActivityExit(int score, ActivityExitReason reason) override;
    void logCyoStart(const std::string& id, const std::string& subLevel) override;
    void logCyoExit(const std::string& id, const std::string& subLevel) override;
    void logLevelUp(const std::string& level) override;
    void logLevelDown(const std::string& level) override;
    void logTutorialStart(const std::string& id) override;
    void logTutorialExit() override;
    void logAchievementEarned(uint16_t id) override;
    void logHintRequest(int questionId, const std::string& params) override;
    void logQuestion(AnswerType type, int questionId, const std::string& params, const std::string& answer,
                     int time) override;
};
