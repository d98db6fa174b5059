// The launch quiz's grid of candidates: one column per question, three rows.
// initAnswers() takes each column's right answer from the quiz curriculum,
// puts it in a random row, fills the other rows with made-up wrong
// candidates (digits at level 1, letters in the curriculum's letter case at
// levels 2 to 4) so that no bad word reads down a column or along a row,
// creates the light bubbles on the page controls and writes the right
// answers into the row of answered letters.
#pragma once
#include <string>
#include <vector>

class Curriculum;
class LightBubble;
class StagingLightCAChars;

namespace XGUI {
class UIDialog;
}

// One column's right answer while the grid is made.
struct CALetterInfo {
    char letter = 0;
    int index = 0;
    int row = 0;
    // The curriculum's wrong answers are in the other letter case.
    bool flipCase = false;
};

class StagingLightAnswerGrid {
public:
    static constexpr int kRows = 3;
    static constexpr int kMaxColumns = 4;
    static constexpr int kMaxSlots = kRows * kMaxColumns;
    // Draws of one wrong letter before the letters are tried in order.
    static constexpr int kMaxDrawsPerSlot = 256;

    // The page and the answered-letter row may be null (their parts stay
    // inert); questionCount is kept within 1 to 4.
    StagingLightAnswerGrid(Curriculum* curriculum, const XGUI::UIDialog* page, int questionCount,
                           StagingLightCAChars* answeredLetters);
    ~StagingLightAnswerGrid();
    StagingLightAnswerGrid(const StagingLightAnswerGrid&) = delete;
    StagingLightAnswerGrid& operator=(const StagingLightAnswerGrid&) = delete;

    void initAnswers();
    // Deletes the bubbles.
    void clear();

    int questionCount() const { return mQuestionCount; }
    // Slot = column + questionCount x row; null beyond the grid.
    LightBubble* bubble(int slot) const { return slot >= 0 && slot < kMaxSlots ? mBubbles[slot] : nullptr; }
    // Character c of string r: the candidate of row r in column c.
    const std::vector<std::string>& rowAnswers() const { return mRowAnswers; }

private:
    void readRightAnswers(std::vector<CALetterInfo>& columns, int level);
    void placeBubble(const std::vector<CALetterInfo>& columns, int column, int row, int level);
    std::string wrongDigit(const CALetterInfo& info, int row) const;
    char wrongLetter(const std::vector<CALetterInfo>& columns, int column, int row) const;
    // Whether ch may stand at (column, row): not the right letter nor one
    // above, no word ruled out in the third column, no bad word along the
    // row (with the next right letter when it follows in this row) and none
    // down the column (with the right letter when it lies further down).
    bool letterFits(const std::vector<CALetterInfo>& columns, int column, int row, char ch) const;
    std::string lettersAbove(int column, int row) const;

    Curriculum* mCurriculum;
    const XGUI::UIDialog* mPage;
    int mQuestionCount;
    StagingLightCAChars* mAnsweredLetters;
    LightBubble* mBubbles[kMaxSlots] = {};
    std::vector<std::string> mRowAnswers;
};
