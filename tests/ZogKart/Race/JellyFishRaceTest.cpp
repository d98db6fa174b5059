// The jellyfish race's rules on six karts placed by hand: the time limit,
// the win of a kart holding the number to win on its next crossing, the
// ranking with the winner held first, the finish cue and the dropped voice
// line (followed through the audio stand-in's event log), the computer
// karts' catch intervals from scripted draws, and the tutorial requests
// pushed over the race by id.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "General/BaseFramework/GameState.h"
#include "RacingEngine/Common/SR_Random.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Display/TextureAnimator.h"
#include "RacingEngine/Display/TextureManager.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumManager.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/GadgetHud.h"
#include "ZogKart/GameObjects/GamePlay/WordGame/JellyFishGadgetManager.h"
#include "ZogKart/GameObjects/PlayerProfile/TutorialRecord.h"
#include "ZogKart/Race/JellyFishRace.h"
#include "ZogKart/Race/TutorialOverlays.h"
#include "tests/ZogKart/Race/RaceModeEnv.h"

namespace jellyfish_race_test {

constexpr int kTarget = 3;
constexpr const char* kLineA = "h_BN_JellyLineA_1";
constexpr const char* kLineB = "h_BN_JellyLineB_1";

// A display of the jellyfish race that records the flashed icons.
class FlashRecordingHud : public RaceHud, public GadgetHud {
public:
    void unInit() override {}
    void update(fx32) override {}
    void render() override {}
    void showPowerUp(EWeaponType) override {}
    void OnPowerupAcquired(PowerupAcquiredEventArgs&) override {}
    void showRainbow() override {}
    void flashPlayerIcon(int kartIndex) override { flashes.push_back(kartIndex); }
    std::vector<int> flashes;
};

// A jellyfish overlay as the race sees it.
class FakeOverlay : public IScene, public JellyFishTutorialOverlay {
public:
    bool Update(Fixed) override { return true; }
    void setTutorialType(TutorialRecord::TutorialID t) override { type = t; }
    void setTutorialQuestion(const std::string& cue) override { question = cue; }
    int type = -1;
    std::string question = "unset";
};

// A power-up overlay on top of the stack.
class FakePowerupOverlay : public IScene, public TutorialOverlay {
public:
    bool Update(Fixed) override { return true; }
    Kind overlayKind() const override { return KIND_POWERUP; }
};

// A state that records the scenes asked of its table and hands out the
// jellyfish overlay.
class RecordingState : public GameState {
public:
    bool PushScene(int id, ReservedAction action, WDataStreamShell*, const StateEvent*) override {
        pushes.emplace_back(id, action);
        return true;
    }
    IScene* GetStaticScene(int index) const override {
        return index == TutorialOverlay::kJellyFishScene ? const_cast<FakeOverlay*>(&overlay) : nullptr;
    }
    // Puts scene on top of the stack at once.
    void showOnTop(IScene& scene) {
        GameState::PushScene(&scene, RA_RENDER, 0, nullptr, nullptr);
        Update(Fixed());
    }
    std::vector<std::pair<int, ReservedAction>> pushes;
    FakeOverlay overlay;
};

// Draws replayed from a script, in place of rand().
std::deque<int> gDraws;
int gDrawCount = 0;
int scriptedDraw() {
    ++gDrawCount;
    if (gDraws.empty()) return 0;
    const int v = gDraws.front();
    gDraws.pop_front();
    return v;
}
void noSeed(unsigned) {}
const Random::Source kScripted{&scriptedDraw, &noSeed};

class JellyFishRaceTest : public racemode_test::RaceModeEnv {
protected:
    void SetUp() override {
        RaceModeEnv::SetUp();
        services.clearResourceTreeAtEnd();  // loaded by the race's use
        ASSERT_TRUE(qzk_test::loadCueTones(services, dir,
                                           {{JellyFishRace::kFinishCue, "finishline.wav", "EAU_SFX"},
                                            {kLineA, "linea.wav", "EAU_Voice"},
                                            {kLineB, "lineb.wav", "EAU_Voice"}}));
        numberToWin(kTarget);
        services.make<CurriculumManager>();
        gDraws.clear();
        gDrawCount = 0;
        Random::sSetSource(&kScripted);
        race = new JellyFishRace;
        hud = new FlashRecordingHud;
        race->mHudManager = hud;
        qzk_test::captureStdout([&] { race->init(nullptr, nullptr); });
        Platform::Audio::clearLog();
    }
    void TearDown() override {
        race->release();
        delete race;
        Random::sSetSource(nullptr);
        RaceModeEnv::TearDown();
    }
    // Kart index with its right answers, laps and distance driven in the lap.
    Car* kart(int index, int right, int laps = 0, fx32 distance = 0) {
        Car* car = new Car;
        car->mCarIndex = index;
        car->mJellyFishCount = right;
        car->getTrackPosition()->mLane.mLapCount = static_cast<uint8_t>(laps);
        car->getTrackPosition()->mLane.mLapDistance = distance;
        race->mCars.push_back(car);
        race->mCarNum = static_cast<int32_t>(race->mCars.size());
        return car;
    }
    // The six karts, none holding an answer, all before the first crossing.
    void sixKarts() {
        for (int i = 0; i < JellyFishRace::kCarNum; ++i) kart(i, 0);
    }
    static void crosses(Car* car) { ++car->getTrackPosition()->mLane.mLapCount; }
    // The car indices in ranking order; each kart's rank must match its place.
    std::vector<int> ranking() const {
        std::vector<int> out;
        for (std::size_t i = 0; i < race->mCars.size(); ++i) {
            EXPECT_EQ(race->mCars[i]->mRank, static_cast<int>(i + 1));
            out.push_back(race->mCars[i]->mCarIndex);
        }
        return out;
    }
    int finishCues() const {
        int n = 0;
        for (const std::string& s : started()) n += s == "finishline";
        return n;
    }
    void audioStep() {
        AudioDevice::sInstance()->update(Fixed::fromRaw(68));
        Singleton<VoiceOver, Tag_Singleton_Manual>::instance()->update(Fixed::fromRaw(68));
    }

