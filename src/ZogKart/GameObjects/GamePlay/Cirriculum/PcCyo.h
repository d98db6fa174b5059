// The desktop's custom word list curriculum: no list ever exists, so the
// garage round always uses the curriculum file.
#pragma once
#include "ZogKart/GameObjects/GamePlay/Cirriculum/Cyo.h"

// Every override does nothing or reports false. initialize fails, no question or answer is ever
// produced, and no sound is ever playing.
class PcCyo : public Cyo {
public:
    void getQuestion(std::string&) override {}
    void getAnswer(std::string&, bool) override {}
    void getCAWord(std::string&) override {}
    void getWAWord(std::string&, const std::string&) override {}
    bool isAnswerCorrect(const std::string&, bool) override { return false; }
    void setAnswerComplete(bool) override {}
    using Cyo::setAnswerComplete;
    void nextAnswer() override {}
    void playCurQuestionSound() override {}
    void playCASound(const std::string&, bool) override {}
    bool isPlayingQuestionSound() override { return false; }
    bool isPlayingHintSound() override { return false; }
    bool isPlayingCASound() override { return false; }
    bool isMastered() override { return false; }
    void showHint(int, int, std::string, std::string) override {}
    bool initialize() override { return false; }
    void destroy() override {}
    void start() override {}
    void exit() override {}
    using Cyo::playWASound;
    void playWASound() override {}
};
