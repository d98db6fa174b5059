// The in-race tutorial overlays over a frozen race stand-in, followed through
// the audio stand-in's event log on the virtual clock: the power-up overlay
// swallows every key, stops queued lines, ends with its line (at once
// without the cue) and starts the display's hint; the jellyfish overlay
// answers on B even mid-question, lets go on a shoulder button, otherwise
// closes 1.0 s after its prompt; it acts once per showing (B with L, a key
// with pause), goes on after the pause menu, and every close records its
// tutorial.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "General/BaseFramework/GameState.h"
#include "RacingEngine/GamePlay/KartGameServices.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "ZogKart/GameObjects/PlayerProfile/TutorialRecord.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/TutorialJellyFishScene.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/TutorialPowerupScene.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/InGamePauseMenu.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/MainGameSceneID.h"
#include "ZogKart/Race/JellyFishRace.h"
#include "ZogKart/UI/HudManager.h"
#include "tests/ZogKart/Race/RaceModeEnv.h"

namespace overlays_test {

using Platform::Audio::LogEntry;
using Platform::Audio::Op;

constexpr fx32 kFrame = 68;
constexpr const char* kQuestion = "h_BN_FindTheWordCat_1";
constexpr const char* kAnnouncer = "h_RAN_SomebodyTalking_5";

// The game's display as the overlays drive it, recording the button pictures.
class RecordingHudManager : public HudManager {
public:
    void showTutorialButton(int b) override {
        log.push_back("show " + std::to_string(b));
        HudManager::showTutorialButton(b);
    }
    void hideTutorialButton(int b) override {
        log.push_back("hide " + std::to_string(b));
        HudManager::hideTutorialButton(b);
    }
    void update(fx32 dt) override {
        ++updates;
        HudManager::update(dt);
    }
    std::vector<std::string> log;
    int updates = 0;
};

// The game's answers to the player's kart: the caught fish is answerable
// until it is answered or let go.
class FishServices : public KartGameServices {
public:
    bool isJellyFishAnswerable(const JellyFish*) override { return held; }
    void answerJellyFish(JellyFish*) override {
        log.push_back("answer");
        held = false;
    }
    void freeJellyFishAway(JellyFish*, bool) override {
        log.push_back("let go");
        held = false;
    }
    bool held = true;
    std::vector<std::string> log;
};

class PlainScene : public IScene {
public:
    bool Update(Fixed) override { return true; }
};

// The main game state as the overlays see it: the pause menu's entry (a
// stand-in is pushed for it) and the overlays of the table, every numbered
// push recorded.
class OwnerStub : public GameState {
public:
    bool PushScene(int index, ReservedAction action, WDataStreamShell* shell, const StateEvent* event) override {
        pushes.push_back(index);
        IScene* scene = index == EMGS_PAUSE ? &pauseStandIn : table(index);
        return scene != nullptr && GameState::PushScene(scene, action, 0, shell, event);
    }
    IScene* GetStaticScene(int index) const override {
        return index == EMGS_PAUSE ? const_cast<InGamePauseMenu*>(&menu) : table(index);
    }
    IScene* table(int index) const {
        if (index == EMGS_TUTORIAL_JELLYFISH) return jellyOverlay;
        return index == EMGS_TUTORIAL_POWERUP ? powerupOverlay : nullptr;
    }
    using GameState::PushScene;
    std::vector<int> pushes;
    PlainScene pauseStandIn;
    InGamePauseMenu menu{this};
    IScene* jellyOverlay = nullptr;
    IScene* powerupOverlay = nullptr;
};

class OverlaysTest : public racemode_test::RaceModeEnv {
protected:
    void SetUp() override {
        RaceModeEnv::SetUp();
        loadCues(true);
        KartGameServices::Register(&fish);
        hud = new RecordingHudManager;
        race.mHudManager = hud;
        race.mPlayerCar = &player;
        player.mType = Car::TYPE_PLAYER;
        player.catchJellyFish(reinterpret_cast<JellyFish*>(&fishToken));
        scene.mRace = &race;
        gScene = &scene;
        owner.PushScene(&raceScene, RA_UPDATE_RENDER, 0, nullptr, nullptr);
        frame();
    }
    void TearDown() override {
        owner.ExitState();
        gScene = nullptr;
        scene.mRace = nullptr;
        race.mPlayerCar = nullptr;
        race.release();
        KartGameServices::Withdraw(&fish);
        RaceModeEnv::TearDown();
    }
    // The overlays' cues, with or without the power-up line.
    void loadCues(bool withPowerupLine) {
        std::vector<qzk_test::CueFile> cues = {{kQuestion, "question.wav", "EAU_Voice"},
                                               {TutorialJellyFishScene::kPromptKeep, "keep.wav", "EAU_Voice"},
                                               {TutorialJellyFishScene::kPromptLetGo, "letgo.wav", "EAU_Voice"},
                                               {kAnnouncer, "announcer.wav", "EAU_Voice"}};
        if (withPowerupLine) cues.push_back({TutorialPowerupScene::VoicePowerupTutorial, "powerup.wav", "EAU_Voice"});
        ASSERT_TRUE(qzk_test::loadCueTones(services, dir, cues));
        Platform::Audio::clearLog();
    }
    // One frame: the clock, the audio device, the voice-over player, the state.
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            Platform::Clock::advance(qzk_test::fxToMicroseconds(kFrame));
            AudioDevice::sInstance()->update(Fixed::fromRaw(kFrame));
            Singleton<VoiceOver, Tag_Singleton_Manual>::instance()->update(Fixed::fromRaw(kFrame));
            owner.Update(Fixed::fromRaw(kFrame));
        }
    }
    template <class Done>
    bool until(Done done, int limit = 10 * 60) {
        for (int i = 0; i < limit && !done(); ++i) frame();
        return done();
    }
    void key(uint32_t k) { owner.InputMsgHandler(InputMessage{IMT_KEY_DOWN, k, 0, 0}); }
    void show(IScene& overlay) {
        owner.PushScene(&overlay, RA_RENDER, 0, nullptr, nullptr);
        frame();
    }
    std::vector<IScene*> scenes() const {
        std::vector<IScene*> out;
        for (const SceneCue& cue : owner.GetSceneStack()) out.push_back(cue.scene);
        return out;
    }
    bool played(TutorialRecord::TutorialID id) const { return profile->getRecord<TutorialRecord>()->isPlayed(id); }
    static std::vector<LogEntry> startsOf(const std::string& stem) { return qzk_test::startsOfFile(stem); }
    // When the channel started by start ended or was stopped; 0 while it plays.
    static uint64_t endOf(const LogEntry& start) {
        for (const LogEntry& e : Platform::Audio::log())
            if ((e.op == Op::End || e.op == Op::Stop) && e.id == start.result && e.timeUs >= start.timeUs)
                return e.timeUs;
        return 0;
    }
    static double seconds(uint64_t us) { return static_cast<double>(us) / 1e6; }
    static double now() { return seconds(Platform::Clock::nowMicroseconds()); }

    FishServices fish;
    int fishToken = 0;
    QZRace race{RT_JELLYFISH};
    RecordingHudManager* hud = nullptr;
    Scene scene;
    OwnerStub owner;
    PlainScene raceScene;
    TutorialPowerupScene powerup{&owner};
    TutorialJellyFishScene jelly{&owner};
};

