// Switching rules and the timer of the numbered-state machine.
#include "General/StateMachine/StateMachine.h"

// Without an interface, every switch consents.
bool StateMachine::consents(unsigned state) {
    return mInfo == nullptr || mInfo->getStateTransitionInfo(mCurState, state);
}

// TimerAndConsent refuses any switch while a timed state runs.
bool StateMachine::allowed(unsigned state, Check check) {
    switch (check) {
        case Check::TimerAndConsent:
            return !mInTransition && consents(state);
        case Check::Consent:
            return consents(state);
        case Check::None:
            return true;
    }
    return false;
}

bool StateMachine::request(unsigned state, unsigned param, Fixed duration, unsigned nextState, unsigned nextParam,
                           Fixed nextDuration, SameStateRule rule, Check check) {
    // The same state with the same parameter is a no-op. For example, with current (3, 1),
    // setState2(3, 2) returns false and sets the just-changed flag, and the parameter stays 1. The
    // flag is also set when the check refuses.
    if (state == mCurState) {
        if (param == mCurParam) return false;
        if (rule == SameStateRule::FlagOnly || !allowed(state, check)) {
            mJustChanged = true;
            return false;
        }
    } else if (!allowed(state, check)) {
        return false;
    }
    return switchTo(state, param, duration, nextState, nextParam, nextDuration);
}

bool StateMachine::switchTo(unsigned state, unsigned param, Fixed duration, unsigned nextState, unsigned nextParam,
                            Fixed nextDuration) {
    // Clears any pending follow-up first, so an untimed switch also cancels a running timed state.
    mTimer = Fixed();
    mInTransition = false;
    mNextState = 0;
    mNextParam = 0;
    // Exit is announced before the fields change and enter after, so the interface sees the old
    // pair, then the new one.
    if (mInfo != nullptr) mInfo->onStateExit(mCurState, mCurParam);
    mPrevState = mCurState;
    mCurState = state;
    mCurParam = param;
    mJustChanged = true;
    // A zero duration means untimed, and the three follow-up arguments are then dropped.
    if (duration != Fixed()) {
        mInTransition = true;
        mNextState = nextState;
        mNextParam = nextParam;
        mTimer = duration;
        mNextTimer = nextDuration;
    }
    if (mInfo != nullptr) mInfo->onStateEnter(state, param);
    return true;
}

bool StateMachine::setState(unsigned s, unsigned p, Fixed d, unsigned ns, unsigned np, Fixed nd) {
    return request(s, p, d, ns, np, nd, SameStateRule::AsOtherState, Check::TimerAndConsent);
}

bool StateMachine::setState2(unsigned s, unsigned p, Fixed d, unsigned ns, unsigned np, Fixed nd) {
    return request(s, p, d, ns, np, nd, SameStateRule::FlagOnly, Check::TimerAndConsent);
}

bool StateMachine::setStatePromptly(unsigned s, unsigned p, Fixed d, unsigned ns, unsigned np, Fixed nd) {
    return request(s, p, d, ns, np, nd, SameStateRule::AsOtherState, Check::Consent);
}

bool StateMachine::setStatePromptly2(unsigned s, unsigned p, Fixed d, unsigned ns, unsigned np, Fixed nd) {
    return request(s, p, d, ns, np, nd, SameStateRule::FlagOnly, Check::Consent);
}

bool StateMachine::setStateForce(unsigned s, unsigned p, Fixed d, unsigned ns, unsigned np, Fixed nd) {
    return request(s, p, d, ns, np, nd, SameStateRule::AsOtherState, Check::None);
}

bool StateMachine::setStateForce2(unsigned s, unsigned p, Fixed d, unsigned ns, unsigned np, Fixed nd) {
    return request(s, p, d, ns, np, nd, SameStateRule::FlagOnly, Check::None);
}

// The same test setState applies to a different state; for the current state with a new parameter,
// it ignores setState2's flag-only rule.
bool StateMachine::canBeSet(unsigned state, unsigned param) {
    if (state == mCurState && param == mCurParam) return false;
    return allowed(state, Check::TimerAndConsent);
}

bool StateMachine::canBeSetPromptly(unsigned state, unsigned param) {
    if (state == mCurState && param == mCurParam) return false;
    return consents(state);
}

// Ignores the parameter: the current state is never settable here.
bool StateMachine::canBeSetPromptly2(unsigned state) {
    if (state == mCurState) return false;
    return consents(state);
}

// The just-changed flag lasts until the next call, and afterwards the last state equals the
// current one.
bool StateMachine::updateMachine(Fixed step) {
    mJustChanged = false;
    mPrevState = mCurState;
    if (!mInTransition) return false;
    mTimer -= step;
    // Timer 1 with steps of 0.4 gives 0.6, then 0.2, then -0.2, and the switch happens on the
    // third call. The overshoot is not carried over.
    if (mTimer > Fixed()) return false;
    if (mInfo != nullptr) mInfo->onStateExit(mCurState, mCurParam);
    mTimer = mNextTimer;
    // A non-zero nextDuration keeps the machine timed toward state 0, parameter 0. setState(5, 0,
    // 1, 6, 0, 2) runs state 5 for 1, then state 6 for 2, then ends at state 0.
    mInTransition = mTimer != Fixed();
    mNextTimer = Fixed();
    mCurState = mNextState;
    mCurParam = mNextParam;
    if (mInfo != nullptr) mInfo->onStateEnter(mCurState, mCurParam);
    mNextState = 0;
    mNextParam = 0;
    return true;
}

// Resets every field without telling the interface.
void StateMachine::resetMachine() {
    mPrevState = 0;
    mCurState = 0;
    mPrevParam = 0;
    mCurParam = 0;
    mTimer = Fixed();
    mNextTimer = Fixed();
    mNextState = 0;
    mNextParam = 0;
    mJustChanged = false;
    mInTransition = false;
}

// After this, getLastState equals getCurrentState.
void StateMachine::clearLastState() {
    mPrevState = mCurState;
    mPrevParam = mCurParam;
}
