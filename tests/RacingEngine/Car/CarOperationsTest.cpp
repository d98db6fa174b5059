// The kart operations beside the race: auto-drive on the player's
// controller, a replaced controller, the chase camera moved to another
// kart, the intelligence rule on its own, a kart shown on a menu, and the
// operation that must not be called.
#include <gtest/gtest.h>

#include "KartFixture.h"
#include "RacingEngine/Car/Controller/VORPlayerCarController.h"
#include "RacingEngine/Display/CarPart/CarRenderInfo.h"
#include "RacingEngine/Display/ChaseCamera/CameraBehavior.h"
#include "RacingEngine/Track/CollisionProcessor.h"

namespace {

using kartfix::KartTest;

class CarOperationsTest : public KartTest {
protected:
    void SetUp() override {
        KartTest::SetUp();
        ASSERT_TRUE(loadTree());
        loadTrack(squareRing());
    }
};

// Counts its set-up calls and reports its deletion.
class ProbeController : public CarController {
public:
    ProbeController(Car* car, int& inits, bool& deleted)
        : CarController(nullptr, car), mInits(inits), mDeleted(deleted) {}
    ~ProbeController() override { mDeleted = true; }
    void init() override { ++mInits; }
    void update(fx32) override {}
    void updateOnStartGrid(fx32) override {}

private:
    int& mInits;
    bool& mDeleted;
};

TEST_F(CarOperationsTest, AutoDriveSetsThePlayerControllersFlagOnly) {
    Car& player = kart(0, Car::TYPE_PLAYER);
    Car& cpu = kart(1, Car::TYPE_CPU);
    player.reset(6, 1, True);
    cpu.reset(6, 2, True);
    auto* controller = static_cast<VORPlayerCarController*>(player.getController());
    ASSERT_EQ(controller->getControllerType(), CarController::CONTROLLER_PLAYER);

    player.enableAutoDrive(3 * 4096);
    EXPECT_EQ(controller->mAutoDrive, True);
    EXPECT_EQ(player.mAutoDriving, True);
    EXPECT_EQ(player.mAutoDriveParam, 3 * 4096);
    player.disableAutoDrive();
    EXPECT_EQ(controller->mAutoDrive, False);
    EXPECT_EQ(player.mAutoDriving, False);
    // The side target stays for the controller to read.
    EXPECT_EQ(player.mAutoDriveParam, 3 * 4096);

    // A computer kart keeps its controller as it is.
    cpu.enableAutoDrive(4096);
    EXPECT_EQ(cpu.mAutoDriving, True);
    EXPECT_NE(cpu.getController()->getControllerType(), CarController::CONTROLLER_PLAYER);
    cpu.disableAutoDrive();
    EXPECT_EQ(cpu.mAutoDriving, False);
}

TEST_F(CarOperationsTest, AReplacedControllerIsDeletedAndTheNewOneInitialised) {
    Car& k = kart(1, Car::TYPE_CPU);
    k.reset(6, 1, True);
    int firstInits = 0, secondInits = 0;
    bool firstDeleted = false, secondDeleted = false;
    auto* first = new ProbeController(&k, firstInits, firstDeleted);
    k.replaceController(first);
    EXPECT_EQ(k.getController(), first);
    EXPECT_EQ(firstInits, 1);
    k.replaceController(new ProbeController(&k, secondInits, secondDeleted));
    EXPECT_TRUE(firstDeleted);
    EXPECT_EQ(secondInits, 1);
    EXPECT_FALSE(secondDeleted);
    // The kart deletes the one it holds.
    karts.clear();
    EXPECT_TRUE(secondDeleted);
}

TEST_F(CarOperationsTest, TheChaseCameraMovesToAnotherKart) {
    Car& player = kart(0, Car::TYPE_PLAYER);
    Car& cpu = kart(1, Car::TYPE_CPU);
    ASSERT_NE(player.mCameraBehavior, nullptr);
    const CameraBehavior* chase = dynamic_cast<CameraBehavior*>(player.mCameraBehavior);
    ASSERT_NE(chase, nullptr);
    EXPECT_EQ(chase->mCar, &player);
    EXPECT_EQ(player.mBehavior.getCameraBehavior(), player.mCameraBehavior);
    player.setCameraToAttachedCar(&cpu);
    EXPECT_EQ(chase->mCar, &cpu);
    // A kart without a chase camera has nothing to move.
    EXPECT_EQ(cpu.mBehavior.getCameraBehavior(), nullptr);
    cpu.setCameraToAttachedCar(&player);
    EXPECT_EQ(cpu.mCameraBehavior, nullptr);
}

TEST_F(CarOperationsTest, TheIntelligenceRuleOnItsOwnDrawsFromWhatIsLeft) {
    // Quotas 1, 2, 2: the rule run again on one kart keeps drawing.
    Car& k = kart(1, Car::TYPE_CPU);
    EXPECT_EQ(k.mAIIntelligence, 3);
    const int want[] = {2, 2, 1, 1, 0, 0};
    for (int w : want) {
        k.generateAIIntelligence();
        EXPECT_EQ(k.mAIIntelligence, w);
    }
    Car::smCleverCarNum = 0;
    k.generateAIIntelligence();
    EXPECT_EQ(k.mAIIntelligence, 3);
    // A player's kart is always 1 and draws nothing.
    Car& player = kart(0, Car::TYPE_PLAYER);
    Car::smNormalCarNum = 0;
    player.generateAIIntelligence();
    EXPECT_EQ(player.mAIIntelligence, 1);
    EXPECT_EQ(Car::smNormalCarNum, 0);
}

TEST_F(CarOperationsTest, AMenuKartIsShownButNotRaced) {
    CarRenderInfoMgr infos;
    Car menu;
    menu.mType = Car::TYPE_CPU;
    SCarPart part;
    part.mCarId = kartfix::FullCar;
    menu.initForMenu(&infos, &part, CarDriverInfo::DriverType(2), nullptr);
    EXPECT_EQ(menu.mType, Car::TYPE_PLAYER);
    ASSERT_EQ(infos.getCount(), 1);
    EXPECT_EQ(infos.get(0)->mIsAI, False);
    EXPECT_EQ(infos.get(0)->mMenu, True);
    EXPECT_EQ(menu.mRenderer.mInfo, infos.get(0));
    EXPECT_EQ(menu.mRenderer.mIsAI, False);
    EXPECT_EQ(menu.mRenderer.mDisplayFlag, 8);
    EXPECT_EQ(menu.mRenderer.mAmbientColor, 0xCB14);
    ASSERT_NE(menu.getWheel(Wheel::REAR_RIGHT), nullptr);
    EXPECT_EQ(menu.mRenderer.mWheels, menu.mWheels);
    ASSERT_NE(menu.mDriver, nullptr);
    EXPECT_EQ(menu.mRenderer.mDriver, menu.mDriver);
    // No race parts: no controller, no chase camera, no collision entity.
    EXPECT_EQ(menu.getController(), nullptr);
    EXPECT_EQ(menu.mCameraBehavior, nullptr);
    EXPECT_EQ(world.GetEntities().GetNbEntries(), 0u);
}

TEST_F(CarOperationsTest, TheArtToolSetUpIsTheRacesSetUp) {
    Car viewer;
    SCarPart part;
    part.mCarId = kartfix::FullCar;
    viewer.initDriverForArtTool(CarDriverInfo::DriverType(1), nullptr);
    viewer.initForArtTool(nullptr, 4, part, Car::TYPE_CPU, 2);
    EXPECT_NE(viewer.mDriver, nullptr);
    EXPECT_EQ(viewer.mCarIndex, 4);
    EXPECT_EQ(viewer.mAIRank, 2);
    EXPECT_EQ(viewer.mSphere.mRadius, 7168);  // sphereradius 1.75
    EXPECT_NE(viewer.mWheels, nullptr);
}

TEST_F(CarOperationsTest, NotifyingALostPlayerStops) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Car& k = kart(0, Car::TYPE_PLAYER);
    EXPECT_DEATH(k.notifyPlayerLost(True), "Assertion `0' failed");
}

}  // namespace
