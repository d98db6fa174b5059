// The behaviour's sounds on the audio stand-in's log: the boost cue, played
// for the player kart's boost when asked for while the race runs, and the
// surface ride sound that a reset stops.
#include <filesystem>

#include "BehaviorFixture.h"
#include "General/Audio/AudioDevice.h"
#include "Platform/AudioMPI.h"
#include "tests/General/Audio/AudioTestSupport.h"
#include "tests/Support/Services.h"

using namespace kart;

namespace {

class BoostSoundTest : public BehaviorTest {
protected:
    void SetUp() override {
        BehaviorTest::SetUp();
        oldCwd = qzk_test::enterAudioTitle(folder.path());
        ASSERT_TRUE(qzk_test::loadCueTones(audio, folder.path(), {{"rocketboost", "boost.wav"}}));
    }
    void TearDown() override {
        audio.stopAll();
        qzk_test::leaveAudioTitle(oldCwd);
        BehaviorTest::TearDown();
    }
    int boosts() const {
        int n = 0;
        for (const Platform::Audio::LogEntry& e : Platform::Audio::events(Platform::Audio::Op::Start))
            n += std::filesystem::path(e.path).filename() == "boost.wav";
        return n;
    }

    qzk_test::TempFolder folder;
    std::filesystem::path oldCwd;
    qzk_test::Services audio;  // the audio device, deleted before the title is left
};

}  // namespace

TEST_F(BoostSoundTest, PlayedForThePlayersBoostWhileTheRaceRuns) {
    struct Case {
        const char* what;
        Car::EType type;
        bool withRace;
        bool raceOver;
        bool playSound;
        int played;
    };
    const Case cases[] = {
        {"player, race running", Car::TYPE_PLAYER, true, false, true, 1},
        {"silent boost", Car::TYPE_PLAYER, true, false, false, 0},
        {"race over", Car::TYPE_PLAYER, true, true, true, 0},
        {"no race", Car::TYPE_PLAYER, false, false, true, 0},
        {"computer kart", Car::TYPE_CPU, true, false, true, 0},
    };
    for (const Case& c : cases) {
        makeKart(c.type);
        std::unique_ptr<road::RaceScene> race;
        if (c.withRace) {
            race = std::make_unique<road::RaceScene>();
            race->mRace.mRaceOver = Boolean(c.raceOver);
        }
        const int before = boosts();
        b().beginBoost(2 * kOne, False, Boolean(c.playSound));
        EXPECT_EQ(boosts() - before, c.played) << c.what;
        // A second boost while the first runs plays nothing.
        b().beginBoost(2 * kOne, False, True);
        EXPECT_EQ(boosts() - before, c.played) << c.what;
    }
}

TEST_F(BoostSoundTest, ResetStopsTheSurfaceRideSound) {
    makeKart();
    b().mSurfaceCue = AudioDevice::sInstance()->PlaySoundCue("rocketboost");
    ASSERT_NE(b().mSurfaceCue, 0u);
    b().mSurface = 7;
    const size_t stops = Platform::Audio::events(Platform::Audio::Op::Stop).size();
    b().reset();
    // The stop takes effect at the device's next update.
    AudioDevice::sInstance()->update(Fixed::fromRaw(kDt));
    EXPECT_EQ(Platform::Audio::events(Platform::Audio::Op::Stop).size(), stops + 1);
    EXPECT_FALSE(AudioDevice::sInstance()->IsSoundCuePlaying("rocketboost"));
    EXPECT_EQ(b().mSurfaceCue, 0u);
    EXPECT_EQ(b().mSurface, 0);
}
