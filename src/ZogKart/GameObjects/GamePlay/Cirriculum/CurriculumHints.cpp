// A curriculum's hints: the cycle sound, external tutorial, sound, and the
// launch of the tutorial that the answer sub-level names.
#include "ZogKart/GameObjects/GamePlay/Cirriculum/Curriculum.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumSound.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/Hint/WnExtTutorial.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/LoggingHelpers.h"

// Does nothing while a hint sound still plays, and fills an empty word or answer from the current
// question. The word builder's kind 1 hint plays its own sound and leaves mHintStep alone. Any
// other request goes through a cycle: sound, then tutorial, then sound, then the cycle repeats.
// Each request that reaches the cycle is logged.
void Curriculum::showHint(int hintKind, int letterIndex, std::string rightWord, std::string answer) {
    if (isPlayingHintSound()) return;
    if (rightWord.empty()) getCAWord(rightWord);
    if (answer.empty()) getAnswer(answer, true);
    if (mType == GADGET_WORD_BUILDER && hintKind == 1) {
        mSound->playHintSound(1, GADGET_WORD_BUILDER, "");
        return;
    }
    // The gadget decides the sound: word and target-word gadgets use the hint sound of that kind,
    // the staging light uses the word's question sound, and the rest replay the current question.
    auto sound = [&] {
        if (mType == GADGET_WORD_BUILDER || mType == GADGET_TARGET_WORD)
            mSound->playHintSound(hintKind, mType, rightWord);
        else if (mType == GADGET_STAGING_LIGHT)
            playQuestionSound(rightWord);
        else
            playCurQuestionSound();
    };
    switch (mHintStep) {
        case 0:
            sound();
            mHintStep = 1;
            break;
        case 1:
            loadTutorial(letterIndex, rightWord, answer);
            mHintStep = 2;
            break;
        // This covers step 2, and any other value, and sends the next request back to step 0.
        default:
            sound();
            mHintStep = 0;
            break;
    }
    LogHintRequest(getQuestionId(), "");
}

// The tutorial type comes from the answer sub-level, or 0 without one. Type 1 launches with the
// word, and type 2 with the answer and the letter index, where -1 means the current letter. Any
// other type falls back to the question sound.
void Curriculum::loadTutorial(int letterIndex, const std::string& rightWord, const std::string& answer) {
    SubLevel* s = answerSubLevel();
    const int type = s != nullptr ? s->getTutorialType() : 0;
    const std::string id = s != nullptr ? s->getTutorialId() : std::string();
    // One launcher per launch, released once the tutorial was handed over.
    WnExtTutorial tutorial;
    // The launcher is initialized before any branch and destroyed after all of them, even when
    // nothing was launched.
    tutorial.Initialize();
    if (type == 1) {
        tutorial.LaunchTutorial_KSP(id, rightWord);
    } else if (type == 2) {
        const int i = letterIndex == -1 ? getCurLetterIndex() : letterIndex;
        tutorial.LaunchTutorial_SP(id, answer, std::to_string(i));
    } else if (mType == GADGET_STAGING_LIGHT) {
        playQuestionSound(rightWord);
    } else {
        playCurQuestionSound();
    }
    tutorial.Destroy();
}
