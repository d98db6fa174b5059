// The states that move the kart themselves: the fall drifts the kart on in
// its last direction at its fall speed while it sinks with half the gravity,
// ends any boost, plays the drop sound and respawns the kart after 0.8 s;
// the hippo jump hops the kart from point to point of a belly's chain (the
// other way on a reversed race), turns its body towards each hop, passes
// over a point too close for a hop and gives the speed back at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "BehaviorFixture.h"
#include "General/Audio/AudioDevice.h"
#include "Platform/AudioMPI.h"
#include "RacingEngine/Car/Behavior/CarStateHippoJump.h"
#include "RacingEngine/Car/Behavior/VORCarStateFallOutOfTrack.h"
#include "RacingEngine/Car/Parts/KartMessages.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "tests/General/Audio/AudioTestSupport.h"
#include "tests/Support/Services.h"

namespace kart {
namespace {

using V = VORCarBehavior;

// Sound starts of the file so far.
int starts(const char* file) {
    int n = 0;
    for (const Platform::Audio::LogEntry& e : Platform::Audio::events(Platform::Audio::Op::Start))
        n += std::filesystem::path(e.path).filename() == file;
    return n;
}

class SoundingTest : public BehaviorTest {
protected:
    void SetUp() override {
        BehaviorTest::SetUp();
        oldCwd = qzk_test::enterAudioTitle(folder.path());
        ASSERT_TRUE(qzk_test::loadCueTones(audio, folder.path(), {{"fs_drop", "drop.wav"}, {"fs_jump_02", "hop.wav"}}));
        race = std::make_unique<road::RaceScene>();
        savedGravity = V::sCommonParam.mGravity;
        V::sCommonParam.mGravity = 25 * kOne;
    }
    void TearDown() override {
        car.reset();
        race.reset();
        V::sCommonParam.mGravity = savedGravity;
        audio.stopAll();
        qzk_test::leaveAudioTitle(oldCwd);
        BehaviorTest::TearDown();
    }
    // Lets the audio device take the frame's requests.
    static void sound() { AudioDevice::sInstance()->update(Fixed::fromRaw(kDt)); }

