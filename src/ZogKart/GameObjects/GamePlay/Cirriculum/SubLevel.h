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

    // The question: the message alone when the display part is one
    // character, else the message followed by the display part.
    void getQuestion(std::string& out) const;
    // The right choice, or a wrong answer by the first set's kind.
    void getAnswer(std::string& out, bool correct);
    void getWrongAnswer(std::string& out);
    // Whether test is the right choice; marks the answer complete when it is.
    bool isCurrentAnswerCorrect(const std::string& test);
    // A letter (upper or lower case) that the right choice does not hold.
    std::string generateDifferentLetter(bool upper) const;
    // A lower-case (upper-case) letter other than the letter 'a' ('A') +
    // index; any letter for an index outside 0 to 25.
    static std::string generateLowerCaseLetter(int index);
    static std::string generateUpperCaseLetter(int index);
    // A letter (upper or lower case) other than c: the form above for c's
    // index.
    static std::string generateDifferentLetter(char c, bool upper);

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

    // Every redraw gives up after this many draws.
    static constexpr int kMaxDraws = 32;

private:
    // One draw of the wrong-answer rule; rejected when the repeat rule of
    // the kind refuses it.
    void drawWrongAnswer(std::string& out, bool& rejected);
    bool drawUpperOrLower(std::string& out, bool upper);
    void drawLetterPair(std::string& out, bool& rejected);
    AnswerSet* second() const { return mAnswerSets.size() > 1 ? mAnswerSets[1] : nullptr; }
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
