// The race part of the sample title's race script (data/sample/race-script.txt)
// is what the lane driver (tests/RacingEngine/Car/LaneDriver.h) presses in
// the main game state's race on the sample title's ring, with the launch
// quiz's taps and A between the ready stage and the go, frame by frame as
// the desktop host plays it: the start page's A at host frame 1269 makes
// the next frame the state's entering step, whose loading screen shows
// frames 1270 to 1298, so step k runs at host frame 1298 + k with the
// buttons posted before it, which the game reads after the step. What the
// host did before the race is done too: its start-up's random draws (they
// choose the computer karts), its race loading screen's clock time and the
// long step after it. The quiz's first two questions are tapped on their
// right bubble, the third on a wrong one, each a second after it comes up;
// once its countdown is over A goes up and down again (the quiz launches on
// a fresh press). The driven kart completes its three laps round the ring,
// and the script holds exactly its presses and taps, then a release at the
// finish. With QZK_RACE_SCRIPT_OUT set, the presses are
// also written to that file (to refresh the script after a driving change).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "General/Audio/CasporeAudioDevice.h"
#include "General/Base/Singleton.h"
#include "General/BaseFramework/GameManager.h"
#include "General/Caspore/MyBtnEventListener.h"
#include "General/External/waf/wafexp.h"
#include "General/XGUI/UIArchive.h"
#include "Platform/Control/Clock.h"
#include "Platform/Control/Events.h"
#include "Platform/Control/Reset.h"
#include "Platform/Host/InputScript.h"
#include "Platform/LTM.h"
#include "Platform/SystemData.h"
#include "RacingEngine/Common/LoadingHook.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Physics/Collision/CollisionProcessor.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "ZogKart/GameObjects/Badges/BadgeManager.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumManager.h"
#include "ZogKart/GameObjects/GameServices.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameObjects/PlayerProfile/WnMicroMod.h"
#include "ZogKart/GameObjects/VoiceOver.h"
#include "ZogKart/GameProcess/MainGameState/FrontEndReturn.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/MainGameRaceScene.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/RaceFlows/RaceFlows.h"
#include "ZogKart/GameProcess/MainGameState/MainGameState.h"
#include "ZogKart/GameProcess/MainGameState/StagingLight/LightBubble.h"
#include "ZogKart/GameProcess/MainGameState/StagingLight/StagingLightLauncherGadget.h"
#include "ZogKart/GameProcess/MainMenuState/RaceChoiceTables.h"
#include "tests/General/Audio/AudioTestSupport.h"
#include "tests/RacingEngine/Car/LaneDriver.h"
#include "tests/RacingEngine/Display/SampleTitleArchiveTest.h"

