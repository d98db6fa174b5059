// A learning-log test double: keeps every call in memory as its console line
// (without the leading tabs) and prints that line, so tests can check what
// the game logged without the device's log.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "ZogKart/GameObjects/GamePlay/Cirriculum/Logging.h"

// Records every learning-log call as one text line, printing it to stdout and keeping it in call
// order, so tests can compare what the game logged against expected strings. Each override builds
// its line from a fixed event name followed by labelled arguments, with enum reasons written as
// their integer value, and hands it to record. Achievement ids are also stored as numbers, so
// tests can check them without parsing text.
class RecordingLogging : public Logging {
public:
    void logTitleStart() override { record("TitleStart"); }
    void logTitleExit(TitleExitReason r) override { record("TitleExit reason: " + std::to_string(r)); }
    void logGameStart(const std::string& id) override { record("GameStart id: " + id); }
    void logGameExit() override { record("GameExit"); }
    void logGameAreaStart(const std::string& id) override { record("GameAreaStart id: " + id); }
    void logGameAreaExit() override { record("GameAreaExit"); }
    void logActivityStart(const std::string& activity, const std::string& mode, const std::string& level) override {
        record("ActivityStart activity: " + activity + " mode: " + mode + " level: " + level);
    }
    void logActivityExit(int score, ActivityExitReason r) override {
        record("ActivityExit score: " + std::to_string(score) + " reason: " + std::to_string(r));
    }
    void logCyoStart(const std::string& id, const std::string& s) override {
        record("CyoStart id: " + id + " sublevel: " + s);
    }
    void logCyoExit(const std::string& id, const std::string& s) override {
        record("CyoExit id: " + id + " sublevel: " + s);
    }
    void logLevelUp(const std::string& level) override { record("LevelUp newLevel: " + level); }
    void logLevelDown(const std::string& level) override { record("LevelDown newLevel: " + level); }
    void logTutorialStart(const std::string& id) override { record("TutorialStart id: " + id); }
    void logTutorialExit() override { record("TutorialExit"); }
    // The id goes to two places, the text line in mCalls and the raw number in mAchievements;
    // tests such as the badge ones compare the numbers directly.
    void logAchievementEarned(uint16_t id) override {
        record("AchievementEarned id: " + std::to_string(id));
        mAchievements.push_back(id);
    }
    void logHintRequest(int questionId, const std::string& params) override {
        record("HintRequest questionID: " + std::to_string(questionId) + " params: " + params);
    }
    void logQuestion(AnswerType type, int questionId, const std::string& params, const std::string& answer,
                     int time) override {
        // AnswerType is cast to int before std::to_string, while the exit reasons are passed
        // straight in; both end up as plain digits in the line.
        record("Question type: " + std::to_string(static_cast<int>(type)) + " questionID: " +
               std::to_string(questionId) + " params: " + params + " answer: " + answer +
               " time: " + std::to_string(time));
    }

    const std::vector<uint16_t>& achievements() const { return mAchievements; }
    const std::vector<std::string>& calls() const { return mCalls; }

private:
    // The line is printed before it is stored, so a test that captures stdout around a call sees
    // the same text that calls() keeps.
    void record(const std::string& line) {
        std::printf("%s\n", line.c_str());
        mCalls.push_back(line);
    }

    // Both vectors only grow for the life of the object; nothing here clears them.
    std::vector<uint16_t> mAchievements;
    std::vector<std::string> mCalls;
};
