// The behaviour's state machine: the switch at the next update after a
// request (end of the old state, begin of the new, then its update), the
// last request of a frame winning, the refused requests, the hippo-jump
// message, and the action the states read.
#include "BehaviorFixture.h"
#include "RacingEngine/Car/Behavior/CarStateHippoJump.h"
#include "RacingEngine/Car/Parts/KartMessages.h"

using namespace kart;
using Calls = std::vector<std::string>;
using BS = VORCarBehavior::BehaviorState;

TEST_F(BehaviorTest, FirstUpdateAfterResetBeginsAndRunsNormalDriveWithoutAnyEnd) {
    makeKart();
    EXPECT_EQ(b().mCurrentState, VORCarBehavior::BS_NONE);
    EXPECT_EQ(b().mPendingState, VORCarBehavior::BS_NORMALDRIVE);
    EXPECT_EQ(b().mStateChangePending, True);
    EXPECT_EQ(b().mStatus, 0u);
    b().update(kDt);
    EXPECT_EQ(take(), (Calls{"begin 2", "update 2"}));
    EXPECT_EQ(b().mCurrentState, VORCarBehavior::BS_NORMALDRIVE);
    EXPECT_EQ(b().mStatus, VORCarBehavior::CBS_NORMALDRIVE);
    EXPECT_EQ(b().mPrevStatus, VORCarBehavior::CBS_NORMALDRIVE);
    EXPECT_EQ(b().mStateChangePending, False);
    b().update(kDt);
    EXPECT_EQ(take(), (Calls{"update 2"}));
    // A reset ends the running state at once; the next update begins anew.
    b().reset();
    EXPECT_EQ(take(), (Calls{"end 2"}));
    b().update(kDt);
    EXPECT_EQ(take(), (Calls{"begin 2", "update 2"}));
}

TEST_F(BehaviorTest, TheLastRequestOfAFrameWins) {
    makeKart();
    frames(1);
    take();
    b().ChangeStateTo(VORCarBehavior::BS_STARTLINE);
    b().beginSpinOnGround(CRD_YAXISCLOCKWISE, 2, kOne);
    b().ChangeStateTo(VORCarBehavior::BS_TURNAROUND);
    // Requests only fill the pending slot.
    EXPECT_EQ(b().mCurrentState, VORCarBehavior::BS_NORMALDRIVE);
    EXPECT_EQ(calls, Calls{});
    b().update(kDt);
    EXPECT_EQ(take(), (Calls{"end 2", "begin 3", "update 3"}));
    EXPECT_EQ(b().mStatus, VORCarBehavior::CBS_TURNAROUND);
    // Asking for the running state keeps an earlier request.
    b().ChangeStateTo(VORCarBehavior::BS_STARTLINE);
    b().ChangeStateTo(VORCarBehavior::BS_TURNAROUND);
    EXPECT_EQ(b().mPendingState, VORCarBehavior::BS_STARTLINE);
    b().update(kDt);
    EXPECT_EQ(take(), (Calls{"end 3", "begin 11", "update 11"}));
    EXPECT_EQ(b().mStatus, VORCarBehavior::CBS_STARTLINE);
}

