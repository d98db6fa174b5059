// The curriculum kind of a parent's custom word list: the garage round asks
// the child to spell the list's words instead of the curriculum file's
// questions. The device and desktop variants fill in the operations.
#pragma once
#include "ZogKart/GameObjects/GamePlay/Cirriculum/Curriculum.h"

class Cyo : public Curriculum {
public:
    void getQuestion(std::string& out) override = 0;
    void getAnswer(std::string& out, bool correct) override = 0;
    void getCAWord(std::string& out) override = 0;
    void getWAWord(std::string& out, const std::string& wrongAnswer) override = 0;
    bool isAnswerCorrect(const std::string& answer, bool recordMiss) override = 0;
    void setAnswerComplete(bool complete) override = 0;
    using Curriculum::setAnswerComplete;
    void nextAnswer() override = 0;
    void playCurQuestionSound() override = 0;
    void playCASound(const std::string& text, bool complete) override = 0;
    bool isPlayingQuestionSound() override = 0;
    bool isPlayingHintSound() override = 0;
    bool isPlayingCASound() override = 0;
    bool isMastered() override = 0;
    void showHint(int hintKind, int letterIndex, std::string rightWord, std::string answer) override = 0;

    // Picks a word; true when one is ready to play.
    virtual bool initialize() = 0;
    virtual void destroy() = 0;
    virtual void start() = 0;
    virtual void exit() = 0;
    using Curriculum::playWASound;
    virtual void playWASound() = 0;

    bool isActive() const { return mActive; }

protected:
    bool mActive = false;
};
