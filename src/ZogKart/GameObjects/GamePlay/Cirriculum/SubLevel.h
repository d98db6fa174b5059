// A sub-level: one kind of question with its answer sets (the first holds
// the right answers), the current right choice and the tutorial that its
// hints may launch. Its question id numbers it within the loaded file.
#pragma once
#include <string>
#include <vector>

#include "ZogKart/GameObjects/GamePlay/Cirriculum/AnswerSet.h"

class TiXmlElement;

class SubLevel {
public:
    SubLevel() = default;
    ~SubLevel();
    SubLevel(const SubLevel&) = delete;
    SubLevel& operator=(const SubLevel&) = delete;

    // Reads the sub-level and its sets and takes the next question id.
    bool load(const TiXmlElement* element);
    // Adds a right answer (or, with no set yet, makes the first set of that
    // kind); kind 1 also gets its message and a set of generated wrong letters.
    void addAnswer(ANSWER_SET_TYPE type, const std::string& text, bool correct);

    // The question ids of a file start again at 1.
    static void resetQuestionIds();

    int getId() const { return mId; }
    const std::string& getDisplayMsg() const { return mDisplayMsg; }
    int getTutorialType() const { return mTutorialType; }
    const std::string& getTutorialId() const { return mTutorialId; }
    void getCorrectAnswer(std::string& out) const { out = mChoice; }
    const std::string& getWholeAnswer() const { return mWholeAnswer; }
    int getCurLetterIndex() const;
    bool isAnswerComplete() const;
    int getAnswerId() const;
    int getWrongAnswerType() const;
    int getAnswerSetNum() const { return static_cast<int>(mAnswerSets.size()); }
    AnswerSet* getAnswerSet(int i) const { return mAnswerSets[static_cast<size_t>(i)]; }
    const std::vector<std::string>& getUsedWrongAnswers() const { return mUsedWrongAnswers; }

    void setAnswerComplete(char c);
    void setAnswerComplete(int i);
    // Kind 7 marks its word only once all its letters were handed out.
    void setAnswerComplete();
    // Every set shuffled; the right choice is the first set's again.
    void shuffle();
    // The first set back to fresh marks, moved on, then nextAnswer.
    void reset();
    // The next question: the first set moves on (kind 7 only at its word's
    // end), the right choice is taken again and the used wrong answers are
    // forgotten.
    void nextAnswer();

private:
    AnswerSet* first() const { return mAnswerSets.empty() ? nullptr : mAnswerSets[0]; }

    int mId = 0;
    std::string mDisplayMsg;
    std::string mChoice;
    std::string mWholeAnswer;
    std::vector<std::string> mUsedWrongAnswers;
    std::vector<AnswerSet*> mAnswerSets;
    int mTutorialType = 0;
    std::string mTutorialId;
};
