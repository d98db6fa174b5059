// The in-race tutorial overlays as the race modes see them. The overlays are
// scenes of the owning game state's table, pushed over the race by id; a race
// mode fetches the pushed scene (GameState::GetStaticScene) to give it what
// it shows, and asks the state's top scene whether an overlay is up. The
// overlay scenes implement these, so the race modes never depend on them.
#pragma once
#include <string>

#include "ZogKart/GameObjects/PlayerProfile/TutorialRecord.h"

class GameState;

class TutorialOverlay {
public:
    // The owning state's table entries of the overlays.
    enum SceneId : int {
        kWordBuilderScene = 16,
        kJellyFishScene = 17,
        kPowerupScene = 18,
    };
    enum Kind : int { KIND_POWERUP = 0, KIND_JELLYFISH = 1, KIND_WORD_BUILDER = 2 };

    virtual ~TutorialOverlay() = default;
    virtual Kind overlayKind() const = 0;

    // The kind of overlay on top of state's scene stack; -1 when the top
    // scene is not an overlay or there is no state.
    static int topOverlayKind(const GameState* state);
};

// The jellyfish overlay: which answer it teaches and the question it repeats.
class JellyFishTutorialOverlay : public TutorialOverlay {
public:
    Kind overlayKind() const override { return KIND_JELLYFISH; }
    virtual void setTutorialType(TutorialRecord::TutorialID type) = 0;
    virtual void setTutorialQuestion(const std::string& cue) = 0;
};

// The word-builder overlay: the mode of its script (0 an upper-case letter,
// 1 a lower-case letter, 2 a word part above the first level).
class WordBuilderTutorialOverlay : public TutorialOverlay {
public:
    Kind overlayKind() const override { return KIND_WORD_BUILDER; }
    virtual void setMode(int mode) = 0;
};
