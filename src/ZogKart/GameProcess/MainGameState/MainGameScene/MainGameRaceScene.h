// MainGame::MainGameScene: scene 1 of the main game state, the scene in
// which a race is played. Entering it sets the race up from the state's
// menu information (the race settings, a race mode, the race scene made
// current as gScene, the race facts installed) and starts the ready flow;
// each frame it runs the current race flow and draws the race scene; the
// pause key opens the pause menu over the frozen race, whose restart runs
// the race again from the ready flow without reloading; leaving it tears
// the race down in reverse.
#pragma once
#include <vector>

#include "General/StateMachine/XStateMachine.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/MainGameScene.h"
#include "ZogKart/Race/SceneRaceFacts.h"

class MainGameState;
class QZRace;
class QZRacingScene;

namespace MainGame {

class RaceFlow;

class MainGameScene
    : public ::MainGameScene,
      public TypeInfoSupport<MainGameScene, XStateMachine, Tag_Concrete_Class, DefaultObjectCreater<MainGameScene>, 0> {
public:
    // Makes the three flows.
    MainGameScene();
    // Tears a race down that is still set up, then deletes the flows.
    ~MainGameScene() override;

    void SetGameState(MainGameState* state) { mGameState = state; }

    // The race set-up, then the ready flow.
    void EnterScene(RDataStreamShell& params) override;
    // The current flow's exit, then the race's tear-down.
    void ExitScene() override;
    // The current flow's frame. Always true.
    bool Update(Fixed dt) override;
    // The race scene over a cleared depth buffer.
    void Render() override;
    // The level-up notice is not shown after these races yet: nothing.
    void OnLevelUpPopOK() override {}
    // A press of the pause key opens the pause menu. Always false.
    bool InputMsgHandler(const InputMessage& msg) override;
    // Back to the ready flow with the race scene reset in place: the next
    // update enters the ready flow again, which skips the loading. Nothing
    // without a race.
    void RestartRace() override;

    // Copies the state's menu information into the race settings (five
    // computer karts, three laps), makes the race mode and loads its set-up,
    // makes the race scene over it and makes it current. False, with a
    // trace, when no race can be set up: no state, or a track the game
    // logic data has no resource for.
    bool ConfigRaceSetting();

    // The race scene; null before the set-up and after the tear-down.
    QZRacingScene* GetWorldScene() const { return mWorldScene; }
    QZRace* GetCurrentRace() const { return mCurrentRace; }
    // Asks the game manager for the front end (its main menu page).
    void ReturnToFrontEnd();

private:
    void tearDownRace();
    // The player's driver in its count-down pose, the heads-up display
    // hidden until the menu closes, and the pause menu pushed over the race,
    // which stays drawn but frozen. Nothing without a race. (A second press
    // in the same frame never gets here: the state holds input back while
    // a push is queued.)
    void openPauseMenu();

    std::vector<RaceFlow*> mFlows;
    QZRacingScene* mWorldScene = nullptr;
    QZRace* mCurrentRace = nullptr;
    MainGameState* mGameState = nullptr;
    SceneRaceFacts mRaceFacts;
};

}  // namespace MainGame
