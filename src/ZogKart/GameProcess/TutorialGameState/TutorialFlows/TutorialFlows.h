// The tutorial scene's flows, the states of its state machine: ready loads
// the lesson's world behind the loading screen and starts the lesson (one
// update), in runs the race world's go stage until the lesson is over,
// finish runs the finish stage and on its second update puts the end page
// over the lesson with the closing voice line.
#pragma once
#include <cstdint>

#include "General/Math/FxTypes.h"
#include "General/StateMachine/XState.h"

class Scene;
class TutorialScene;

class TutorialFlow : public TypeInfoSupport<TutorialFlow, XState, Tag_Abstract_Class> {
public:
    // Without a scene (as the type registry makes one) a flow does nothing.
    TutorialFlow() = default;
    explicit TutorialFlow(TutorialScene& owner) : mOwner(&owner) {}

    // Deletes a flow; nothing for null.
    static void Terminate(TutorialFlow* flow);

protected:
    // The owner's world, fetched on entry; null without an owner.
    Scene* fetchWorld();

    TutorialScene* mOwner = nullptr;
    Scene* mWorld = nullptr;
};

// A flow registered under its own class.
template <class Self>
class TutorialFlowOf : public TypeInfoSupport<Self, TutorialFlow, Tag_Concrete_Class, DefaultObjectCreater<Self>, 0> {
public:
    TutorialFlowOf() = default;
    explicit TutorialFlowOf(TutorialScene& owner)
        : TypeInfoSupport<Self, TutorialFlow, Tag_Concrete_Class, DefaultObjectCreater<Self>, 0>(owner) {}
};

class TutorialReadyFlow : public TutorialFlowOf<TutorialReadyFlow> {
public:
    using TutorialFlowOf::TutorialFlowOf;
    // The world loaded behind the loading screen, then the lesson started.
    void EnterState() override;
    void ExitState() override;
    // On to the in flow at once.
    void UpdateState(Fixed dt) override;
    // The race world's race-over flag cleared and the lesson reset.
    void restart();
};

class TutorialInFlow : public TutorialFlowOf<TutorialInFlow> {
public:
    using TutorialFlowOf::TutorialFlowOf;
    void EnterState() override;
    void ExitState() override;
    // The go stage; the lesson over moves on to the finish flow.
    void UpdateState(Fixed dt) override;
};

class TutorialFinishFlow : public TutorialFlowOf<TutorialFinishFlow> {
public:
    static constexpr const char* kClosingVoice = "h_BN_YouDdItNcDrvngTchHrTRptTh_3";

    TutorialFinishFlow() = default;
    explicit TutorialFinishFlow(TutorialScene& owner) : TutorialFlowOf(owner) {}
    void EnterState() override;
    void ExitState() override;
    // The finish stage; the second update shows the end page and the voice.
    void UpdateState(Fixed dt) override;

    bool endPageShown() const { return mEndPageShown != 0; }

private:
    uint8_t mEndPageShown = 0;
    fx32 mElapsed = 0;
};
