// The player kart's engine sound on the audio stand-in's log: the idle loop,
// the run-up while the accelerator is held without a brake, the run-down on
// release, the stop once the race is over and the resume on the grid, and
// the cue names by car id.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "General/Audio/AudioDevice.h"
#include "General/InputSystem/InputManager.h"
#include "KartFixture.h"
#include "Platform/AudioMPI.h"
#include "Platform/Control/Clock.h"
#include "RacingEngine/Car/EngineSound.h"
#include "tests/General/Audio/AudioTestSupport.h"
#include "tests/Support/Services.h"

namespace {

using kartfix::KartTest;

constexpr fx32 kFrame = 32;  // 1/128 s; the tones last 0.05 s, 6.4 frames

class EngineSoundTest : public KartTest {
protected:
    void SetUp() override {
        KartTest::SetUp();
        ASSERT_TRUE(loadTree());
        loadTrack(trk::straight(3));
        oldCwd = qzk_test::enterAudioTitle(audioFolder.path());
        std::vector<qzk_test::CueFile> cues;
        for (const char* kart : {"kart02_", ""})
            for (const char* part : {"idle", "acc", "dec"}) {
                names.push_back(std::string(kart) + "engine_" + part);
                files.push_back(names.back() + ".wav");
            }
        for (size_t i = 0; i < names.size(); ++i) cues.push_back({names[i].c_str(), files[i].c_str()});
        ASSERT_TRUE(qzk_test::loadCueTones(audio, audioFolder.path(), cues));
        InputManager::instance()->reset();
    }
    void TearDown() override {
        hold(0);
        InputManager::instance()->reset();
        audio.stopAll();
        qzk_test::leaveAudioTitle(oldCwd);
        KartTest::TearDown();
    }
    static void hold(uint32_t mask) {
        InputManager::instance()->getGamePad().setKeyValue(mask);
        InputManager::instance()->update();
    }
    // One frame: the pad, the engine sound's step, then the clock and the
    // device move on. Returns the starts and stops the step made, as
    // "start <cue file stem>" / "stop <stem>".
    std::vector<std::string> frame(EngineSound& sound, uint32_t mask) {
        hold(mask);
        const size_t from = Platform::Audio::log().size();
        sound.Update();
        AudioDevice::sInstance()->update(Fixed::fromRaw(kFrame));
        std::vector<std::string> out = since(from);
        Platform::Clock::advance(qzk_test::fxToMicroseconds(kFrame));
        return out;
    }
    static std::vector<std::string> since(size_t from) {
        std::map<uint32_t, std::string> channels;
        std::vector<std::string> out;
        const std::vector<Platform::Audio::LogEntry>& log = Platform::Audio::log();
        for (size_t i = 0; i < log.size(); ++i) {
            const Platform::Audio::LogEntry& e = log[i];
            const bool started = e.op == Platform::Audio::Op::Start;
            const bool stopped = e.op == Platform::Audio::Op::Stop && e.result == 0;
            if (started) channels[e.result] = std::filesystem::path(e.path).stem().string();
            if (i < from) continue;
            if (started) out.push_back("start " + channels[e.result]);
            if (stopped) out.push_back("stop " + channels[e.id]);
        }
        return out;
    }
    using Log = std::vector<std::string>;

    qzk_test::TempFolder audioFolder;
    std::filesystem::path oldCwd;
    qzk_test::Services audio;  // the audio device, deleted before the title is left
    std::vector<std::string> names, files;
};

}  // namespace

TEST_F(EngineSoundTest, OnlyThePlayersKartHasOne) {
    Car& player = kart(0, Car::TYPE_PLAYER);
    Car& computer = kart(1, Car::TYPE_CPU);
    ASSERT_NE(player.mEngineSound, nullptr);
    EXPECT_EQ(computer.mEngineSound, nullptr);
    EXPECT_EQ(player.mEngineSound->getState(), EngineSound::STATE_IDLE);
    EXPECT_FALSE(player.mEngineSound->isStopped());
}

