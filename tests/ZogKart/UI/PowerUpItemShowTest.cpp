// The power-up reel against hand-worked strip windows: the two phases'
// lengths and offsets, the stop on the drawn weapon with its listeners in
// order, showPowerUp(9), reset mid-roll, and the layouts that cannot scroll.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RacingEngine/Display/NTTexture.h"
#include "ZogKart/UI/HudObject.h"
#include "ZogKart/UI/PowerUpItemShow.h"

namespace reel_test {

constexpr fx32 kTenth = 410;  // 0.1 s

// Records each call as "<name>:<weapon>".
struct Recorder : IEventHandler<PowerupAcquiredEventArgs> {
    Recorder(std::vector<std::string>& log, const char* name) : log(log), name(name) {}
    void operator()(PowerupAcquiredEventArgs& args) override {
        log.push_back(std::string(name) + ":" + std::to_string(args.mWeaponType));
    }
    std::vector<std::string>& log;
    const char* name;
};

// Six 32 x 32 icons on a 32 x 256 strip, the icon at (40, 8).
class ReelTest : public ::testing::Test {
protected:
    void SetUp() override {
        strip.mWidth = 32;
        strip.mHeight = 256;
        reel.setStrip(&strip, 6, 32, 32, 40, 8);
        reel.addListener(new Recorder(log, "first"));
        reel.addListener(new Recorder(log, "second"));
    }
    // Updates by 0.1 s n times.
    void tenths(int n) {
        for (int i = 0; i < n; ++i) reel.update(kTenth);
    }

    NTTexture strip;
    PowerUpItemShow reel;
    std::vector<std::string> log;
};

TEST_F(ReelTest, FreshReelShowsNothingAndNeverStops) {
    const HudObject* icon = reel.getIcon();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->mX, 40 * 4096);
    EXPECT_EQ(icon->mY, 8 * 4096);
    EXPECT_EQ(icon->mWidth, 32 * 4096);
    EXPECT_EQ(icon->mHeight, 32 * 4096);
    tenths(40);
    EXPECT_TRUE(reel.isRolling());
    EXPECT_EQ(icon->mVisible, 0);
    EXPECT_TRUE(log.empty());
}

// Weapon 2 starts from icon (2 - 22) mod 6 = 4. Fast: 4 x 32 + 320 t; the
// 20th tenth (2.0019 s) turns slow. Slow: (4 + 80) x 32 + 128 t, mod 192;
// the 5th tenth (4 x 0.5005 = 2.002) stops on icon 2 at 64.
TEST_F(ReelTest, FastTwoSecondsSlowHalfASecondThenStopsOnTheWeapon) {
    reel.showPowerUp(WEAPON_OIL_SLICK);
    const HudObject* icon = reel.getIcon();
    tenths(1);
    EXPECT_EQ(reel.getOffset(), 160);  // 128 + trunc(32.03)
    EXPECT_EQ(icon->mVisible, 1);
    EXPECT_EQ(icon->mLeftU, 0);
    EXPECT_EQ(icon->mTopV, 2560);     // 160 / 256
    EXPECT_EQ(icon->mRightU, 4096);   // 32 / 32
    EXPECT_EQ(icon->mBottomV, 3072);  // 192 / 256
    tenths(18);
    EXPECT_EQ(reel.getSpeed(), PowerUpItemShow::kFastSpeed);
    tenths(1);
    EXPECT_EQ(reel.getSpeed(), PowerUpItemShow::kSlowSpeed);
    tenths(1);
    EXPECT_EQ(reel.getOffset(), 12);  // 2688 + trunc(12.81), mod 192
    tenths(3);
    EXPECT_TRUE(reel.isRolling());
    EXPECT_TRUE(log.empty());
    tenths(1);
    EXPECT_FALSE(reel.isRolling());
    EXPECT_EQ(reel.getSpeed(), 0);
    EXPECT_EQ(reel.getOffset(), 64);
    EXPECT_EQ(icon->mTopV, 1024);
    EXPECT_EQ(icon->mBottomV, 1536);
    EXPECT_EQ(log, (std::vector<std::string>{"first:2", "second:2"}));
    tenths(10);  // idle: no second stop
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(icon->mTopV, 1024);
}