TEST_F(BehaviorTest, TurnOverThenSpinLeavesTheSpinPendingAndRefusesTurnOversUntilReset) {
    makeKart();
    frames(1);
    take();
    b().mSlideSpeed = 3 * kOne;
    b().mStatus |= VORCarBehavior::CBS_DRIFT;
    b().beginTurnOver();
    EXPECT_EQ(b().mPendingState, VORCarBehavior::BS_TURNOVER);
    EXPECT_EQ(b().mGravitySpeed, 10 * kOne);
    EXPECT_EQ(b().mOnGround, False);
    EXPECT_EQ(b().mSlideSpeed, 0);
    EXPECT_EQ(b().mRollDir, CRD_NONE);
    EXPECT_EQ(b().mStatus, VORCarBehavior::CBS_NORMALDRIVE | VORCarBehavior::CBS_TURNOVER);
    b().beginSpinOnGround(CRD_YAXISANTICLOCKWISE, 3, 2 * kOne);
    EXPECT_EQ(b().mPendingState, VORCarBehavior::BS_SPINONGROUND);
    EXPECT_EQ(b().mRollDir, CRD_YAXISANTICLOCKWISE);
    EXPECT_EQ(b().mSpinDir, CRD_YAXISANTICLOCKWISE);
    EXPECT_EQ(b().mSpinCount, 3);
    EXPECT_EQ(b().mSpinTime, 2 * kOne);
    b().update(kDt);
    EXPECT_EQ(take(), (Calls{"end 2", "begin 6", "update 6"}));
    // The turn-over state never ran, so nothing cleared its bit.
    EXPECT_EQ(b().mStatus, VORCarBehavior::CBS_SPINONGROUND | VORCarBehavior::CBS_TURNOVER);
    b().mGravitySpeed = 0;
    b().beginTurnOver();
    EXPECT_EQ(b().mPendingState, VORCarBehavior::BS_NONE);
    EXPECT_EQ(b().mGravitySpeed, 0);
    b().reset();
    b().beginTurnOver();
    EXPECT_EQ(b().mPendingState, VORCarBehavior::BS_TURNOVER);
    b().update(kDt);
    EXPECT_EQ(take(), (Calls{"end 6", "begin 8", "update 8"}));
}

TEST_F(BehaviorTest, RefusedRequestsChangeNothing) {
    struct Case {
        const char* what;
        void (*prepare)(VORCarBehavior&);
        void (*request)(VORCarBehavior&);
    };
    const Case cases[] = {
        {"spin while spinning",
         [](VORCarBehavior& b) {
             b.beginSpinOnGround(CRD_YAXISCLOCKWISE, 1, kOne);
             b.update(kDt);
         },
         [](VORCarBehavior& b) { b.beginSpinOnGround(CRD_YAXISANTICLOCKWISE, 5, 3 * kOne); }},
        {"boost while boosting", [](VORCarBehavior& b) { b.beginBoost(2 * kOne, False, False); },
         [](VORCarBehavior& b) { b.beginBoost(7 * kOne, False, True); }},
        {"turn-over while falling", [](VORCarBehavior& b) { b.mFalling = True; },
         [](VORCarBehavior& b) { b.beginTurnOver(); }},
        {"turn-over while attacked into the air",
         [](VORCarBehavior& b) { b.mStatus |= VORCarBehavior::CBS_ATTACKTOAIR; },
         [](VORCarBehavior& b) { b.beginTurnOver(); }},
        {"turn-over while turning over",
         [](VORCarBehavior& b) {
             b.beginTurnOver();
             b.mGravitySpeed = 0;
         },
         [](VORCarBehavior& b) { b.beginTurnOver(); }},
    };
    for (const Case& c : cases) {
        makeKart();
        frames(1);
        c.prepare(b());
        const BS pending = b().mPendingState;
        const BS current = b().mCurrentState;
        const uint32_t status = b().mStatus;
        const ECarRollDirection roll = b().mRollDir;
        const int spins = b().mSpinCount;
        const fx32 spinTime = b().mSpinTime, boost = b().mBoostDuration, gravity = b().mGravitySpeed;
        const Boolean onGround = b().mOnGround;
        c.request(b());
        EXPECT_EQ(b().mPendingState, pending) << c.what;
        EXPECT_EQ(b().mCurrentState, current) << c.what;
        EXPECT_EQ(b().mStatus, status) << c.what;
        EXPECT_EQ(b().mRollDir, roll) << c.what;
        EXPECT_EQ(b().mSpinCount, spins) << c.what;
        EXPECT_EQ(b().mSpinTime, spinTime) << c.what;
        EXPECT_EQ(b().mBoostDuration, boost) << c.what;
        EXPECT_EQ(b().mGravitySpeed, gravity) << c.what;
        EXPECT_EQ(b().mOnGround, onGround) << c.what;
    }
}