TEST_F(OverlaysTest, ThePowerupOverlaySwallowsKeysStopsQueuedLinesAndHandsOverToTheHint) {
    const int announcer = AudioDevice::sInstance()->playAsSequence(kAnnouncer);
    frame();
    ASSERT_TRUE(AudioDevice::sInstance()->isSequencePlaying(announcer));
    show(powerup);
    EXPECT_FALSE(AudioDevice::sInstance()->isSequencePlaying(announcer));
    EXPECT_EQ(hud->log, (std::vector<std::string>{"show 1"}));
    EXPECT_TRUE(hud->isButtonShown());
    for (uint32_t k : {BUTTON_A, BUTTON_B, BUTTON_PAUSE, BUTTON_HINT, BUTTON_SHOULDER_L}) key(k);
    const int updates = hud->updates;
    frame();
    EXPECT_TRUE(owner.pushes.empty());
    EXPECT_EQ(scenes(), (std::vector<IScene*>{&raceScene, &powerup}));
    EXPECT_EQ(hud->updates, updates + 1);  // the display moves on over the frozen race
    ASSERT_TRUE(until([&] { return scenes().size() == 1; }));
    ASSERT_EQ(startsOf("powerup").size(), 1u);
    const uint64_t lineEnd = endOf(startsOf("powerup")[0]);
    ASSERT_NE(lineEnd, 0u);
    EXPECT_LE(now() - seconds(lineEnd), 5.5 * kFrame / 4096.0);  // popped once the device reports the end
    EXPECT_EQ(hud->log, (std::vector<std::string>{"show 1", "hide -1"}));
    EXPECT_TRUE(hud->isHintActive());
    EXPECT_TRUE(played(TutorialRecord::tiPowerUp));
    EXPECT_EQ(race.mHudHidden, 0);
}