    qzk_test::TempFolder folder;
    std::filesystem::path oldCwd;
    qzk_test::Services audio;  // the audio device, deleted before the title is left
    std::unique_ptr<road::RaceScene> race;
    fx32 savedGravity = 0;
};

class FallTest : public SoundingTest {
protected:
    // The kart going off the track as the gravity step sends it: moving
    // along +z at speed, its body along body.
    void fallOff(fx32 speed, const Vector3Fx& body = Vector3Fx(0, 0, kOne)) {
        makeKart();
        frames(1);
        b().mCarDir = body;
        b().mVelocityDir = Vector3Fx(0, 0, kOne);
        b().mSpeed = speed;
        b().mSlideSpeed = 0;
        b().mFalling = True;
        b().beginFallOutOfTrack();
    }
    VORCarStateFallOutOfTrack& fall() {
        return *static_cast<VORCarStateFallOutOfTrack*>(
            static_cast<ProbeState*>(b().mStates[V::BS_FALLOUTOFTRACK])->real());
    }
};

TEST_F(FallTest, TheKartDriftsOnAtItsFallSpeedWhileItSinksWithHalfTheGravity) {
    struct Case {
        fx32 speed;
        Vector3Fx body, drift;  // drift: per frame, hand-worked
        fx32 fallSpeed;
    };
    const Case cases[] = {
        // 20.0 is held to 3.0: 3.0 / 32 = 384 a frame.
        {20 * kOne, Vector3Fx(0, 0, kOne), Vector3Fx(0, 0, 384), 12288},
        // 2.0: 256 a frame.
        {2 * kOne, Vector3Fx(0, 0, kOne), Vector3Fx(0, 0, 256), 8192},
        // At rest: along the body (here -x), without drift.
        {0, Vector3Fx(-kOne, 0, 0), Vector3Fx(0, 0, 0), 0},
    };
    for (const Case& c : cases) {
        fallOff(c.speed, c.body);
        EXPECT_EQ(b().mFallSpeed, c.fallSpeed) << c.speed;
        EXPECT_EQ(b().mFallDir, c.speed != 0 ? Vector3Fx(0, 0, kOne) : c.body) << c.speed;
        const Vector3Fx start = b().mPosition;
        fx32 sunk = 0;
        for (int n = 1; n <= 26; ++n) {
            frames(1);
            // Half of 25.0 for 1/32 s: the sinking speed grows by 1600 a
            // frame; the kart sinks by 1/32 of it, 50 n in frame n.
            sunk += 50 * n;
            ASSERT_EQ(b().mGravitySpeed, -1600 * n) << c.speed << " frame " << n;
            ASSERT_EQ(b().mPosition, start + c.drift * (n * kOne) - Vector3Fx(0, sunk, 0)) << c.speed << " frame " << n;
        }
        EXPECT_EQ(b().getCurrentState(), V::BS_FALLOUTOFTRACK);
    }
}

TEST_F(FallTest, TheFallReplacesTheStatusWordEndingABoost) {
    fallOff(5 * kOne);
    b().beginBoost(10 * kOne, False, False);
    b().mStatus |= V::CBS_DRIFT | V::CBS_LANDED;
    ASSERT_NE(b().mStatus & V::CBS_BOOST, 0u);
    frames(1);
    EXPECT_EQ(b().mStatus, V::CBS_FALLOUTOFTRACK);
    EXPECT_EQ(fall().mFallTime, 3276 - 128);
}

TEST_F(FallTest, TheKartIsRespawnedInThe27thUpdateOfAThirtySecond) {
    road->section(2)->mFlags |= TrackSection::EF_Respawn;
    fallOff(20 * kOne);
    // 0.8 s is 3276 raw: after 26 updates of 128 it is spent (-52), and the
    // 27th update respawns.
    frames(26);
    EXPECT_EQ(fall().mFallTime, 3276 - 26 * 128);
    EXPECT_TRUE(bool(b().mFalling));
    EXPECT_EQ(b().getCurrentState(), V::BS_FALLOUTOFTRACK);
    frames(1);
    EXPECT_FALSE(bool(b().mFalling));
    EXPECT_EQ(b().mPendingState, V::BS_NORMALDRIVE);
    EXPECT_EQ(b().mStatus, 0u);
    const LaneOnTrack& lane = car->mTrackPosition->mLane;
    EXPECT_EQ(lane.mSection, road->section(2));
    EXPECT_EQ(lane.mForwardDistance, kOne);
    EXPECT_EQ(b().mPosition, lane.mGroundPosition);
    frames(1);
    EXPECT_EQ(b().getCurrentState(), V::BS_NORMALDRIVE);
    road->section(2)->mFlags &= ~TrackSection::EF_Respawn;
}

TEST_F(FallTest, AKartBeyondTheSideOfACanFallSectionFallsAndComesBackAhead) {
    road->section(1)->mFlags |= TrackSection::EF_CanFall;
    road->section(2)->mFlags |= TrackSection::EF_Respawn;
    makeKart(Car::TYPE_CPU, 5 * kOne, 8 * kOne + 400);
    b().mPrevUp = car->mTrackPosition->mLane.mGroundNormal;
    frames(1);
    ASSERT_TRUE(bool(b().mFalling));
    const fx32 y = b().mPosition.y;
    frames(26);
    EXPECT_EQ(b().getCurrentState(), V::BS_FALLOUTOFTRACK);
    EXPECT_EQ(b().mPosition.y, y - 50 * (26 * 27 / 2));
    frames(1);
    EXPECT_FALSE(bool(b().mFalling));
    EXPECT_EQ(car->mTrackPosition->mLane.mSection, road->section(2));
    frames(1);
    EXPECT_EQ(b().getCurrentState(), V::BS_NORMALDRIVE);
    EXPECT_FALSE(bool(b().mFalling));
    road->section(1)->mFlags &= ~TrackSection::EF_CanFall;
    road->section(2)->mFlags &= ~TrackSection::EF_Respawn;
}

TEST_F(FallTest, TheDropSoundsWhileTheRaceIsNotOver) {
    for (const bool over : {false, true}) {
        race->mRace.mRaceOver = Boolean(over);
        const int before = starts("drop.wav");
        fallOff(5 * kOne);
        frames(1);
        sound();
        frames(1);
        sound();
        EXPECT_EQ(starts("drop.wav") - before, over ? 0 : 1) << over;
    }
}

// A belly on the centre line of section 1, the kart placed at its first
// point in the race's direction, tuned as the sample title: hops 2.5 high
// at 4.0 a second, turning at 3.0 (radians) a second.
class HippoTest : public SoundingTest {
protected:
    void SetUp() override {
        SoundingTest::SetUp();
        tuning.mJumpHeight = 10240;
        tuning.mJumpSpeed = 4 * kOne;
        tuning.mRotateSpeed = 3 * kOne;
    }
    void TearDown() override {
        belly.reset();
        SoundingTest::TearDown();
    }
    Vector3Fx ground(fx32 forward) {
        Vector3Fx p;
        road->section(1)->computeGroundPosition(0, forward, p);
        return p;
    }
    // The kart placed at f = 1.0 of section 1 facing the race's direction
    // and moving at 7.0; the belly of points at the distances along that
    // direction from the kart (the first in the race direction placed last
    // on a reversed race), and its message delivered.
    void launch(const std::vector<fx32>& along, bool reversed = false) {
        direction->set(reversed);
        makeKart(Car::TYPE_PLAYER, reversed ? 9 * kOne : kOne);
        frames(1);
        start = b().mPosition;
        std::vector<Vector3Fx> points;
        for (fx32 a : along) points.push_back(start + Vector3Fx(0, 0, reversed ? -a : a));
        if (reversed) std::reverse(points.begin(), points.end());
        belly = makeBelly(&tuning, points);
        b().mSpeed = 7 * kOne;
        MsgKartHippoJump message;
        message.mSender = belly.get();
        b().HandleMsg(message);
    }
    CarStateHippoJump& hippo() { return *static_cast<CarStateHippoJump*>(b().mStates[V::BS_HIPPOJUMP]); }
    // Frames until the kart is back in normal driving (at most limit); the
    // number of frames run.
    int hopThrough(int limit = 400) {
        int n = 0;
        while (n < limit && (n == 0 || b().getCurrentState() == V::BS_HIPPOJUMP)) {
            frames(1);
            sound();
            track();
            ++n;
        }
        return n;
    }
    // Keeps the highest point and the way along z.
    void track() {
        if (b().getCurrentState() != V::BS_HIPPOJUMP) return;
        highest = std::max(highest, b().mPosition.y);
        zs.push_back(b().mPosition.z);
        if (b().mSpeed != 0) speedWhileHopping = b().mSpeed;
    }

