// Deferred switching between the registered states of an XStateMachine.
#include "General/StateMachine/XStateMachine.h"

extern "C" void __assert_fail(const char* assertion, const char* file, unsigned int line,
                              const char* function) noexcept __attribute__((__noreturn__));

void XStateMachine::AddNewState(XState& state) { mStates.emplace(state.GetTypeInfo(), &state); }

void XStateMachine::TransTo(const TypeInfo* t) {
    auto it = mStates.find(t);
    if (it == mStates.end()) return;
    mNextState = it->second;
    if (mNextState == nullptr) __assert_fail("mNextState", __FILE__, __LINE__, __PRETTY_FUNCTION__);
}

void XStateMachine::UpdateState(Fixed step) {
    if (mNextState != nullptr) {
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
    if (mCurrentState != nullptr) mCurrentState->ExitState();
    Clear();
}

void XStateMachine::Clear() {
    mCurrentState = nullptr;
    mPreviousState = nullptr;
    mNextState = nullptr;
    mStates.clear();
}
