// The in-race power-up hint as the display drives it, with its voice line
// on the audio stand-in's log: the first prompt in the 960th update of
// 0.03125 s (30 s), the next 30 s later, none while paused, none after a
// second switch-on in the same race.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "General/Audio/AudioDevice.h"
#include "Platform/AudioMPI.h"
#include "Platform/Control/Clock.h"
#include "Platform/OpenGLConfig.h"
#include "Platform/SystemData.h"
#include "ZogKart/GameObjects/PlayerProfile/TutorialRecord.h"
#include "ZogKart/GameObjects/PowerUp/PowerupTutorial.h"
#include "ZogKart/UI/HudManager.h"
#include "tests/General/Audio/AudioTestSupport.h"
#include "tests/ZogKart/GameObjects/PlayerProfile/ProfileTestEnv.h"

namespace {

using InGameTutorial::PowerupTutorial;

constexpr const char* kVoiceFile = "press.wav";

class PowerupHintTest : public profile_test::ProfileEnv {
protected:
    void SetUp() override {
        ProfileEnv::SetUp();
        ASSERT_TRUE(gl.IsValid());
        newProfile();
        // The title folder with the hint's voice line as a cue of the
        // sound project, on the virtual clock.
        Platform::Clock::setVirtual(true);
        const std::filesystem::path title = path("title");
        std::filesystem::create_directories(title);
        CSystemData::Instance()->SetCurrentTitlePath(title.string());
        oldCwd = std::filesystem::current_path();
        std::filesystem::current_path(title);
        ASSERT_TRUE(
            qzk_test::loadCueTones(services, title, {{PowerupTutorial::VoicePressButton, kVoiceFile, "EAU_Voice"}}));
        qzk_test::captureStdout([&] { hud.init(nullptr); });
        ASSERT_NE(hud.powerupHint(), nullptr);
    }
    void TearDown() override {
        hud.unInit();
        std::filesystem::current_path(oldCwd);
        ProfileEnv::TearDown();
    }
    // One frame of dt: the display, then the audio device.
    void frame(fx32 dt = 128) {
        hud.update(dt);
        Platform::Clock::advance(qzk_test::fxToMicroseconds(dt));
        AudioDevice::sInstance()->update(Fixed::fromRaw(dt));
    }
    static int prompts() {
        int n = 0;
        for (const Platform::Audio::LogEntry& e : Platform::Audio::events(Platform::Audio::Op::Start))
            n += std::filesystem::path(e.path).filename() == kVoiceFile;
        return n;
    }

    std::filesystem::path oldCwd;
    VeskOpenGLConfig gl{4, 12};  // the display's buffers
    HudManager hud;
};

TEST_F(PowerupHintTest, TheVoiceAsksForTheButtonEveryThirtySecondsOfRacing) {
    hud.ActiveSecondaryPowerupTutorial();
    hud.hideTutorialButton();
    for (int i = 1; i < 960; ++i) frame();
    EXPECT_EQ(prompts(), 0);
    EXPECT_FALSE(hud.isButtonShown());
    frame();  // update 960: 960 x 128 = 122880, 30.0 s
    EXPECT_EQ(prompts(), 1);
    EXPECT_TRUE(hud.isButtonShown());
    EXPECT_EQ(hud.powerupHint()->countdown(), 122880);
    // 20 s paused do not count.
    hud.PauseSecondaryPowerupTutorial();
    for (int i = 0; i < 640; ++i) frame();
    hud.ResumeSecondaryPowerupTutorial();
    for (int i = 1; i < 960; ++i) frame();
    EXPECT_EQ(prompts(), 1);
    frame();
    EXPECT_EQ(prompts(), 2);
}

// A second switch-on in the same race finds the hint played and ends it.
TEST_F(PowerupHintTest, ASecondSwitchOnEndsTheHint) {
    hud.ActiveSecondaryPowerupTutorial();
    EXPECT_TRUE(getRecord<TutorialRecord>()->isPlayed(TutorialRecord::tiPowerUp));
    PowerupTutorial::SafeActive(hud.powerupHint(), true);
    EXPECT_FALSE(hud.powerupHint()->isActive());
    for (int i = 0; i < 1000; ++i) frame();
    EXPECT_EQ(prompts(), 0);
}

// A step longer than what is left prompts at once; the countdown starts
// again from exactly 30 s.
TEST_F(PowerupHintTest, ALongStepPromptsAtOnce) {
    hud.ActiveSecondaryPowerupTutorial();
    frame(200000);
    EXPECT_EQ(prompts(), 1);
    EXPECT_EQ(hud.powerupHint()->countdown(), 122880);
}

}  // namespace
