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
        {{}, own},             // empty: the kart's section
        {{far}, own},          // no entry holds the eye
        {{before}, before},    // the entry holding the eye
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

}  // namespace
}  // namespace chasecam