namespace {

constexpr fx32 kFrame = 4096 / 60;  // 68: the frame step of the 60 Hz clock
constexpr long kStartFrame = 1269;  // the host frame of the start page's A
constexpr long kLoadingEnd = 1298;  // the host frame of the loading screen's last picture
constexpr int kMaxSteps = 60 * 240;
// The host's clock in microseconds at the race's entering step: the menu
// pages' frames and the start-up's loading screen before it.
constexpr uint64_t kEntryClockUs = 25153333;
// The sample karts turn slower than the kart tests' at their speed: the
// driver aims 6 degrees in for each unit off the middle, at most 70.
constexpr int kPerUnit = 6;
constexpr int kMost = 70;

// The host's virtual clock starts on the next whole second: its start-up,
// and with it the curriculum's answer shuffles that reseed the C library's
// generator with the wall clock's seconds, runs at 1.0 s.
constexpr uint64_t kStartUpClockUs = 1000000;

// The host's loading screens pick their tips with the C library's
// generator: the start-up's after the curriculum's last shuffle (its state
// then chooses the race's computer karts), the race's after the race has
// seeded it, before the karts' ranks are shuffled. The test shows no
// loading screen, so it makes the same draws.
void tipDraw(int) { (void)std::rand(); }

// The host's race loading screen stays, in 50 ms sleeps of its clock, until
// the tip's spoken line is over: its clock moves on by this much within the
// entering step. The step after it measures that whole time; the game
// manager applies a step longer than 0.5 s as 0.1 s.
constexpr uint64_t kLoadingClockUs = 3446667;
constexpr fx32 kLongStepReplacement = 410;
void loadingWait() { Platform::Clock::advance(kLoadingClockUs); }

class NoFrontEnd : public IFrontEndReturn {
public:
    bool ReturnToFrontEnd(int32_t) override { return true; }
};

// The game manager's reading of the pad and the touch screen after each
// step, its messages handed to the state (the quiz reads taps and A).
class StateInput : public GameManager {
public:
    explicit StateInput(std::optional<MainGameState>& s) : state(s) {}
    bool InputMsgHandler(const InputMessage& m) override { return state.has_value() && state->InputMsgHandler(m); }
    std::optional<MainGameState>& state;
};

using Quiz = StagingLight::StagingLightLauncherGadget;
// The quiz's questions answered right (the rest wrong): two right answers
// leave the start-boost gauge's cover at 120 degrees.
constexpr int kRightAnswers = 2;
constexpr int kTapDelay = 60;     // a second after a question comes up
constexpr int kTouchFrames = 3;   // a tap's touch lasts three frames
constexpr int kLaunchDelay = 60;  // A let go a second into the launch wait
constexpr int kPressDelay = 10;   // and pressed again this many frames later

// The quiz's input for one step, from what it shows after the step before:
// taps on the bubbles while it asks, A up and down again once it waits.
class QuizPlayer {
public:
    // The events to post before step; held is the button mask held.
    std::vector<ScriptEvent> eventsFor(const Quiz& quiz, int step, uint32_t& held) {
        std::vector<ScriptEvent> out;
        const int q = quiz.currentQuestion();
        if (quiz.state() == Quiz::STATE_ANSWERING && !quiz.inputLocked() && q != mShown) {
            mShown = q;
            mTapAt = step + kTapDelay;
        }
        if (step == mTapAt && quiz.state() == Quiz::STATE_ANSWERING) {
            const int slot = bubbleSlot(quiz, q < kRightAnswers);
            if (slot >= 0) {
                const XGUI::UIPoint p = quiz.bubble(slot)->GetCircleCenterPos();
                mTouch.kind = ScriptEvent::Touch;
                mTouch.x = static_cast<int16_t>(p.x);
                mTouch.y = static_cast<int16_t>(p.y);
                mTouch.state = 1;
                out.push_back(mTouch);
                mLiftAt = step + kTouchFrames;
            }
        }
        if (step == mLiftAt) {
            mTouch.state = 0;
            out.push_back(mTouch);
        }
        if (quiz.state() == Quiz::STATE_LAUNCH_WAIT && mLetGoAt < 0) mLetGoAt = step + kLaunchDelay;
        if (step == mLetGoAt || step == mLetGoAt + kPressDelay) {
            held = step == mLetGoAt ? held & ~uint32_t(BUTTON_A) : held | BUTTON_A;
            ScriptEvent e;
            e.mask = held;
            out.push_back(e);
        }
        return out;
    }

private:
    // The slot of the current question's right (or a wrong) bubble.
    static int bubbleSlot(const Quiz& quiz, bool right) {
        const int n = quiz.questionCount(), c = quiz.currentQuestion();
        for (int r = 0; r < 3; ++r) {
            const LightBubble* b = quiz.bubble(c + n * r);
            if (b != nullptr && (b->IsCorrect() != 0) == right) return c + n * r;
        }
        return -1;
    }
    int mShown = -1;
    int mTapAt = -1;
    int mLiftAt = -1;
    int mLetGoAt = -1;
    ScriptEvent mTouch;
};

class RaceScriptTest : public samplefix::SampleTitleArchiveTest {
protected:
    void SetUp() override {
        SampleTitleArchiveTest::SetUp();
        Platform::Control::resetAll();
        audioCwd = qzk_test::enterAudioTitle(qzk_test::sampleTitleDir());
        qzk_test::captureStdout(
            [] { CasporeAudioDevice::sCreate()->Initialize("Data/Sound/QuorinZogKart.soundproject"); });
        GameLogicData::sCreateInstance();
        // The profile's unlock settings and the main game state's track
        // preview lines are read from it.
        miscArchive = waf_archive_open("Data/misc.waf", 0);
        GetGameServices().miscArchive = miscArchive;
        // The launch quiz's pages.
        uiArchive = waf_archive_open("Data/ui.waf", 0);
        ASSERT_NE(uiArchive, nullptr);
        XGUI::SetUIArchive(uiArchive);
        // The host's start-up at its first whole second: the player's
        // profile (no save yet) is loaded before the curriculum, whose levels
        // take their sub-levels from it and shuffle their answers again;
        // then the start-up's loading screen draws its tip. What the C
        // library's generator holds after that chooses the computer karts.
        Platform::Clock::advance(kStartUpClockUs);
        LTM::CSystem::SetCurrentPlayerID(1);
        CSystemData::Instance()->SetDataProfileRoot(profiles.file("profiles"));
        microMod = std::make_unique<WnMicroMod>();
        GetGameServices().microMod = microMod.get();
        profile = std::make_unique<PlayerProfile>();
        GetGameServices().playerProfile = profile.get();
        qzk_test::captureStdout([this] {
            profile->load();
            CurriculumManager::sStartUp();
        });
        tipDraw(0);
        FrontEndReturn::Register(&front);
        LoadingHook::SetLoadingStartFinish(&tipDraw, &loadingWait);
        ASSERT_EQ(events.RegisterEventListener(&listener), 0u);
    }
    void TearDown() override {
        if (state.has_value()) qzk_test::captureStdout([this] { state->ExitState(); });
        state.reset();
        // The badge popup that a badge earned in the quiz loaded.
        Singleton<BadgeManager, Tag_Singleton_Manual>::destroy();
        events.UnregisterEventListener(&listener);
        Platform::Control::resetAll();
        InputManager::instance()->getGamePad().setKeyValue(0);
        InputManager::instance()->update();
        CollisionProcessor::sRelease();
        FrontEndReturn::Withdraw(&front);
        LoadingHook::SetLoadingStartFinish(nullptr, nullptr);
        GetGameServices().miscArchive = nullptr;
        if (miscArchive != nullptr) waf_archive_close(miscArchive);
        XGUI::SetUIArchive(nullptr);
        if (uiArchive != nullptr) waf_archive_close(uiArchive);
        GameLogicData::sDestroyInstance();
        Singleton<CurriculumManager, Tag_Singleton_Manual>::destroy();
        GetGameServices().playerProfile = nullptr;
        GetGameServices().microMod = nullptr;
        profile.reset();
        microMod.reset();
        Singleton<VoiceOver, Tag_Singleton_Manual>::destroy();
        qzk_test::leaveAudioTitle(audioCwd);
        SampleTitleArchiveTest::TearDown();
    }
    // One host frame: the clock moved on, the buttons posted before it,
    // the audio device and the voice-over player, the step of dt, then the
    // pad read, as the game manager reads it after its states' update: the
    // step sees the buttons posted before the frame before.
    void frame(const std::vector<ScriptEvent>& posted, fx32 dt = kFrame) {
        advanceHostFrame();
        for (const ScriptEvent& e : posted) {
            if (e.kind == ScriptEvent::Touch) Platform::Events::postTouch(e.state, e.x, e.y);
            else Platform::Events::postButton(e.mask);
        }
        Platform::Events::dispatch();
        qzk_test::captureStdout([this, dt] {
            AudioDevice::sInstance()->update(Fixed::fromRaw(dt));
            Singleton<VoiceOver, Tag_Singleton_Manual>::instance()->update(Fixed::fromRaw(dt));
            if (state->GetStaticScene(EMGS_MAIN_GAME) == nullptr) state->EnterState();
            state->Update(Fixed::fromRaw(dt));
            input.ReadInput();
        });
    }

