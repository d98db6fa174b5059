// Deferred switching between the registered states of an XStateMachine.
#include "General/StateMachine/XStateMachine.h"

#include "General/Debug/Assert.h"

// Keyed by the state's class record, so each class holds one state.
void XStateMachine::AddNewState(XState& state) { mStates.emplace(state.GetTypeInfo(), &state); }

// Several calls before an update: the last one wins.
void XStateMachine::TransTo(const TypeInfo* t) {
    auto it = mStates.find(t);
    if (it == mStates.end()) return;
    mNextState = it->second;
    QZK_ASSERT(mNextState);
}

void XStateMachine::UpdateState(Fixed step) {
    if (mNextState != nullptr) {
        // On the first switch nothing is exited, and the previous state becomes null.
        if (mCurrentState != nullptr) mCurrentState->ExitState();
        mPreviousState = mCurrentState;
        mCurrentState = mNextState;
        mNextState = nullptr;
        mCurrentState->EnterState();
    }
    // Without a first requested state there is nothing to update.
    if (mCurrentState != nullptr) mCurrentState->UpdateState(step);
}

void XStateMachine::ExitState() {
    // The table is emptied too, so the states must be added again before reuse.
    if (mCurrentState != nullptr) mCurrentState->ExitState();
    Clear();
}

void XStateMachine::Clear() {
    mCurrentState = nullptr;
    mPreviousState = nullptr;
    mNextState = nullptr;
    // No state's ExitState is called here.
    mStates.clear();
}
