// The driver figure's requests: which requests each state allows, which one
// wins in a frame, what applying it does to the current state, the states
// that refuse to be applied, and the driver table.
#include <gtest/gtest.h>

#include "RacingEngine/Car/Driver/CarDriverInfo.h"
#include "RacingEngine/Car/DriverFigure/CarDriver.h"

namespace {

using DS = CarDriver::DriverState;

class CarDriverTest : public ::testing::Test {
protected:
    void SetUp() override { CarDriver::preLoad(); }
    // A figure whose current state is s, reached by requests from a reset.
    void reach(std::initializer_list<int> path) {
        d.resetDriverState();
        d.update(0);
        for (int s : path) {
            d.changeState(DS(s));
            d.update(0);
            ASSERT_EQ(d.getCurrentState(), s);
        }
    }
    void request(std::initializer_list<int> states) {
        for (int s : states) d.changeState(DS(s));
    }
    CarDriver d;
};

}  // namespace

TEST_F(CarDriverTest, ResetThenUpdateAppliesGoStraight) {
    d.resetDriverState();
    EXPECT_EQ(d.getCurrentState(), 0);
    EXPECT_EQ(d.getNextState(), 1);
    EXPECT_EQ(d.getPriority(), 100);
    d.update(0);
    EXPECT_EQ(d.getCurrentState(), 1);
    EXPECT_EQ(d.getNextState(), 0);
    EXPECT_EQ(d.getPriority(), 0);
    // An update with nothing pending keeps the state.
    d.update(4096);
    EXPECT_EQ(d.getCurrentState(), 1);
}

TEST_F(CarDriverTest, HighestAllowedRequestOfAFrameWinsAndTheLastAmongEquals) {
    struct Case {
        const char* what;
        std::initializer_list<int> path;      // from go-straight to the current state
        std::initializer_list<int> requests;  // in one frame
        int applied;                          // current state after the update
    };
    const Case cases[] = {
        {"hit 7 (3) loses to 13 (5)", {}, {7, 13}, 13},
        {"13 (5) is not replaced by 7 (3)", {}, {13, 7}, 13},
        {"7 then 7 again", {}, {7, 7}, 7},
        {"left then right, equal priority", {}, {2, 3}, 3},
        {"right then left", {}, {3, 2}, 2},
        {"brake (1) then in the air (4)", {}, {9, 11}, 11},
        {"from the forward-attack-free row 6 only 14 and 15", {14, 1}, {14}, 14},
        {"in the air: landing only", {11}, {1, 2, 12}, 12},
        {"brake begin to brake end", {9}, {10}, 10},
        {"back-move begin to end", {4}, {5}, 5},
        {"count-down then the start: 17 outranks go-straight", {16}, {1, 17, 2}, 17},
    };
    for (const Case& c : cases) {
        reach(c.path);
        request(c.requests);
        d.update(0);
        EXPECT_EQ(d.getCurrentState(), c.applied) << c.what;
    }
}

TEST_F(CarDriverTest, RequestsTheRowDoesNotListChangeNothing) {
    struct Case {
        const char* what;
        std::initializer_list<int> path;
        int request;
    };
    const Case cases[] = {
        {"none is never taken", {}, 0},
        {"go-straight while going straight", {}, 1},
        {"back-move end from go-straight", {}, 5},
        {"go-straight from 14", {14, 1, 14}, 10},
        {"nothing leaves 17", {17}, 1},
        {"nothing leaves 17, not even 16", {17}, 16},
        {"a turn while in the air", {11}, 2},
    };
    for (const Case& c : cases) {
        reach(c.path);
        const int before = d.getCurrentState();
        d.changeState(DS(c.request));
        EXPECT_EQ(d.getNextState(), 0) << c.what;
        EXPECT_EQ(d.getPriority(), 0) << c.what;
        d.update(0);
        EXPECT_EQ(d.getCurrentState(), before) << c.what;
    }
}

TEST_F(CarDriverTest, AfterAResetOnlyTheCountDownStartReplacesThePendingGoStraight) {
    // Reset leaves priority 100: a row-0 request of lower priority is refused.
    d.resetDriverState();
    request({2, 13, 16});
    EXPECT_EQ(d.getNextState(), 1);
    d.update(0);
    EXPECT_EQ(d.getCurrentState(), 1);
    // The same requests after a normal update are taken by priority.
    request({16});
    EXPECT_EQ(d.getNextState(), 16);
    EXPECT_EQ(d.getPriority(), 9);
}