    // The host's clock moves on by a 60th of a second each frame, rounded
    // to the microsecond from its count of frames (not by the step's 68 /
    // 4096 s, which falls 66 us a frame behind it: over the quiz's 1400
    // frames the voices' ends would come frames earlier than in the host).
    void advanceHostFrame() {
        const uint64_t now = hostFrames * 1000000 / 60;
        ++hostFrames;
        Platform::Clock::advance(hostFrames * 1000000 / 60 - now);
    }

    uint64_t hostFrames = 0;
    std::filesystem::path audioCwd;
    qzk_test::TempFolder profiles;
    std::unique_ptr<WnMicroMod> microMod;
    std::unique_ptr<PlayerProfile> profile;
    waf_archive* miscArchive = nullptr;
    waf_archive* uiArchive = nullptr;
    NoFrontEnd front;
    MyBtnEventListener listener;  // the game's: buttons and touches into the input manager
    Ossivant::Vesk::CEventMPI events;
    std::optional<MainGameState> state;
    StateInput input{state};
};

TEST_F(RaceScriptTest, TheLaneDriverFinishesThreeLapsRoundTheRingAndTheScriptHoldsItsPresses) {
    state.emplace();
    state->SetPlayMode(QTR_QUICK_RACE);
    state->SetKart(CarDriverInfo::DriverType(race_choice::KartCarouselOrder[0]));  // the kart page's first
    state->SetTrack(0);
    // The host's clock as it enters the race (its seconds seed the race's
    // random draws); A is held from the start page's A on.
    Platform::Clock::advance(kEntryClockUs - kStartUpClockUs - qzk_test::fxToMicroseconds(kFrame));
    std::vector<ScriptEvent> presses;
    uint32_t held = BUTTON_A;
    // The start page's frame read its A.
    Platform::Events::postButton(held);
    Platform::Events::dispatch();
    InputManager::instance()->update();
    frame({});
    ASSERT_NE(gScene, nullptr);
    Race* race = gScene->getRace();
    ASSERT_NE(race, nullptr);
    ASSERT_NE(race->mPlayerCar, nullptr);
    const Car& kart = *race->mPlayerCar;
    const auto* quiz = static_cast<const Quiz*>(state->GetStaticScene(EMGS_STAGING_LIGHT));
    ASSERT_NE(quiz, nullptr);
    QuizPlayer player;
    bool quizShown = false;
    fx32 widest = 0;
    int step = 2;
    for (; step < kMaxSteps && !gScene->mRaceOver; ++step) {
        std::vector<ScriptEvent> posted;
        if (state->GetCurrentScene() == quiz) {
            quizShown = true;
            posted = player.eventsFor(*quiz, step, held);
        } else {
            const uint32_t mask = kartfix::laneDriverMask(kart, kPerUnit, kMost, true);  // track 0 runs reversed
            if (mask != held) {
                ScriptEvent e;
                e.mask = held = mask;
                posted.push_back(e);
            }
        }
        for (ScriptEvent& e : posted) {
            e.frame = kLoadingEnd + step;
            presses.push_back(e);
        }
        frame(posted, step == 2 ? kLongStepReplacement : kFrame);
        const fx32 side = kart.getTrackPosition()->mLane.mSideDistance;
        if (side > widest) widest = side;
        if (-side > widest) widest = -side;
    }
    EXPECT_TRUE(quizShown);
    EXPECT_EQ(quiz->correctCount(), kRightAnswers);
    ASSERT_TRUE(gScene->mRaceOver) << "no finish in " << step << " steps";
    EXPECT_EQ(kart.getTrackPosition()->mLane.mLapCount, 3);
    // The sample ring's road is 8.0 to each side of its middle line; the
    // push area and the other karts shove the kart up to 10.0 beyond it,
    // from where the driver brings it back.
    EXPECT_LT(widest, 18 * 4096) << "the kart left the ring";
    // The buttons released at the finish.
    ScriptEvent release;
    release.frame = kLoadingEnd + step;
    release.mask = 0;
    presses.push_back(release);

    if (const char* out = std::getenv("QZK_RACE_SCRIPT_OUT"))
        EXPECT_TRUE(qzk_test::writeFile(out, formatInputScript(presses)));
    std::vector<ScriptEvent> script;
    std::string error;
    ASSERT_TRUE(loadInputScript(qzk_test::sourceDir() + "/data/sample/race-script.txt", script, error)) << error;
    // The race part: from the start up to the release at the finish; the
    // pages after the race follow it.
    std::vector<ScriptEvent> racePart;
    for (const ScriptEvent& e : script)
        if (e.frame > kStartFrame && e.frame <= release.frame) racePart.push_back(e);
    EXPECT_EQ(formatInputScript(racePart), formatInputScript(presses));
}

}  // namespace
