// The road surface under the player kart, on the audio stand-in's log: the
// water factor 0.7 on the top speed with the splash, sand and grass with
// their factor, slide cap, dust and ride sound, the kinds without a row
// riding as plain road, and no change for computer karts or in the air;
// and the landing sound after 16 frames in the air.
#include <filesystem>
#include <memory>

#include "BehaviorFixture.h"
#include "General/Audio/AudioDevice.h"
#include "Platform/AudioMPI.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "tests/General/Audio/AudioTestSupport.h"
#include "tests/Support/Services.h"

namespace kart {
namespace {

class RoadSurfaceTest : public BehaviorTest {
protected:
    void SetUp() override {
        BehaviorTest::SetUp();
        oldCwd = qzk_test::enterAudioTitle(folder.path());
        ASSERT_TRUE(qzk_test::loadCueTones(
            audio, folder.path(),
            {{"tie_grass_ride", "grass.wav"}, {"tie_water_ride", "water.wav"}, {"fs_jump", "jump.wav"}}));
        savedCoefficient = VORCarBehavior::sCommonParam.mRoadSurfaceCoefficient;
        savedFriction = VORCarBehavior::sCommonParam.mCarFriction;
        VORCarBehavior::sCommonParam.mRoadSurfaceCoefficient = 3277;  // 0.8
        VORCarBehavior::sCommonParam.mCarFriction = 2 * kOne;
        race = std::make_unique<road::RaceScene>();
        makeKart();
        // A level-3 engine in the normal drive.
        car->initDriver(CarDriverInfo::DriverType(0));
        b().mEngineStrength = 10000 * kOne;
        b().mAcceleration = 20 * kOne;
        b().mMaxSpeed = 25 * kOne;
        qzk_test::captureStdout([this] { b().getState(VORCarBehavior::BS_NORMALDRIVE)->init(nullptr); });
        frames(1);
    }
    void TearDown() override {
        car.reset();
        race.reset();
        VORCarBehavior::sCommonParam.mRoadSurfaceCoefficient = savedCoefficient;
        VORCarBehavior::sCommonParam.mCarFriction = savedFriction;
        audio.stopAll();
        qzk_test::leaveAudioTitle(oldCwd);
        BehaviorTest::TearDown();
    }
    // One frame over the given surface kind at the given speed.
    void over(uint32_t kind, fx32 speed = 5 * kOne) {
        car->mTrackPosition->mLane.mSurfaceType = kind;
        b().mSpeed = speed;
        frames(1);
        AudioDevice::sInstance()->update(Fixed::fromRaw(kDt));
    }
    static size_t stops() { return Platform::Audio::events(Platform::Audio::Op::Stop).size(); }
    static int count(Platform::Audio::Op op, const char* file) {
        int n = 0;
        for (const Platform::Audio::LogEntry& e : Platform::Audio::events(op))
            n += std::filesystem::path(e.path).filename() == file;
        return n;
    }