TEST_F(BehaviorTest, HippoMessageRequestsTheHippoJumpAndOtherMessagesAreIgnored) {
    makeKart();
    frames(1);
    take();
    MsgKartSpinOnGround spin;
    b().HandleMsg(spin);
    EXPECT_EQ(b().mPendingState, VORCarBehavior::BS_NONE);
    auto* hippo = static_cast<CarStateHippoJump*>(b().mStates[VORCarBehavior::BS_HIPPOJUMP]);
    // Two bellies in one frame: the second only changes the sender.
    HippoBellyResources tuning;
    tuning.mJumpSpeed = 4 * kOne;
    const Vector3Fx at = b().mPosition;
    const auto bellyA = makeBelly(&tuning, {at, at + Vector3Fx(0, 0, 4 * kOne)});
    const auto bellyB = makeBelly(&tuning, {at, at + Vector3Fx(0, 0, 2 * kOne)});
    VOR_HippoBelly* first = bellyA.get();
    VOR_HippoBelly* second = bellyB.get();
    MsgKartHippoJump hop;
    hop.mSender = first;
    b().HandleMsg(hop);
    EXPECT_EQ(b().mPendingState, VORCarBehavior::BS_HIPPOJUMP);
    EXPECT_EQ(hippo->mHippoBellyRef, first);
    b().ChangeStateTo(VORCarBehavior::BS_STARTLINE);
    hop.mSender = second;
    b().HandleMsg(hop);
    EXPECT_EQ(b().mPendingState, VORCarBehavior::BS_HIPPOJUMP);
    EXPECT_EQ(hippo->mHippoBellyRef, second);
    // Through the kart, as the scene delivers it.
    hop.mSender = first;
    car->HandleMsg(hop);
    EXPECT_EQ(hippo->mHippoBellyRef, first);
    b().update(kDt);
    EXPECT_EQ(take(), (Calls{"end 2"}));
    EXPECT_EQ(b().mCurrentState, VORCarBehavior::BS_HIPPOJUMP);
    EXPECT_EQ(b().mStatus, VORCarBehavior::CBS_HIPPOJUMP);
    // While hopping, a further message only changes the sender.
    hop.mSender = second;
    b().HandleMsg(hop);
    EXPECT_EQ(b().mPendingState, VORCarBehavior::BS_NONE);
    EXPECT_EQ(hippo->mHippoBellyRef, second);
}

TEST_F(BehaviorTest, HoppingAndFallingFramesEndAfterTheStateUpdate) {
    makeKart();
    frames(1);
    b().mStatus |= VORCarBehavior::CBS_HIPPOJUMP;
    b().mOnGround = False;
    b().mIncomingAction.mAction = VORCarAction::BRAKE;
    const uint32_t ground = b().isPeriodOnGround(), prevStatus = b().mPrevStatus;
    b().update(kDt);
    // No brake ring, ground ring or status copy: the frame ended early, and
    // the action stays for the state that moves the kart itself.
    EXPECT_EQ(b().IsBrake(), 0u);
    EXPECT_EQ(b().isPeriodOnGround(), ground);
    EXPECT_EQ(b().mPrevStatus, prevStatus);
    EXPECT_EQ(b().mCurrentAction.mAction, VORCarAction::BRAKE);
    b().mStatus &= ~VORCarBehavior::CBS_HIPPOJUMP;
    b().update(kDt);
    EXPECT_EQ(b().IsBrake(), 1u << 1);
    EXPECT_EQ(b().mCurrentAction.mAction, 0);
}

TEST_F(BehaviorTest, OnlyActionBitsMakeTheIncomingActionTheFramesAction) {
    makeKart();
    // Steering alone is not taken.
    b().mIncomingAction.mSteering = 2;
    b().update(kDt);
    EXPECT_EQ(b().mLastAction.mAction, 0);
    EXPECT_EQ(b().mLastAction.mSteering, 0);
    EXPECT_EQ(b().mIncomingAction.mSteering, 0);
    // With a bit, all three words are taken; the frame's action is cleared
    // after the motion, the last action kept.
    b().mIncomingAction.mAction = VORCarAction::ACCELERATE;
    b().mIncomingAction.mReserved = 9;
    b().mIncomingAction.mSteering = 1;
    b().update(kDt);
    EXPECT_EQ(b().mLastAction.mAction, VORCarAction::ACCELERATE);
    EXPECT_EQ(b().mLastAction.mReserved, 9);
    EXPECT_EQ(b().mLastAction.mSteering, 1);
    EXPECT_EQ(b().mCurrentAction.mAction, 0);
    EXPECT_EQ(b().mCurrentAction.mSteering, 0);
    EXPECT_EQ(b().mIncomingAction.mAction, 0);
}

