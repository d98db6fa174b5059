// The behaviour parameters at load: a kart's engine values from its engine
// levels and the configuration bases and units (with their rounding), the
// common record and its missing turn-around curve, the turn-around
// configuration with its unusable rate, the start heading along the lane,
// the springs of the player kart, and the set-up's assertions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "General/ConfigSystem/GameConfig.h"
#include "KartFixture.h"
#include "RacingEngine/Car/Behavior/Param/SpringPhysicsObject.h"
#include "RacingEngine/Car/Behavior/VORCarBehavior.h"
#include "RacingEngine/Car/Behavior/VORCarStateNormalDrive.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "tests/RacingEngine/Common/ResourceTree/TreeFixture.h"
#include "tests/RacingEngine/Display/RaceDisplayConfig.h"
#include "tests/Support/Services.h"

namespace {

using kartfix::KartTest;
using racedisplay_test::Property;

constexpr fx32 kOne = 4096;

// The common behaviour node of the loaded tree.
const SResource* commonNode() {
    const SResource* r = SResources::sResource->getRoot();
    for (const char* name : {"cars", "common", "behavior"}) r = r->getResource(MemberName(name));
    return r;
}

// Reads the common parameters again under the given "Module.Car" and
// "Module.Camera" properties; the captured output is returned.
std::string reread(const std::vector<Property>& car, const std::vector<Property>& camera = {}) {
    EXPECT_TRUE(racedisplay_test::useConfiguration({{"Car", car}, {"Camera", camera}}));
    return qzk_test::captureStdout([] { VORCarBehavior::sInitCommonParameters(commonNode()); });
}

class EngineValuesTest : public KartTest {
protected:
    void SetUp() override {
        KartTest::SetUp();
        ASSERT_TRUE(loadTree());
        loadTrack(squareRing());
    }
};

TEST_F(EngineValuesTest, DefaultConfigurationAndLevelsFiveOneThreeFour) {
    reread({});
    Car& player = kart(0, Car::TYPE_PLAYER, kartfix::FullCar);
    const VORCarBehavior& b = player.mBehavior;
    // (5 - 3) x 1.5 + 25, (1 - 3) x 1.5 + 20, 75, (4 - 3) x 1000 + 10000.
    EXPECT_EQ(b.mMaxSpeed, 28 * kOne);
    EXPECT_EQ(b.mAcceleration, 17 * kOne);
    EXPECT_EQ(b.mHandling, 75 * kOne);
    EXPECT_EQ(b.mEngineStrength, 11000 * kOne);
    EXPECT_EQ(b.mBoostStrength, 44000 * kOne);
    EXPECT_EQ(b.mBoostMaxSpeed, 56 * kOne);
    EXPECT_EQ(b.mReverseAccelLimit, -10 * kOne);
    auto* drive = static_cast<VORCarStateNormalDrive*>(b.getState(VORCarBehavior::BS_NORMALDRIVE));
    EXPECT_EQ(drive->mSlideTurnRate, 30 * kOne);
    EXPECT_EQ(drive->mBodyTurnRate, 30 * kOne);
    // The middle levels give the bases.
    const VORCarBehavior& middle = kart(1, Car::TYPE_PLAYER, kartfix::BareCar).mBehavior;
    EXPECT_EQ(middle.mMaxSpeed, 25 * kOne);
    EXPECT_EQ(middle.mAcceleration, 20 * kOne);
    EXPECT_EQ(middle.mEngineStrength, 10000 * kOne);
}

TEST_F(EngineValuesTest, AComputerKartTakesItsOwnTopSpeedWhateverItsLevel) {
    reread({{"Engine_SpeedUnit", "float", "4.0"}});
    const VORCarBehavior& b = kart(1, Car::TYPE_CPU, kartfix::FullCar).mBehavior;
    EXPECT_EQ(b.mMaxSpeed, 100352);  // 24.5
    EXPECT_EQ(b.mBoostMaxSpeed, 2 * 100352);
    EXPECT_EQ(b.mAcceleration, 17 * kOne);
    // The player's kart of the same car follows its level: (5 - 3) x 4 + 25.
    EXPECT_EQ(kart(0, Car::TYPE_PLAYER, kartfix::FullCar).mBehavior.mMaxSpeed, 33 * kOne);
}

TEST_F(EngineValuesTest, ConfigurationBasesAndUnitsRoundHalfAwayFromZero) {
    reread({{"Engine_HandlingBase", "float", "-0.25"},
            {"Engine_MaxAccelBase", "float", "-0.0001"},
            {"Engine_MaxSpeedBase", "float", "0.0001"},
            {"Engine_StrengthBase", "float", "-0.0002"},
            // Stored as another type: the default unit 1.5 stays.
            {"Engine_SpeedUnit", "int", "4"}});
    const VORCarBehavior& middle = kart(1, Car::TYPE_PLAYER, kartfix::BareCar).mBehavior;
    EXPECT_EQ(middle.mHandling, -1024);     // -1024 - 0.5 truncated
    EXPECT_EQ(middle.mAcceleration, 0);     // -0.4096 - 0.5 truncated
    EXPECT_EQ(middle.mMaxSpeed, 0);         // 0.4096 + 0.5 truncated
    EXPECT_EQ(middle.mEngineStrength, -1);  // -0.8192 - 0.5 truncated
    EXPECT_EQ(middle.mBoostStrength, -4);
    const VORCarBehavior& full = kart(0, Car::TYPE_PLAYER, kartfix::FullCar).mBehavior;
    EXPECT_EQ(full.mMaxSpeed, 12288);  // (5 - 3) x 1.5 + 0.0001 = 3.0001: 12288.4096 + 0.5 truncated
}

TEST_F(EngineValuesTest, TurnAroundConfigurationAndItsUnusableRate) {
    struct Case {
        const char* rate;
        int expected;
        bool traced;
    };
    const Case cases[] = {{"90", 90, false}, {"0", 180, true}, {"-5", 180, true}, {nullptr, 180, false}};
    for (const Case& c : cases) {
        std::vector<Property> camera = {{"TurnAround_Enabled", "bool", "true"},
                                        {"TurnAround_TimeLimit", "float", "3.5"}};
        if (c.rate != nullptr) camera.push_back({"TurnAround_RevertDPS", "int", c.rate});
        const std::string out = reread({}, camera);
        EXPECT_EQ(VORCarBehavior::getTurnaroundRevertDPS(), c.expected) << (c.rate ? c.rate : "missing");
        EXPECT_EQ(out.find("\"TurnAround_RevertDPS\"") != std::string::npos, c.traced) << out;
        EXPECT_TRUE(bool(VORCarBehavior::sConfig.mTurnAroundEnabled));
        EXPECT_EQ(VORCarBehavior::sConfig.mTurnAroundTimeLimit, 3.5f);
    }
    // Without the section every value is back at its default.
    reread({});
    EXPECT_FALSE(bool(VORCarBehavior::sConfig.mTurnAroundEnabled));
    EXPECT_EQ(VORCarBehavior::sConfig.mTurnAroundTimeLimit, 2.0f);
    EXPECT_EQ(VORCarBehavior::getTurnaroundRevertDPS(), 180);
    // The configuration's current path is left at the engine section.
    EXPECT_EQ(GetGlobalConfig()->getCurrentPath(), "Module.Car");
}

TEST_F(EngineValuesTest, TheKartStartsAlongTheLaneWithItsPositionAndUp) {
    reread({});
    for (bool reversed : {false, true}) {
        GameLogicData::sm_instance->getRaceSettings().mReverse = reversed ? 1 : 0;
        Car& k = kart(reversed ? 1 : 0, Car::TYPE_CPU, kartfix::BareCar);
        CarOnTrack* position = k.mTrackPosition;
        position->init(position->mLane.mSection != nullptr ? position->mLane.mSection : track->section(2), 0, 0);
        k.mBehavior.mCarDir = Vector3Fx(4096, 0, 0);
        k.mBehavior.init(GameLogicData::sm_instance->getCarRes(kartfix::BareCar)->getResource(MemberName("behavior")),
                         0);
        const LaneOnTrack& lane = position->mLane;
        Vector3Fx along(lane.mLaneDirection.x, 0, lane.mLaneDirection.z);
        along.normalize();
        // A slanted lane, so that a turn the wrong way round would show.
        EXPECT_GT(std::abs(along.x), 1000) << reversed;
        EXPECT_GT(std::abs(along.z), 1000) << reversed;
        EXPECT_NEAR(k.mBehavior.mCarDir.x, along.x, 16) << reversed;
        EXPECT_NEAR(k.mBehavior.mCarDir.z, along.z, 16) << reversed;
        EXPECT_EQ(k.mBehavior.mCarUp, Vector3Fx(0, 4096, 0));
        EXPECT_EQ(k.mBehavior.getPrevPosition(), lane.mGroundPosition);
        EXPECT_EQ(k.mBehavior.mPrevUp, lane.mGroundNormal);
    }
}

TEST_F(EngineValuesTest, OnlyThePlayerKartGetsItsSprings) {
    reread({});
    const VORCarBehavior& player = kart(0, Car::TYPE_PLAYER).mBehavior;
    const VORCarBehavior& cpu = kart(1, Car::TYPE_CPU).mBehavior;
    ASSERT_NE(player.mWobbleSpring, nullptr);
    EXPECT_NE(player.mJumpSpring, nullptr);
    EXPECT_NE(player.mCollisionSpring, nullptr);
    EXPECT_EQ(cpu.mJumpSpring, nullptr);
    EXPECT_EQ(cpu.mCollisionSpring, nullptr);
    EXPECT_EQ(cpu.mWobbleSpring, nullptr);
    // The wobble: two sign changes, then it stops.
    EXPECT_EQ(player.mWobbleSpring->getRemaining(), 2);
}

// A damaged tree whose engine list entry is no record (its member count
// broken in the loaded image, so that the entry resolves to nothing): the
// kart keeps the engine values it has, with a line naming the file and
// the list, and the rest of its set-up runs.
TEST_F(EngineValuesTest, AnEngineEntryThatIsNoRecordKeepsTheValuesWithALine) {
    reread({});
    Car& k = kart(0, Car::TYPE_PLAYER, kartfix::FullCar);
    const fx32 speed = k.mBehavior.mMaxSpeed;
    ASSERT_EQ(speed, 28 * kOne);
    const SResource* behavior =
        GameLogicData::sm_instance->getCarRes(kartfix::FullCar)->getResource(MemberName("behavior"));
    const SResource* engine = behavior->getResource(MemberName("engine"));
    SResource* entry = engine->getResourceArray(MemberName("enginelist"))[0];
    ASSERT_NE(entry, nullptr);
    const int32_t broken = -1;
    std::memcpy(reinterpret_cast<unsigned char*>(entry), &broken, 4);  // the member count
    ASSERT_EQ(engine->getResourceArray(MemberName("enginelist"))[0], nullptr);
    const std::string out = qzk_test::captureStdout([&] { k.mBehavior.init(behavior, 0); });
    EXPECT_NE(out.find("main.rdf: \"engine\"/\"enginelist\" entry 0 is no record; the kart's engine values are kept."),
              std::string::npos)
        << out;
    EXPECT_EQ(k.mBehavior.mMaxSpeed, speed);
    EXPECT_EQ(k.mBehavior.mReverseAccelLimit, -10 * kOne);
    auto* drive = static_cast<VORCarStateNormalDrive*>(k.mBehavior.getState(VORCarBehavior::BS_NORMALDRIVE));
    EXPECT_EQ(drive->mBodyTurnRate, 30 * kOne);
}

using EngineValuesDeathTest = EngineValuesTest;

TEST_F(EngineValuesDeathTest, AnotherEngineOrAMissingEngineListStops) {
    reread({});
    Car& k = kart(1, Car::TYPE_CPU, kartfix::BareCar);
    const SResource* behavior =
        GameLogicData::sm_instance->getCarRes(kartfix::BareCar)->getResource(MemberName("behavior"));
    EXPECT_DEATH(k.mBehavior.init(behavior, 1), "engineIdx == 0");
    EXPECT_DEATH(k.mBehavior.init(commonNode(), 0), "index<mLength");
    EXPECT_DEATH(k.mBehavior.init(nullptr, 0), "index<mLength");
}

// The common record from its own small trees.
class CommonParamTest : public ::testing::Test {
protected:
    void TearDown() override { life.stopAll(); }
    // Builds and loads a tree whose common behaviour holds members (the
    // tree loaded before replaced); the captured output of the reading is
    // returned.
    std::string load(const std::string& members) {
        const std::string source = folder.file("common.xml");
        const std::string xml =
            "<?xml version=\"1.0\" ?>\n<resource><resource name=\"cars\"><resource name=\"common\">"
            "<resource name=\"behavior\">" +
            members + "</resource></resource></resource></resource>\n";
        EXPECT_TRUE(qzk_test::writeFile(source, xml));
        EXPECT_TRUE(buildWaf(source, folder.path()));
        qzk_test::captureStdout([this] { life.resourceTreeFrom(folder.path()); });
        EXPECT_NE(SResources::sResource, nullptr);
        return qzk_test::captureStdout([] { VORCarBehavior::sCommonParam.init(commonNode()); });
    }
    qzk_test::TempFolder folder;
    qzk_test::Services life;  // the trees load() reads
};

TEST_F(CommonParamTest, KeysAreReadAndGravityStaysFixed) {
    load(
        "<fx32 name=\"carfrictiononroad\">2.5</fx32><fx32 name=\"airfrictionperspeed\">0.66</fx32>"
        "<fx32 name=\"gravity\">9</fx32><int32 name=\"jumpspringlooptimes\">-1</int32>"
        "<fx32 name=\"jumpspringmass\">0.5</fx32><fx32 name=\"collisionrestrictspeedscale\">0.75</fx32>"
        "<fx32 name=\"snowboardspeed\">3</fx32><fx32 name=\"bodyrotatespeedinair\">45</fx32>"
        "<fx32 name=\"maxspeeddeceleration\">1.25</fx32><fx32 name=\"roadsurfacesandcoefficient\">0.8</fx32>"
        "<resource name=\"bigescapecurve\"><array name=\"height\" type=\"fx32\"><item>0</item><item>1</item></array>"
        "<array name=\"movitity\" type=\"fx32\"><item>0</item><item>2</item></array></resource>");
    const VORCarBehavior::CommonParam& p = VORCarBehavior::sCommonParam;
    EXPECT_EQ(p.mGravity, 25 * kOne);
    EXPECT_EQ(p.mCarFriction, 10240);
    EXPECT_EQ(p.mAirFriction, 2703);
    EXPECT_EQ(p.mAirFrictionX200, 132);  // 2703 x 200 = 540600; (540600 + 2048) >> 12
    EXPECT_EQ(p.mJumpSpringLoopTimes, -1);
    EXPECT_EQ(p.mJumpSpringMass, 2048);
    EXPECT_EQ(p.mCollisionRestrictSpeedScale, 3072);
    EXPECT_EQ(p.mSnowboardSpeed, 3 * kOne);
    EXPECT_EQ(p.mBodyRotateSpeedInAir, 45 * kOne);
    EXPECT_EQ(p.mMaxSpeedDeceleration, 5120);
    EXPECT_EQ(p.mRoadSurfaceCoefficient, 3277);
    // A missing member is the getter's 0.
    EXPECT_EQ(p.mDriftAngle, 0);
    ASSERT_EQ(p.mBigEscapeCurve.getNum(), 2u);
    EXPECT_EQ(p.mBigEscapeCurve.getY(2048), 4096);  // halfway up to 2.0
}

TEST_F(CommonParamTest, AMissingTurnAroundCurveLeavesItEmptyAndSaysSo) {
    load(
        "<resource name=\"bigescapecurve\"><array name=\"height\" type=\"fx32\"><item>0</item><item>1</item></array>"
        "<array name=\"movitity\" type=\"fx32\"><item>0</item><item>2</item></array></resource>");
    const std::string out = load("<fx32 name=\"carfrictiononroad\">2</fx32>");
    EXPECT_EQ(VORCarBehavior::sCommonParam.mBigEscapeCurve.getNum(), 0u);
    EXPECT_EQ(VORCarBehavior::sCommonParam.mBigEscapeCurve.getY(2048), 0);
    EXPECT_NE(out.find("\"bigescapecurve\""), std::string::npos) << out;
    EXPECT_EQ(VORCarBehavior::sCommonParam.mCarFriction, 2 * kOne);
}

}  // namespace
