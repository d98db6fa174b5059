// A machine of XState objects keyed by their class records. A switch asked
// for with TransTo happens at the start of the next UpdateState: the old
// state is exited, the new one entered and updated, all in that call. The
// machine is itself a state, so machines can be nested.
#pragma once
#include <map>

#include "General/StateMachine/XState.h"

class XStateMachine : public TypeInfoSupport<XStateMachine, XState, Tag_Abstract_Class> {
public:
    XStateMachine() = default;
    // Frees the table only; the states belong to their owner.
    ~XStateMachine() override = default;

    void EnterState() override {}
    // Leaves the current state and forgets every state.
    void ExitState() override;
    // Makes a pending switch, then updates the current state.
    void UpdateState(Fixed step) override;

    // Enters the state under its class; a class already present keeps its state.
    void AddNewState(XState& state);
    // Asks for a switch to the state registered under t; ignored when there is none.
    void TransTo(const TypeInfo* t);
    // Forgets everything without calling any state.
    void Clear();

    XState* GetCurrentState() const { return mCurrentState; }
    XState* GetPreviousState() const { return mPreviousState; }
    XState* GetNextState() const { return mNextState; }

private:
    std::map<const TypeInfo*, XState*> mStates;
    XState* mCurrentState = nullptr;
    XState* mPreviousState = nullptr;
    XState* mNextState = nullptr;
};
