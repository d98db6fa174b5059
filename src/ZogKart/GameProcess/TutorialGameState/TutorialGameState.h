// The driving-school state: the lesson race in its tutorial scene, its pause
// menu, the controls page and the end page that repeats the lesson or goes
// on to a race. The scenes are made on entry and deleted on leaving; the
// lesson to play is chosen before the state is launched.
#pragma once
#include <cstdint>

#include "General/BaseFramework/GameState.h"
#include "RacingEngine/Race/Setup/MenuInfo.h"

// The lessons of the tutorial state; 1 is the driving school's.
using TutorialID = int32_t;

class TutorialScene;

class TutorialGameState : public GameState {
public:
    // The scene table's ids.
    enum SceneID {
        TGS_TUTORIAL = 0,
        TGS_PAUSE = 1,
        TGS_CONTROLS = 2,
        TGS_END = 3,
        TGS_COUNT = 4,
    };
    // The lesson of the driving school.
    static constexpr TutorialID kBasicDriving = 1;

    // The menu information: driver 5, reversed.
    TutorialGameState();
    // Leaves the state (every stacked scene's exit, then the tear-down).
    ~TutorialGameState() override;

    // Chooses the lesson that the state plays when it is launched next.
    void PlayTutorial(TutorialID id) { mTutorialId = id; }
    TutorialID CurrentTutorial() const { return mTutorialId; }
    TutorialID GetTutorialId() const { return mTutorialId; }
    const MenuInfo* GetMenuInfo() const { return &mMenuInfo; }

    using GameState::PushScene;
    // Pushes the table's scene; an id outside it or an empty entry is
    // refused (reported by the base).
    bool PushScene(int index, ReservedAction action, WDataStreamShell* stream, const StateEvent* event) override;
    // The table's scene, null outside it or while the state is not entered.
    IScene* GetStaticScene(int index) const override;
    TutorialScene* GetTutorialScene() const;

    // The end page's start-race button: leaving sends no exit records.
    void SetLeavingForRace() { mLeavingForRace = 1; }
    bool IsLeavingForRace() const { return mLeavingForRace != 0; }

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    IScene* mScenes[TGS_COUNT] = {};
    TutorialID mTutorialId = 0;
    MenuInfo mMenuInfo;
    int32_t mLeavingForRace = 0;
};
