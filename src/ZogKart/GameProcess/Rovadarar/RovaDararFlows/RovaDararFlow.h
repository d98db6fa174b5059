// RovaDararFlow: the base of the garage round's flows, the states of the
// round page's state machine. A flow reaches the round's objects through
// its page at every call, so a restarted round's fresh objects are the ones
// it works on.
#pragma once
#include "General/StateMachine/XState.h"

class RovadararGadget;
class RovaDararObjectsContainer;

class RovaDararFlow
    : public TypeInfoSupport<RovaDararFlow, XState, Tag_Abstract_Class, DefaultObjectCreater<RovaDararFlow>, 0> {
public:
    // Without a page (as the type registry makes one) a flow does nothing.
    RovaDararFlow() = default;
    explicit RovaDararFlow(RovadararGadget& page) : mPage(&page) {}

protected:
    // The page's objects; null without a page or between rounds.
    RovaDararObjectsContainer* objects() const;

    RovadararGadget* mPage = nullptr;
};