TEST_F(ReelTest, NoWeaponSpinsHiddenAndStillTellsTheListeners) {
    reel.showPowerUp(WEAPON_NONE);
    tenths(24);
    EXPECT_EQ(reel.getIcon()->mVisible, 0);
    EXPECT_TRUE(log.empty());
    tenths(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first:9", "second:9"}));
}

TEST_F(ReelTest, ResetMidRollAssignsNothing) {
    reel.showPowerUp(WEAPON_SCEPTER);
    tenths(22);
    reel.reset();
    EXPECT_FALSE(reel.isRolling());
    EXPECT_EQ(reel.getWeapon(), WEAPON_NONE);
    tenths(30);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(reel.getIcon()->mVisible, 0);
}

// A second start during a roll begins the fast phase again from the new icon.
TEST_F(ReelTest, SecondStartRestartsTheFastPhase) {
    reel.showPowerUp(WEAPON_OIL_SLICK);
    tenths(21);
    reel.showPowerUp(WEAPON_LIFE_RING);  // start (1 - 22) mod 6 = 3
    EXPECT_EQ(reel.getSpeed(), PowerUpItemShow::kFastSpeed);
    tenths(1);
    EXPECT_EQ(reel.getOffset(), 128);  // 96 + 32
    tenths(24);
    EXPECT_EQ(log, (std::vector<std::string>{"first:1", "second:1"}));
}

TEST_F(ReelTest, HideHidesUntilTheNextUpdate) {
    reel.showPowerUp(WEAPON_ROCKET_BOOST);
    tenths(1);
    reel.hide();
    EXPECT_EQ(reel.getIcon()->mVisible, 0);
    tenths(1);
    EXPECT_EQ(reel.getIcon()->mVisible, 1);
}

// A layout with no icons or no height, or a strip that did not load: traced
// once, the reel still runs its 2.5 s and hands the weapon out, and the icon
// of a missing strip never shows.
TEST(ReelLayoutTest, BadLayoutsAreTracedOnceAndTheReelStillStops) {
    struct Case {
        const char* name;
        int count, height;
        int16_t stripWidth, stripHeight;
        const char* trace;
        int visible;
    };
    const Case cases[] = {
        {"no icons", 0, 32, 32, 256, "\"numpowerup\" is 0, taken as 1", 1},
        {"no height", 6, -4, 32, 256, "\"height\" is -4, taken as 1", 1},
        {"strip not loaded", 6, 32, 0, 0, nullptr, 0},
    };
    for (const Case& c : cases) {
        NTTexture strip;
        strip.mWidth = c.stripWidth;
        strip.mHeight = c.stripHeight;
        PowerUpItemShow reel;
        std::vector<std::string> log;
        reel.addListener(new Recorder(log, "only"));
        testing::internal::CaptureStdout();
        reel.setStrip(&strip, c.count, 32, c.height, 0, 0);
        reel.showPowerUp(WEAPON_BUBBLE_SHIELD);
        for (int i = 0; i < 26; ++i) reel.update(kTenth);
        const std::string out = testing::internal::GetCapturedStdout();
        if (c.trace != nullptr) {
            const size_t at = out.find(c.trace);
            EXPECT_NE(at, std::string::npos) << c.name << ": " << out;
            EXPECT_EQ(out.find(c.trace, at + 1), std::string::npos) << c.name;
        }
        EXPECT_EQ(log, (std::vector<std::string>{"only:4"})) << c.name;
        EXPECT_EQ(reel.getIcon()->mVisible, c.visible) << c.name;
        EXPECT_GE(reel.getIcon()->mTopV, 0) << c.name;
    }
}

// Without a resource tree or a texture manager the strip is traced by its
// file and the counts are taken as 1.
TEST(ReelLayoutTest, InitWithoutLayoutTracesTheStrip) {
    PowerUpItemShow reel;
    testing::internal::CaptureStdout();
    reel.init(nullptr, nullptr);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("the strip texture (file -1) did not load"), std::string::npos) << out;
    EXPECT_NE(out.find("\"numpowerup\" is 0, taken as 1"), std::string::npos) << out;
    reel.showPowerUp(WEAPON_ROCKET_BOOST);
    for (int i = 0; i < 26; ++i) reel.update(kTenth);
    EXPECT_FALSE(reel.isRolling());
    EXPECT_EQ(reel.getIcon()->mVisible, 0);
}

}  // namespace reel_test