// A sound project without the line: the sequence is not playing at the first
// update, the overlay ends at once and still starts the hint.
TEST_F(OverlaysTest, ThePowerupOverlayWithoutItsCueEndsAtOnce) {
    loadCues(false);
    show(powerup);
    frame();
    EXPECT_EQ(scenes(), (std::vector<IScene*>{&raceScene}));
    EXPECT_TRUE(hud->isHintActive());
    EXPECT_TRUE(played(TutorialRecord::tiPowerUp));
    EXPECT_TRUE(startsOf("powerup").empty());
}

// B while the question is still read closes the overlay and keeps the answer
// at once; the keep tutorial is recorded.
TEST_F(OverlaysTest, BMidQuestionAnswersAtOnce) {
    jelly.setTutorialType(TutorialRecord::tiJellyFishCA);
    jelly.setTutorialQuestion(kQuestion);
    show(jelly);
    ASSERT_TRUE(until([&] { return !startsOf("question").empty(); }));
    // The question starts 0.5 s after the overlay.
    EXPECT_EQ(jelly.getStep(), TutorialJellyFishScene::STEP_QUESTION);
    key(BUTTON_B);
    EXPECT_EQ(fish.log, (std::vector<std::string>{"answer"}));
    frame();
    EXPECT_EQ(scenes(), (std::vector<IScene*>{&raceScene}));
    EXPECT_TRUE(played(TutorialRecord::tiJellyFishCA));
    EXPECT_FALSE(played(TutorialRecord::tiJellyFishWA));
    EXPECT_TRUE(startsOf("keep").empty());
    EXPECT_FALSE(hud->isButtonShown());
}

// Left alone: question (after 0.5 s), the let-go prompt with the shoulder
// buttons' picture, then the overlay closes 1.0 s after the prompt ended with
// the fish still held; the let-go tutorial is recorded.
TEST_F(OverlaysTest, AloneTheOverlayClosesOneSecondAfterItsPrompt) {
    jelly.setTutorialType(TutorialRecord::tiJellyFishWA);
    jelly.setTutorialQuestion(kQuestion);
    const double entered = now() + kFrame / 4096.0;
    show(jelly);
    ASSERT_TRUE(until([&] { return jelly.getStep() == TutorialJellyFishScene::STEP_CLOSING; }, 20 * 60));
    const double promptSeenEnded = now();
    ASSERT_TRUE(until([&] { return scenes().size() == 1; }, 20 * 60));
    const double closed = now();
    ASSERT_EQ(startsOf("question").size(), 1u);
    ASSERT_EQ(startsOf("letgo").size(), 1u);
    EXPECT_TRUE(startsOf("keep").empty());
    EXPECT_NEAR(seconds(startsOf("question")[0].timeUs) - entered, 0.5, 0.05);
    const uint64_t promptEnd = endOf(startsOf("letgo")[0]);
    ASSERT_NE(promptEnd, 0u);
    // The device reports the end a few frames after the channel's; the
    // closing second runs from there (and the pop takes one more frame).
    EXPECT_GE(promptSeenEnded, seconds(promptEnd));
    EXPECT_LE(promptSeenEnded - seconds(promptEnd), 4.5 * kFrame / 4096.0);
    EXPECT_NEAR(closed - promptSeenEnded, 1.0, 2.5 * kFrame / 4096.0);
    EXPECT_EQ(hud->log, (std::vector<std::string>{"hide -1", "show 4", "hide -1", "hide -1"}));
    EXPECT_TRUE(fish.log.empty());
    EXPECT_TRUE(fish.held);
    EXPECT_TRUE(played(TutorialRecord::tiJellyFishWA));
    EXPECT_FALSE(played(TutorialRecord::tiJellyFishCA));
}

