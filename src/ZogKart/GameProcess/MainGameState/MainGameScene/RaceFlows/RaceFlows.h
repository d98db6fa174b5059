// The race flows, the states of the main game scene's state machine, in
// their least form: the ready flow loads the race and runs its ready stage
// for the length of the start's fades, the racing flow runs the go stage
// until the race is over, and the finished flow runs the finish stage for
// five seconds and then returns to the front end. They hold no race logic:
// they call the race scene's stage operations.
#pragma once
#include "General/Math/FxTypes.h"
#include "General/StateMachine/XState.h"

class Scene;

namespace MainGame {

class MainGameScene;

class RaceFlow : public TypeInfoSupport<RaceFlow, XState, Tag_Abstract_Class, DefaultObjectCreater<RaceFlow>, 0> {
public:
    // Without a main game scene (as the type registry makes one) a flow does nothing.
    RaceFlow() = default;
    explicit RaceFlow(MainGameScene& owner) : mOwner(&owner) {}

protected:
    // The owner's race scene; null without an owner or a race.
    Scene* worldScene() const;

    MainGameScene* mOwner = nullptr;
};

// A flow registered under its own class.
template <class Self>
class RaceFlowOf : public TypeInfoSupport<Self, RaceFlow, Tag_Concrete_Class, DefaultObjectCreater<Self>, 0> {
public:
    RaceFlowOf() = default;
    explicit RaceFlowOf(MainGameScene& owner)
        : TypeInfoSupport<Self, RaceFlow, Tag_Concrete_Class, DefaultObjectCreater<Self>, 0>(owner) {}
};

// Loads the race scene (the track, the karts, the track objects), begins
// the ready stage and runs it for READYTIME, then asks for the racing flow.
class ReadyRaceFlow : public RaceFlowOf<ReadyRaceFlow> {
public:
    // The start's fades: 1.0 s in, 3.0 s shown, 2.0 s out, 1.0 s in.
    static constexpr fx32 READYTIME = 7 * 4096;

    using RaceFlowOf::RaceFlowOf;
    void EnterState() override;
    void ExitState() override;
    void UpdateState(Fixed dt) override;
    // Resets the race scene in place and has the next entry skip the
    // loading: the race is already loaded.
    void Restart();

private:
    fx32 mTimer = 0;
    bool mRestart = false;
};

// Runs the go stage; when it reports the race over, closes the race and
// asks for the finished flow.
class InRacingRaceFlow : public RaceFlowOf<InRacingRaceFlow> {
public:
    // The largest time: what a kart that did not complete the race gets.
    static constexpr fx32 UNFINISHEDTIME = 0x7FFFFFFF;
    // The race-end camera's time.
    static constexpr fx32 FINISHCAMERATIME = 10 * 4096;

    using RaceFlowOf::RaceFlowOf;
    void EnterState() override;
    void ExitState() override;
    void UpdateState(Fixed dt) override;
    // The end of the race: the scene's race-over flag, the unfinished karts'
    // times, the race told, the race-end camera.
    void EndRace();
};

// Runs the finish stage with a "cheer"; FINISHTIME later it returns to the
// front end's main menu page, once.
class FinishedRaceFlow : public RaceFlowOf<FinishedRaceFlow> {
public:
    static constexpr fx32 FINISHTIME = 5 * 4096;

    using RaceFlowOf::RaceFlowOf;
    void EnterState() override;
    void ExitState() override;
    void UpdateState(Fixed dt) override;

private:
    fx32 mTimer = 0;
    bool mDone = false;
};

}  // namespace MainGame