#include <filesystem>
#include <optional>

#include "General/Audio/AudioDevice.h"
#include "Platform/AudioMPI.h"
#include "tests/General/Audio/AudioTestSupport.h"

namespace reel_audio_test {

// The cue "boostrolling" starts with the reel and is stopped when it stops,
// on a real audio device over the audio stand-in's log.
TEST(ReelAudioTest, RollingCueStartsAndStopsWithTheReel) {
    qzk_test::TempFolder folder;
    ASSERT_FALSE(folder.path().empty());
    const std::filesystem::path oldCwd = qzk_test::enterAudioTitle(folder.path());
    qzk_test::Services audio;  // the audio device, deleted before the title is left
    ASSERT_TRUE(qzk_test::loadCueTones(audio, folder.path(), {{"boostrolling", "roll.wav"}}));
    NTTexture strip;
    strip.mWidth = 32;
    strip.mHeight = 256;
    PowerUpItemShow reel;
    reel.setStrip(&strip, 6, 32, 32, 0, 0);
    // Start entries carry the sound's path; the others only its channel id.
    auto rollId = [] {
        for (const auto& e : Platform::Audio::events(Platform::Audio::Op::Start))
            if (e.path.find("roll.wav") != std::string::npos) return e.id;
        return 0u;
    };
    auto count = [&](Platform::Audio::Op op) {
        int n = 0;
        for (const auto& e : Platform::Audio::events(op)) n += e.id == rollId() && rollId() != 0 ? 1 : 0;
        return n;
    };
    reel.showPowerUp(WEAPON_SCEPTER);
    EXPECT_EQ(count(Platform::Audio::Op::Start), 1);
    for (int i = 0; i < 24; ++i) reel.update(reel_test::kTenth);
    EXPECT_EQ(count(Platform::Audio::Op::Stop), 0);
    AudioDevice::sInstance()->update(Fixed());
    EXPECT_EQ(count(Platform::Audio::Op::Stop), 0);
    reel.update(reel_test::kTenth);
    EXPECT_FALSE(reel.isRolling());
    AudioDevice::sInstance()->update(Fixed());  // the device applies the stop
    EXPECT_EQ(count(Platform::Audio::Op::Stop), 1);
    audio.stopAll();
    qzk_test::leaveAudioTitle(oldCwd);
}

}  // namespace reel_audio_test

#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "RacingEngine/Weapon/WeaponManager.h"
#include "tests/Support/Services.h"

namespace reel_race_test {

// A race scene whose player's kart the reel serves, with the race's weapon
// manager.
class ReelRaceTest : public reel_test::ReelTest {
protected:
    void SetUp() override {
        reel_test::ReelTest::SetUp();
        race.mPlayerCar = &kart;
        scene.mRace = &race;
        gScene = &scene;
        WeaponManager::ms_Singleton = new WeaponManager();
    }
    void TearDown() override {
        delete WeaponManager::ms_Singleton;
        WeaponManager::ms_Singleton = nullptr;
        gScene = nullptr;
        scene.mRace = nullptr;
        race.mPlayerCar = nullptr;
    }

    Car kart;
    Race race;
    Scene scene;
};

// The stop gives the weapon to the player's kart once; the icon stays while
// the kart holds it and goes at the update after it was used.
TEST_F(ReelRaceTest, StopGivesTheWeaponToThePlayersKart) {
    reel.showPowerUp(WEAPON_ANCHOR_DRAG);
    tenths(24);
    EXPECT_FALSE(kart.hasWeapon());
    tenths(1);
    EXPECT_TRUE(kart.hasWeapon());
    EXPECT_EQ(kart.mWeaponType, WEAPON_ANCHOR_DRAG);
    tenths(5);
    EXPECT_EQ(reel.getIcon()->mVisible, 1);
    kart.clearWeapon();
    tenths(1);
    EXPECT_EQ(reel.getIcon()->mVisible, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"first:5", "second:5"}));
}

}  // namespace reel_race_test