// Reading: applying a turn (2 or 3) makes it current only from go-straight
// or from the same turn; from any other state the current state stays.
TEST_F(CarDriverTest, SomeStatesKeepTheCurrentStateWhenApplied) {
    struct Case {
        const char* what;
        std::initializer_list<int> path;
        int request;
        int current;
    };
    const Case cases[] = {
        {"turn left from straight", {}, 2, 2},
        {"turn left again", {2}, 2, 2},
        {"turn right while turning left plays the turn back", {2}, 3, 2},
        {"turn left while turning right", {3}, 2, 3},
        {"straight from a turn", {2}, 1, 1},
        {"reaction 8 from straight", {}, 8, 8},
        {"reaction 8 from the hit 7", {7}, 8, 7},
        {"brake begin from brake end", {9, 10}, 9, 10},
        {"brake begin from the hit 7", {7}, 9, 9},
        {"hit 7 from the count-down is not allowed", {16}, 7, 16},
    };
    for (const Case& c : cases) {
        reach(c.path);
        d.changeState(DS(c.request));
        d.update(0);
        EXPECT_EQ(d.getCurrentState(), c.current) << c.what;
    }
    // From state 0 (a reset whose go-straight was not yet applied) a turn
    // request cannot win over priority 100, and a turn applied there keeps 0.
    d.resetDriverState();
    d.update(0);
    CarDriver fresh;
    fresh.changeState(DS(2));
    EXPECT_EQ(fresh.getNextState(), 2);
    fresh.update(0);
    EXPECT_EQ(fresh.getCurrentState(), 0);
}

TEST_F(CarDriverTest, TableRowsEndWithTheirTerminator) {
    int listed = 0;
    for (int row = 0; row < CarDriver::kStateCount; ++row) {
        int k = 0;
        while (CarDriver::smDriverStateFSM[row][k].mState != -1) {
            EXPECT_GT(CarDriver::smDriverStateFSM[row][k].mState, 0);
            EXPECT_LT(CarDriver::smDriverStateFSM[row][k].mState, CarDriver::kStateCount);
            ++k;
            ++listed;
        }
        EXPECT_EQ(CarDriver::smDriverStateFSM[row][k].mPriority, -1) << row;
    }
    // Rows of 12, 15, 10, 10, 6, 7, 2, 7, 6, 6, 6, 5, 5, 4, 1, 1, 4, 0, 1, 1.
    EXPECT_EQ(listed, 109);
    EXPECT_EQ(CarDriver::smDriverStateFSM[17][0].mState, -1);
    EXPECT_TRUE(CarDriver::isPreLoaded());
}

TEST_F(CarDriverTest, ForwardAttackAndUnknownStatesStopAtTheirAssertions) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            reach({});
            d.changeState(DS(6));
            d.update(0);
        },
        "Forward attack animation obsoleted.");
    EXPECT_DEATH(
        {
            CarDriver fresh;
            fresh.processStateChange();
        },
        "Don't support other Animation.");
}

// The driver table as listed: key, weapon type 9 and both car ids.
void expectDriverTable() {
    const char* keys[] = {"hemlund", "dorvs", "tellowarp", "duvo", "grivelot", "quorinzog", "morva"};
    const int cars[] = {0, 3, 1, 2, 4, 5, 6};
    for (int k = 0; k < CarDriverInfo::kDriverCount; ++k) {
        EXPECT_STREQ(CarDriverInfo::mDriverInfo[k].mKey, keys[k]) << k;
        EXPECT_EQ(CarDriverInfo::mDriverInfo[k].mWeaponType, 9) << k;
        EXPECT_EQ(CarDriverInfo::mDriverInfo[k].mCarId, cars[k]) << k;
        EXPECT_EQ(CarDriverInfo::mDriverInfo[k].mSecondCarId, cars[k]) << k;
    }
}

// Both init and preLoad write the whole table again, whatever it held.
TEST(CarDriverInfoTest, InitAndPreLoadFillTheDriverTable) {
    const CarDriverInfo::Entry scribble{"nobody", 3, ECarID(6), ECarID(5)};
    for (bool throughPreLoad : {false, true}) {
        for (CarDriverInfo::Entry& e : CarDriverInfo::mDriverInfo) e = scribble;
        if (throughPreLoad) CarDriver::preLoad();
        else CarDriverInfo::init();
        SCOPED_TRACE(throughPreLoad ? "preLoad" : "init");
        expectDriverTable();
    }
}

TEST(CarDriverInfoTest, DriversAndTheirCars) {
    const char* keys[] = {"hemlund", "dorvs", "tellowarp", "duvo", "grivelot", "quorinzog", "morva"};
    const int cars[] = {0, 3, 1, 2, 4, 5, 6};
    for (int k = 0; k < CarDriverInfo::kDriverCount; ++k) {
        EXPECT_STREQ(CarDriverInfo::mDriverInfo[k].mKey, keys[k]);
        EXPECT_EQ(CarDriverInfo::mDriverInfo[k].mWeaponType, 9);
        EXPECT_EQ(CarDriverInfo::mDriverInfo[k].mCarId, cars[k]);
        EXPECT_EQ(CarDriverInfo::getDriverByCarId(ECarID(cars[k])), k);
    }
    EXPECT_EQ(CarDriverInfo::getDriverByCarId(ECarID(7)), 0);
    EXPECT_EQ(CarDriverInfo::getDriverByCarId(ECarID(-1)), 0);
}
