// The garage round's seven flows, each registered under its own class so
// the page switches between them by class record. So far the round sets the
// belt up and runs it: the before-game flow fills and sparkles the belt and
// starts it, the waiting flow sends the jellyfish and allows hints; the
// answer, shown-answer, next-question and end flows hold still (the end
// flow stops the clock).
#pragma once
#include "ZogKart/GameProcess/Rovadarar/RovaDararFlows/RovaDararFlow.h"

// A flow registered under its own class; the default creator makes one
// without a page, which only the type registry does.
template <class Self>
class RovaDararFlowOf : public TypeInfoSupport<Self, RovaDararFlow, Tag_Concrete_Class, DefaultObjectCreater<Self>, 0> {
public:
    RovaDararFlowOf() = default;
    explicit RovaDararFlowOf(RovadararGadget& page)
        : TypeInfoSupport<Self, RovaDararFlow, Tag_Concrete_Class, DefaultObjectCreater<Self>, 0>(page) {}
    void EnterState() override {}
    void ExitState() override {}
    void UpdateState(Fixed) override {}
};

// Fills the belt for the round's first question, sparkles it, then starts
// it and waits for an answer.
class RovaDararBeforeGameFlow : public RovaDararFlowOf<RovaDararBeforeGameFlow> {
public:
    using RovaDararFlowOf::RovaDararFlowOf;
    void EnterState() override;
    void UpdateState(Fixed dt) override;

private:
    bool mBeltSparked = false;
};

// Sends the jellyfish (300 px/s after 1.0 s), allows hints and runs the
// objects.
class RovaDararWaitForAnswerFlow : public RovaDararFlowOf<RovaDararWaitForAnswerFlow> {
public:
    static constexpr fx32 JELLYFISHSPEED = 300 * 4096;
    static constexpr fx32 DELAYTIME = 4096;

    using RovaDararFlowOf::RovaDararFlowOf;
    void EnterState() override;
    void ExitState() override;
    void UpdateState(Fixed dt) override;
};

class RovaDararCAResponceFlow : public RovaDararFlowOf<RovaDararCAResponceFlow> {
public:
    using RovaDararFlowOf::RovaDararFlowOf;
};

class RovaDararWAResponceFlow : public RovaDararFlowOf<RovaDararWAResponceFlow> {
public:
    using RovaDararFlowOf::RovaDararFlowOf;
};

class RovaDararShowAnswerFlow : public RovaDararFlowOf<RovaDararShowAnswerFlow> {
public:
    using RovaDararFlowOf::RovaDararFlowOf;
};

class RovaDararChangeToNextQuestionFlow : public RovaDararFlowOf<RovaDararChangeToNextQuestionFlow> {
public:
    using RovaDararFlowOf::RovaDararFlowOf;
};

// Stops the round's clock.
class RovaDararEndFlow : public RovaDararFlowOf<RovaDararEndFlow> {
public:
    using RovaDararFlowOf::RovaDararFlowOf;
    void EnterState() override;
};
