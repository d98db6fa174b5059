// The learning-log object's interface: the nested scopes title > game >
// game area > activity > custom word list, and the events reported inside
// them (questions, hints, level changes, tutorials, achievements).
// Achievement ids count from 1.
#pragma once
#include <cstdint>
#include <string>

enum AnswerType : int {
    ANSWER_CORRECT = 0,
    ANSWER_CORRECT_TIMED = 1,
    ANSWER_WRONG = 2,
    ANSWER_WRONG_TIMED = 3,
    ANSWER_SEMI_CORRECT = 4,
    ANSWER_SEMI_CORRECT_TIMED = 5,
};

// Why an activity ended: 1 normally, 2 level-down or no right answer in a
// first round, 3 restart or quit from the pause menu, 5 closed by an
// enclosing exit.
typedef uint8_t ActivityExitReason;
// Why the title ended: 3 when a title start finds one still open, else the
// application manager's exit status.
typedef uint8_t TitleExitReason;

class Logging {
public:
    Logging() = default;
    virtual ~Logging() = default;

    virtual void logTitleStart() = 0;
    virtual void logTitleExit(TitleExitReason reason) = 0;
    virtual void logGameStart(const std::string& id) = 0;
    virtual void logGameExit() = 0;
    virtual void logGameAreaStart(const std::string& id) = 0;
    virtual void logGameAreaExit() = 0;
    virtual void logActivityStart(const std::string& activity, const std::string& mode, const std::string& level) = 0;
    virtual void logActivityExit(int score, ActivityExitReason reason) = 0;
    virtual void logCyoStart(const std::string& id, const std::string& subLevel) = 0;
    virtual void logCyoExit(const std::string& id, const std::string& subLevel) = 0;
    virtual void logLevelUp(const std::string& level) = 0;
    virtual void logLevelDown(const std::string& level) = 0;
    virtual void logTutorialStart(const std::string& id) = 0;
    virtual void logTutorialExit() = 0;
    virtual void logAchievementEarned(uint16_t id) = 0;
    virtual void logHintRequest(int questionId, const std::string& params) = 0;
    virtual void logQuestion(AnswerType type, int questionId, const std::string& params, const std::string& answer,
                             int time) = 0;

protected:
    bool mTitleOpen = false;
    bool mGameOpen = false;
    bool mGameAreaOpen = false;
    bool mActivityOpen = false;
    bool mCyoInUse = false;
};