    HippoBellyResources tuning;
    std::unique_ptr<VOR_HippoBelly> belly;
    Vector3Fx start;
    fx32 highest = INT32_MIN;
    std::vector<fx32> zs;
    fx32 speedWhileHopping = 0;
};

TEST_F(HippoTest, ThreePointsGiveTwoHopsAndTheSpeedBack) {
    launch({0, 4 * kOne, 8 * kOne});
    const int frames = hopThrough();
    EXPECT_EQ(b().getCurrentState(), V::BS_NORMALDRIVE);
    // Two hops of 4.0 at 4.0 a second: about 64 frames of a thirty-second.
    EXPECT_GE(frames, 64);
    EXPECT_LE(frames, 68);
    // The hops go forward only, up to 2.5 over the road.
    for (size_t i = 1; i < zs.size(); ++i) ASSERT_GT(zs[i], zs[i - 1]) << i;
    EXPECT_NEAR(highest, start.y + 10240, 300);
    // The last hop frame finds the kart at the last point, a step past it
    // at most (the next frame drives on at 7.0).
    EXPECT_NEAR(zs.back(), start.z + 8 * kOne, 512 + 20);
    EXPECT_EQ(speedWhileHopping, 0);
    EXPECT_EQ(b().mSpeed, 7 * kOne);
    EXPECT_EQ(b().mStatus & V::CBS_HIPPOJUMP, 0u);
    EXPECT_EQ(hippo().mHippoBellyRef, nullptr);
    EXPECT_EQ(hippo().mSavedSpeed, 0);
    // One landing-and-take-off sound, at the middle point.
    EXPECT_EQ(starts("hop.wav"), 1);
}

TEST_F(HippoTest, AReversedRaceHopsFromTheLastPointToTheFirst) {
    launch({0, 4 * kOne, 8 * kOne}, true);
    EXPECT_EQ(b().mCarDir.z, -kOne);
    hopThrough();
    EXPECT_EQ(b().getCurrentState(), V::BS_NORMALDRIVE);
    ASSERT_GT(zs.size(), 60u);
    for (size_t i = 1; i < zs.size(); ++i) ASSERT_LT(zs[i], zs[i - 1]) << i;
    EXPECT_NEAR(zs.back(), start.z - 8 * kOne, 512 + 20);
    direction->set(false);
}

TEST_F(HippoTest, TheBodyTurnsAtTheRotateSpeedAndSnapsWhenTheTurnWouldPassTheHop) {
    // 3.0 radians a second x 1/32 s: 0.09375 radians (5.37 degrees) a frame.
    const double perFrame = 0.09375 * 180.0 / M_PI;
    struct Case {
        double off;    // degrees the body points off the hop, towards +x
        double after;  // degrees off after the first hop frame
    };
    const Case cases[] = {{0, 0}, {3, 0}, {-3, 0}, {30, 30 - perFrame}, {-30, -30 + perFrame}};
    for (const Case& c : cases) {
        launch({0, 4 * kOne, 8 * kOne});
        const double r = c.off * M_PI / 180.0;
        b().mCarDir = Vector3Fx(static_cast<fx32>(std::lround(std::sin(r) * kOne)), 0,
                                static_cast<fx32>(std::lround(std::cos(r) * kOne)));
        frames(1);
        ASSERT_EQ(b().getCurrentState(), V::BS_HIPPOJUMP);
        const Vector3Fx& d = b().mCarDir;
        const double now = std::atan2(d.x, d.z) * 180.0 / M_PI;
        EXPECT_NEAR(now, c.after, 0.1) << c.off;
        if (c.after == 0) {
            EXPECT_EQ(d, hippo().mHopDir) << c.off;
        }
    }
}

TEST_F(HippoTest, APointWithinOneStepOfTheHopsStartIsPassedOver) {
    // The second point one raw step from the first: the first hop goes to
    // the third.
    launch({0, 1, 4 * kOne});
    frames(1);
    ASSERT_EQ(b().getCurrentState(), V::BS_HIPPOJUMP);
    EXPECT_EQ(hippo().mCurrentObjectUnitRef, belly->mLastUnit);
    EXPECT_EQ(hippo().mHopDir, Vector3Fx(0, 0, kOne));
    hopThrough();
    EXPECT_EQ(b().getCurrentState(), V::BS_NORMALDRIVE);
    EXPECT_NEAR(zs.back(), start.z + 4 * kOne, 512 + 20);
    EXPECT_EQ(starts("hop.wav"), 0);
    // Every point on the kart: the jump ends at once, the speed back.
    launch({0, 0, 1});
    frames(2);
    EXPECT_EQ(b().getCurrentState(), V::BS_NORMALDRIVE);
    EXPECT_EQ(b().mSpeed, 7 * kOne);
}

TEST_F(HippoTest, NoHopSoundsOnceTheRaceIsOver) {
    race->mRace.mRaceOver = True;
    launch({0, 3 * kOne, 6 * kOne, 8 * kOne});
    hopThrough();
    EXPECT_EQ(b().getCurrentState(), V::BS_NORMALDRIVE);
    EXPECT_EQ(starts("hop.wav"), 0);
}

using HippoDeathTest = HippoTest;

TEST_F(HippoDeathTest, AJumpWithoutABellyOrWithoutASecondPointStops) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    makeKart();
    frames(1);
    b().ChangeStateTo(V::BS_HIPPOJUMP);
    EXPECT_DEATH(frames(1), "mHippoBellyRef");
    belly = makeBelly(&tuning, {ground(kOne)});
    makeKart();
    frames(1);
    hippo().mHippoBellyRef = belly.get();
    b().ChangeStateTo(V::BS_HIPPOJUMP);
    EXPECT_DEATH(frames(1), "mCurrentObjectUnitRef");
}

}  // namespace
}  // namespace kart
