// The driving-school tutorial state. Its scenes are not built yet; it runs as
// a state without scenes and keeps the lesson it was asked to play.
#pragma once
#include <cstdint>

#include "General/BaseFramework/GameState.h"

// The lessons of the tutorial state; 1 is the driving school's.
using TutorialID = int32_t;

class TutorialGameState : public GameState {
public:
    TutorialGameState();
    ~TutorialGameState() override;

    // Chooses the lesson that the state plays when it is launched next.
    void PlayTutorial(TutorialID id) { mTutorialId = id; }
    TutorialID GetTutorialId() const { return mTutorialId; }

private:
    TutorialID mTutorialId = 0;
};