    JellyFishRace* race = nullptr;
    FlashRecordingHud* hud = nullptr;
};

TEST_F(JellyFishRaceTest, ExactlyThreeHundredSecondsGoesOnAndTheFirstFrameAboveEndsWithoutWinner) {
    EXPECT_EQ(race->getRaceType(), RT_JELLYFISH);
    EXPECT_EQ(race->getRaceTimeLimit(), 0);
    seatPlayer(*race);
    race->mRaceTime = 1228800 - 68;  // 300.0 s is raw 1228800
    race->UpdateRaceGoStage(68);     // the test saw 299.98 s
    race->UpdateRaceGoStage(68);     // the test saw exactly 300.0 s
    EXPECT_FALSE(race->isRaceOver());
    EXPECT_EQ(race->mRaceTime, 1228800 + 68);
    race->UpdateRaceGoStage(68);
    EXPECT_TRUE(race->isRaceOver());
    EXPECT_EQ(race->getWinner(), nullptr);
    EXPECT_EQ(finishCues(), 0);
    race->mPlayerCar = nullptr;
}

// Crossing without the number to win only records the lap; a kart holding
// it wins on its next crossing, ahead of a kart holding it that drove
// further; karts after the winner keep their last seen laps.
TEST_F(JellyFishRaceTest, ATargetKartWinsOnItsNextCrossingAndTheOneThatDroveFurtherIsSecond) {
    sixKarts();
    Car* further = race->getCar(2);
    further->mJellyFishCount = kTarget;
    further->getTrackPosition()->mLane.mLapDistance = 5000;
    Car* short1 = race->getCar(1);
    short1->mJellyFishCount = kTarget - 1;
    crosses(short1);
    race->CheckRaceFinish();
    EXPECT_FALSE(race->isRaceOver());
    EXPECT_EQ(race->getLastSeenLap(1), 1);
    Car* winner = race->getCar(4);
    winner->mJellyFishCount = kTarget;
    winner->getTrackPosition()->mLane.mLapDistance = 100;
    crosses(winner);
    crosses(race->getCar(5));
    race->CheckRaceFinish();
    EXPECT_TRUE(race->isRaceOver());
    EXPECT_EQ(race->getWinner(), winner);
    EXPECT_EQ(race->getLastSeenLap(5), 0);
    EXPECT_EQ(finishCues(), 1);
    race->updateCarsRank();
    EXPECT_EQ(ranking().at(0), 4);
    EXPECT_EQ(ranking().at(1), 2);
    EXPECT_EQ(ranking().at(2), 1);
}

// The sort places two karts holding the number to win ahead of the winner:
// the winner moves first, both follow in their sorted order, each once.
// After the end the karts sort once more and then keep their places (the
// result page and the cup's race-end page name and pay one place); a
// restart sorts again.
TEST_F(JellyFishRaceTest, TheWinnerIsFirstAndTheTargetKartsSortedAheadFollowInOrder) {
    kart(0, 1, 0, 50);
    kart(1, kTarget, 0, 900);
    kart(2, kTarget, 0, 800);
    Car* winner = kart(3, kTarget, 0, 100);
    kart(4, 2, 0, 700);
    kart(5, 0, 0, 990);
    race->CheckRaceFinish();
    crosses(winner);
    race->CheckRaceFinish();
    ASSERT_EQ(race->getWinner(), winner);
    race->updateCarsRank();
    EXPECT_EQ(ranking(), (std::vector<int>{3, 1, 2, 4, 0, 5}));
    // Past the end's sort the karts drive on and keep their places.
    race->getCar(0)->mJellyFishCount = 2;
    race->getCar(0)->getTrackPosition()->mLane.mLapDistance = 750;
    race->getCar(2)->getTrackPosition()->mLane.mLapDistance = 950;
    race->updateCarsRank();
    EXPECT_EQ(ranking(), (std::vector<int>{3, 1, 2, 4, 0, 5}));
    // Without a winner: right answers, then distance.
    race->reset();
    race->updateCarsRank();
    EXPECT_EQ(ranking(), (std::vector<int>{2, 1, 3, 0, 4, 5}));
}

// The win drops the newest queued voice line by its id, so the voice-over
// player sees it end, then plays the finish cue; with an empty queue the
// cue alone.
TEST_F(JellyFishRaceTest, TheWinStopsTheNewestQueuedLineAndPlaysTheFinishCue) {
    VoiceOver* voice = Singleton<VoiceOver, Tag_Singleton_Manual>::instance();
    auto* sequence = new PlaySequence(Fixed());
    sequence->mPlayNodes.emplace_back(kLineA, Fixed(), true, false);
    sequence->mPlayNodes.emplace_back(kLineB, Fixed(), true, false);
    const int id = voice->playVoiceSequence(sequence);
    ASSERT_NE(id, 0);
    audioStep();
    ASSERT_TRUE(voice->hasCurrentSequence());
    sixKarts();
    race->getCar(0)->mJellyFishCount = kTarget;
    crosses(race->getCar(0));
    race->CheckRaceFinish();
    EXPECT_FALSE(AudioDevice::sInstance()->isSequencePlaying(id));
    EXPECT_FALSE(voice->hasCurrentSequence());
    for (int i = 0; i < 60; ++i) audioStep();
    EXPECT_EQ(started(), (std::vector<std::string>{"linea", "finishline"}));
    EXPECT_EQ(AudioDevice::sInstance()->getNewestSequenceID(), 0);
}

TEST_F(JellyFishRaceTest, AWinWithAnEmptyQueuePlaysTheFinishCueAlone) {
    sixKarts();
    race->getCar(3)->mJellyFishCount = kTarget;
    crosses(race->getCar(3));
    race->CheckRaceFinish();
    EXPECT_EQ(race->getWinner(), race->getCar(3));
    EXPECT_EQ(started(), (std::vector<std::string>{"finishline"}));
}

// The time limit set the race-over flag in the same frame: the winner is
// recorded, no cue, the queued line plays on.
TEST_F(JellyFishRaceTest, NoFinishCueWhenTheTimeLimitEndedTheRaceThatFrame) {
    const int id = AudioDevice::sInstance()->playAsSequence({kLineA, kLineB});
    sixKarts();
    race->getCar(2)->mJellyFishCount = kTarget;
    crosses(race->getCar(2));
    race->mRaceTime = 1228801;
    race->CheckRaceFinish();
    EXPECT_TRUE(race->isRaceOver());
    EXPECT_EQ(race->getWinner(), race->getCar(2));
    EXPECT_TRUE(AudioDevice::sInstance()->isSequencePlaying(id));
    audioStep();
    EXPECT_EQ(finishCues(), 0);
}

// Draws 8, 3, 5, 14, 2 (mod 5: 3, 3, 0, 4, 2) shuffle the slots
// {0,1,2,3,4} by hand: i0<->3 {3,1,2,0,4}, i1<->3 {3,0,2,1,4},
// i2<->0 {2,0,3,1,4}, i3<->4 {2,0,3,4,1}, i4<->2 {2,0,1,4,3}: karts 1 to 5
// catch every 31, 25, 28, 37 and 34 s.
TEST_F(JellyFishRaceTest, ComputerKartsCatchOnTheirShuffledIntervalsUntilTheTarget) {
    gDraws = {8, 3, 5, 14, 2};
    gDrawCount = 0;
    delete race->mCarRenderInfoMgr;  // the set-up makes the karts' render information anew
    race->mCarRenderInfoMgr = nullptr;
    race->init(nullptr, nullptr);
    EXPECT_EQ(gDrawCount, 5);
    const int slots[5] = {2, 0, 1, 4, 3};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(race->getAIIntervalSlot(i), slots[i]) << i;
    sixKarts();
    race->getCar(4)->mJellyFishCount = kTarget;  // already at the target
    // One second steps: kart 2 counts at 25 s, kart 3 at 28 s, kart 1 at 31 s.
    auto counts = [&] {
        std::vector<int> out;
        for (int i = 1; i <= 5; ++i) out.push_back(race->getCar(i)->mJellyFishCount);
        return out;
    };
    for (int s = 0; s < 24; ++s) race->updateAICatchJellyFish(4096);
    EXPECT_EQ(counts(), (std::vector<int>{0, 0, 0, kTarget, 0}));
    race->updateAICatchJellyFish(4096);
    EXPECT_EQ(counts(), (std::vector<int>{0, 1, 0, kTarget, 0}));
    EXPECT_EQ(race->getAICatchTimer(1), 0);
    for (int s = 25; s < 37; ++s) race->updateAICatchJellyFish(4096);
    EXPECT_EQ(counts(), (std::vector<int>{1, 1, 1, kTarget, 1}));
    EXPECT_EQ(hud->flashes, (std::vector<int>{2, 3, 1, 5}));  // kart 4 cycles without counting or flashing
    EXPECT_EQ(race->getAICatchTimer(3), 0);
    // A restart keeps the intervals, draws nothing and restarts the timers.
    race->updateAICatchJellyFish(10 * 4096);
    race->reset();
    EXPECT_EQ(gDrawCount, 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(race->getAIIntervalSlot(i), slots[i]);
        EXPECT_EQ(race->getAICatchTimer(i), 0);
    }
    for (int s = 0; s < 24; ++s) race->updateAICatchJellyFish(4096);
    EXPECT_EQ(race->getCar(2)->mJellyFishCount, 1);
    race->updateAICatchJellyFish(4096);
    EXPECT_EQ(race->getCar(2)->mJellyFishCount, 2);
    // A kart that reaches the target stops counting.
    for (int s = 0; s < 60; ++s) race->updateAICatchJellyFish(4096);
    EXPECT_EQ(race->getCar(2)->mJellyFishCount, kTarget);
}

// Of two requests before one logic step the later is tried, once; requests
// under an overlay are dropped; the power-up tutorial only until played.
TEST_F(JellyFishRaceTest, TutorialRequestsTheLaterOfTwoOnceAndDropUnderAnOverlay) {
    RecordingState state;
    race->SetGameState(&state);
    seatPlayer(*race);
    race->startJellyFishTutorial(TutorialRecord::tiJellyFishCA);
    race->LaunchPowerupTutorial();
    race->updateLogic(68, True);
    race->updateLogic(68, True);
    const std::pair<int, ReservedAction> powerup{18, RA_RENDER}, jelly{17, RA_RENDER};
    EXPECT_EQ(state.pushes, (std::vector<std::pair<int, ReservedAction>>{powerup}));
    race->LaunchPowerupTutorial();
    race->startJellyFishTutorial(TutorialRecord::tiJellyFishWA);
    race->updateLogic(68, True);
    EXPECT_EQ(state.pushes.back(), jelly);
    EXPECT_EQ(state.overlay.type, TutorialRecord::tiJellyFishWA);
    EXPECT_EQ(state.overlay.question, "");  // no jellyfish curriculum here
    EXPECT_EQ(race->getPendingTutorial(), JellyFishRace::kNoTutorial);
    // Under the jellyfish overlay, or the power-up one, requests drop.
    FakeOverlay top;
    state.showOnTop(top);
    race->startJellyFishTutorial(TutorialRecord::tiJellyFishCA);
    EXPECT_EQ(race->getPendingTutorial(), JellyFishRace::kNoTutorial);
    FakePowerupOverlay powerTop;
    state.showOnTop(powerTop);
    race->LaunchPowerupTutorial();
    race->updateLogic(68, True);
    EXPECT_EQ(state.pushes.size(), 2u);
    // Back on the race: the power-up tutorial until it is recorded as played.
    state.PopAll(nullptr);
    state.Update(Fixed());
    race->LaunchPowerupTutorial();
    race->updateLogic(68, True);
    EXPECT_EQ(state.pushes.size(), 3u);
    profile->getRecord<TutorialRecord>()->setPlayed(TutorialRecord::tiPowerUp);
    race->LaunchPowerupTutorial();
    race->updateLogic(68, True);
    EXPECT_EQ(state.pushes.size(), 3u);
    EXPECT_EQ(race->getPendingTutorial(), JellyFishRace::kNoTutorial);
    race->mPlayerCar = nullptr;
}

int gHudsMade = 0;
TextureManager* gHudTextures = nullptr;
RaceHud* makeHud(JellyFishRace&, TextureManager* textures) {
    ++gHudsMade;
    gHudTextures = textures;
    return new FlashRecordingHud;
}

// The display comes from the creation hook once, over the race scene's
// textures; until the jellyfish display registers its own, one that shows
// nothing. The jellyfish game is made once and holds the number to win.
TEST_F(JellyFishRaceTest, TheDisplayComesFromTheCreationHookOnce) {
    EXPECT_NE(race->mHudManager, nullptr);
    EXPECT_EQ(race->getGadgetHud(), hud);
    JellyFishRace::HudMaker saved = JellyFishRace::sMakeHud;
    {
        JellyFishRace plain;
        qzk_test::captureStdout([&] { plain.init(nullptr, nullptr); });
        ASSERT_NE(plain.mHudManager, nullptr);
        EXPECT_EQ(plain.getGadgetHud(), nullptr);  // shows nothing, takes no effects
        plain.release();
    }
    JellyFishRace::sMakeHud = &makeHud;
    Scene scene;
    TextureAnimator animator;
    TextureManager textures(&animator);
    scene.mTextureManager = &textures;
    gScene = &scene;
    JellyFishRace hooked;
    qzk_test::captureStdout([&] { hooked.init(&scene, nullptr); });
    GadgetManager* manager = hooked.getGadgetManager();
    ASSERT_NE(manager, nullptr);
    delete hooked.mCarRenderInfoMgr;
    hooked.mCarRenderInfoMgr = nullptr;
    qzk_test::captureStdout([&] { hooked.init(&scene, nullptr); });
    EXPECT_EQ(gHudsMade, 1);
    EXPECT_EQ(gHudTextures, &textures);
    EXPECT_EQ(hooked.getGadgetManager(), manager);
    EXPECT_EQ(dynamic_cast<JellyFishGadgetManager*>(manager)->getRightNumberToWin(), kTarget);
    JellyFishRace::sMakeHud = saved;
    gScene = nullptr;
    scene.mTextureManager = nullptr;
    hooked.release();
}

}  // namespace jellyfish_race_test
