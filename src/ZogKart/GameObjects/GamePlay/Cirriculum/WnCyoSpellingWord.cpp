// The custom-list word's letters and masked question.
#include "ZogKart/GameObjects/GamePlay/Cirriculum/WnCyoSpellingWord.h"

#include "RacingEngine/Common/SR_Random.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/SubLevel.h"

WnCyoSpellingWord::WnCyoSpellingWord(int index, const std::string& word, const std::string& audioPath, int mastered)
    : mIndex(index), mWord(word), mAudioPath(audioPath), mMastered(mastered) {}

// The question is copied before the word is lowered, so it keeps the word's length; for example,
// "Cat" gives word "cat" and question "___".
void WnCyoSpellingWord::generateQuestion() {
    mQuestion = mWord;
    for (size_t i = 0; i < mWord.size(); ++i) {
        // Only ASCII capitals are lowered; adding 32 maps 'A'..'Z' onto 'a'..'z'.
        if (mWord[i] >= 'A' && mWord[i] <= 'Z') mWord[i] = static_cast<char>(mWord[i] + 32);
        mQuestion[i] = '_';
    }
}

std::string WnCyoSpellingWord::getALetter() const {
    return atLetter() ? std::string(1, mWord[static_cast<size_t>(mLetterPos)]) : std::string();
}

std::string WnCyoSpellingWord::getWrongLetter() const {
    if (!atLetter()) return std::string();
    // Passes the next letter's offset from 'a' to the sub-level's letter generator.
    return SubLevel::generateLowerCaseLetter(mWord[static_cast<size_t>(mLetterPos)] - 'a');
}

bool WnCyoSpellingWord::isAnswerCorrect(const std::string& text) const {
    return atLetter() && !text.empty() && text[0] == mWord[static_cast<size_t>(mLetterPos)];
}

void WnCyoSpellingWord::nextLetter() {
    if (!atLetter()) return;
    // The question is empty until generateQuestion runs, so the reveal is skipped before that
    // while the position still moves on.
    if (static_cast<size_t>(mLetterPos) < mQuestion.size())
        mQuestion[static_cast<size_t>(mLetterPos)] = mWord[static_cast<size_t>(mLetterPos)];
    ++mLetterPos;
}
