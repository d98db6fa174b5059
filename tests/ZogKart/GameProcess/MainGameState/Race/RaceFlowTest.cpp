// The race set-up and the race flows on the sample title's ring: the set-up
// from the settings table (track 0 raced reversed, as a target-word race,
// to its music), the ready flow's fades at quarter-second steps, the start
// line's cheer and drawn announcer line, the start boosts of the title's
// "gadget" / "staginglight" node with their cues, the speed limits back
// after 3.0 s of racing, the race's coins committed as the finish begins,
// the race mode's books kept once, 5.0 s of unpaused finish later, the
// ring's coins and extra coins back as the player's kart starts its second
// lap, and the level-up popup before the result page, under every
// activity's title; racing logs the race's own activity and leaves a custom
// word list alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "General/BaseFramework/GameStateSlots.h"
#include "Platform/AppManager.h"
#include "Platform/Cyo.h"
#include "Platform/LTM.h"
#include "Platform/LogFile.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Common/LoadingHook.h"
#include "RacingEngine/GamePlay/RaceMode/MultiPlayerRace.h"
#include "RacingEngine/GamePlay/TrackObject/Coin.h"
#include "RacingEngine/Track/TrackObject.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/LoggingHelpers.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/WnCyo.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/WnCyoSpellingWord.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/WnLogging.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/GadgetManager.h"
#include "ZogKart/GameObjects/PlayerProfile/CoinMan.h"
#include "ZogKart/GameObjects/PlayerProfile/LevelRecord.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerStatistic.h"
#include "ZogKart/GameProcess/Rovadarar/RovadararState.h"
#include "ZogKart/Race/JellyFishRace.h"
#include "ZogKart/Race/RaceWordGames.h"
#include "ZogKart/Race/TargetWordRace.h"
#include "tests/ZogKart/GameProcess/MainGameState/Race/MainGameRaceFixture.h"

