// MainGameScene: scene 1 of the main game state, the scene in
// which a race is played. Entering it sets the race up from the state's
// menu information (a tournament race takes its cup's track): the race
// settings, the race mode the track's row names, the race scene made
// current as gScene; it seeds the random generators from the device's
// clock and starts the ready flow. Each frame it runs the current race
// flow and draws the race scene under a full-screen fade layer; the pause
// key opens the pause menu over the frozen race, the hint key asks the race
// mode for a hint. Flows and pages move the race on through its
// operations (the quiz's boost, the level-up popup or result page, the
// restart); leaving it tears the race down in reverse and stops its music.
#pragma once
#include <cstdint>
#include <vector>

#include "General/StateMachine/XStateMachine.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/GadgetRace.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/IMainGameScene.h"

class MainGameState;
class QZRace;
class QZRacingScene;

class RaceFlow;

class MainGameScene
    : public IMainGameScene,
      public RaceScreenFade,
      public TypeInfoSupport<MainGameScene, XStateMachine, Tag_Concrete_Class, DefaultObjectCreater<MainGameScene>, 0> {
public:
    // The fade layer's colour at construction and on entry: opaque white.
    static constexpr uint32_t kFadeWhite = 0xFFFFFFFF;

    // Makes the three flows.
    MainGameScene();
    // Tears a race down that is still set up, then deletes the flows.
    ~MainGameScene() override;

    void SetGameState(MainGameState* state) { mGameState = state; }
    MainGameState* GetGameState() const { return mGameState; }

    // The race set-up, then the ready flow.
    void EnterScene(RDataStreamShell& params) override;
    void SuspendScene() override {}
    void ResumeScene() override {}
    // The current flow's exit, then the race's tear-down and its music off.
    void ExitScene() override;
    // The current flow's frame. Always true.
    bool Update(Fixed dt) override;
    // The race scene over a cleared depth buffer, then the fade layer.
    void Render() override;
    // A press of the pause key opens the pause menu; a press of the hint key
    // asks the race mode for a hint. Always false.
    bool InputMsgHandler(const InputMessage& msg) override;
    // Back to the ready flow with the race scene reset in place: the next
    // update enters the ready flow again, which skips the loading. Nothing
    // without a race.
    void RestartRace() override;

    // Copies the state's menu information into the race settings (a
    // tournament race takes the cup's track for its race index; five
    // computer karts, three laps), makes the race mode of the track's race
    // world and loads its set-up. Stops at the table's assertion for a track
    // outside it; false, with a trace, when no race can be set up: no state,
    // or a track the game logic data has no resource for.
    bool ConfigRaceSetting();

    // Pushes the launch quiz (scene 11) over the race, which stays drawn but
    // frozen; the quiz reports back to this scene.
    void PushInStagingLightGadget();
    // The quiz is over: the racing flow with that start-boost level from the
    // next update, and hints allowed.
    void AddPlayerBoostAndBegingRace(int boostLevel) override;
    // Hints forbidden, then the result page (scene 10) over the race, which
    // keeps running.
    void TurnToResultScreen();
    // The level-up popup's OK: the result page.
    void OnLevelUpPopOK() override { TurnToResultScreen(); }
    // After the race: on a level or sub-level up the level-up popup (scene
    // 19) with the current activity's title, else the result page. The
    // popup leads to the result page with every title; under the garage's
    // title the race stays drawn but frozen.
    void showLevelUpPop();
    // A full start (with the loading) from the ready flow; nothing calls them.
    void BeginRace();
    void PushInTrackPreviewScreen();

    // The race settings' track's race music, unless that cue plays already;
    // its immediate stop.
    void PlayBackgroundMusic();
    void StopBackgroundMusic();
    // The race music of track: its bonus music once unlocked.
    const char* CheckShouldUseMicromodMusic(int track) const;

    // The fade layer as the race's power-ups drive it.
    void setFullScreenFadeOn(bool on) override;
    void setFullScreenFadeColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a) override;
    // The whole screen in the fade colour, blended over the race.
    void renderFullScreenFadeEffect();
    // The player driver's animation while the race is frozen under the quiz.
    void UpdatePlayer(long dt) override;

    // The race scene; null before the set-up and after the tear-down (the
    // flows assert on it).
    QZRacingScene* GetWorldScene() const { return mWorldScene; }
    QZRace* GetCurrentRace() const { return mCurrentRace; }
    // Asks the game manager for the front end (its main menu page), again
    // at each update while the request is refused.
    void ReturnToFrontEnd();
    // A race whose track or karts could not be loaded: torn down and left
    // for the front end, as a race that cannot be set up is.
    void AbandonRace();

    // The fade layer, switched by the ready flow and the scepter power-up.
    int mFullScreenFadeOn = 0;
    uint32_t mFullScreenFadeColor = kFadeWhite;

private:
    void tearDownRace();
    // Seeds the game's and the C library's generators from the device's
    // clock in whole seconds.
    void seedRandomGenerators();
    // The player's driver in its count-down pose, the heads-up display
    // hidden until the menu closes, and the pause menu pushed over the race,
    // which stays drawn but frozen. Nothing without a race. (A second press
    // in the same frame never gets here: the state holds input back while
    // a push is queued.)
    void openPauseMenu();
    // The race settings' current track, or -1 without them.
    int currentTrack() const;

    std::vector<RaceFlow*> mFlows;
    QZRacingScene* mWorldScene = nullptr;
    bool mFrontEndWanted = false;
    QZRace* mCurrentRace = nullptr;
    MainGameState* mGameState = nullptr;
};
