// CarDriver: the driver figure in the kart. Kart states, weapons and the
// pre-race quiz request figure states; the transition table says which
// requests each state allows and with which priority, so that within a frame
// the highest allowed request wins (the last among equals), and update
// applies the winner. The figure's animations are not played here yet:
// applying a state only moves the current state.
#pragma once
#include <cstdint>

#include "General/Math/FxTypes.h"
#include "RacingEngine/Car/Driver/CarDriverInfo.h"

class CarDriver {
public:
    // 0 none, 1 go straight, 2 turn left, 3 turn right, 4 and 5 back-move
    // begin and end, 6 forward attack (withdrawn), 7 to 19 reactions (9 and
    // 10 brake begin and end, 11 and 12 in the air, 16 count-down).
    enum DriverState : int32_t {
        DS_NONE = 0,
        DS_GOSTRAIGHT = 1,
        DS_TURNLEFT = 2,
        DS_TURNRIGHT = 3,
        DS_FORWARDATTACK = 6,
        DS_BRAKEBEGIN = 9,
        DS_BRAKEEND = 10,
        DS_COUNTDOWN = 16,
    };
    static constexpr int kStateCount = 20;
    // Allowed requests per row, the terminator included.
    static constexpr int kRowLength = 21;

    // One allowed request: the state and its priority; (-1, -1) ends a row.
    struct Transition {
        int32_t mState;
        int32_t mPriority;
    };
    static Transition smDriverStateFSM[kStateCount][kRowLength];

    // Fills the transition table; runs once at start-up.
    static void preLoad();
    static bool isPreLoaded() { return sPreLoaded; }

    // Current state 0 with go-straight pending at priority 100, so that
    // until the next update only a request of priority 100 replaces it.
    void resetDriverState();
    // Takes s as the next state when the current state's row allows it with
    // a priority not below the pending request's.
    void changeState(DriverState s);
    // Applies the pending state, if any, and clears the request.
    void update(fx32 dt);
    // Makes the next state current (some states keep the current one).
    void processStateChange();

    DriverState getCurrentState() const { return mCurrentState; }
    DriverState getNextState() const { return mNextState; }
    int getPriority() const { return mPriority; }

    // Whose figure it is; the announcer names the driver by it.
    CarDriverInfo::DriverType mDriverType = CarDriverInfo::DriverType(0);

private:
    DriverState mCurrentState = DS_NONE;
    DriverState mNextState = DS_NONE;
    int32_t mPriority = 0;

    static bool sPreLoaded;
};