    qzk_test::TempFolder folder;
    std::filesystem::path oldCwd;
    qzk_test::Services audio;  // the audio device, deleted before the title is left
    fx32 savedCoefficient = 0;
    fx32 savedFriction = 0;
    std::unique_ptr<road::RaceScene> race;
};

TEST_F(RoadSurfaceTest, WaterScalesTheTopSpeedWithASplash) {
    over(7);
    EXPECT_EQ(b().mSpeedCoefficient.mSurface, 2867);
    EXPECT_TRUE(bool(car->getRenderer().mSplashRequest));
    EXPECT_EQ(count(Platform::Audio::Op::Start, "water.wav"), 1);
    // The next frame's top speed: 25.0 x 0.7 = 71675 (102400 x 2867,
    // rounded): 71000 + 1229 is held there.
    b().mSpeed = 71000;
    b().mIncomingAction.mAction = VORCarAction::ACCELERATE;
    frames(1);
    EXPECT_EQ(b().mSpeed, 71675);
    // Standing still keeps the water sound; leaving the water stops it and the splash.
    const size_t before = stops();
    over(7, 0);
    EXPECT_EQ(stops(), before);
    over(0);
    EXPECT_FALSE(bool(car->getRenderer().mSplashRequest));
    EXPECT_EQ(b().mSpeedCoefficient.mSurface, 4096);
    EXPECT_EQ(stops(), before + 1);
    // A water volume counts as water whatever the road.
    car->mWaterVolume = reinterpret_cast<WaterVolume*>(&b());
    over(0);
    car->mWaterVolume = nullptr;
    EXPECT_EQ(b().mSurface, 7);
}

TEST_F(RoadSurfaceTest, SandAndGrassSlowSlidesRaiseDustAndRideWhileMoving) {
    const size_t before = stops();
    b().mSlideSpeed = 30 * kOne;
    over(4);
    EXPECT_EQ(b().mSpeedCoefficient.mSurface, 3277);
    EXPECT_EQ(b().mSlideSpeed, 81925);  // 25.0 x 0.8: (102400 x 3277 + 2048) >> 12
    EXPECT_TRUE(bool(car->getRenderer().mDustRequest));
    EXPECT_EQ(count(Platform::Audio::Op::Start, "grass.wav"), 1);
    over(4);
    EXPECT_EQ(count(Platform::Audio::Op::Start, "grass.wav"), 1);
    // Stopping stops the ride sound; moving again starts it anew.
    over(4, 0);
    EXPECT_EQ(stops(), before + 1);
    over(4);
    EXPECT_EQ(count(Platform::Audio::Op::Start, "grass.wav"), 2);
    // Kind 2 rides with its sound anew but without dust; kind 1 has neither.
    over(2);
    EXPECT_FALSE(bool(car->getRenderer().mDustRequest));
    EXPECT_EQ(count(Platform::Audio::Op::Start, "grass.wav"), 3);
    EXPECT_EQ(stops(), before + 2);
    over(1);
    EXPECT_EQ(stops(), before + 3);
    EXPECT_EQ(count(Platform::Audio::Op::Start, "grass.wav"), 3);
    EXPECT_EQ(b().mSpeedCoefficient.mSurface, 3277);
}

TEST_F(RoadSurfaceTest, KindsWithoutARowRideAsPlainRoad) {
    for (uint32_t kind : {5u, 6u, 9u, 200u}) {
        over(7);
        over(kind);
        EXPECT_EQ(b().mSurface, 0) << kind;
        EXPECT_EQ(b().mSpeedCoefficient.mSurface, 4096) << kind;
        EXPECT_FALSE(bool(car->getRenderer().mSplashRequest)) << kind;
    }
}

TEST_F(RoadSurfaceTest, NothingInTheAirForComputerKartsOrAfterTheRace) {
    const int32_t surface = b().mSurface;
    ASSERT_NE(surface, 7);
    // 10.0 above the road.
    b().mOnGround = False;
    b().mPosition.y += 10 * kOne;
    over(7);
    EXPECT_EQ(b().mSurface, surface);
    makeKart(Car::TYPE_CPU);
    frames(1);
    over(7);
    EXPECT_EQ(b().mSurface, 0);
    EXPECT_EQ(b().mSpeedCoefficient.mSurface, 4096);
    makeKart();
    frames(1);
    race->mRace.mRaceOver = True;
    over(7);
    EXPECT_EQ(b().mSurface, 7);
    EXPECT_EQ(count(Platform::Audio::Op::Start, "water.wav"), 0);
}

}  // namespace
}  // namespace kart

namespace kart {
namespace {

// The landing sound of the normal drive.
class LandingSoundTest : public RoadSurfaceTest {
protected:
    int jumps() const { return count(Platform::Audio::Op::Start, "jump.wav"); }
    // n frames with the wheels on the road or held 10.0 above it.
    void airborne(int n, bool onGround = false) {
        for (int i = 0; i < n; ++i) {
            b().mOnGround = Boolean(onGround);
            b().mPosition.y = car->mTrackPosition->mLane.mGroundPosition.y + (onGround ? 0 : 10 * kOne);
            b().mGravitySpeed = 0;
            frames(1);
        }
    }
};

TEST_F(LandingSoundTest, OnceAfterSixteenFramesInTheAirAndNeverAtTheStartOrAfterTheRace) {
    airborne(20, true);
    EXPECT_EQ(jumps(), 0);  // the race start counts as landed
    airborne(15);
    EXPECT_NE(b().isPeriodOnGround(), 0u);
    airborne(5, true);
    EXPECT_EQ(jumps(), 0);  // 15 frames are not enough
    airborne(16);
    EXPECT_EQ(b().isPeriodOnGround(), 0u);  // the ground ring is empty
    airborne(5, true);
    EXPECT_EQ(jumps(), 1);
    airborne(5, true);
    EXPECT_EQ(jumps(), 1);
    // After the finish nothing is played.
    airborne(16);
    race->mRace.mRaceOver = True;
    airborne(5, true);
    EXPECT_EQ(jumps(), 1);
}

}  // namespace
}  // namespace kart
