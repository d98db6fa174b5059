// A set of answers of a sub-level: right answers (the first set) or the
// source of wrong answers, in a shuffled order with a current answer; its
// kind says what the child picks (the choice part) and what the question
// shows (the display part).
#pragma once
#include <string>
#include <vector>

#include "ZogKart/GameObjects/GamePlay/Cirriculum/Answer.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumDefs.h"

class TiXmlElement;

class AnswerSet {
public:
    AnswerSet() = default;
    // A set made in code: current index 0.
    AnswerSet(ANSWER_SET_TYPE type, bool isCorrect) : mIsCorrect(isCorrect), mType(type), mCurIndex(0) {}
    ~AnswerSet();
    AnswerSet(const AnswerSet&) = delete;
    AnswerSet& operator=(const AnswerSet&) = delete;

    // Reads the set and its answers, then shuffles it. Always true.
    bool load(const TiXmlElement* element);
    // Appends an answer with the text; the current answer is again the one
    // at the current index.
    void addAnswer(const std::string& text);

    bool isEmpty() const { return mAnswers.empty(); }
    bool isCorrect() const { return mIsCorrect; }
    ANSWER_SET_TYPE getType() const { return mType; }
    int getChoicePartFlag() const { return mChoicePart; }
    int getCurIndex() const { return mCurIndex; }
    int getAnswerNum() const { return static_cast<int>(mAnswers.size()); }
    const Answer* getAnswer(int i) const { return mAnswers[static_cast<size_t>(i)]; }
    const Answer* getCurAnswer() const { return mCurAnswer; }
    const std::string& getContent() const { return mContent; }

    // The current answer's kind; an empty set gives 7 for kind 5, else 0.
    int getAnswerType() const;
    bool isAnswerEndReached() const { return mCurAnswer != nullptr && mCurAnswer->isTheEnd(); }
    bool isAnswerComplete() const { return mCurAnswer != nullptr && mCurAnswer->isComplete(); }
    void setAnswerComplete(bool b);
    void setAnswerComplete(int i);
    void setAnswerComplete(char c);
    void reset();
    // The next answer; past the last one the order starts again with every
    // answer reset.
    void nextAnswer();
    // Reseeds the shared generator from the shuffle clock, permutes the
    // answers (every position drawn over the whole set) and makes the first
    // one current. An empty set keeps its index and no current answer.
    void shuffle();
    char switchLetterCase(char c) const;
    // Appends the word (whole) or the case-switched first letter of an
    // answer other than the current one; false, appending nothing, when the
    // set has no other answer or the draws keep hitting the current one.
    bool getDifferentLetter(std::string& out, bool whole) const;

    // What the child picks for the current answer (left as it was by kinds
    // 4 to 6); letter kinds hand out the next letter.
    void getChoicePart(std::string& out);
    // What the question shows of the current answer (left as it was by the
    // kinds without one).
    void getDisplayPart(std::string& out) const;
    // Position of the current letter or key in the word; -1 when none.
    int getCurLetterIndex() const;
    void getWholeAnswer(std::string& out) const;

private:
    bool mIsCorrect = false;
    ANSWER_SET_TYPE mType = ANSWER_SET_NONE;
    int mChoicePart = 0;
    int mCurIndex = -1;
    Answer* mCurAnswer = nullptr;
    std::vector<Answer*> mAnswers;
    std::string mContent;
};

// The word with its key blanked: the key's first character (kind 8) or the
// whole key (kind 9) replaced by as many "_"; the word itself when the key is
// not in it.
std::string blankKey(const std::string& word, const std::string& key, bool wholeKey);
