// A level of a curriculum: its sub-levels in order, the current one and the
// one that serves questions and answers.
#pragma once
#include <string>
#include <vector>

#include "ZogKart/GameObjects/GamePlay/Cirriculum/SubLevel.h"

class TiXmlElement;

class Level final {
public:
    Level() = default;
    ~Level();
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    // Reads the sub-levels in order; the first becomes current. Always true.
    virtual bool load(const TiXmlElement* element);
    // Adds to the sub-level of that number (1-based), appending a new one
    // when the level has fewer.
    void addAnswer(int subLevel, ANSWER_SET_TYPE type, const std::string& text, bool correct);

    int getSubLevelId() const { return mCurSubLevel + 1; }
    int getSubLevelNum() const { return mSubLevelNum; }
    // Current and answer sub-level become n (1-based, kept within the
    // level), which is shuffled.
    void setSubLevelId(int n);
    void nextSubLevel();
    bool isComplete() const { return mSubLevelNum == mCurSubLevel + 1; }
    void reset();
    void nextAnswer();
    int getTutorialType() const;
    std::string getTutorialId() const;
    int getQuestionId() const;
    // A random sub-level among the first four that exist serves the
    // questions and moves to its next answer.
    void nextAnswerFromOtherSubLevel();
    // The right choice of another sub-level unlike the current one's (and
    // not "wi__"); false when none was found within the draw bound.
    bool getOtherCorrectAnswer(std::string& out);
    SubLevel* getSubLevel(int index) const { return mSubLevels[static_cast<size_t>(index)]; }
    // The sub-level that serves questions; null in a level without any.
    SubLevel* getAnswerSubLevel() const;

private:
    int mCurSubLevel = 0;
    int mSubLevelNum = 0;
    int mAnswerSubLevel = 0;
    std::vector<SubLevel*> mSubLevels;
};