// B and a shoulder button in one frame, or B and pause: one answer, one pop
// (the race scene stays), no pause menu.
TEST_F(OverlaysTest, TheOverlayActsOncePerShowing) {
    struct Case {
        std::vector<uint32_t> keys;
        const char* answer;
    };
    for (const Case& c : {Case{{BUTTON_B, BUTTON_SHOULDER_L}, "answer"}, Case{{BUTTON_SHOULDER_R, BUTTON_B}, "let go"},
                          Case{{BUTTON_B, BUTTON_PAUSE}, "answer"}}) {
        SCOPED_TRACE(c.answer);
        fish.log.clear();
        fish.held = true;
        owner.pushes.clear();
        jelly.setTutorialQuestion(kQuestion);
        show(jelly);
        for (uint32_t k : c.keys) key(k);
        frame();
        EXPECT_EQ(fish.log, (std::vector<std::string>{c.answer}));
        EXPECT_EQ(scenes(), (std::vector<IScene*>{&raceScene}));
        EXPECT_TRUE(owner.pushes.empty());
    }
}

// Pause mid-question: the pause menu over the overlay (marked as opened over
// an overlay, the display hidden); an answer key of the same frame does
// nothing. While the menu is up the question ends and the device frees it;
// back on the overlay, the script goes on to the prompt and the close.
TEST_F(OverlaysTest, PauseMenuThenBackGoesOn) {
    jelly.setTutorialType(TutorialRecord::tiJellyFishCA);
    jelly.setTutorialQuestion(kQuestion);
    show(jelly);
    ASSERT_TRUE(until([&] { return !startsOf("question").empty(); }));
    owner.menu.mOpenedFrom = InGamePauseMenu::kOverRace;
    key(BUTTON_PAUSE);
    key(BUTTON_B);
    key(BUTTON_PAUSE);
    frame();
    EXPECT_EQ(owner.pushes, (std::vector<int>{EMGS_PAUSE}));
    EXPECT_EQ(owner.menu.mOpenedFrom, InGamePauseMenu::kOverTutorial);
    EXPECT_EQ(race.mHudHidden, 1);
    EXPECT_TRUE(fish.log.empty());
    EXPECT_EQ(scenes(), (std::vector<IScene*>{&raceScene, &jelly, &owner.pauseStandIn}));
    frame(3 * 60);
    EXPECT_EQ(jelly.getStep(), TutorialJellyFishScene::STEP_QUESTION);
    EXPECT_EQ(AudioDevice::sInstance()->getNewestSequenceID(), 0);
    owner.PopScene(nullptr);
    frame();
    EXPECT_EQ(jelly.getStep(), TutorialJellyFishScene::STEP_PROMPT);
    ASSERT_TRUE(until([&] { return scenes().size() == 1; }));
    EXPECT_EQ(startsOf("keep").size(), 1u);
    EXPECT_TRUE(played(TutorialRecord::tiJellyFishCA));
    // Keys act again on the next showing.
    show(jelly);
    key(BUTTON_B);
    frame();
    EXPECT_EQ(fish.log, (std::vector<std::string>{"answer"}));
}

// The jellyfish race pushes the overlays by id through its state and hands
// the jellyfish overlay its type; requests made while either overlay is on
// top are dropped.
TEST_F(OverlaysTest, TheJellyFishRacePushesTheOverlaysAndDropsRequestsUnderThem) {
    owner.jellyOverlay = &jelly;
    owner.powerupOverlay = &powerup;
    JellyFishRace jellyRace;
    jellyRace.SetGameState(&owner);
    jellyRace.LaunchPowerupTutorial();
    jellyRace.updateLogic(kFrame, True);
    frame();
    ASSERT_EQ(scenes(), (std::vector<IScene*>{&raceScene, &powerup}));
    EXPECT_EQ(owner.GetSceneStack().front().action, RA_RENDER);  // the race drawn, frozen
    jellyRace.startJellyFishTutorial(TutorialRecord::tiJellyFishCA);
    EXPECT_EQ(jellyRace.getPendingTutorial(), JellyFishRace::kNoTutorial);
    ASSERT_TRUE(until([&] { return scenes().size() == 1; }));
    jellyRace.startJellyFishTutorial(TutorialRecord::tiJellyFishWA);
    jellyRace.updateLogic(kFrame, True);
    frame();
    ASSERT_EQ(scenes(), (std::vector<IScene*>{&raceScene, &jelly}));
    EXPECT_EQ(jelly.getTutorialType(), TutorialRecord::tiJellyFishWA);
    jellyRace.startJellyFishTutorial(TutorialRecord::tiJellyFishCA);
    jellyRace.LaunchPowerupTutorial();
    EXPECT_EQ(jellyRace.getPendingTutorial(), JellyFishRace::kNoTutorial);
    EXPECT_EQ(owner.pushes, (std::vector<int>{EMGS_TUTORIAL_POWERUP, EMGS_TUTORIAL_JELLYFISH}));
}

}  // namespace overlays_test
