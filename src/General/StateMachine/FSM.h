// A machine of FSMState objects keyed by an integer id, in which the current
// state picks its own successor each update. The machine owns its states.
#pragma once
#include <map>

#include "General/Math/Fixed.h"

class FSMState {
public:
    explicit FSMState(int id) : mID(id) {}
    virtual ~FSMState() = default;
    FSMState(const FSMState&) = delete;
    FSMState& operator=(const FSMState&) = delete;

    virtual void enter() {}
    virtual void exit() {}
    virtual void update(Fixed step) {}
    virtual void init() {}
    // The id of the state wanted next; the current id keeps the state.
    virtual int checkTransitions(Fixed step) { return 0; }

    int getID() const { return mID; }

private:
    int mID;
};

class FSMMachine : public FSMState {
public:
    explicit FSMMachine(int id) : FSMState(id) {}
    // Deletes every state of the table.
    ~FSMMachine() override;

    // Takes ownership; null is ignored and the first state given for an id is kept.
    virtual void addState(FSMState* state);
    virtual void setDefaultState(FSMState* state) { mDefaultState = state; }
    // Clears the current and goal states without calling exit().
    virtual void reset();
    // Looks the id up and keeps its state as the goal; false when there is none.
    virtual bool transitionState(int id);
    void update(Fixed step) override;
    // Makes the state of that id current (entering it when it replaces another).
    bool switchState(int id);

    FSMState* getCurrentState() const { return mCurrentState; }
    FSMState* getPreviousState() const { return mPreviousState; }

private:
    std::map<int, FSMState*> mStates;
    FSMState* mPreviousState = nullptr;
    FSMState* mCurrentState = nullptr;
    FSMState* mDefaultState = nullptr;
    FSMState* mGoalState = nullptr;
};
