// XStateMachine: deferred switches by class record, re-entry of the current
// state, the first-registered object per class and nesting of machines.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "General/StateMachine/XStateMachine.h"

namespace {

using Log = std::vector<std::string>;

// A state that records its calls and can act from inside its update.
template <class Self>
class RecordingFlow : public TypeInfoSupport<Self, XState, Tag_Abstract_Class> {
public:
    // A default-built flow has a null log, so set must be called before the machine invokes any of
    // the three handlers.
    RecordingFlow() = default;
    RecordingFlow(std::string name, Log* log) { set(std::move(name), log); }
    void set(std::string name, Log* log) {
        mName = std::move(name);
        mLog = log;
    }
    void EnterState() override { mLog->push_back(mName + ".enter"); }
    void ExitState() override { mLog->push_back(mName + ".exit"); }
    void UpdateState(Fixed) override {
        mLog->push_back(mName + ".update");
        // The hook runs after the update is logged, so a switch it requests shows up after
        // ".update" and, as the tests check, takes effect only at the next machine update.
        if (mOnUpdate) mOnUpdate();
    }
    std::function<void()> mOnUpdate;

private:
    std::string mName;
    Log* mLog = nullptr;
};

// Each flow names itself as Self, and the tests rely on FlowA::mTypeInfo and FlowB::mTypeInfo
// picking different objects; FlowUnused is never added to any machine.
class FlowA : public RecordingFlow<FlowA> {
    using RecordingFlow::RecordingFlow;
};
class FlowB : public RecordingFlow<FlowB> {
    using RecordingFlow::RecordingFlow;
};
class FlowUnused : public RecordingFlow<FlowUnused> {
    using RecordingFlow::RecordingFlow;
};

// A machine nested as a state of another machine.
class InnerMachine : public TypeInfoSupport<InnerMachine, XStateMachine, Tag_Abstract_Class> {};

class XStateMachineTest : public testing::Test {
protected:
    void SetUp() override {
        machine.AddNewState(a);
        machine.AddNewState(b);
    }
    void step() { machine.UpdateState(Fixed::fromRaw(68)); }

    // Declared before a, b and machine, so it is built first and destroyed last; the machine,
    // declared last, is destroyed before the states it holds.
    Log log;
    FlowA a{"A", &log};
    FlowB b{"B", &log};
    XStateMachine machine;
};

TEST_F(XStateMachineTest, FirstRequestEntersAndUpdatesAtTheNextUpdate) {
    // TransTo only records the pending state: nothing is logged yet, but GetNextState already
    // resolves the class record to the registered object a.
    machine.TransTo(&FlowA::mTypeInfo);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(machine.GetNextState(), &a);
    // One update both enters and updates the new state, then clears the pending one; previous
    // stays null since nothing was current before.
    step();
    EXPECT_EQ(log, (Log{"A.enter", "A.update"}));
    EXPECT_EQ(machine.GetCurrentState(), &a);
    EXPECT_EQ(machine.GetPreviousState(), nullptr);
    EXPECT_EQ(machine.GetNextState(), nullptr);
}

TEST_F(XStateMachineTest, RequestFromAnUpdateTakesEffectAtTheNextUpdate) {
    machine.TransTo(&FlowA::mTypeInfo);
    step();
    a.mOnUpdate = [this] { machine.TransTo(&FlowB::mTypeInfo); };
    log.clear();
    step();
    EXPECT_EQ(log, (Log{"A.update"}));
    a.mOnUpdate = nullptr;
    log.clear();
    step();
    // The deferred switch runs exit of the old state, enter of the new one, then update of the new
    // one, in that order.
    EXPECT_EQ(log, (Log{"A.exit", "B.enter", "B.update"}));
    EXPECT_EQ(machine.GetPreviousState(), &a);
    EXPECT_EQ(machine.GetCurrentState(), &b);
}

TEST_F(XStateMachineTest, OnlyTheLastRequestCounts) {
    machine.TransTo(&FlowB::mTypeInfo);
    machine.TransTo(&FlowA::mTypeInfo);
    machine.TransTo(&FlowUnused::mTypeInfo);  // no state of that class: ignored
    step();
    EXPECT_EQ(log, (Log{"A.enter", "A.update"}));
}

TEST_F(XStateMachineTest, RequestForTheCurrentClassReentersTheSameObject) {
    machine.TransTo(&FlowA::mTypeInfo);
    step();
    log.clear();
    // Asking for the class already current is not skipped: the same object exits and enters again,
    // and becomes its own previous state.
    machine.TransTo(&FlowA::mTypeInfo);
    step();
    EXPECT_EQ(log, (Log{"A.exit", "A.enter", "A.update"}));
    EXPECT_EQ(machine.GetPreviousState(), &a);
    EXPECT_EQ(machine.GetCurrentState(), &a);
}

TEST_F(XStateMachineTest, FirstObjectOfAClassStaysRegistered) {
    FlowA second{"A2", &log};
    // A second FlowA is added after a; lookup by class keeps returning a, so "A2" never appears in
    // the log.
    machine.AddNewState(second);
    machine.TransTo(&FlowA::mTypeInfo);
    step();
    EXPECT_EQ(log, (Log{"A.enter", "A.update"}));
}

TEST_F(XStateMachineTest, UpdateWithoutAnyStateDoesNothing) {
    step();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(machine.GetCurrentState(), nullptr);
}

TEST_F(XStateMachineTest, ExitStateLeavesTheCurrentStateAndForgetsEverything) {
    machine.TransTo(&FlowA::mTypeInfo);
    step();
    machine.TransTo(&FlowB::mTypeInfo);
    log.clear();
    // Only the current state gets its exit call; the pending B request is dropped without B being
    // entered.
    machine.ExitState();
    EXPECT_EQ(log, (Log{"A.exit"}));
    EXPECT_EQ(machine.GetCurrentState(), nullptr);
    EXPECT_EQ(machine.GetNextState(), nullptr);
    EXPECT_EQ(machine.GetPreviousState(), nullptr);
    // The table is empty: states must be added again.
    machine.TransTo(&FlowA::mTypeInfo);
    step();
    EXPECT_EQ(log, (Log{"A.exit"}));
}

TEST_F(XStateMachineTest, ClearCallsNoState) {
    machine.TransTo(&FlowA::mTypeInfo);
    step();
    log.clear();
    // Unlike ExitState, Clear calls no exit on A; afterwards the step finds no current state and
    // logs nothing.
    machine.Clear();
    step();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(machine.GetCurrentState(), nullptr);
}

TEST_F(XStateMachineTest, NestedMachineRunsAsAState) {
    InnerMachine inner;
    FlowA innerA{"innerA", &log};
    inner.AddNewState(innerA);
    inner.TransTo(&FlowA::mTypeInfo);
    machine.AddNewState(inner);
    EXPECT_EQ(inner.GetTypeInfo(), &InnerMachine::mTypeInfo);

    machine.TransTo(&InnerMachine::mTypeInfo);
    step();
    // The outer step runs the inner machine, which applies its own pending request, so only
    // innerA's calls appear.
    EXPECT_EQ(log, (Log{"innerA.enter", "innerA.update"}));
    log.clear();
    machine.TransTo(&FlowB::mTypeInfo);
    step();
    // Leaving the inner machine exits its current state innerA and leaves it with no current
    // state.
    EXPECT_EQ(log, (Log{"innerA.exit", "B.enter", "B.update"}));
    EXPECT_EQ(inner.GetCurrentState(), nullptr);
}

}  // namespace
