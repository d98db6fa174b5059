// FSMMachine: default state on the first update, switches picked by the
// current state, the locked id -1, direct switches and ownership of states.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "General/StateMachine/FSM.h"

namespace {

using Log = std::vector<std::string>;

// State that logs its enter, exit and update calls as S<id>.<call>, counts its own destruction
// through mDeleted, and asks checkTransitions for the id held in wanted.
class RecordingFSMState : public FSMState {
public:
    RecordingFSMState(int id, Log& log, int* deleted = nullptr) : FSMState(id), mLog(log), mDeleted(deleted) {}
    ~RecordingFSMState() override {
        if (mDeleted) ++*mDeleted;
    }
    void enter() override { mLog.push_back(name() + ".enter"); }
    void exit() override { mLog.push_back(name() + ".exit"); }
    void update(Fixed) override { mLog.push_back(name() + ".update"); }
    int checkTransitions(Fixed) override { return wanted; }

    int wanted = 0;

private:
    std::string name() const { return "S" + std::to_string(getID()); }
    Log& mLog;
    int* mDeleted;
};

class FSMTest : public testing::Test {
protected:
    // Each added state wants its own id, so it stays put until a test changes wanted; the machine
    // owns it, as DeletesItsStates shows.
    RecordingFSMState* add(int id) {
        auto* s = new RecordingFSMState(id, log, &deleted);
        s->wanted = id;
        fsm.addState(s);
        return s;
    }
    void step() { fsm.update(Fixed::fromRaw(68)); }

    Log log;
    int deleted = 0;
    FSMMachine fsm{100};
};

TEST_F(FSMTest, EmptyMachineDoesNothing) {
    step();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(fsm.getCurrentState(), nullptr);
}

TEST_F(FSMTest, DefaultStateIsEnteredFirstAndSwitchesWaitOneUpdate) {
    RecordingFSMState* s1 = add(1);
    add(2);
    fsm.setDefaultState(s1);
    // Asking for state 2 before the first update still gives only the default's enter and update;
    // the switch comes in the next update, with exit before the new enter.
    s1->wanted = 2;
    step();
    EXPECT_EQ(log, (Log{"S1.enter", "S1.update"}));
    log.clear();
    step();
    EXPECT_EQ(log, (Log{"S1.exit", "S2.enter", "S2.update"}));
    EXPECT_EQ(fsm.getPreviousState(), s1);
}

TEST_F(FSMTest, NoDefaultStateMeansNothingRuns) {
    add(1);
    step();
    EXPECT_TRUE(log.empty());
}

TEST_F(FSMTest, UnknownWantedIdKeepsTheState) {
    RecordingFSMState* s1 = add(1);
    fsm.setDefaultState(s1);
    step();
    s1->wanted = 42;
    log.clear();
    step();
    EXPECT_EQ(log, (Log{"S1.update"}));
}

TEST_F(FSMTest, StateWithIdMinusOneNeverSwitches) {
    RecordingFSMState* locked = add(-1);
    add(2);
    fsm.setDefaultState(locked);
    // The state with id -1 keeps updating whatever id it wants, including the existing id 2.
    for (int wanted : {2, 0, 5, -1}) {
        locked->wanted = wanted;
        step();
    }
    EXPECT_EQ(log, (Log{"S-1.enter", "S-1.update", "S-1.update", "S-1.update", "S-1.update"}));
}

TEST_F(FSMTest, SwitchState) {
    RecordingFSMState* s1 = add(1);
    RecordingFSMState* s2 = add(2);
    EXPECT_FALSE(fsm.switchState(9));
    EXPECT_TRUE(fsm.switchState(1));  // no current state: no enter
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(fsm.getCurrentState(), s1);
    EXPECT_TRUE(fsm.switchState(1));  // already current: no calls
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(fsm.switchState(2));
    EXPECT_EQ(log, (Log{"S1.exit", "S2.enter"}));
    EXPECT_EQ(fsm.getCurrentState(), s2);
    EXPECT_EQ(fsm.getPreviousState(), s1);
}

TEST_F(FSMTest, AddStateKeepsTheFirstPerIdAndIgnoresNull) {
    RecordingFSMState* first = add(1);
    // The duplicate id 1 does not replace the first state, so switching to 1 selects the heap
    // state.
    RecordingFSMState duplicate(1, log);
    fsm.addState(&duplicate);
    fsm.addState(nullptr);
    EXPECT_TRUE(fsm.switchState(1));
    EXPECT_EQ(fsm.getCurrentState(), first);
}

// reset drops the current state without exit, and the next update enters the default state again.
TEST_F(FSMTest, ResetClearsCurrentWithoutExit) {
    RecordingFSMState* s1 = add(1);
    fsm.setDefaultState(s1);
    step();
    log.clear();
    fsm.reset();
    EXPECT_EQ(fsm.getCurrentState(), nullptr);
    EXPECT_TRUE(log.empty());
    step();
    EXPECT_EQ(log, (Log{"S1.enter", "S1.update"}));
}

// Both heap states are deleted when the machine leaves scope.
TEST(FSMMachine, DeletesItsStates) {
    Log log;
    int deleted = 0;
    {
        FSMMachine fsm(0);
        fsm.addState(new RecordingFSMState(1, log, &deleted));
        fsm.addState(new RecordingFSMState(2, log, &deleted));
    }
    EXPECT_EQ(deleted, 2);
}

}  // namespace
