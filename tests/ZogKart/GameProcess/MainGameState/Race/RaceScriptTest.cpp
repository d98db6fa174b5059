// The race part of the sample title's race script (data/sample/race-script.txt)
// is what the lane driver (tests/RacingEngine/Car/LaneDriver.h) presses in
// the main game state's race on the sample title's ring, frame by frame as
// the desktop host plays it: the start page's A at host frame 1009 makes
// the next frame the state's entering step, so step k runs at host frame
// 1009 + k with the buttons posted before it. The driven kart completes its
// three laps round the ring, and the script holds exactly its presses, then
// a release at the finish. With QZK_RACE_SCRIPT_OUT set, the presses are
// also written to that file (to refresh the script after a driving change).
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "General/Audio/CasporeAudioDevice.h"
#include "Platform/Control/Clock.h"
#include "Platform/Control/Events.h"
#include "Platform/Control/Reset.h"
#include "Platform/Host/InputScript.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Physics/Collision/CollisionProcessor.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "ZogKart/GameProcess/MainGameState/FrontEndReturn.h"
#include "ZogKart/GameProcess/MainGameState/MainGameRaceScene.h"
#include "ZogKart/GameProcess/MainGameState/MainGameState.h"
#include "ZogKart/GameProcess/MainGameState/RaceFlows.h"
#include "tests/General/Audio/AudioTestSupport.h"
#include "tests/RacingEngine/Car/LaneDriver.h"
#include "tests/RacingEngine/Car/PadListener.h"
#include "tests/RacingEngine/Display/SampleTitleArchiveTest.h"

namespace {

constexpr fx32 kFrame = 4096 / 60;  // 68: the frame step of the 60 Hz clock
constexpr long kStartFrame = 1009;  // the host frame of the start page's A
constexpr int kMaxSteps = 60 * 240;
// The host's virtual clock when the race scene is entered: it starts at
// second 1 and runs 1/60 s a tick, and the scene is entered in tick 1189
// (frames 1010 plus the ticks the loading screens took): 20.82 s. The scene
// seeds the race's draws with that whole second.
constexpr uint64_t kHostClockAtRace = 1000000u + (1188u * 1000000u + 30u) / 60u;
constexpr uint64_t kTick = (1000000u + 30u) / 60u;
// Before the race the host's generator was last seeded by the set-up pages'
// answer-set shuffles at second 1 of its clock, and the loading screen drew
// its tip from it; the race settings draw the computer karts' cars next.
constexpr unsigned kHostSetUpSeed = 1767225601u;
// The sample karts turn slower than the kart tests' at their speed: the
// driver aims 8 degrees in for each unit off the middle, at most 45.
constexpr int kPerUnit = 8;
constexpr int kMost = 45;

class NoFrontEnd : public IFrontEndReturn {
public:
    bool ReturnToFrontEnd(int32_t) override { return true; }
};

class RaceScriptTest : public samplefix::SampleTitleArchiveTest {
protected:
    void SetUp() override {
        SampleTitleArchiveTest::SetUp();
        Platform::Control::resetAll();
        Platform::Clock::setVirtual(true);
        const uint64_t now = Platform::Clock::nowMicroseconds();
        if (now < kHostClockAtRace) Platform::Clock::advance(kHostClockAtRace - now);
        audioCwd = qzk_test::enterAudioTitle(qzk_test::sampleTitleDir());
        qzk_test::captureStdout(
            [] { CasporeAudioDevice::sCreate()->Initialize("Data/Sound/QuorinZogKart.soundproject"); });
        GameLogicData::sCreateInstance();
        FrontEndReturn::Register(&front);
        ASSERT_EQ(events.RegisterEventListener(&listener), 0u);
    }
    void TearDown() override {
        if (state.has_value()) qzk_test::captureStdout([this] { state->ExitState(); });
        state.reset();
        events.UnregisterEventListener(&listener);
        Platform::Control::resetAll();
        InputManager::instance()->getGamePad().setKeyValue(0);
        InputManager::instance()->update();
        CollisionProcessor::sRelease();
        FrontEndReturn::Withdraw(&front);
        GameLogicData::sDestroyInstance();
        qzk_test::leaveAudioTitle(audioCwd);
        SampleTitleArchiveTest::TearDown();
    }
    // One host frame: the buttons posted before it, read, then the step.
    void frame(std::optional<uint32_t> press) {
        if (press.has_value()) Platform::Events::postButton(*press);
        Platform::Clock::advance(kTick);
        Platform::Events::dispatch();
        InputManager::instance()->update();
        qzk_test::captureStdout([this] {
            if (state->GetStaticScene(EMGS_MAIN_GAME) == nullptr) state->EnterState();
            state->Update(Fixed::fromRaw(kFrame));
        });
    }

    std::filesystem::path audioCwd;
    NoFrontEnd front;
    kartpad::PadListener listener;
    Ossivant::Vesk::CEventMPI events;
    std::optional<MainGameState> state;
};

TEST_F(RaceScriptTest, TheLaneDriverFinishesThreeLapsRoundTheRingAndTheScriptHoldsItsPresses) {
    std::srand(kHostSetUpSeed);
    (void)std::rand();
    state.emplace();
    state->SetPlayMode(QTR_QUICK_RACE);
    state->SetKart(CarDriverInfo::DriverType(0));
    state->SetTrack(0);
    // A is held from the start page's A on.
    std::vector<ScriptEvent> presses;
    uint32_t held = BUTTON_A;
    frame(held);
    ASSERT_NE(gScene, nullptr);
    Race* race = gScene->getRace();
    ASSERT_NE(race, nullptr);
    ASSERT_NE(race->mPlayerCar, nullptr);
    const Car& kart = *race->mPlayerCar;
    fx32 widest = 0;
    int step = 2;
    for (; step < kMaxSteps && !gScene->mRaceOver; ++step) {
        std::optional<uint32_t> press;
        const uint32_t mask = kartfix::laneDriverMask(kart, kPerUnit, kMost);
        if (mask != held) {
            press = held = mask;
            ScriptEvent e;
            e.frame = kStartFrame + step;
            e.mask = mask;
            presses.push_back(e);
        }
        frame(press);
        const fx32 side = kart.getTrackPosition()->mLane.mSideDistance;
        if (side > widest) widest = side;
        if (-side > widest) widest = -side;
    }
    ASSERT_TRUE(gScene->mRaceOver) << "no finish in " << step << " steps";
    EXPECT_EQ(kart.getTrackPosition()->mLane.mLapCount, 3);
    // The sample ring's road is 8.0 to each side of its middle line; the
    // push area and the other karts shove the kart up to 10.0 beyond it,
    // from where the driver brings it back.
    EXPECT_LT(widest, 18 * 4096) << "the kart left the ring";
    // The buttons released at the finish.
    ScriptEvent release;
    release.frame = kStartFrame + step;
    release.mask = 0;
    presses.push_back(release);

    if (const char* out = std::getenv("QZK_RACE_SCRIPT_OUT"))
        EXPECT_TRUE(qzk_test::writeFile(out, formatInputScript(presses)));
    std::vector<ScriptEvent> script;
    std::string error;
    ASSERT_TRUE(loadInputScript(qzk_test::sourceDir() + "/data/sample/race-script.txt", script, error)) << error;
    std::vector<ScriptEvent> racePart;
    for (const ScriptEvent& e : script)
        if (e.frame > kStartFrame) racePart.push_back(e);
    EXPECT_EQ(formatInputScript(racePart), formatInputScript(presses));
}

}  // namespace
