// StateMachine: which set operation switches when, the announcements through
// the interface, timed states with follow-ups, and a machine without interface.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "General/StateMachine/StateMachine.h"

namespace {

using Log = std::vector<std::string>;

// Interface double that logs each consent question and each exit and enter announcement, and
// answers every question with consent.
class RecordingInfo : public ITransationInfo {
public:
    bool getStateTransitionInfo(unsigned current, unsigned wanted) override {
        log.push_back("ask " + std::to_string(current) + "->" + std::to_string(wanted));
        return consent;
    }
    void onStateExit(unsigned s, unsigned p) override {
        log.push_back("exit " + std::to_string(s) + " " + std::to_string(p));
    }
    void onStateEnter(unsigned s, unsigned p) override {
        log.push_back("enter " + std::to_string(s) + " " + std::to_string(p));
    }
    bool consent = true;
    Log log;
};

enum Op { Set, Set2, Promptly, Promptly2, Force, Force2 };

// Maps each enum value to one setter, so the table below can drive all six with the same
// arguments.
bool apply(StateMachine& m, Op op, unsigned s, unsigned p) {
    switch (op) {
        case Set: return m.setState(s, p);
        case Set2: return m.setState2(s, p);
        case Promptly: return m.setStatePromptly(s, p);
        case Promptly2: return m.setStatePromptly2(s, p);
        case Force: return m.setStateForce(s, p);
        case Force2: return m.setStateForce2(s, p);
    }
    return false;
}

TEST(StateMachine, WhichSetOperationSwitches) {
    // The machine starts in state 1 with parameter 10, timed or not.
    struct Case {
        // Fields: operation, target state and parameter, interface consent, and whether state 1
        // was set timed; then the expected switch, just-changed flag, and whether the interface
        // was asked.
        Op op;
        unsigned s, p;
        bool consent, timed;
        bool switched, justChanged, asked;
    };
    // The rows show that Set and Promptly ask for consent. Set refuses while timed without asking,
    // and Promptly ignores the time. Set2 and Promptly2 never switch on a parameter-only change,
    // and Force switches regardless of consent or time. A parameter-only change raises
    // just-changed even when refused.
    const std::vector<Case> cases = {
        // Same state, same parameter: never.
        {Set, 1, 10, true, false, false, false, false},
        {Set2, 1, 10, true, false, false, false, false},
        {Promptly, 1, 10, true, false, false, false, false},
        {Promptly2, 1, 10, true, false, false, false, false},
        {Force, 1, 10, true, false, false, false, false},
        {Force2, 1, 10, true, false, false, false, false},
        // Same state, other parameter.
        {Set, 1, 11, true, false, true, true, true},
        {Set, 1, 11, false, false, false, true, true},
        {Set, 1, 11, true, true, false, true, false},
        {Set2, 1, 11, true, false, false, true, false},
        {Promptly, 1, 11, true, true, true, true, true},
        {Promptly, 1, 11, false, false, false, true, true},
        {Promptly2, 1, 11, true, false, false, true, false},
        {Force, 1, 11, false, true, true, true, false},
        {Force2, 1, 11, false, false, false, true, false},
        // Another state.
        {Set, 2, 20, true, false, true, true, true},
        {Set, 2, 20, false, false, false, false, true},
        {Set, 2, 20, true, true, false, false, false},
        {Set2, 2, 20, true, false, true, true, true},
        {Set2, 2, 20, true, true, false, false, false},
        {Promptly, 2, 20, true, true, true, true, true},
        {Promptly, 2, 20, false, false, false, false, true},
        {Promptly2, 2, 20, true, true, true, true, true},
        {Promptly2, 2, 20, false, true, false, false, true},
        {Force, 2, 20, false, true, true, true, false},
        {Force2, 2, 20, false, true, true, true, false},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(testing::Message() << "case " << i);
        RecordingInfo info;
        StateMachine m(&info);
        // Follow-up 3 with parameter 30 is set but never reached, since no time passes; Fixed()
        // makes an untimed state.
        m.setStateForce(1, 10, c.timed ? Fixed(5) : Fixed(), 3, 30);
        m.updateMachine(Fixed());  // clears the just-changed flag
        ASSERT_EQ(m.isStateInTransition(), c.timed);
        info.log.clear();
        info.consent = c.consent;

        EXPECT_EQ(apply(m, c.op, c.s, c.p), c.switched);
        EXPECT_EQ(m.isStateJustChanged(), c.justChanged);
        Log want;
        // Only a switch is announced: exit of 1 with parameter 10, then enter of the target with
        // its parameter.
        if (c.asked) want.push_back("ask 1->" + std::to_string(c.s));
        if (c.switched) {
            want.push_back("exit 1 10");
            want.push_back("enter " + std::to_string(c.s) + " " + std::to_string(c.p));
        }
        EXPECT_EQ(info.log, want);
        EXPECT_EQ(m.getCurrentState(), c.switched ? c.s : 1u);
        EXPECT_EQ(m.getCurrentStateParam(), c.switched ? c.p : 10u);
        if (c.switched) {
            EXPECT_EQ(m.getLastState(), 1u);
            EXPECT_FALSE(m.isStateInTransition());  // the new state is not timed
        }
    }
}

TEST(StateMachine, CanBeSetAnswersWithoutSwitching) {
    RecordingInfo info;
    StateMachine m(&info);
    // State 1 runs timed for 2, so canBeSet refuses everything without asking. The Promptly checks
    // ask the interface, except for the same state and parameter or Promptly2 on the same state,
    // which are refused unasked. Nothing switches.
    m.setStateForce(1, 10, Fixed(2), 0, 0);
    info.log.clear();
    EXPECT_FALSE(m.canBeSet(1, 10));
    EXPECT_FALSE(m.canBeSet(2, 0));  // timed state running
    EXPECT_TRUE(m.canBeSetPromptly(2, 0));
    EXPECT_TRUE(m.canBeSetPromptly(1, 11));
    EXPECT_FALSE(m.canBeSetPromptly(1, 10));
    EXPECT_FALSE(m.canBeSetPromptly2(1));
    info.consent = false;
    EXPECT_FALSE(m.canBeSetPromptly2(2));
    EXPECT_EQ(info.log, (Log{"ask 1->2", "ask 1->1", "ask 1->2"}));
    EXPECT_EQ(m.getCurrentState(), 1u);
}

TEST(StateMachine, TimedStateMovesToItsFollowUpsAndThenToZero) {
    RecordingInfo info;
    StateMachine m(&info);
    EXPECT_TRUE(m.setStateForce(1, 5, Fixed(1), 2, 7, Fixed(0.5)));
    EXPECT_TRUE(m.isStateInTransition());
    info.log.clear();
    // Four quarter steps make up Fixed(1), so the fourth call switches to follow-up 2 with
    // parameter 7. Its own time Fixed(0.5) lasts two quarters and then gives way to state 0 with
    // parameter 0.
    const Fixed quarter = Fixed::fromRaw(1024);
    EXPECT_FALSE(m.updateMachine(quarter));
    EXPECT_FALSE(m.isStateJustChanged());
    EXPECT_FALSE(m.updateMachine(quarter));
    EXPECT_FALSE(m.updateMachine(quarter));
    EXPECT_TRUE(m.updateMachine(quarter));  // the timer reaches zero in this call
    EXPECT_EQ(info.log, (Log{"exit 1 5", "enter 2 7"}));
    EXPECT_EQ(m.getCurrentState(), 2u);
    EXPECT_EQ(m.getCurrentStateParam(), 7u);
    EXPECT_EQ(m.getLastState(), 1u);
    EXPECT_FALSE(m.isStateJustChanged());
    EXPECT_TRUE(m.isStateInTransition());  // the follow-up has its own time
    EXPECT_FALSE(m.updateMachine(quarter));
    EXPECT_TRUE(m.updateMachine(quarter));
    EXPECT_EQ(m.getCurrentState(), 0u);
    EXPECT_EQ(m.getCurrentStateParam(), 0u);
    EXPECT_FALSE(m.isStateInTransition());
    EXPECT_FALSE(m.updateMachine(quarter));
    EXPECT_EQ(m.getLastState(), 0u);
}

// The follow-up is reached in the call in which the summed steps reach the
// duration; checked against the raw sums over random durations and steps.
TEST(StateMachine, TimedSwitchHappensWhenTheStepsReachTheDuration) {
    // A fixed seed makes the rounds repeatable. With steps of at least 1 raw unit and durations of
    // at most 40000, the sum reaches the duration within 40000 calls, well before the 100000-call
    // cap.
    std::mt19937 rng(1234);
    std::uniform_int_distribution<int32_t> durDist(1, 40000), stepDist(1, 5000);
    for (int round = 0; round < 300; ++round) {
        const int32_t dur = durDist(rng);
        StateMachine m;
        // Follow-up 9 is given no time, so once it is reached the machine is not in transition.
        m.setStateForce(4, 1, Fixed::fromRaw(dur), 9, 2);
        int64_t sum = 0;
        for (int call = 0; call < 100000; ++call) {
            const int32_t s = stepDist(rng);
            sum += s;
            const bool moved = m.updateMachine(Fixed::fromRaw(s));
            ASSERT_EQ(moved, sum >= dur) << "duration " << dur << " call " << call;
            if (moved) break;
        }
        EXPECT_EQ(m.getCurrentState(), 9u);
        EXPECT_FALSE(m.isStateInTransition());
    }
}

TEST(StateMachine, SetStateIsRefusedWhileTimedButForceWorks) {
    RecordingInfo info;
    StateMachine m(&info);
    // State 1 is timed for 3 with follow-up 2; setStatePromptly replaces it and its timer, so a
    // later step of 10 does not reach state 2.
    m.setStateForce(1, 0, Fixed(3), 2, 0);
    EXPECT_FALSE(m.setState(5, 0));
    EXPECT_TRUE(m.setStatePromptly(5, 0));
    EXPECT_FALSE(m.isStateInTransition());  // the timer was cleared by the switch
    EXPECT_FALSE(m.updateMachine(Fixed(10)));
    EXPECT_EQ(m.getCurrentState(), 5u);
}

// Force2 on the current state with another parameter returns false and announces nothing. It does
// raise just-changed, which reads true on every call until the next update.
TEST(StateMachine, ForceTwoOnCurrentStateOnlyFlagsTheChange) {
    RecordingInfo info;
    StateMachine m(&info);
    m.setStateForce(3, 1);
    m.updateMachine(Fixed());
    info.log.clear();
    EXPECT_FALSE(m.setStateForce2(3, 2));
    EXPECT_TRUE(info.log.empty());
    EXPECT_EQ(m.getCurrentStateParam(), 1u);
    EXPECT_TRUE(m.isStateJustChanged());
    EXPECT_TRUE(m.isStateJustChanged());
    m.updateMachine(Fixed());
    EXPECT_FALSE(m.isStateJustChanged());
}

TEST(StateMachine, WithoutInterfaceEverySwitchIsAllowedSilently) {
    StateMachine m;
    // Without an interface no question is asked: Promptly replaces the timed state 1, and
    // setState2 on the same state with another parameter does not switch. One step of 1 then
    // reaches state 6's follow-up 2 with parameter 8.
    EXPECT_TRUE(m.canBeSet(1, 0));
    EXPECT_TRUE(m.setState(1, 4, Fixed(1), 2, 8));
    EXPECT_TRUE(m.setStatePromptly(6, 0, Fixed(1), 2, 8));
    EXPECT_FALSE(m.setState2(6, 1));
    EXPECT_TRUE(m.updateMachine(Fixed(1)));
    EXPECT_EQ(m.getCurrentState(), 2u);
    EXPECT_EQ(m.getCurrentStateParam(), 8u);
}

// resetMachine zeroes current, last, timer and just-changed but keeps the interface, which is
// asked 0->2 next. Forcing 2 from 0 leaves last state 0, and clearLastState then copies the
// current 2 into it.
TEST(StateMachine, ResetKeepsTheInterfaceAndClearLastStateCopiesCurrent) {
    RecordingInfo info;
    StateMachine m(&info);
    m.setStateForce(7, 3, Fixed(1), 1, 1);
    m.resetMachine();
    EXPECT_EQ(m.getCurrentState(), 0u);
    EXPECT_EQ(m.getLastState(), 0u);
    EXPECT_FALSE(m.isStateInTransition());
    EXPECT_FALSE(m.isStateJustChanged());
    info.log.clear();
    info.consent = false;
    EXPECT_FALSE(m.setState(2, 0));
    EXPECT_EQ(info.log, (Log{"ask 0->2"}));
    m.setStateForce(2, 0);
    EXPECT_EQ(m.getLastState(), 0u);
    m.clearLastState();
    EXPECT_EQ(m.getLastState(), 2u);
}

}  // namespace
