// The kart's body on the track and its controllers: the reset onto the
// track position facing along the lane (against it in a reversed race), the
// capsule turned with the body, and the bits of two controllers reaching
// one action.
#include "BehaviorFixture.h"
#include "General/Collision/CollisionManager.h"
#include "RacingEngine/Car/Controller/AICarController.h"
#include "RacingEngine/Car/Controller/EndRaceCarController.h"
#include "RacingEngine/Car/Controller/VORPlayerCarController.h"
#include "RacingEngine/Car/DriverFigure/CarDriver.h"
#include "RacingEngine/Car/Parts/KartMessages.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/CollisionProcessor.h"
#include "tests/Support/Services.h"

using namespace kart;

TEST_F(BehaviorTest, ResetPutsTheKartOnItsTrackPositionFacingAlongTheLane) {
    makeKart(Car::TYPE_PLAYER, 5 * kOne, 2 * kOne);
    const LaneOnTrack& lane = car->mTrackPosition->mLane;
    EXPECT_EQ(b().mPosition, lane.mGroundPosition);
    EXPECT_EQ(b().mPrevPosition, lane.mGroundPosition);
    // The road runs along +z; the ground point of section 1 at 5.0, side 2.0
    // (right is -x).
    EXPECT_EQ(b().mPosition, Vector3Fx(-2 * kOne, 0, 15 * kOne));
    EXPECT_EQ(b().mCarDir, Vector3Fx(0, 0, kOne));
    EXPECT_EQ(b().mCarUp, Vector3Fx(0, kOne, 0));
    EXPECT_EQ(b().mGroundNormal, Vector3Fx(0, kOne, 0));
    // The section frame's axes come from its shape angle, a little off a
    // right angle in fixed point: within 1.5 percent.
    EXPECT_NEAR(car->mTrackPosition->mCapsule.mDirection.x, 0, 64);
    EXPECT_EQ(car->mTrackPosition->mCapsule.mDirection.y, kOne);
}

TEST_F(BehaviorTest, InAReversedRaceTheKartFacesAgainstTheLane) {
    direction->set(true);
    makeKart();
    EXPECT_EQ(b().mCarDir, Vector3Fx(0, 0, -kOne));
    EXPECT_NEAR(car->mTrackPosition->mCapsule.mDirection.x, 0, 64);
    EXPECT_EQ(car->mTrackPosition->mCapsule.mDirection.y, -kOne);
}

TEST_F(BehaviorTest, TheCapsuleTurnsWithTheBody) {
    makeKart();
    struct Case {
        Vector3Fx dir;
        Vector2Fx capsule;  // (side, forward) of the section; side + is right, -x
    };
    // Body directions are flattened and made unit length first; the
    // section's axes are within 1.5 percent of a right angle.
    const Case cases[] = {
        {Vector3Fx(0, 0, kOne), Vector2Fx(0, kOne)},   {Vector3Fx(0, 2 * kOne, 3 * kOne), Vector2Fx(0, kOne)},
        {Vector3Fx(kOne, 0, 0), Vector2Fx(-kOne, 0)},  {Vector3Fx(-2 * kOne, 0, 0), Vector2Fx(kOne, 0)},
        {Vector3Fx(0, 0, -kOne), Vector2Fx(0, -kOne)},
    };
    for (const Case& c : cases) {
        b().mCarDir = c.dir;
        b().computeCarBodyDirection();
        const Vector2Fx got = car->mTrackPosition->mCapsule.mDirection;
        EXPECT_NEAR(got.x, c.capsule.x, 64) << c.dir.x << " " << c.dir.z;
        EXPECT_NEAR(got.y, c.capsule.y, 64) << c.dir.x << " " << c.dir.z;
    }
    // Half a right angle to the left: equal parts, the side one negative.
    b().mCarDir = Vector3Fx(kOne, 0, kOne);
    b().computeCarBodyDirection();
    const Vector2Fx got = car->mTrackPosition->mCapsule.mDirection;
    EXPECT_NEAR(got.x, -2896, 64);
    EXPECT_NEAR(got.y, 2896, 64);
}

TEST_F(BehaviorTest, ControllersOfEachKindNumberTheirFrames) {
    makeKart();
    CarController::sFrameIdCount = 0;
    VORPlayerCarController player(&b(), car.get());
    AICarController ai(&b(), car.get());
    EXPECT_EQ(player.getControllerType(), 1);
    EXPECT_EQ(ai.getControllerType(), 7);
    EXPECT_EQ(player.getFrameId(), 0);
    EXPECT_EQ(ai.getFrameId(), 1);
    EXPECT_EQ(player.mInputEnabled, 1);
    player.mAutoDrive = True;
    player.reset();
    EXPECT_EQ(player.mAutoDrive, False);
    {
        CpuCarController cpu(&b(), car.get());
        EXPECT_EQ(cpu.getControllerType(), 3);
        EXPECT_EQ(cpu.getFrameId(), 2);
        EndRaceCarController autopilot(&b(), car.get());
        EXPECT_EQ(autopilot.getControllerType(), 5);
        autopilot.update(kDt);
        autopilot.update(kDt);
        EXPECT_EQ(autopilot.mTimeSinceFinish, 2 * kDt);
        b().mSteerFactor = kOne / 4;
    }
    // A leaving computer controller gives back the plain steering factor.
    EXPECT_EQ(b().mSteerFactor, kOne);
}

