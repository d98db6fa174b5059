// TutorialWordBuilderScene: scene 16 of the main game state, the overlay
// the word-builder race pushes over the frozen race when the player has
// just picked up a letter bubble. It names the picked-up letters, points
// with the race's direction arrow to either side of the track while the
// display pulses that half of the collected word, tells what each side
// means, and waits for A (back to racing) or the hint key (the whole script
// again). It swallows every input and records the tutorial as played when
// it closes.
#pragma once
#include <string>
#include <vector>

#include "General/BaseFramework/IScene.h"
#include "General/Math/FxTypes.h"
#include "ZogKart/Race/TutorialOverlays.h"

class GameState;
class HudManager;
class Hud_WordBuilder;
class RaceHud;
class WordBuilderRace;

class TutorialWordBuilderScene : public IScene, public WordBuilderTutorialOverlay {
public:
    // The script's positions; step 9 waits for A or the hint key.
    static constexpr int kLastStep = 9;
    // The first sequence of a showing starts after 0.5 s; step 6 waits 1.0 s.
    static constexpr fx32 kFirstDelay = 2048;
    static constexpr fx32 kHintPause = 4096;
    // The arrows stand 4.0 ahead, 4.0 to the side, 1.4 above the road.
    static constexpr fx32 kArrowAhead = 4 * 4096;
    static constexpr fx32 kArrowSide = 4 * 4096;
    static constexpr fx32 kArrowHeight = 5734;
    // Colours as bytes in memory order R, G, B, A: blue, then violet.
    static constexpr unsigned int kFirstArrowColour = 0xFFF27B21u;
    static constexpr unsigned int kSecondArrowColour = 0xFFFF35D5u;
    // The pause menu's scene and what it is told it was opened over.
    static constexpr int kPauseScene = 6;
    static constexpr int kOpenedFromTutorial = 4;

    explicit TutorialWordBuilderScene(GameState* owner) : mOwner(owner) {}

    // Pauses the display's power-up hint, hides its button picture (both
    // only with a race scene), then starts the script.
    void EnterScene(RDataStreamShell& params) override;
    void SuspendScene() override {}
    // Back from the pause menu: keys act again.
    void ResumeScene() override;
    // Hides the button picture, resumes the power-up hint, lets the
    // collected word pulse again and records the tutorial as played.
    void ExitScene() override;
    // The script's step, the display's frame, the arrow's swing.
    bool Update(Fixed dt) override;
    void Render() override {}
    // A in step 9 closes, the hint key in step 9 replays, pause opens the
    // pause menu; every message is swallowed, and once one of these acted
    // no further key does before the overlay's next frame (so a second pop
    // never takes the race scene, nor a second push stacks a pause menu).
    bool InputMsgHandler(const InputMessage& msg) override;

    // 0 an upper-case letter, 1 a lower-case one, 2 a word part above the
    // first level; set before the overlay enters.
    void setMode(int mode) override { mMode = mode; }
    // The script from the mode's line and the picked-up letters.
    void startTutorial();
    // The race's arrow beside the track ahead of the player's kart: the
    // first on the driver's left in blue, the second on the right in violet.
    void showTutorialDirectionInTrack(bool first);

    int getStep() const { return mStep; }
    int getMode() const { return mMode; }

    // The line naming what was picked up, for each mode.
    static const char* modeLine(int mode);

private:
    // A voice sequence of cues played through the voice-over player.
    void play(const std::vector<std::string>& cues, fx32 startDelay);
    // The sequence has played to its end (an unknown id has).
    bool sequenceFinished() const;
    void runStep(fx32 dt);
    // The cue of steps 0 to 3: the first for mode 2, the second otherwise.
    const char* pick(const char* wordPart, const char* letters) const { return mMode == 2 ? wordPart : letters; }
    void showButton(int button);
    void hideButton();
    void openPauseMenu();

    // The race of the race scene and its display; null without them.
    static WordBuilderRace* race();
    static RaceHud* hud();
    static HudManager* gameHud();
    static Hud_WordBuilder* wordHud();
    // The collected word's pulses on or off (with a word-builder display).
    static void enablePulse(bool enable);

    int mStep = 0;
    int mSequence = 0;
    int mMode = 0;
    GameState* mOwner = nullptr;
    fx32 mTimer = 0;
    // A key acted this frame: the frame's other keys are ignored.
    bool mActed = false;
};
