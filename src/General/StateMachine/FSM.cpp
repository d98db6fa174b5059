// Update and switching of the id-keyed state machine.
#include "General/StateMachine/FSM.h"

FSMMachine::~FSMMachine() {
    // Every state added is deleted here. The default state is deleted here only if it was also
    // added with addState.
    for (auto& entry : mStates) delete entry.second;
}

void FSMMachine::addState(FSMState* state) {
    if (state == nullptr) return;
    // emplace leaves an id that is already present untouched; the table keeps the first state
    // given for it.
    mStates.emplace(state->getID(), state);
}

void FSMMachine::reset() {
    mCurrentState = nullptr;
    mGoalState = nullptr;
}

bool FSMMachine::transitionState(int id) {
    auto it = mStates.find(id);
    if (it == mStates.end() || it->second == nullptr) return false;
    mGoalState = it->second;
    return true;
}

void FSMMachine::update(Fixed step) {
    if (mStates.empty()) return;
    bool mayTransit = true;
    // The first update enters the default state. checkTransitions still runs in that update, but
    // its answer is ignored.
    if (mCurrentState == nullptr) {
        mCurrentState = mDefaultState;
        if (mCurrentState == nullptr) return;
        mCurrentState->enter();
        mayTransit = false;  // a state entered in this update does not move on yet
    }
    // A state with id -1 is never left through checkTransitions.
    if (mCurrentState->getID() == -1) mayTransit = false;
    const int wanted = mCurrentState->checkTransitions(step);
    // An unknown id leaves the current state in place. transitionState sets mGoalState, which is
    // read right after.
    if (mayTransit && wanted != mCurrentState->getID() && transitionState(wanted)) {
        mCurrentState->exit();
        mPreviousState = mCurrentState;
        mCurrentState = mGoalState;
        mCurrentState->enter();
    }
    mCurrentState->update(step);
}

bool FSMMachine::switchState(int id) {
    auto it = mStates.find(id);
    if (it == mStates.end() || it->second == nullptr) return false;
    FSMState* entry = it->second;
    // With no current state, the state becomes current without enter() being called. Choosing the
    // current state again calls nothing.
    if (mCurrentState != nullptr && entry != mCurrentState) {
        mCurrentState->exit();
        mPreviousState = mCurrentState;
        mCurrentState = entry;
        mCurrentState->enter();
    } else {
        mCurrentState = entry;
    }
    return true;
}