TEST_F(EngineSoundTest, TheAcceleratorSwitchesBetweenIdleRunUpAndRunDown) {
    EngineSound& s = *kart(0, Car::TYPE_PLAYER).mEngineSound;
    const uint32_t A = BUTTON_A;
    EXPECT_EQ(frame(s, 0), Log{"start kart02_engine_idle"});
    EXPECT_EQ(frame(s, 0), Log{}) << "the idle loop still plays";
    EXPECT_EQ(frame(s, A), (Log{"start kart02_engine_acc", "stop kart02_engine_idle"}));
    EXPECT_EQ(s.getState(), EngineSound::STATE_ACCELERATING);
    EXPECT_EQ(frame(s, A), Log{});
    EXPECT_EQ(frame(s, 0), (Log{"start kart02_engine_dec", "stop kart02_engine_acc"}));
    EXPECT_EQ(s.getState(), EngineSound::STATE_IDLE);
    // While the device reports the run-down playing nothing starts; the first
    // step after it ended starts the idle loop. The tone lasts 0.05 s, more
    // than 6 frames.
    int quiet = 0;
    while (AudioDevice::sInstance()->IsSoundCuePlaying("kart02_engine_dec") && quiet < 100) {
        EXPECT_EQ(frame(s, 0), Log{}) << "the run-down still plays";
        ++quiet;
    }
    EXPECT_GE(quiet, 6);
    EXPECT_LT(quiet, 100);
    EXPECT_EQ(frame(s, 0), Log{"start kart02_engine_idle"}) << "the run-down has ended";
    // The accelerator during a run-down cuts it into the run-up.
    frame(s, A);
    frame(s, 0);
    EXPECT_EQ(frame(s, A), (Log{"start kart02_engine_acc", "stop kart02_engine_dec"}));
}

TEST_F(EngineSoundTest, ABrakeHeldWithTheAcceleratorCountsAsReleased) {
    EngineSound& s = *kart(0, Car::TYPE_PLAYER).mEngineSound;
    frame(s, 0);
    for (uint32_t brake : {uint32_t(BUTTON_SHOULDER_L), uint32_t(BUTTON_SHOULDER_R)}) {
        EXPECT_EQ(frame(s, BUTTON_A | brake), Log{});
        EXPECT_EQ(s.getState(), EngineSound::STATE_IDLE);
    }
    frame(s, BUTTON_A);
    EXPECT_EQ(frame(s, BUTTON_A | BUTTON_SHOULDER_R), (Log{"start kart02_engine_dec", "stop kart02_engine_acc"}));
    EXPECT_EQ(s.getState(), EngineSound::STATE_IDLE);
}

TEST_F(EngineSoundTest, NothingAfterStopUntilResume) {
    EngineSound& s = *kart(0, Car::TYPE_PLAYER).mEngineSound;
    frame(s, BUTTON_A);
    const size_t from = Platform::Audio::log().size();
    s.Stop();
    AudioDevice::sInstance()->update(Fixed::fromRaw(kFrame));
    EXPECT_EQ(since(from), (Log{"stop kart02_engine_acc"}));
    for (uint32_t mask : {0u, uint32_t(BUTTON_A), 0u, 0u, 0u}) EXPECT_EQ(frame(s, mask), Log{});
    EXPECT_EQ(s.getState(), EngineSound::STATE_ACCELERATING) << "Stop keeps the state";
    s.Resume();
    EXPECT_EQ(frame(s, 0), Log{"start kart02_engine_dec"});
}

TEST_F(EngineSoundTest, TheKartStopsItOnceTheRaceIsOverAndResumesItOnTheGrid) {
    Car& k = kart(0, Car::TYPE_PLAYER);
    k.reset(6, 1, True);
    hold(BUTTON_A);
    k.updateBeforeCollision(kFrame, True);
    EXPECT_EQ(k.mEngineSound->getState(), EngineSound::STATE_ACCELERATING);
    scene.mRaceOver = True;
    hold(0);
    const size_t from = Platform::Audio::log().size();
    k.updateBeforeCollision(kFrame, True);
    AudioDevice::sInstance()->update(Fixed::fromRaw(kFrame));
    EXPECT_TRUE(k.mEngineSound->isStopped());
    EXPECT_EQ(since(from), (Log{"stop kart02_engine_acc"}));
    k.reset(6, 1, True);
    EXPECT_FALSE(k.mEngineSound->isStopped());
}

TEST_F(EngineSoundTest, CueNamesFollowTheCarId) {
    const struct {
        int carId;
        const char* idle;
    } cases[] = {
        {0, "kart02_engine_idle"},
        {1, "kart05_engine_idle"},
        {2, "kart08_engine_idle"},
        {3, "kart03_engine_idle"},
        {4, "kart07_engine_idle"},
        {5, "engine_idle"},
        {6, "kart04_engine_idle"},
        // Outside the table: no names, a silent engine instead of a read past it.
        {7, ""},
        {-1, ""},
    };
    for (const auto& c : cases) {
        Car bare;
        bare.mCarId = ECarID(c.carId);
        EngineSound s(&bare);
        EXPECT_EQ(s.getIdleCue(), c.idle) << c.carId;
        if (c.carId == 5) {
            EXPECT_EQ(frame(s, 0), Log{"start engine_idle"});
            EXPECT_EQ(frame(s, BUTTON_A), (Log{"start engine_acc", "stop engine_idle"}));
            s.Stop();
        }
        if (c.carId == 7) {
            EXPECT_EQ(frame(s, 0), Log{});
            EXPECT_EQ(frame(s, BUTTON_A), Log{});
        }
    }
}
