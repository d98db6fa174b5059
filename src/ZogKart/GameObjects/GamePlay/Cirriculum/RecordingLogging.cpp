// The recording learning-log object.
#include "ZogKart/GameObjects/GamePlay/Cirriculum/RecordingLogging.h"

#include <cstdio>

// Each line is printed before it is stored, so calls() follows the same order as the console.
void RecordingLogging::record(const std::string& line) {
    std::printf("%s\n", line.c_str());
    mCalls.push_back(line);
}

void RecordingLogging::logTitleStart() { record("TitleStart"); }
// A uint8_t has no to_string overload of its own, so it is promoted to int: reason 3 prints "3",
// not a control character.
void RecordingLogging::logTitleExit(TitleExitReason r) { record("TitleExit reason: " + std::to_string(r)); }
void RecordingLogging::logGameStart(const std::string& id) { record("GameStart id: " + id); }
void RecordingLogging::logGameExit() { record("GameExit"); }
void RecordingLogging::logGameAreaStart(const std::string& id) { record("GameAreaStart id: " + id); }
void RecordingLogging::logGameAreaExit() { record("GameAreaExit"); }
void RecordingLogging::logActivityStart(const std::string& activity, const std::string& mode,
                                        const std::string& level) {
    // An empty mode or level still keeps its label. For example, ("SLL", "", "") gives
    // "ActivityStart activity: SLL mode:  level: ", with two spaces after "mode:".
    record("ActivityStart activity: " + activity + " mode: " + mode + " level: " + level);
}
void RecordingLogging::logActivityExit(int score, ActivityExitReason r) {
    record("ActivityExit score: " + std::to_string(score) + " reason: " + std::to_string(r));
}
void RecordingLogging::logCyoStart(const std::string& id, const std::string& s) {
    record("CyoStart id: " + id + " sublevel: " + s);
}
void RecordingLogging::logCyoExit(const std::string& id, const std::string& s) {
    record("CyoExit id: " + id + " sublevel: " + s);
}
void RecordingLogging::logLevelUp(const std::string& level) { record("LevelUp newLevel: " + level); }
void RecordingLogging::logLevelDown(const std::string& level) { record("LevelDown newLevel: " + level); }
void RecordingLogging::logTutorialStart(const std::string& id) { record("TutorialStart id: " + id); }
void RecordingLogging::logTutorialExit() { record("TutorialExit"); }

// The id goes into both lists, so achievements() holds the ids alone, in the order earned and with
// repeats kept.
void RecordingLogging::logAchievementEarned(uint16_t id) {
    record("AchievementEarned id: " + std::to_string(id));
    mAchievements.push_back(id);
}

void RecordingLogging::logHintRequest(int questionId, const std::string& params) {
    record("HintRequest questionID: " + std::to_string(questionId) + " params: " + params);
}

void RecordingLogging::logQuestion(AnswerType type, int questionId, const std::string& params,
                                   const std::string& answer, int time) {
    // The answer type prints as its number, so ANSWER_WRONG_TIMED shows as 3.
    record("Question type: " + std::to_string(static_cast<int>(type)) + " questionID: " + std::to_string(questionId) +
           " params: " + params + " answer: " + answer + " time: " + std::to_string(time));
}
