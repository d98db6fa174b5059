// The chase camera's actions on the player's test kart: boost edges across
// the ready stage, glory pre-empting a boost, the priority rules, the ramp
// hold, the start-line action refusing boosts, and the eye section.
#include <gtest/gtest.h>

#include <vector>

#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "tests/RacingEngine/Display/ChaseCamera/ChaseCameraFixture.h"

namespace chasecam {
namespace {

class CameraActionTest : public ChaseCameraTest {
protected:
    void SetUp() override {
        ChaseCameraTest::SetUp();
        ASSERT_TRUE(startRace(squareRing()));
        cam().reset(False);
    }
    void frame(uint32_t status) {
        behavior().mStatus = status;
        cam().update(kFrame);
    }
};

TEST_F(CameraActionTest, ABoostBitAlreadySetInTheReadyStageStartsNoBoost) {
    behavior().mStatus = CameraBehavior::ST_BOOSTEDGE;
    cam().updateReady(kFrame);
    frame(CameraBehavior::ST_BOOSTEDGE);
    EXPECT_EQ(cam().mAction, CameraBehavior::CA_NONE);
    EXPECT_EQ(cam().mRamps[CameraBehavior::RAMP_FOV].mTarget, 0);

    // Falling and rising again in the go stage starts it.
    frame(0);
    frame(CameraBehavior::ST_BOOSTEDGE);
    EXPECT_EQ(cam().mAction, CameraBehavior::CA_BOOST);
    EXPECT_EQ(cam().mRamps[CameraBehavior::RAMP_FOV].mTarget, kBoostFov);
    EXPECT_TRUE(cam().mModifier->mActive);
}

TEST_F(CameraActionTest, GloryPreemptsABoostAndLeavesNoAction) {
    frame(0);
    frame(CameraBehavior::ST_BOOSTEDGE);
    ASSERT_EQ(cam().mAction, CameraBehavior::CA_BOOST);
    frame(CameraBehavior::ST_BOOSTEDGE | CameraBehavior::ST_GLORY);
    EXPECT_EQ(cam().mAction, CameraBehavior::CA_NONE);
    // The boost ramps head back to 0 at their back speeds; the glory preset
    // (channel 1 alone) replaces the boost shake (channel 0).
    EXPECT_EQ(cam().mRamps[CameraBehavior::RAMP_FOV].mTarget, 0);
    EXPECT_EQ(cam().mRamps[CameraBehavior::RAMP_FOV].mRate, -kBoostBackSpeed);
    EXPECT_TRUE(cam().mModifier->mActive);
    EXPECT_EQ(cam().mModifier->mMask, 0x2u);

    // The falling boost bit finds no boost to end: the ramps keep their targets.
    cam().mRamps[CameraBehavior::RAMP_FOV].setTarget(7 * kOne, kOne);
    frame(CameraBehavior::ST_GLORY);
    EXPECT_EQ(cam().mRamps[CameraBehavior::RAMP_FOV].mTarget, 7 * kOne);
}

TEST_F(CameraActionTest, PriorityRules) {
    using A = CameraBehavior::CameraAction;
    struct Case {
        A running, asked;
        bool begin, change;
    } cases[] = {
        {A::CA_NONE, A::CA_BOOST, true, true},        {A::CA_BOOST, A::CA_BOOST, false, false},
        {A::CA_RACEEND, A::CA_RACEEND, false, false}, {A::CA_STARTLINE, A::CA_BOOST, false, true},
        {A::CA_BOOST, A::CA_STARTLINE, true, true},   {A::CA_GLORY, A::CA_RACEEND, false, true},
    };
    for (const Case& c : cases) {
        cam().mAction = c.running;
        EXPECT_EQ(bool(cam().beginAction(c.asked)), c.begin) << c.running << " " << c.asked;
        EXPECT_EQ(cam().mAction, c.begin ? c.asked : c.running);
        cam().mAction = c.running;
        EXPECT_EQ(bool(cam().changeAction(c.asked)), c.change) << c.running << " " << c.asked;
        EXPECT_EQ(cam().mAction, c.change ? c.asked : c.running);
    }
    cam().mAction = A::CA_REVERSE;
    EXPECT_FALSE(cam().endAction(A::CA_RACEEND));
    EXPECT_EQ(cam().mAction, A::CA_REVERSE);
    EXPECT_TRUE(cam().endAction(A::CA_REVERSE));
    EXPECT_EQ(cam().mAction, A::CA_NONE);
}

TEST_F(CameraActionTest, ARampHoldTimeHoldsAllFiveRamps) {
    for (LinearModifier& ramp : cam().mRamps) ramp.setTarget(10 * kOne, 60 * kOne);
    cam().mRampHoldTime = 2 * kFrame;
    cam().updateCurValueByModifier(kFrame);
    cam().updateCurValueByModifier(kFrame);
    for (const LinearModifier& ramp : cam().mRamps) EXPECT_EQ(ramp.mCurrent, 0);
    EXPECT_EQ(cam().mRampHoldTime, 0);
    cam().updateCurValueByModifier(kFrame);
    // 60.0 a second for 68 raw: (60 x 4096 x 68 + 2048) >> 12 = 4080.
    for (const LinearModifier& ramp : cam().mRamps) EXPECT_EQ(ramp.mCurrent, 4080);
}

TEST_F(CameraActionTest, TheStartLineActionRefusesBoostsUntilAGlory) {
    cam().reset(True);
    ASSERT_EQ(cam().mAction, CameraBehavior::CA_STARTLINE);
    for (int f = 0; f < 300; ++f) frame(0);  // the curve has long ended
    ASSERT_EQ(cam().mMode, CameraBehavior::CM_INERTIA);
    frame(CameraBehavior::ST_BOOSTEDGE);
    EXPECT_EQ(cam().mAction, CameraBehavior::CA_STARTLINE);
    EXPECT_EQ(cam().mRamps[CameraBehavior::RAMP_FOV].mTarget, 0);
    frame(CameraBehavior::ST_GLORY);
    EXPECT_EQ(cam().mAction, CameraBehavior::CA_NONE);
    frame(CameraBehavior::ST_BOOSTEDGE);
    EXPECT_EQ(cam().mAction, CameraBehavior::CA_BOOST);
}

TEST_F(CameraActionTest, TheEyeSectionFallsBackToTheKartsSection) {
    // The kart 1.0 into its section: the eye, 4.0 behind, stands in the
    // section before it.
    const TrackSection* own = lane().mSection;
    const TrackSection* before = own->getPrev();
    const TrackSection* far = own->getNext()->getNext();
    ASSERT_NE(before, nullptr);
    lane().init(own, kOne, 0);
    player().mPosition = lane().mGroundPosition;
    struct Case {
        std::vector<const TrackSection*> history;  // entered in order
        const TrackSection* expected;
    } cases[] = {
        {{}, own},                // empty: the kart's section
        {{far}, own},             // no entry holds the eye
        {{before}, before},       // the entry holding the eye
        {{before, far}, before},  // a failing entry (far, now first) does not stop the search
    };
    for (const Case& c : cases) {
        cam().mHistory.reset();
        for (const TrackSection* s : c.history) cam().mHistory.enter(s);
        frame(0);
        EXPECT_EQ(raceCamera.section, c.expected) << c.history.size();
    }
}

TEST_F(CameraActionTest, TheRaceEndCheckStartsAndEndsTheRaceEndCamera) {
    // With the game's set-up (mode 0, gate byte 255, fourth flag clear)
    // the check does not run; another race mode lets it run.
    RaceSettings& settings = GameLogicData::sm_instance->getRaceSettings();
    settings.mRaceMode = 0;
    mrace.mFlags[3] = 0;
    scene.mRaceOver = True;
    frame(0);
    EXPECT_EQ(cam().mAction, CameraBehavior::CA_NONE);

    settings.mRaceMode = 1;
    // The kart on the track's first side, its last motion along the lane
    // (a kart that has not moved has the heading of no motion, about 90).
    ASSERT_EQ(lane().mWhichSide, TrackShape::ES_Left);
    behavior().mHeading = 0;
    cam().mPositionType = CameraBehavior::CPT_FAR;
    frame(0);
    EXPECT_EQ(cam().mAction, CameraBehavior::CA_RACEEND);
    EXPECT_EQ(cam().mPositionType, CameraBehavior::CPT_NEAR);
    EXPECT_EQ(cam().mCurve, &cam().mRaceEndLeft);

    scene.mFinishCamera = True;
    frame(0);
    EXPECT_EQ(cam().mAction, CameraBehavior::CA_NONE);
    EXPECT_EQ(cam().mRamps[CameraBehavior::RAMP_YAW].mRate, -10800 * kOne);
    EXPECT_EQ(cam().mRamps[CameraBehavior::RAMP_RADIUS].mRate, -1000 * kOne);
    frame(0);  // nothing more to end
    EXPECT_EQ(cam().mAction, CameraBehavior::CA_NONE);
    scene.mRaceOver = scene.mFinishCamera = False;
}

TEST_F(CameraActionTest, ActionEffectsOnTheRamps) {
    using A = CameraBehavior::CameraAction;
    // Section jump: pitch to 10.0 at 20.0, radius to 2.0 at 4.0 ("sectionparam").
    cam().beginSectionJump();
    EXPECT_EQ(cam().mAction, A::CA_SECTIONJUMP);
    EXPECT_EQ(cam().mRamps[CameraBehavior::RAMP_PITCH].mTarget, 10 * kOne);
    EXPECT_EQ(cam().mRamps[CameraBehavior::RAMP_PITCH].mRate, 20 * kOne);
    EXPECT_EQ(cam().mRamps[CameraBehavior::RAMP_RADIUS].mTarget, 2 * kOne);
    player().mSectionJump = True;
    cam().endSectionJump();
    EXPECT_EQ(cam().mAction, A::CA_NONE);
    EXPECT_FALSE(player().mSectionJump);
    EXPECT_EQ(cam().mRamps[CameraBehavior::RAMP_PITCH].mTarget, 0);
    EXPECT_EQ(cam().mRamps[CameraBehavior::RAMP_RADIUS].mRate, -4 * kOne);
    // A running section-jump timer refuses a new one.
    cam().mSectionJumpActive = True;
    cam().beginSectionJump();
    EXPECT_EQ(cam().mAction, A::CA_NONE);
    cam().mSectionJumpActive = False;

    // Reverse: yaw to 180.0 at 10800.0, radius to minus half the near radius at 1000.0.
    cam().mRadius[0] = 3 * kOne;
    cam().beginReverse(0);
    EXPECT_EQ(cam().mAction, A::CA_REVERSE);
    EXPECT_EQ(cam().mRamps[CameraBehavior::RAMP_YAW].mTarget, 180 * kOne);
    EXPECT_EQ(cam().mRamps[CameraBehavior::RAMP_YAW].mRate, 10800 * kOne);
    EXPECT_EQ(cam().mRamps[CameraBehavior::RAMP_RADIUS].mTarget, -6144);
    cam().endReverse();
    EXPECT_EQ(cam().mRamps[CameraBehavior::RAMP_YAW].mTarget, 0);

    // Crash end: the hold time cleared, yaw back at twice "crashyawanglespeed".
    cam().mAction = A::CA_CRASH;
    cam().mRampHoldTime = kOne;
    cam().endCrash();
    EXPECT_EQ(cam().mRampHoldTime, 0);
    EXPECT_EQ(cam().mRamps[CameraBehavior::RAMP_YAW].mRate, -60 * kOne);

    // Actions without effects only take and leave the slot.
    cam().beginDrift(True);
    EXPECT_EQ(cam().mAction, A::CA_DRIFT);
    cam().endDrift();
    cam().beginSurfaceShake();
    EXPECT_EQ(cam().mAction, A::CA_SURFACESHAKE);
    cam().endSurfaceShake();
    cam().beginGlory();
    EXPECT_EQ(cam().mAction, A::CA_NONE);
    EXPECT_TRUE(cam().mModifier->mActive);
}

TEST_F(CameraActionTest, ThePositionTypeSteps) {
    const int expected[] = {CameraBehavior::CPT_FAR, CameraBehavior::CPT_DRIVER, CameraBehavior::CPT_NEAR};
    for (int e : expected) {
        cam().switchCPT();
        EXPECT_EQ(cam().mPositionType, e);
    }
}

TEST_F(CameraActionTest, TheDriversViewSitsAtTheKartAndTiltsTowardsTheRoadNormal) {
    cam().mPositionType = CameraBehavior::CPT_DRIVER;
    cam().mDriverUp = Vector3Fx(kOne, 0, 0);  // far from the road normal (0, 1, 0)
    cam().updateFixedMode(kFrame);
    const Vector3Fx& p = player().mPosition;
    // The eye at the kart, raised by the aim offset's height (aim height
    // 0.5 + 0.5 along the kart's up axis).
    EXPECT_EQ(raceCamera.position.x, p.x);
    EXPECT_EQ(raceCamera.position.z, p.z);
    EXPECT_EQ(raceCamera.position.y, p.y + kOne);
    // Halfway ("smoothbetweensection" 0.5) from (1, 0, 0) to (0, 1, 0): 45 degrees.
    EXPECT_NEAR(cam().mDriverUp.x, 2896, 2);
    EXPECT_NEAR(cam().mDriverUp.y, 2896, 2);
}

TEST_F(CameraActionTest, TheStayModeLeavesTheChaseCameraWhereItIs) {
    cam().mMode = CameraBehavior::CM_STAY;
    frame(0);
    const Vector3Fx eye = raceCamera.position;
    player().mPosition.x += 3 * kOne;
    frame(0);
    EXPECT_EQ(raceCamera.position, eye);
    EXPECT_TRUE(cam().mStay);
    EXPECT_EQ(cam().mRamps[CameraBehavior::RAMP_PITCH].mTarget, 20 * kOne);  // "falldownjpitchtarget"
    // While the kart's stay-release value is positive it follows as in normal driving.
    behavior().mStayRelease = kOne;
    frame(0);
    EXPECT_NE(raceCamera.position, eye);
}

TEST_F(CameraActionTest, AnotherKartTakesTheSectionHistoryAlong) {
    Car& other = *mrace.getCar(1);
    LaneOnTrack& otherLane = other.getTrackPosition()->mLane;
    ASSERT_EQ(lane().mHistory, &cam().mHistory);
    cam().mAction = CameraBehavior::CA_BOOST;
    cam().setAttachedCar(&other);
    EXPECT_EQ(cam().mCar, &other);
    EXPECT_EQ(lane().mHistory, nullptr);
    EXPECT_EQ(otherLane.mHistory, &cam().mHistory);
    EXPECT_EQ(cam().mHistory.get(0), otherLane.mSection);  // refilled from the new kart
    EXPECT_EQ(cam().mAction, CameraBehavior::CA_NONE);     // reset without the start line
    cam().setAttachedCar(&player());
    EXPECT_EQ(otherLane.mHistory, nullptr);
}

}  // namespace
}  // namespace chasecam
