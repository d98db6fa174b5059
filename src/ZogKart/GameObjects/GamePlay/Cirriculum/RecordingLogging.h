// A learning-log object that keeps every call in memory as its console line
// (without the leading tabs) and prints that line; it serves tests and any
// run without the device's log.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ZogKart/GameObjects/GamePlay/Cirriculum/Logging.h"

// Each Logging call is turned into one formatted line and passed to record. The base class's
// open-scope flags are never set here.
class RecordingLogging : public Logging {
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

    // Only achievement ids, in the order they were earned. The returned reference also reflects
    // later calls.
    const std::vector<uint16_t>& achievements() const { return mAchievements; }
    // Every call's line, in call order.
    const std::vector<std::string>& calls() const { return mCalls; }

private:
    // The only writer of mCalls.
    void record(const std::string& line);

    std::vector<uint16_t> mAchievements;
    std::vector<std::string> mCalls;
};
