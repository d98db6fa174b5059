// The custom-list word being spelled: its letters in lower case, the masked
// question shown to the child and the position of the next letter. The word
// comes from the device, so every letter operation at or past its end (an
// empty word included) answers empty or false and changes nothing.
#pragma once
#include <cstdint>
#include <string>

class WnCyoSpellingWord {
public:
    WnCyoSpellingWord(int index, const std::string& word, const std::string& audioPath, int mastered);

    // Lowers the word's capitals and masks every letter with "_".
    void generateQuestion();
    std::string getQuestion() const { return mQuestion; }
    // The next letter to spell.
    std::string getALetter() const;
    // A lower-case letter other than the next one.
    std::string getWrongLetter() const;
    // Whether the text's first character is the next letter.
    bool isAnswerCorrect(const std::string& text) const;
    // Shows the next letter in the question and moves past it.
    void nextLetter();

    void setMastered() { mMastered = 1; }
    bool isMastered() const { return mMastered == 1; }
    int32_t getIndex() const { return mIndex; }
    const std::string& getWord() const { return mWord; }
    const std::string& getAudioPath() const { return mAudioPath; }
    int32_t getLetterPos() const { return mLetterPos; }

private:
    bool atLetter() const { return mLetterPos >= 0 && static_cast<size_t>(mLetterPos) < mWord.size(); }

    int32_t mIndex;
    std::string mWord;
    std::string mQuestion;
    std::string mAudioPath;
    int32_t mLetterPos = 0;
    int32_t mMastered;
};
