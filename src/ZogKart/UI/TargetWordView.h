// What the target-word display reads of the race's word game: the word to
// spell, how far the player has spelled it, whether every word of the race
// is spelled and the word's opacity; and the call that moves the track's
// bubbles on once a collected letter has landed in its place.
#pragma once
#include <string>

class TargetWordView {
public:
    virtual ~TargetWordView() = default;
    virtual const std::string& getCurrentAnswer() const = 0;
    // The index of the next letter to collect.
    virtual int getNextLetterIndexInAnswer() const = 0;
    virtual void refreshCorrectAnswerIndex() = 0;
    // Every word of the race is spelled.
    virtual bool isDone() const = 0;
    // 0..1; 1 normally.
    virtual float getWordOpacity() const = 0;
};
