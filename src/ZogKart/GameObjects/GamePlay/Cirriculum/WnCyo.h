// The device's custom word list curriculum over the list service LTM::CCyo:
// picks a word still due in the present pass, hands out its letters, counts
// completions in the save file's CyoData and marks words and the whole list
// mastered once they reach the list's completion target.
#pragma once
#include <cstdint>
#include <string>

#include "ZogKart/GameObjects/GamePlay/Cirriculum/Cyo.h"

namespace LTM {
class CCyo;
}
class Logging;
class CyoData;
class WnCyoSpellingWord;

class WnCyo : public Cyo {
public:
    // The list of the current player.
    WnCyo();
    ~WnCyo() override;

    void getQuestion(std::string& out) override;
    void getAnswer(std::string& out, bool correct) override;
    void getCAWord(std::string& out) override;
    void getWAWord(std::string&, const std::string&) override {}
    bool isAnswerCorrect(const std::string& answer, bool recordMiss) override;
    void setAnswerComplete(bool complete) override;
    using Cyo::setAnswerComplete;
    void nextAnswer() override;
    void playCurQuestionSound() override;
    void playCASound(const std::string& text, bool complete) override;
    bool isPlayingQuestionSound() override;
    bool isPlayingHintSound() override;
    bool isPlayingCASound() override;
    bool isMastered() override { return mMastered; }
    void showHint(int hintKind, int letterIndex, std::string rightWord, std::string answer) override;

    bool initialize() override;
    void destroy() override;
    void start() override;
    void exit() override;
    using Cyo::playWASound;
    void playWASound() override {}

    // A random word of the list's n that is not mastered and not yet
    // completed in the present pass; -1 when none.
    int getAnIndexForNotMasteredWord(int n);
    // Counts the current word's completion; may finish a pass or the list.
    void checkIsMastered();

    const WnCyoSpellingWord* currentWord() const { return mCurWord; }
    int32_t currentPass() const { return mCurPass; }

private:
    std::string listId() const;

    LTM::CCyo* mCyo;
    Logging* mLogging = nullptr;
    int32_t mMasterCount = 0;
    int32_t mCurPass = 0;
    std::string mCurAudioPath;
    bool mMastered = false;
    WnCyoSpellingWord* mCurWord = nullptr;
    // The list's own sounds (the inherited curriculum sounds stay unused).
    CurriculumSound* mCyoSound = nullptr;
    CyoData* mCyoData = nullptr;
};
