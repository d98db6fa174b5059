// A machine of numbered states with a parameter each. Switches are vetted and
// announced through an ITransationInfo; a timed state moves on to its
// follow-up state by itself when its time has run out. Without an interface
// every switch is allowed and nothing is announced.
#pragma once
#include "General/Math/Fixed.h"

class ITransationInfo {
public:
    virtual ~ITransationInfo() = default;
    // Whether the switch from current to wanted is allowed.
    virtual bool getStateTransitionInfo(unsigned current, unsigned wanted) = 0;
    virtual void onStateExit(unsigned state, unsigned param) = 0;
    virtual void onStateEnter(unsigned state, unsigned param) = 0;
};

class StateMachine {
public:
    StateMachine() = default;
    explicit StateMachine(ITransationInfo* info) : mInfo(info) {}
    virtual ~StateMachine() = default;

    // Each set operation takes the state, its parameter, a duration (0: not
    // timed), the follow-up state with its parameter and the follow-up's own
    // duration; the result says whether a switch happened.
    // Needs no timed state running and the interface's consent.
    bool setState(unsigned state, unsigned param, Fixed duration = Fixed(), unsigned nextState = 0,
                  unsigned nextParam = 0, Fixed nextDuration = Fixed());
    // As setState; a new parameter for the current state only flags a change.
    bool setState2(unsigned state, unsigned param, Fixed duration = Fixed(), unsigned nextState = 0,
                   unsigned nextParam = 0, Fixed nextDuration = Fixed());
    // Needs the interface's consent only.
    bool setStatePromptly(unsigned state, unsigned param, Fixed duration = Fixed(), unsigned nextState = 0,
                          unsigned nextParam = 0, Fixed nextDuration = Fixed());
    bool setStatePromptly2(unsigned state, unsigned param, Fixed duration = Fixed(), unsigned nextState = 0,
                           unsigned nextParam = 0, Fixed nextDuration = Fixed());
    // Switches without asking.
    bool setStateForce(unsigned state, unsigned param, Fixed duration = Fixed(), unsigned nextState = 0,
                       unsigned nextParam = 0, Fixed nextDuration = Fixed());
    bool setStateForce2(unsigned state, unsigned param, Fixed duration = Fixed(), unsigned nextState = 0,
                        unsigned nextParam = 0, Fixed nextDuration = Fixed());

    bool canBeSet(unsigned state, unsigned param);
    bool canBeSetPromptly(unsigned state, unsigned param);
    bool canBeSetPromptly2(unsigned state);

    // Runs the timer of a timed state; true when it moved to its follow-up.
    bool updateMachine(Fixed step);
    void resetMachine();
    void clearLastState();

    unsigned getLastState() const { return mPrevState; }
    unsigned getCurrentState() const { return mCurState; }
    unsigned getCurrentStateParam() const { return mCurParam; }
    bool isStateInTransition() const { return mInTransition; }
    bool isStateJustChanged() const { return mJustChanged; }

private:
    // How a set operation treats the current state with another parameter.
    enum class SameStateRule { AsOtherState, FlagOnly };
    // Which conditions a switch to another state needs.
    enum class Check { TimerAndConsent, Consent, None };

    bool request(unsigned state, unsigned param, Fixed duration, unsigned nextState, unsigned nextParam,
                 Fixed nextDuration, SameStateRule rule, Check check);
    bool allowed(unsigned state, Check check);
    bool consents(unsigned state);
    bool switchTo(unsigned state, unsigned param, Fixed duration, unsigned nextState, unsigned nextParam,
                  Fixed nextDuration);

    unsigned mPrevState = 0;
    unsigned mCurState = 0;
    unsigned mPrevParam = 0;
    unsigned mCurParam = 0;
    Fixed mTimer;
    Fixed mNextTimer;
    unsigned mNextState = 0;
    unsigned mNextParam = 0;
    bool mJustChanged = false;
    bool mInTransition = false;
    ITransationInfo* mInfo = nullptr;
};