namespace {

using racefix::kFrame;
constexpr fx32 kQuarter = 1024;

int gDraw = 0;
int drawn() { return gDraw; }

// The loading screen's starts and finishes the race asks for.
int gLoadingStarts = 0;
int gLoadingFinishes = 0;
void countLoadingStart(int) { ++gLoadingStarts; }
void countLoadingFinish() { ++gLoadingFinishes; }

// A word game whose level check after the race answers gLevelEvent.
int gLevelEvent = 4;
class LevelCheckingGame : public GadgetManager {
public:
    int checkToChangeLevel() override { return gLevelEvent; }
};
GadgetManager* makeLevelCheckingGame(TargetWordRace&) { return new LevelCheckingGame; }

// A word game that records the hint calls.
std::vector<std::string> gHints;
class HintRecordingGame : public GadgetManager {
public:
    void showHint() override { gHints.push_back("hint"); }
    void allowedShowHint(bool on) override { gHints.push_back(on ? "allowed" : "forbidden"); }
};
GadgetManager* makeHintRecordingGame(TargetWordRace&) { return new HintRecordingGame; }

class RaceFlowTest : public racefix::MainGameRaceTest {
protected:
    void TearDown() override {
        LoadingHook::SetLoadingStartFinish(nullptr, nullptr);
        MainGameRaceTest::TearDown();
        TargetWordRace::sMakeManager = savedMaker;
    }
    const TargetWordRace::ManagerMaker savedMaker = TargetWordRace::sMakeManager;
    // The cue files started so far, by name without folder and extension.
    static std::vector<std::string> started() {
        std::vector<std::string> out;
        for (const Platform::Audio::LogEntry& e : Platform::Audio::events(Platform::Audio::Op::Start))
            out.push_back(std::filesystem::path(e.path).stem().string());
        return out;
    }
    static int count(const std::vector<std::string>& v, const std::string& s) {
        return static_cast<int>(std::count(v.begin(), v.end(), s));
    }
    // One frame of dt, as step() runs it.
    void stepBy(fx32 dt) {
        qzk_test::captureStdout([&] {
            state->Update(Fixed::fromRaw(dt));
            Platform::Clock::advance(qzk_test::fxToMicroseconds(dt));
            AudioDevice::sInstance()->update(Fixed::fromRaw(dt));
            Singleton<VoiceOver, Tag_Singleton_Manual>::instance()->update(Fixed::fromRaw(dt));
        });
    }
    // The ready flow run until the quiz is asked for, and the quiz left with
    // that start-boost level; the racing flow begins with a frame of dt.
    void startRacing(int level, fx32 dt = kFrame) {
        showQuiz(level);
        stepBy(dt);
        ASSERT_TRUE(in<InRacingRaceFlow>());
    }
    void leave() {
        qzk_test::captureStdout([this] { state->ExitState(); });
        state.reset();
    }
    Race* race() const { return gScene->getRace(); }
    static fx32 limitOf(const Car* car) { return car->mBehavior.mBoostMaxSpeed; }
    PlayerStatistic& stats() { return *profile->getRecord<PlayerStatistic>(); }
};

TEST_F(RaceFlowTest, TrackZeroIsATargetWordRaceDrivenReversedToItsMusic) {
    enter(0);
    ASSERT_NE(scene()->GetCurrentRace(), nullptr);
    EXPECT_NE(dynamic_cast<TargetWordRace*>(scene()->GetCurrentRace()), nullptr);
    EXPECT_EQ(scene()->GetCurrentRace()->getRaceType(), RT_TARGET_WORD);
    EXPECT_EQ(GameLogicData::sm_instance->getRaceSettings().mReverse, 1);
    EXPECT_EQ(scene()->GetCurrentRace()->GetGameState(), &*state);
    EXPECT_EQ(count(started(), "QLM_VoskalShoals"), 1);
    EXPECT_TRUE(AudioDevice::sInstance()->IsSoundCuePlaying("QLM_VoskalShoals"));
    leave();
    EXPECT_FALSE(AudioDevice::sInstance()->IsSoundCuePlaying("QLM_VoskalShoals"));
}

// Stage 1 fades in from black (255 - 255 t), stage 2 shows the race, stage
// 3 fades out (255 t / 2) and ends fully black, stage 4 fades in again; on
// the frame of a change no colour is set but that black. Quarter-second
// frames: 0.25 s gives 191.25, so 191.
TEST_F(RaceFlowTest, TheReadyFlowFadesInAndOutAtQuarterSecondSteps) {
    state.emplace();
    state->SetPlayMode(QTR_QUICK_RACE);
    state->SetTrack(0);
    qzk_test::captureStdout([this] { state->EnterState(); });
    std::vector<std::pair<int, int>> frames;  // (fade on, alpha)
    for (int f = 1; f <= 28; ++f) {
        stepBy(kQuarter);
        frames.emplace_back(scene()->mFullScreenFadeOn, int(scene()->mFullScreenFadeColor >> 24));
        EXPECT_EQ(scene()->mFullScreenFadeColor & 0xFFFFFF, 0u) << "black, frame " << f;
    }
    std::vector<std::pair<int, int>> expected = {{1, 191}, {1, 127}, {1, 63}, {0, 63}};
    for (int f = 5; f <= 15; ++f) expected.emplace_back(0, 63);
    expected.emplace_back(1, 63);  // stage 3 begins: the layer on, no colour yet
    for (int a : {31, 63, 95, 127, 159, 191, 223, 255, 191, 127, 63}) expected.emplace_back(1, a);
    expected.emplace_back(1, 63);  // stage 5: the last alpha stays
    EXPECT_EQ(frames, expected);
    EXPECT_EQ(ready()->GetStage(), 5);
}

// The fade layer over a white frame: black at alpha 191 leaves 64 of 255.
TEST_F(RaceFlowTest, TheFadeLayerReadsBackBlackAtItsAlpha) {
    enter(0);
    for (auto [alpha, left] : {std::pair{191, 64}, std::pair{255, 0}, std::pair{0, 255}}) {
        scene()->setFullScreenFadeColor(0, 0, 0, static_cast<uint8_t>(alpha));
        const std::vector<qzk_test::Rgba> shot =
            qzk_test::screenShot([this] { scene()->renderFullScreenFadeEffect(); }, qzk_test::Rgba{255, 255, 255, 255});
        for (auto [x, y] : {std::pair{0, 0}, std::pair{160, 120}, std::pair{319, 239}}) {
            const qzk_test::Rgba p = qzk_test::pixelAt(shot, x, y);
            EXPECT_NEAR(p.r, left, 1) << alpha << " at " << x << "," << y;
            EXPECT_NEAR(p.g, left, 1) << alpha;
            EXPECT_NEAR(p.b, left, 1) << alpha;
        }
        EXPECT_TRUE(glIsEnabled(GL_BLEND));
    }
}

// "cheer", then the announcer's line of the next draw modulo 7 (9 % 7 = 2).
TEST_F(RaceFlowTest, TheStartLineCheersThenSpeaksTheDrawnAnnouncerLine) {
    gDraw = 9;
    QZRace::sRandom = &drawn;
    enter(0);
    int frames = 0;
    while (!quizAsked() && frames < 3000) step(), ++frames;
    std::vector<std::string> line;
    for (const std::string& s : started())
        if (s == "cheer" || s.rfind("h_RAN_", 0) == 0) line.push_back(s);
    EXPECT_EQ(line, (std::vector<std::string>{"cheer", "h_RAN_LetsGtThsMtrbtsMvn_5"}));
    step();
    EXPECT_EQ(std::count(state->pushes.begin(), state->pushes.end(), int(EMGS_STAGING_LIGHT)), 1);
}

// The title's boosts: the player's speeds 26, 30, 34, 38, 42 by level, the
// computer karts' 32, 30, 28, 26 by AI rank, and a spin-out (clockwise,
// two turns, "spinduration" 1.0 s) for rank 4, whose speed is negative.
TEST_F(RaceFlowTest, StartBoostsFollowTheLevelAndTheAIRankWithTheirCues) {
    struct Case {
        int level;
        int speed;
        const char* cue;
    } cases[] = {{3, 38, "rocketboost"},
                 {2, 34, "mediumboost"},
                 {1, 30, "smallboost"},
                 {0, 26, nullptr},
                 {4, 42, "rocketboost"}};
    const char* cues[] = {"rocketboost", "mediumboost", "smallboost"};
    for (const Case& c : cases) {
        if (c.level == 4) useQuizLevel(4);  // four right answers take four questions
        enter(0);
        std::vector<std::string> before = started();
        startRacing(c.level);
        std::vector<std::string> after = started();
        for (const char* cue : cues)
            EXPECT_EQ(count(after, cue) - count(before, cue), c.cue != nullptr && std::string(c.cue) == cue ? 1 : 0)
                << c.level << " " << cue;
        EXPECT_EQ(limitOf(race()->mPlayerCar), c.speed * 4096) << c.level;
        const int aiSpeeds[4] = {32, 30, 28, 26};
        int spun = 0;
        for (Car* car : race()->mCars) {
            if (car == race()->mPlayerCar) continue;
            if (car->mAIRank == 4) {
                ++spun;
                EXPECT_EQ(car->mBehavior.mRollDir, CRD_YAXISCLOCKWISE);
                EXPECT_EQ(car->mBehavior.mSpinCount, 2);
                EXPECT_EQ(car->mBehavior.mSpinTime, 4096);
                EXPECT_EQ(limitOf(car), 2 * car->mBehavior.mMaxSpeed) << "no boost for a spin";
            } else {
                EXPECT_EQ(limitOf(car), aiSpeeds[car->mAIRank] * 4096) << "rank " << car->mAIRank;
            }
        }
        EXPECT_EQ(spun, 1);
        leave();
    }
}

// The limits come back to twice each kart's top speed on the first racing
// frame at 3.0 s or more: the 12th quarter-second frame (exactly 12288),
// the 181st frame of 68 (180 * 68 = 12240 short of it); once only.
TEST_F(RaceFlowTest, SpeedLimitsComeBackOnceAfterThreeSecondsOfRacing) {
    racekit::TestKartFactory slow{{60, 50, 40, 30, 20, 10}};  // the race outlasts 3 s
    for (auto [dt, frame] : {std::pair{kQuarter, 12}, std::pair{kFrame, 181}}) {
        enter(0);
        startRacing(2, dt);
        Car* player = race()->mPlayerCar;
        for (int f = 2; f < frame; ++f) stepBy(dt);
        EXPECT_EQ(limitOf(player), 34 * 4096) << dt;
        stepBy(dt);
        for (Car* car : race()->mCars) EXPECT_EQ(limitOf(car), 2 * car->mBehavior.mMaxSpeed) << dt;
        player->mBehavior.mBoostMaxSpeed = 5;
        stepBy(dt);
        stepBy(dt);
        EXPECT_EQ(limitOf(player), 5) << dt;
        leave();
    }
}

// Coins collected during the race reach the balance as the finish begins;
// 5.0 s of finish later (302 frames of 68, the entering one first) the race
// mode keeps its books once: a race with driver 0 and track 0's first
// record. Time under the pause menu does not count.
TEST_F(RaceFlowTest, CoinsCommitAtTheFinishAndTheBooksAreKeptOnceAfterFiveSeconds) {
    enter(0);
    startRacing(0);
    CoinMan& coins = *profile->getRecord<CoinMan>();
    const int32_t balance = coins.current(false);
    qzk_test::captureStdout([&] { coins.raceCollect(7); });
    int frames = 0;
    while (!in<FinishedRaceFlow>() && frames < 20000) step(), ++frames;
    ASSERT_TRUE(in<FinishedRaceFlow>());
    EXPECT_EQ(coins.current(false), balance + 7);

    const TrackRecord& track0 = stats().value<AllTrackInfos>(PlayerStatistic::TRACK_INFOS).track[0];
    step(100);
    key(BUTTON_PAUSE);
    step(200);  // under the pause menu: the race stands still
    EXPECT_EQ(track0.races, 0);
    key(BUTTON_A);  // back to the race: the next frame is the 102nd of the finish
    int finishing = 101;
    while (track0.races == 0 && finishing < 1000) step(), ++finishing;
    EXPECT_EQ(finishing, 302);
    step(200);
    EXPECT_EQ(track0.races, 1);
    EXPECT_EQ(track0.neverRaced, 0);
    EXPECT_EQ(track0.bestRaceDriver, 0);
    EXPECT_EQ(stats().value<AllCharacterInfos>(PlayerStatistic::CHARACTER_FINISHED).finished[0], 1);
    EXPECT_EQ(std::count(state->pushes.begin(), state->pushes.end(), int(EMGS_RESULT_AFTER_QUICK_RACE)), 1);
}

// The ring has five coins and three extra coins whose box nobody opens.
// The player's kart takes every coin on its first lap (the hand-over the
// collision pass makes when a kart drives through one); when its lap count
// turns to 1 every coin is back and the extra coins show, ready to be
// taken. The lap change is found from the kart, not from a frame count.
// (Taken coins stay gone, and extra coins hidden, if nothing is told of the
// lap.)
TEST_F(RaceFlowTest, CoinsTakenOnTheFirstLapAreBackAndTheExtraCoinsShowAsThePlayerStartsTheSecond) {
    enter(0);
    startRacing(0);
    std::vector<Coin*> coins, extras;
    TrackObjectManager& objects = static_cast<MultiPlayerRace*>(race())->mTrackObjectManager;
    for (int i = 0; i < objects.getTrackObjectNum(); ++i) {
        TrackObject* object = objects.getTrackObject(i);
        if (object->getClass() == ECO_Coin) coins.push_back(static_cast<Coin*>(object));
        if (object->getClass() == ECO_ExtraCoin) extras.push_back(static_cast<Coin*>(object));
    }
    ASSERT_EQ(coins.size(), 5u);
    ASSERT_EQ(extras.size(), 3u);
    Car* player = race()->mPlayerCar;
    const auto lap = [player] { return player->getTrackPosition()->mLane.mLapCount; };
    for (Coin* coin : coins) {
        CollideInfo info;
        info.mCollideObject = player;
        qzk_test::captureStdout([&] { coin->onCollide(info); });
    }
    int frames = 0;
    while (lap() == 0 && frames < 5000) {
        // Taken, and gone once the collect animation is over.
        for (size_t c = 0; c < coins.size(); ++c) ASSERT_NE(coins[c]->mState, Coin::Ready) << "coin " << c;
        for (size_t e = 0; e < extras.size(); ++e) ASSERT_EQ(extras[e]->mState, Coin::Hidden) << "extra " << e;
        step(), ++frames;
    }
    ASSERT_EQ(lap(), 1) << "no second lap in " << frames << " frames";
    // Back and shown: ready, or already being taken again by a kart in the
    // collision pass that follows the lap change in the same frame (one of
    // the extra coins lies on the player's line just past the start).
    const auto shown = [](const Coin* coin) { return coin->mState == Coin::Ready || coin->mState == Coin::Collecting; };
    int ready = 0;
    for (size_t c = 0; c < coins.size(); ++c) EXPECT_TRUE(shown(coins[c])) << "coin " << c << " " << coins[c]->mState;
    for (size_t e = 0; e < extras.size(); ++e)
        EXPECT_TRUE(shown(extras[e])) << "extra " << e << " " << extras[e]->mState;
    for (const Coin* coin : coins) ready += coin->mState == Coin::Ready;
    for (const Coin* coin : extras) ready += coin->mState == Coin::Ready;
    EXPECT_GE(ready, 6);
}

// After the race a level or sub-level up (events 0 and 2) shows the
// level-up popup over the running race, which then leads to the result
// page; any other event shows the result page at once. Hints are
// forbidden with the result page.
TEST_F(RaceFlowTest, ALevelOrSubLevelUpShowsTheLevelUpPopupBeforeTheResultPage) {
    TargetWordRace::sMakeManager = &makeLevelCheckingGame;
    for (int event = 0; event <= 5; ++event) {
        gLevelEvent = event;
        enter(0);
        step(2);
        state->pushes.clear();
        state->actions.clear();
        scene()->showLevelUpPop();
        // (Only asked for: the sample title has no level-up page to show.)
        const bool up = event == 0 || event == 2;
        EXPECT_EQ(state->pushes, std::vector<int>{up ? int(EMGS_LEVEL_UP) : int(EMGS_RESULT_AFTER_QUICK_RACE)})
            << event;
        EXPECT_EQ(state->actions, std::vector<ReservedAction>{RA_UPDATE_RENDER}) << event;
        if (up) {
            scene()->OnLevelUpPopOK();  // the popup's OK
            EXPECT_EQ(state->pushes.back(), int(EMGS_RESULT_AFTER_QUICK_RACE)) << event;
        }
        leave();
    }
}

// The garage's title after a race (play does not reach it, as each race
// sets its own activity): the notice comes over the race, which stays drawn
// but frozen; on A it goes, the game manager's garage state, not running,
// is left as it was, and the race goes on to its result page.
TEST_F(RaceFlowTest, TheGaragesTitleAfterARaceStillLeadsToTheResultPage) {
    TargetWordRace::sMakeManager = &makeLevelCheckingGame;
    gLevelEvent = 0;
    enter(0);
    step(2);
    RovadararState garage;
    GameState* slots[8] = {nullptr, &*state, nullptr, nullptr, &garage};
    GameStateSlots::Register(slots, 8);
    const struct Withdrawn {
        GameState* const* slots;
        ~Withdrawn() { GameStateSlots::Withdraw(slots); }
    } withdrawn{slots};
    CurriculumManager& curricula = *Singleton<CurriculumManager, Tag_Singleton_Manual>::instance();
    const GADGET_TYPE activity = curricula.mCurGadget;
    curricula.mCurGadget = GADGET_GARAGE;
    state->pushes.clear();
    state->actions.clear();
    scene()->showLevelUpPop();
    curricula.mCurGadget = activity;
    EXPECT_EQ(state->pushes, std::vector<int>{EMGS_LEVEL_UP});
    EXPECT_EQ(state->actions, std::vector<ReservedAction>{RA_RENDER});
    step();
    IScene* notice = state->GetStaticScene(EMGS_LEVEL_UP);
    ASSERT_EQ(stack(), (std::vector<IScene*>{scene(), notice}));
    key(BUTTON_A);
    step();
    EXPECT_EQ(state->pushes, (std::vector<int>{EMGS_LEVEL_UP, EMGS_RESULT_AFTER_QUICK_RACE}));
    EXPECT_EQ(stack(), (std::vector<IScene*>{scene(), state->GetStaticScene(EMGS_RESULT_AFTER_QUICK_RACE)}));
    EXPECT_TRUE(garage.GetSceneStack().empty());
    EXPECT_FALSE(garage.HasPendingPushes());
}

// A tournament race takes the cup's track for the race index, whatever
// the menus left: cup 2's third race (index 2) is track 4, a jellyfish
// race, not reversed; the menu information and the race settings take it
// too.
TEST_F(RaceFlowTest, ATournamentRaceTakesItsCupsTrack) {
    state.emplace();
    state->SetPlayMode(QTR_TOURNAMENT);
    state->SetTrack(0);
    state->SetTrackCup(2);
    state->ResetTournamentTrackIndex();
    state->IncreaseTournamentTrackIndex();
    state->IncreaseTournamentTrackIndex();
    MainGameScene race;
    race.SetGameState(&*state);
    qzk_test::captureStdout([&] { EXPECT_TRUE(race.ConfigRaceSetting()); });
    ASSERT_NE(race.GetCurrentRace(), nullptr);
    EXPECT_EQ(race.GetCurrentRace()->mTrackId, 4);
    EXPECT_EQ(race.GetCurrentRace()->getRaceType(), RT_JELLYFISH);
    EXPECT_NE(dynamic_cast<JellyFishRace*>(race.GetCurrentRace()), nullptr);
    EXPECT_EQ(state->GetMenuInfo()->mTrackId, 4);
    EXPECT_EQ(GameLogicData::sm_instance->getRaceSettings().mTrackId, 4);
    EXPECT_EQ(GameLogicData::sm_instance->getRaceSettings().mReverse, 0);
}

// A restart from the racing flow: no second loading screen and no second
// start of the race music still playing, but the fades, the start line's
// cheer and the quiz again.
TEST_F(RaceFlowTest, ARestartReplaysTheStartWithoutLoadingOrRestartingTheMusic) {
    gLoadingStarts = gLoadingFinishes = 0;
    LoadingHook::SetLoadingStartFinish(&countLoadingStart, &countLoadingFinish);
    enter(0);
    EXPECT_EQ(gLoadingStarts, 1);
    EXPECT_EQ(gLoadingFinishes, 1);
    answerQuiz(0);
    step(30);
    const int cheers = count(started(), "cheer");
    scene()->RestartRace();
    step();
    EXPECT_TRUE(in<ReadyRaceFlow>());
    EXPECT_EQ(ready()->GetStage(), 1);
    EXPECT_EQ(scene()->mFullScreenFadeOn, 1);
    answerQuiz(0);
    EXPECT_TRUE(in<InRacingRaceFlow>());
    EXPECT_EQ(gLoadingStarts, 1);
    EXPECT_EQ(gLoadingFinishes, 1);
    EXPECT_EQ(count(started(), "QLM_VoskalShoals"), 1);
    EXPECT_TRUE(AudioDevice::sInstance()->IsSoundCuePlaying("QLM_VoskalShoals"));
    EXPECT_EQ(count(started(), "cheer"), cheers + 1);
    EXPECT_EQ(std::count(state->pushes.begin(), state->pushes.end(), int(EMGS_STAGING_LIGHT)), 2);
}

// The hint key's press reaches the race mode in every flow (holding or
// releasing it does not); hints are allowed as the racing flow begins and
// forbidden as the result page comes up.
TEST_F(RaceFlowTest, TheHintKeyAsksTheRaceModeForAHint) {
    TargetWordRace::sMakeManager = &makeHintRecordingGame;
    gHints.clear();
    enter(0);
    key(BUTTON_HINT);
    key(BUTTON_HINT, IMT_KEY_HOLD);
    key(BUTTON_HINT, IMT_KEY_UP);
    EXPECT_EQ(gHints, std::vector<std::string>{"hint"});
    answerQuiz(0);
    key(BUTTON_HINT);
    scene()->TurnToResultScreen();
    EXPECT_EQ(gHints, (std::vector<std::string>{"hint", "allowed", "hint", "forbidden"}));
    leave();
}

// Racing starts the race's own word-game activity: the learning log gets
// the race's game (track 0: the target-word game, "BAW") at the level text
// of its entry in the level record, here level 3, sub-level 1, and no
// custom-list record; a custom word list set up before racing, with the
// child two letters into its word, is left as it was.
TEST_F(RaceFlowTest, RacingLogsTheRacesActivityAtItsLevelAndLeavesACustomListAsItWas) {
    WnLogging log;
    GetGameServices().logging = &log;
    qzk_test::captureStdout([&] { log.logTitleStart(); });
    // The curricula and the race's word game, as the game has them: the quiz
    // takes its curriculum as the state is made, the word game the race's as
    // the race loads.
    ASSERT_NE(quizCurriculum(), nullptr);
    CurriculumManager* curricula = Singleton<CurriculumManager, Tag_Singleton_Manual>::instance();
    // The word game's curriculum is kept for the program: its level is put
    // back at the end.
    Curriculum* words = nullptr;
    qzk_test::captureStdout([&] { words = curricula->GetCurriculum(GADGET_TARGET_WORD); });
    ASSERT_NE(words, nullptr);
    const int wordsLevel = words->getLevelId(), wordsSubLevel = words->getSubLevelId();
    RaceWordGames::Register();
    LevelRecord& levels = *profile->getRecord<LevelRecord>();
    levels.setCurriculum(GADGET_TARGET_WORD - 1);
    levels.setLevel(3);
    levels.setSubLevel(1);
    enter(0);
    showQuiz(0);
    const LTM::tPlayerID player = LTM::CSystem().GetCurrentPlayerID();
    LTM::CCyo::SetList(player, "list-race", 2, {{"cat", "", 0}});
    bool listReady = false;
    qzk_test::captureStdout([&] {
        listReady = curricula->initCyo();
        curricula->GetCyoCurriculum()->nextAnswer();
        curricula->GetCyoCurriculum()->nextAnswer();
    });
    ASSERT_TRUE(listReady);
    const WnCyoSpellingWord* word = static_cast<WnCyo*>(curricula->GetCyoCurriculum())->currentWord();
    ASSERT_NE(word, nullptr);
    const std::string question = word->getQuestion();
    ASSERT_EQ(word->getLetterPos(), 2);
    CLogFile::Instance()->Clear();
    CAppManager::Instance()->GetLogFile()->Clear();

    stepBy(kFrame);
    ASSERT_TRUE(in<InRacingRaceFlow>());
    // The quiz's activity ends in the same frame; then the race's begins.
    std::vector<std::string> started, app;
    for (const CLogData& r : CLogFile::Instance()->Records())
        if (r.Name() == "ActivityStart") started.push_back(r.Text());
    for (const CLogData& r : CAppManager::Instance()->GetLogFile()->Records()) app.push_back(r.Text());
    EXPECT_EQ(started, std::vector<std::string>{"ActivityStart activity=BAW mode= level=3.1"});
    EXPECT_EQ(app, std::vector<std::string>{});
    const WnCyoSpellingWord* after = static_cast<WnCyo*>(curricula->GetCyoCurriculum())->currentWord();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->getLetterPos(), 2);
    EXPECT_EQ(after->getQuestion(), question);

    leave();
    RaceWordGames::Withdraw();
    words->setLevelId(wordsLevel);
    words->setSubLevelId(wordsSubLevel);
    LTM::CCyo::RemoveList(player);
    GetGameServices().logging = nullptr;
    qzk_test::captureStdout([] {
        ActivityExit(0, 1);
        GameAreaExit();
        GameExit();
    });
}

}  // namespace
