// Making the launch quiz's grid of right and wrong candidates.
#include "ZogKart/GameProcess/MainGameState/StagingLight/StagingLightAnswerGrid.h"

#include <algorithm>

#include "General/Debug/Trace.h"
#include "RacingEngine/Common/SR_Random.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/BadWordFilter.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/Curriculum.h"
#include "ZogKart/GameProcess/MainGameState/StagingLight/LightBubble.h"
#include "ZogKart/GameProcess/MainGameState/StagingLight/QuizControls.h"
#include "ZogKart/GameProcess/MainGameState/StagingLight/StagingLightCAChars.h"

namespace {

// A code above 0x60 counts as lower case; turning case moves it by 32.
bool isLower(char c) { return static_cast<unsigned char>(c) > 0x60; }
// Only letters are meant to pass through these functions. A code at or below 0x60 counts as upper
// case and is moved up by 32, so 'B' (0x42) becomes 'b' (0x62).
char toLower(char c) { return isLower(c) ? c : static_cast<char>(c + 32); }
char toUpper(char c) { return isLower(c) ? static_cast<char>(c - 32) : c; }

std::string lowered(std::string s) {
    for (char& c : s) c = toLower(c);
    return s;
}

// The first character of a string, 0 for an empty one.
char first(const std::string& s) { return s.empty() ? '\0' : s[0]; }

// The filter is given the word together with its length.
bool badWord(const std::string& word) {
    return BadWordFilter::sInstance()->isBadWord(word, static_cast<int>(word.size()));
}

}  // namespace

// The question count is clamped so that column + count × row always stays within the twelve bubble
// slots; for example, 0 becomes 1 and 5 becomes 4.
StagingLightAnswerGrid::StagingLightAnswerGrid(Curriculum* curriculum, const XGUI::UIDialog* page, int questionCount,
                                               StagingLightCAChars* answeredLetters)
    : mCurriculum(curriculum),
      mPage(page),
      mQuestionCount(std::clamp(questionCount, 1, kMaxColumns)),
      mAnsweredLetters(answeredLetters) {}

StagingLightAnswerGrid::~StagingLightAnswerGrid() { clear(); }

void StagingLightAnswerGrid::clear() {
    for (LightBubble*& b : mBubbles) {
        delete b;
        b = nullptr;
    }
}

// Bubbles from an earlier call are deleted before new ones are made. Without a curriculum the
// level is taken as 1. At level 2 the curriculum is advanced once here instead of after each
// column. Placement walks the columns outer and the rows inner, so each row string grows by one
// character per column and character c is always column c.
void StagingLightAnswerGrid::initAnswers() {
    clear();
    mRowAnswers.clear();
    const int level = mCurriculum != nullptr ? mCurriculum->getLevelId() : 1;
    if (level == 2 && mCurriculum != nullptr) mCurriculum->nextAnswer();
    std::vector<CALetterInfo> columns;
    readRightAnswers(columns, level);
    for (int i = 0; i < mQuestionCount; ++i)
        for (int j = 0; j < kRows; ++j) placeBubble(columns, i, j, level);
}

// All right answers are read before any bubble is placed, because letterFits looks at the right
// letters of later columns. flipCase is set only at levels other than 1: it is true when the first
// characters of the right and wrong answers differ in case, and an empty answer counts as not
// lower case.
void StagingLightAnswerGrid::readRightAnswers(std::vector<CALetterInfo>& columns, int level) {
    for (int i = 0; i < mQuestionCount; ++i) {
        CALetterInfo info;
        info.index = i;
        info.row = static_cast<int>(Random::sGetUInt32(kRows));
        std::string right;
        if (mCurriculum != nullptr) mCurriculum->getAnswer(right, true);
        if (level != 1) {
            std::string wrong;
            if (mCurriculum != nullptr) mCurriculum->getAnswer(wrong, false);
            info.flipCase = isLower(first(right)) != isLower(first(wrong));
        }
        info.letter = first(right);
        columns.push_back(info);
        if (level != 2 && mCurriculum != nullptr) mCurriculum->nextAnswer();
    }
}

