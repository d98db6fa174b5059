// The flow states of the main game's kart scene viewer: the abstract state
// and its one concrete state, which loads the prepared race scene and runs
// its racing stage frame by frame.
#pragma once
#include "General/StateMachine/XState.h"

class KartSceneViewer;

class KartSceneViewerState : public TypeInfoSupport<KartSceneViewerState, XState, Tag_Abstract_Class,
                                                    DefaultObjectCreater<KartSceneViewerState>, 0> {
public:
    // Deletes the state; null is ignored.
    static void Cleanup(KartSceneViewerState* state);
};

class KartSceneViewerMain : public TypeInfoSupport<KartSceneViewerMain, KartSceneViewerState, Tag_Concrete_Class,
                                                   DefaultObjectCreater<KartSceneViewerMain>, 0> {
public:
    explicit KartSceneViewerMain(KartSceneViewer* owner = nullptr) : mOwner(owner) {}

    // Initialises and loads the current race scene and begins its ready stage.
    void EnterState() override;
    void ExitState() override {}
    // One frame of the race scene's racing stage.
    void UpdateState(Fixed dt) override;

    KartSceneViewer* GetOwner() const { return mOwner; }

private:
    KartSceneViewer* mOwner;
};
