// TutorialScene: the scene of the driving-school state that owns the lesson
// race and its race world and takes them through three flows: ready (load
// and start the lesson), in (the go stage until the lesson ends) and finish
// (the finish stage, then the end page and the closing voice).
#pragma once
#include <vector>

#include "General/BaseFramework/IScene.h"
#include "General/StateMachine/XStateMachine.h"

class QZTutorial;
class QZTutorialScene;
class TutorialFlow;
class TutorialGameState;

class TutorialScene
    : public IScene,
      public TypeInfoSupport<TutorialScene, XStateMachine, Tag_Concrete_Class, DefaultObjectCreater<TutorialScene>, 0> {
public:
    // The three flows, in order ready, in, finish.
    TutorialScene();
    // Deletes the flows.
    ~TutorialScene() override;

    void SetGameState(TutorialGameState* state) { mGameState = state; }
    TutorialGameState* GetGameState() const { return mGameState; }
    QZTutorialScene* GetWorld() const { return mWorld; }
    QZTutorial* GetCurrentTutorial() const { return mCurrentTutorial; }

    // The lesson race and its settings, the world, the flows (from ready)
    // and the random seed.
    void EnterScene(RDataStreamShell& stream) override;
    void SuspendScene() override {}
    void ResumeScene() override {}
    // The flows stopped, the world destroyed, the race deleted.
    void ExitScene() override;
    bool Update(Fixed dt) override;
    void Render() override;
    // The pause button opens the pause menu over the frozen lesson.
    bool InputMsgHandler(const InputMessage& msg) override;

    void SetupTutorialSettings();
    // The end page over the lesson, which keeps running underneath.
    void changeToEnd();
    // The lesson from its beginning: reset at once, loaded again at the
    // next update.
    void restart();
    // Before each load of the world: after the first, the world is
    // destroyed and made anew, so a restart loads into a fresh world.
    void prepareWorldForLoad();
    // A lesson whose track or kart could not be loaded: its world is torn
    // down and the front end comes back, the lesson unstarted.
    void AbandonLesson();

private:
    TutorialGameState* mGameState = nullptr;
    std::vector<TutorialFlow*> mFlows;
    QZTutorialScene* mWorld = nullptr;
    QZTutorial* mCurrentTutorial = nullptr;
    bool mWorldLoaded = false;
    bool mFrontEndWanted = false;  // an abandoned lesson waits for the front end
};
