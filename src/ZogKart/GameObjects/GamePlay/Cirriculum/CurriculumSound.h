// The spoken side of a curriculum activity: turns a question, a right or
// wrong answer or a hint into a voice sequence of sound cues and spoken-word
// files (by gadget, level and sub-level, a few facts of the running race and
// random variants), queues it with the audio device after silencing the
// voice, and answers whether the question or answer sequence still plays.
#pragma once
#include <cstdint>
#include <string>

#include "ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumDefs.h"

// The drivers' spoken-name cues, three forms per driver type 0 to 6.
extern const char* const CHARACTER_NAME_VOICE[7][3];

class PlaySequence;

class CurriculumSound {
public:
    // The 26 reference words, a to z.
    static const char* const referenceWord[26];
    // The garage's four praise cues.
    static const char* const CAVOICE[4];

    CurriculumSound() = default;

    // "lettervoice" and the letter in lower case; z takes the suffix of the
    // device locale ("gb" under "en-gb").
    static std::string getLetterSoundCue(char c);
    static std::string getLetterInWordCue(char c);
    // "L_LROM_" + the word with its first letter in upper case + "_3.ogg";
    // empty for an empty word.
    static std::string getWordSoundCue(std::string w);
    // The spoken file of the letter's reference word (an upper-case letter
    // is lowered); empty for a character that is not a letter.
    static std::string getWordSoundCueFromLetter(char c);

    // Each returns the id of the sequence it queued; 0 when nothing was
    // queued because the race is over. The question operations return the
    // running question's id, without queuing, while it still plays.
    int playQuestionSound(int gadget, int level, int subLevel, const std::string& text);
    int playCorrectAnswerSound(int gadget, int level, int subLevel, const std::string& text, bool complete);
    int playWrongAnswerSound(int gadget, const std::string& text);
    int playHintSound(int hintKind, GADGET_TYPE gadget, const std::string& text);
    int playCyoQuestionSound(const std::string& path);
    int playCyoCorrectAnswerSound(const std::string& text, bool unused);
    void playCyoHintSound(const std::string& text);

    bool isPlayingQuestionSound();
    bool isPlayingCASound();
    // Forgets the opening line and both sequences; keeps the question cue.
    void reset();

    int getPromptState() const { return mPromptState; }
    // 2 marks the target-word race's next right letter as the word's last.
    void setPromptState(int state) { mPromptState = state; }
    const std::string& getCurQuestionCue() const { return mCurQuestionCue; }

private:
    class Steps;
    bool raceOver(int gadget) const;
    bool questionStillPlaying();
    int queue(Steps& steps, int32_t& slot);
    void questionSteps(Steps& s, int gadget, int level, int subLevel, const std::string& text);
    void correctSteps(Steps& s, int gadget, int level, const std::string& text, bool complete);
    void wrongSteps(Steps& s, int gadget, const std::string& text) const;
    void catchCue(Steps& s) const;

    int32_t mPromptState = 0;
    int32_t mQuestionSeqId = 0;
    int32_t mAnswerSeqId = 0;
    std::string mCurQuestionCue;
};