namespace {

// A controller that writes fixed bits and steering each frame.
class FixedController : public CarController {
public:
    FixedController(VORCarBehavior* b, Car* c, int32_t bits, int32_t steering, Boolean alsoCurrent)
        : CarController(b, c), mBits(bits), mSteering(steering), mAlsoCurrent(alsoCurrent) {}
    void update(fx32) override {
        if (mBits != 0) addAction(mBits);
        if (mSteering != 0) setSteering(mSteering, mAlsoCurrent);
    }
    void updateOnStartGrid(fx32) override {}
    int32_t mBits, mSteering;
    Boolean mAlsoCurrent;
};

}  // namespace

TEST_F(BehaviorTest, TwoControllersBitsReachOneAction) {
    makeKart();
    FixedController gas(&b(), car.get(), VORCarAction::ACCELERATE, 0, False);
    FixedController hop(&b(), car.get(), VORCarAction::HOP, 2, False);
    gas.update(kDt);
    hop.update(kDt);
    b().update(kDt);
    EXPECT_EQ(b().mLastAction.mAction, VORCarAction::ACCELERATE | VORCarAction::HOP);
    EXPECT_EQ(b().mLastAction.mSteering, 2);
    // Steering alone reaches the frame only when written into its action too.
    FixedController cpuSteer(&b(), car.get(), 0, 1, False);
    cpuSteer.update(kDt);
    b().update(kDt);
    EXPECT_EQ(b().mLastAction.mSteering, 0);
    FixedController playerSteer(&b(), car.get(), 0, 1, True);
    playerSteer.update(kDt);
    b().update(kDt);
    EXPECT_EQ(b().mLastAction.mSteering, 1);
    EXPECT_EQ(b().mLastAction.mAction, 0);
}

TEST_F(BehaviorTest, TheKartsResetGivesAControllerOfItsKindAndStraightensItsDriver) {
    road::RaceScene race;
    CollisionManager world;
    qzk_test::Services life;
    life.collisionProcessor();
    CollisionProcessor::sGetInstance()->initSubSpace();
    race.mScene.mCollideWorld = &world;
    makeKart(Car::TYPE_PLAYER);
    world.RegisterCEntity(car.get());
    car->initDriver(CarDriverInfo::DriverType(0));
    CarDriver::preLoad();
    CarController::sFrameIdCount = 0;
    car->reset(6, 1, False);
    ASSERT_NE(car->getController(), nullptr);
    EXPECT_EQ(car->getController()->getControllerType(), CarController::CONTROLLER_PLAYER);
    EXPECT_EQ(car->getController()->getFrameId(), 0);
    EXPECT_EQ(car->getController()->getBehavior(), &b());
    EXPECT_EQ(car->mDriver->getCurrentState(), CarDriver::DS_GOSTRAIGHT);
    // The normal drive begun in the kart's first frame turns the figure
    // straight again after a turn; the player's figure takes the request in
    // the same step.
    b().getState(VORCarBehavior::BS_NORMALDRIVE)->init(nullptr);
    car->mDriver->changeState(CarDriver::DS_TURNLEFT);
    car->mDriver->update(kDt);
    ASSERT_EQ(car->mDriver->getCurrentState(), CarDriver::DS_TURNLEFT);
    car->updateBeforeCollision(kDt, False);
    EXPECT_EQ(b().mStatus, VORCarBehavior::CBS_NORMALDRIVE);
    EXPECT_EQ(car->mDriver->getCurrentState(), CarDriver::DS_GOSTRAIGHT);
    // A computer kart gets the AI controller; the old one is replaced.
    car->mType = Car::TYPE_CPU;
    car->reset(6, 2, False);
    EXPECT_EQ(car->getController()->getControllerType(), CarController::CONTROLLER_AI);
    EXPECT_EQ(car->getController()->getFrameId(), 1);
    car.reset();  // while its scene and collision world are there
}

TEST_F(BehaviorTest, AHippoMessagePostedToTheSceneReachesTheBehaviour) {
    makeKart();
    frames(1);
    road::RaceScene race;
    MsgKartHippoJump hop;
    hop.mReceiver = car.get();
    gScene->PostSceneMessage(hop);
    EXPECT_EQ(b().mPendingState, VORCarBehavior::BS_NONE);
    gScene->TickMessage();
    EXPECT_EQ(b().mPendingState, VORCarBehavior::BS_HIPPOJUMP);
}