// Example: with 3 questions, column 2 and row 1 give slot 5. Row strings are created while column
// 0 is placed, so they exist for every later column.
void StagingLightAnswerGrid::placeBubble(const std::vector<CALetterInfo>& columns, int column, int row, int level) {
    const int slot = column + mQuestionCount * row;
    mBubbles[slot] = StagingLight::MakeLightBubble(mPage, slot);
    if (column == 0) mRowAnswers.emplace_back();

    const CALetterInfo& info = columns[static_cast<size_t>(column)];
    std::string s;
    if (row == info.row) {
        s = std::string(1, info.letter);
        // At levels 1 and 2 the first two right answers get a trailing comma in the
        // answered-letter label only.
        if ((level == 1 || level == 2) && column < 2) s += ",";
        if (mAnsweredLetters != nullptr) mAnsweredLetters->SetCAChar(column, s);
        mBubbles[slot]->SetIsCorrect(1);
    } else {
        s = level == 1 ? wrongDigit(info, row) : std::string(1, wrongLetter(columns, column, row));
        mBubbles[slot]->SetIsCorrect(0);
    }
    // Only the first character is recorded, so the comma never enters the row strings.
    mRowAnswers[static_cast<size_t>(row)] += s[0];
}

// The candidates placed above row in column, lower-cased.
std::string StagingLightAnswerGrid::lettersAbove(int column, int row) const {
    std::string above;
    for (int k = 0; k < row; ++k) above += toLower(mRowAnswers[static_cast<size_t>(k)][static_cast<size_t>(column)]);
    return above;
}

// A digit 1 to 9 unlike those above it and unlike the column's right answer.
std::string StagingLightAnswerGrid::wrongDigit(const CALetterInfo& info, int row) const {
    // The right letter is compared as stored. A digit is first drawn at random up to
    // kMaxDrawsPerSlot times, then 1 to 9 are tried in order.
    auto taken = [&](char d) {
        if (d == info.letter) return true;
        for (int k = 0; k < row; ++k)
            if (mRowAnswers[static_cast<size_t>(k)][static_cast<size_t>(info.index)] == d) return true;
        return false;
    };
    for (int draw = 0; draw < kMaxDrawsPerSlot; ++draw) {
        const char d = static_cast<char>('1' + Random::sGetUInt32(9));
        if (!taken(d)) return std::string(1, d);
    }
    for (char d = '1'; d <= '9'; ++d)
        if (!taken(d)) return std::string(1, d);
    return "1";
}

bool StagingLightAnswerGrid::letterFits(const std::vector<CALetterInfo>& columns, int column, int row, char ch) const {
    const CALetterInfo& info = columns[static_cast<size_t>(column)];
    const std::string above = lettersAbove(column, row);
    // ch arrives in lower case, so the right letter is lowered before the comparison. In the third
    // column, a row starting with 's' rules out 'x', and one starting with 'p' rules out 'e' and
    // 'o'.
    if (ch == toLower(info.letter) || above.find(ch) != std::string::npos) return false;
    if (column == 2) {
        for (const std::string& r : mRowAnswers) {
            if (first(r) == 's' && ch == 'x') return false;
            if (first(r) == 'p' && (ch == 'e' || ch == 'o')) return false;
        }
    }
    // Example: above "a", ch 'b', and the right letter 'c' lying further down is checked as "abc".
    // A right letter higher up is already part of above.
    if (badWord(above + ch + (info.row > row ? std::string(1, toLower(info.letter)) : ""))) return false;
    // Columns to the right are not placed yet; only their right letters are known. So the next
    // column's right letter is appended when it sits in this row.
    const std::string rowWord = lowered(mRowAnswers[static_cast<size_t>(row)]) + ch;
    if (badWord(rowWord)) return false;
    const bool last = column + 1 >= mQuestionCount;
    if (!last && columns[static_cast<size_t>(column) + 1].row == row &&
        badWord(rowWord + toLower(columns[static_cast<size_t>(column) + 1].letter)))
        return false;
    return true;
}

// Drawn from the word filter a bounded number of times; then the letters in
// order; then the first letter unlike the right one and those above.
char StagingLightAnswerGrid::wrongLetter(const std::vector<CALetterInfo>& columns, int column, int row) const {
    const CALetterInfo& info = columns[static_cast<size_t>(column)];
    char ch = 0;
    for (int draw = 0; draw < kMaxDrawsPerSlot && ch == 0; ++draw) {
        const char c = BadWordFilter::sInstance()->generateADifferentLowerCaseLetter(info.letter, info.row, row,
                                                                                     lettersAbove(column, row));
        if (letterFits(columns, column, row, c)) ch = c;
    }
    for (char c = 'a'; c <= 'z' && ch == 0; ++c)
        if (letterFits(columns, column, row, c)) ch = c;
    if (ch == 0) {
        const std::string above = lettersAbove(column, row);
        for (char c = 'a'; c <= 'z' && ch == 0; ++c)
            if (c != toLower(info.letter) && above.find(c) == std::string::npos) ch = c;
        TRACE("launch quiz: every letter makes a listed word in column %d, row %d; '%c' is used", column, row, ch);
    }
    const bool upper = isLower(info.letter) ? info.flipCase : !info.flipCase;
    return upper ? toUpper(ch) : ch;
}
