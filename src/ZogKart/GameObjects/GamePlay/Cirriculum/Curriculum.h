// One activity's curriculum: the levels of one "Gadget" element, the current
// level and sub-level, the counts of right answers that move the child
// between levels, the hint cycle and the spoken sounds. Activities ask it for
// questions, right and wrong answers and checks, report their answers, and at
// their end ask for the level change and the badges.
#pragma once
#include <string>
#include <vector>

#include "ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumDefs.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/Level.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/Milestone.h"

class TiXmlElement;
class CurriculumSound;
class LevelRecord;

// Level events: the result of an evaluation.
enum LevelEvent : int {
    LEVEL_EVENT_LEVEL_UP = 0,
    LEVEL_EVENT_LEVEL_DOWN = 1,
    LEVEL_EVENT_SUBLEVEL_UP = 2,
    LEVEL_EVENT_SUBLEVEL_DOWN = 3,
    LEVEL_EVENT_NONE = 4,
    LEVEL_EVENT_DONE = 5,
};

class Curriculum {
public:
    // Thresholds of right answers: quick move, move up, move down.
    struct RequestCANum {
        int quick = -1;
        int up = 0;
        int down = -1;
    };

    Curriculum();
    virtual ~Curriculum();
    Curriculum(const Curriculum&) = delete;
    Curriculum& operator=(const Curriculum&) = delete;

    // "ID" becomes the gadget; every "Level" child is loaded in order; the
    // position comes from the level record, kept within the data.
    virtual bool load(const TiXmlElement* element);
    virtual void getQuestion(std::string& out);
    virtual int getQuestionId();
    virtual void getAnswer(std::string& out, bool correct);
    virtual void getCAWord(std::string& out);
    // The question with its blank filled by the wrong answer; a question
    // without a blank is given back unchanged.
    virtual void getWAWord(std::string& out, const std::string& wrongAnswer);
    virtual bool isAnswerCorrect(const std::string& answer, bool recordMiss);
    virtual void setAnswerComplete();
    virtual void setAnswerComplete(int index);
    virtual void setAnswerComplete(bool complete);
    virtual void nextAnswer();
    virtual void playCurQuestionSound();
    virtual void playQuestionSound(const std::string& text);
    virtual void playCASound(const std::string& text, bool complete);
    virtual void playWASound(const std::string& text);
    virtual std::string getCurQuestionSoundCue();
    virtual bool isPlayingQuestionSound();
    virtual bool isPlayingHintSound();
    virtual bool isPlayingCASound();
    virtual bool isMastered();
    virtual void showHint(int hintKind, int letterIndex, std::string rightWord, std::string answer);
    virtual void checkBadgeRecord();

    GADGET_TYPE getType() const { return mType; }
    void setType(GADGET_TYPE t) { mType = t; }
    int getLevelId() const { return mLevelId; }
    // The level becomes n (kept within the data); the sub-level is not touched.
    void setLevelId(int n);
    int getSubLevelId() const;
    void setSubLevelId(int n);
    int getSubLevelNum() const;
    int getLevelNum() const { return static_cast<int>(mLevels.size()); }
    Level* getLevelAt(int index) const { return mLevels[static_cast<size_t>(index)]; }
    bool isLevelComplete() const;
    bool isComplete() const { return mLevelId >= getLevelNum(); }
    int getCurLetterIndex() const;
    bool isAnswerComplete() const;
    int getAnswerId() const;
    int getWrongAnswerType() const;

    void setCurCACount(int n) { mCACount = mQuickCACount = n; }
    void setQuickCACount(int n) { mQuickCACount = n; }
    void addCurCACount(int n) {
        mCACount += n;
        mQuickCACount += n;
    }
    void addCurLetterCount() { ++mQuickCACount; }
    int getCACount() const { return mCACount; }
    int getQuickCACount() const { return mQuickCACount; }
    void lastQuestion(bool last);
    void useQuickTrack(bool b) { mUseQuickTrack = mQuickTrackOn = b; }
    bool isQuickTrackOn() const { return mQuickTrackOn; }
    void setTwoRounds(bool b) { mTwoRounds = b; }
    void setRequestCANum(int quick, int up, int down);
    void setHintStep(int step) { mHintStep = step; }
    int getHintStep() const { return mHintStep; }
    bool isHacked() const { return mHacked; }
    void setHacked(bool b) { mHacked = b; }
    int getLevelEvent() const { return mLevelEvent; }

    // The level rules.
    void reset();
    bool determineLevel(int level, int subLevel);
    int checkToQuickLevelUp();
    int checkToChangeLevel();
    void restoreQuickTrackSettings();
    void addMilestone(const Milestone* m);
    void checkToUpdateMileStone(int level, int subLevel);
    bool isMileStoneLevel() const;
    void checkAchivedMilestones(const std::vector<std::string>& names);
    bool isMilestoneAchieved(const std::string& name) const;
    void nextLevel();
    void nextSubLevel();

    void checkcaInARowRecord(bool keep, bool step);
    void addCARecord();
    void addAnswer(int level, int subLevel, ANSWER_SET_TYPE type, const std::string& text, bool correct);
    void loadTutorial(int letterIndex, const std::string& rightWord, const std::string& answer);
    std::string getLevel() const;
    void stopHintSound() {}

    CurriculumSound& sound() { return *mSound; }

protected:
    Level* curLevel() const;
    SubLevel* answerSubLevel() const;
    LevelRecord* record();
    // Selects this curriculum's entry of the level record; null without one.
    LevelRecord* selectRecord();
    // A record position outside the data is clamped to it and written back.
    void fitRecordToData();
    // Writes the current position into the level record.
    void storePosition();
    // Gadget 2 on level 1 from sub-level 5 on asks for upper-case letters.
    bool upperCaseLetters() const;
    void reportLevelAchievements() const;

    bool mHacked = false;
    int mCACount = 0;
    int mQuickCACount = 0;
    GADGET_TYPE mType = GADGET_NONE;
    int mCurLevel = 0;
    int mLevelId = 1;
    int mLevelEvent = LEVEL_EVENT_NONE;
    std::vector<Level*> mLevels;
    RequestCANum* mRequestCANum = nullptr;
    bool mUseQuickTrack = false;
    bool mQuickTrackOn = false;
    bool mTwoRounds = false;
    int mHintStep = 0;
    // The player profile's level record, taken when the curriculum is made
    // and again when it loads or the profile has changed; not owned.
    LevelRecord* mLevelRecord = nullptr;
    std::vector<MilestoneEntry*> mMilestones;
    CurriculumSound* mSound = nullptr;
};
