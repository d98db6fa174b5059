// The driver figure's start-up tables and its requests.
#include "RacingEngine/Car/DriverFigure/CarDriver.h"

#include <initializer_list>

#include "General/Debug/Assert.h"
#include "RacingEngine/Car/Driver/CarDriverInfo.h"

// The transition table holds zeros until preLoad fills it.
bool CarDriver::sPreLoaded = false;
CarDriver::Transition CarDriver::smDriverStateFSM[kStateCount][kRowLength];

namespace {

using Row = std::initializer_list<CarDriver::Transition>;

// The allowed requests of each current state, in table order.
const Row kRows[CarDriver::kStateCount] = {
    {{1, 0}, {2, 2}, {3, 2}, {4, 3}, {6, 7}, {7, 3}, {8, 1}, {9, 1}, {13, 4}, {14, 6}, {15, 6}, {16, 0}},
    {{2, 2},
     {3, 2},
     {4, 7},
     {6, 8},
     {7, 3},
     {8, 1},
     {9, 1},
     {11, 4},
     {13, 5},
     {14, 7},
     {15, 7},
     {16, 9},
     {17, 10},
     {18, 2},
     {19, 10}},
    {{1, 1}, {2, 1}, {3, 1}, {4, 7}, {6, 8}, {7, 2}, {11, 3}, {13, 4}, {14, 7}, {15, 7}},
    {{1, 1}, {2, 1}, {3, 1}, {4, 7}, {6, 8}, {7, 2}, {11, 3}, {13, 4}, {14, 7}, {15, 7}},
    {{6, 8}, {7, 2}, {13, 3}, {14, 6}, {15, 6}, {5, 1}},
    {{6, 8}, {7, 2}, {13, 3}, {14, 6}, {15, 6}, {10, 1}, {4, 1}},
    {{14, 6}, {15, 6}},
    {{4, 2}, {6, 8}, {7, 2}, {9, 1}, {13, 4}, {14, 6}, {15, 6}},
    {{4, 2}, {6, 8}, {7, 2}, {13, 3}, {14, 6}, {15, 6}},
    {{10, 0}, {6, 8}, {7, 2}, {13, 3}, {14, 6}, {15, 6}},
    {{6, 8}, {7, 2}, {9, 1}, {13, 3}, {14, 6}, {15, 6}},
    {{12, 0}, {6, 8}, {13, 3}, {14, 6}, {15, 6}},
    {{11, 0}, {6, 8}, {13, 3}, {14, 6}, {15, 6}},
    {{4, 2}, {6, 8}, {14, 6}, {15, 6}},
    {{1, 2}},
    {{1, 2}},
    {{1, 1}, {17, 100}, {2, 2}, {3, 2}},
    {},
    {{1, 1}},
    {{1, 1}},
};

}  // namespace

// Each row is copied in order and padded with (-1, -1), so even the longest row (state 1, 15
// entries) keeps a terminator within its 21 slots. State 17's empty row is all terminators, so
// state 17 accepts no request.
void CarDriver::preLoad() {
    CarDriverInfo::init();
    for (int row = 0; row < kStateCount; ++row) {
        int k = 0;
        for (const Transition& t : kRows[row]) smDriverStateFSM[row][k++] = t;
        for (; k < kRowLength; ++k) smDriverStateFSM[row][k] = {-1, -1};
    }
    sPreLoaded = true;
}

void CarDriver::resetDriverState() {
    mCurrentState = DS_NONE;
    mNextState = DS_GOSTRAIGHT;
    mPriority = 100;
}

// Only the first matching entry of the current row counts. Example from state 0 with priority 0
// pending: a request for 6 (priority 7) is taken, a following request for 2 (priority 2) is
// ignored, and another 6 at equal priority 7 replaces it.
void CarDriver::changeState(DriverState s) {
    // DS_NONE is never taken as a request, and a current state outside the table rejects every
    // request.
    if (s == DS_NONE || mCurrentState < 0 || mCurrentState >= kStateCount) return;
    for (const Transition& t : smDriverStateFSM[mCurrentState]) {
        if (t.mState == -1) break;
        if (t.mState != s) continue;
        if (t.mPriority >= mPriority) {
            mNextState = s;
            mPriority = t.mPriority;
        }
        break;
    }
    QZK_ASSERT(mNextState != -1);
}
