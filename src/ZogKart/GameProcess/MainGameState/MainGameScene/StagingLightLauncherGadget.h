// The launch quiz, scene 11 of the main game state, in its least form until
// the quiz itself is built: in its first update it pops itself and tells
// the race scene that the quiz is over with sRightAnswers right answers,
// once per showing. It draws nothing; the frozen race shows below.
#pragma once
#include "General/BaseFramework/GameState.h"
#include "General/BaseFramework/IScene.h"

class MainGameScene;

class StagingLightLauncherGadget : public IScene {
public:
    // The right answers every quiz reports (tests set it; 0 by default).
    static int sRightAnswers;

    explicit StagingLightLauncherGadget(GameState* owner) : mOwner(owner) {}

    // The race scene told when the quiz is over (the state's scene 1).
    void SetRaceScene(MainGameScene* race) { mRace = race; }

    void EnterScene(RDataStreamShell&) override { mDone = false; }
    bool Update(Fixed dt) override;
    void Render() override {}
    bool InputMsgHandler(const InputMessage&) override { return true; }

private:
    GameState* mOwner;
    MainGameScene* mRace = nullptr;
    bool mDone = false;
};