TEST(BehaviorDeathTest, AStateUpdatedWithoutItsBitStops) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            road::StraightRoad road(2, 2);
            Car car;
            car.mBehavior.getState(VORCarBehavior::BS_NORMALDRIVE)->update(kDt);
        },
        "bCheck");
}

TEST_F(BehaviorTest, AHippoMessageWithoutTheHippoStateStops) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    makeKart();
    // Slot 12 holding another kind of state.
    b().mStates[VORCarBehavior::BS_HIPPOJUMP] =
        new ProbeState(&b(), b().mStates[VORCarBehavior::BS_HIPPOJUMP], VORCarBehavior::BS_HIPPOJUMP, calls);
    MsgKartHippoJump hop;
    EXPECT_DEATH(b().HandleMsg(hop), "CurrentState");
}

TEST_F(BehaviorTest, AStateInitialisedOnAKartWithoutDriverStops) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    makeKart();
    EXPECT_DEATH(b().getState(VORCarBehavior::BS_STARTLINE)->init(nullptr), "mDriverRef");
}

// The attack into the air and the bump leave their bits to their starters
// (DormantStatesTest).
TEST_F(BehaviorTest, EachStateSetsItsBitAndClearsItAtItsEnd) {
    struct Case {
        BS state;
        uint32_t bitAfterBegin;  // the whole word after the first update, from a word of 0x1 (boost)
        uint32_t bitAfterEnd;
    };
    using V = VORCarBehavior;
    const Case cases[] = {
        {V::BS_DRIFT, V::CBS_DRIFT, 0},
        {V::BS_TURNAROUND, V::CBS_TURNAROUND, 0},
        // On the ground the jump and the roll in the air land in their
        // first update: their bit gives way to the landing bit, which
        // outlives them (DriftJumpTest, RollInAirTest).
        {V::BS_JUMP, V::CBS_LANDED, V::CBS_LANDED},
        {V::BS_ROLLINAIR, V::CBS_LANDED, V::CBS_LANDED},
        {V::BS_SPINONGROUND, V::CBS_SPINONGROUND, 0},
        // A turn-over on the ground lands in its first update
        // (SpinTurnOverTest).
        {V::BS_TURNOVER, V::CBS_LANDED, V::CBS_LANDED},
        {V::BS_STARTLINE, V::CBS_STARTLINE, 0},
        {V::BS_HIPPOJUMP, V::CBS_HIPPOJUMP, 0},
    };
    for (const Case& c : cases) {
        makeKart();
        frames(1);
        b().mStatus = V::CBS_BOOST | V::CBS_NORMALDRIVE;
        b().mBoostDuration = 100 * kOne;  // a boost that lasts through the test
        // What a spin request leaves for the spin: one turn in 1.0 s.
        b().mRollDir = b().mSpinDir = CRD_YAXISCLOCKWISE;
        b().mSpinCount = 1;
        b().mSpinTime = kOne;
        // What a hippo message leaves for the hippo jump: a belly of two points.
        HippoBellyResources tuning;
        const auto belly = makeBelly(&tuning, {b().mPosition, b().mPosition + Vector3Fx(0, 0, 4 * kOne)});
        static_cast<CarStateHippoJump*>(b().mStates[V::BS_HIPPOJUMP])->mHippoBellyRef = belly.get();
        b().ChangeStateTo(c.state);
        b().update(kDt);
        EXPECT_EQ(b().mStatus, V::CBS_BOOST | c.bitAfterBegin) << c.state;
        b().ChangeStateTo(V::BS_NORMALDRIVE);
        b().update(kDt);
        EXPECT_EQ(b().mStatus, V::CBS_BOOST | V::CBS_NORMALDRIVE | c.bitAfterEnd) << c.state;
    }
    // The fall makes its bit the whole word.
    makeKart();
    frames(1);
    b().mStatus |= V::CBS_BOOST | V::CBS_JUMP;
    b().ChangeStateTo(V::BS_FALLOUTOFTRACK);
    b().update(kDt);
    EXPECT_EQ(b().mStatus, V::CBS_FALLOUTOFTRACK);
}
