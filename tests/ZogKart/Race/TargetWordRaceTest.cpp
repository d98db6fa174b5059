// The target-word race: its word game and display come from the creation
// hooks (made once, the word game started on every set-up), the race's
// stages drive the word game, a restart resets both, the power-up tutorial
// page is asked of the owning state until the tutorial is recorded as
// played, and the race facts are installed while the race exists.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "General/BaseFramework/GameState.h"
#include "RacingEngine/Display/CarPart/CarRenderInfoMgr.h"
#include "RacingEngine/Display/TextureAnimator.h"
#include "RacingEngine/Display/TextureManager.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/RaceFacts.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/GadgetManager.h"
#include "ZogKart/GameObjects/PlayerProfile/TutorialRecord.h"
#include "ZogKart/Race/TargetWordRace.h"
#include "tests/ZogKart/Race/RaceModeEnv.h"

namespace {

using racemode_test::RecordingHud;

std::vector<std::string> gLog;
TextureManager* gHudTextures = nullptr;

class RecordingManager : public GadgetManager {
public:
    void init() override { gLog.push_back("init"); }
    void update(long dt) override { gLog.push_back("update " + std::to_string(dt)); }
    void render() override { gLog.push_back("render"); }
    void showHint() override { gLog.push_back("hint"); }
    void allowedShowHint(bool on) override { gLog.push_back(on ? "allow" : "forbid"); }
    int checkToChangeLevel() override { return 2; }
    void checkBadge() override { gLog.push_back("badge"); }
    void reset() override { gLog.push_back("reset"); }
};

GadgetManager* makeManager(TargetWordRace&) {
    gLog.push_back("make manager");
    return new RecordingManager;
}
void startCurriculum(GadgetManager&) { gLog.push_back("start curriculum"); }
void setUpBubbles(GadgetManager&) { gLog.push_back("bubbles"); }
RaceHud* makeHud(TargetWordRace&, TextureManager* textures) {
    gLog.push_back("make hud");
    gHudTextures = textures;
    return new RecordingHud(gLog);
}

// A state that records the scenes asked of its table.
class RecordingState : public GameState {
public:
    bool PushScene(int id, ReservedAction action, WDataStreamShell*, const StateEvent*) override {
        pushes.emplace_back(id, action);
        return true;
    }
    std::vector<std::pair<int, ReservedAction>> pushes;
};

class TargetWordRaceTest : public racemode_test::RaceModeEnv {
protected:
    void SetUp() override {
        RaceModeEnv::SetUp();
        gLog.clear();
        gHudTextures = nullptr;
    }
    void TearDown() override {
        TargetWordRace::sMakeManager = saved.manager;
        TargetWordRace::sStartCurriculum = saved.start;
        TargetWordRace::sSetUpBubbles = saved.bubbles;
        TargetWordRace::sMakeHud = saved.hud;
        gScene = nullptr;
        RaceModeEnv::TearDown();
    }
    void useRecordingHooks() {
        TargetWordRace::sMakeManager = &makeManager;
        TargetWordRace::sStartCurriculum = &startCurriculum;
        TargetWordRace::sSetUpBubbles = &setUpBubbles;
        TargetWordRace::sMakeHud = &makeHud;
    }

    struct {
        TargetWordRace::ManagerMaker manager = TargetWordRace::sMakeManager;
        TargetWordRace::ManagerStep start = TargetWordRace::sStartCurriculum;
        TargetWordRace::ManagerStep bubbles = TargetWordRace::sSetUpBubbles;
        TargetWordRace::HudMaker hud = TargetWordRace::sMakeHud;
    } saved;
    Scene scene;
};

TEST_F(TargetWordRaceTest, TheSetUpMakesTheWordGameAndDisplayOnceAndStartsTheGameEachTime) {
    useRecordingHooks();
    TargetWordRace race;
    EXPECT_EQ(race.getRaceType(), RT_TARGET_WORD);
    // The display is initialised over the current race scene's textures.
    TextureAnimator animator;
    TextureManager textures(&animator);
    scene.mTextureManager = &textures;
    gScene = &scene;
    EXPECT_TRUE(race.init(&scene, nullptr));
    EXPECT_EQ(gLog, (std::vector<std::string>{"make manager", "init", "start curriculum", "make hud"}));
    EXPECT_EQ(gHudTextures, &textures);
    GadgetManager* manager = race.getGadgetManager();
    RaceHud* hud = race.mHudManager;
    gLog.clear();
    // A second set-up of one race (the race base makes its karts' render
    // information anew each time: the first goes here).
    delete race.mCarRenderInfoMgr;
    race.mCarRenderInfoMgr = nullptr;
    race.init(&scene, nullptr);
    EXPECT_EQ(gLog, (std::vector<std::string>{"init", "start curriculum"}));
    EXPECT_EQ(race.getGadgetManager(), manager);
    EXPECT_EQ(race.mHudManager, hud);
    scene.mTextureManager = nullptr;
    race.release();
    EXPECT_EQ(race.getGadgetManager(), nullptr);
    EXPECT_EQ(race.mHudManager, nullptr);
}

// The stages and the scene's calls reach the word game; a restart resets
// it and the display, which the race keeps.
TEST_F(TargetWordRaceTest, TheRaceDrivesItsWordGame) {
    useRecordingHooks();
    TargetWordRace race;
    race.init(&scene, nullptr);
    seatPlayer(race);
    gLog.clear();
    race.NotifyRaceReadyStageBegin();
    race.UpdateRaceGoStage(68);
    race.render();
    race.allowedShowHint(true);
    race.showHint();
    race.allowedShowHint(false);
    EXPECT_EQ(race.checkToChangeLevel(), 2);
    race.reset();
    race.checkBadgeAtEndOfRace();
    EXPECT_EQ(gLog, (std::vector<std::string>{"bubbles", "hide 3", "update 68", "render", "allow", "hint", "forbid",
                                              "reset", "hud reset", "badge"}));
    race.mPlayerCar = nullptr;
    race.release();
}

// Until they register theirs, the race plays with a word game and a display
// that do nothing: no level change.
TEST_F(TargetWordRaceTest, TheDefaultHooksMakeAWordGameAndDisplayThatDoNothing) {
    TargetWordRace race;
    race.init(&scene, nullptr);
    ASSERT_NE(race.getGadgetManager(), nullptr);
    ASSERT_NE(race.mHudManager, nullptr);
    seatPlayer(race);
    race.NotifyRaceReadyStageBegin();
    race.UpdateRaceGoStage(68);
    race.render();
    race.reset();
    EXPECT_EQ(race.checkToChangeLevel(), GadgetManager::kNoLevelChange);
    race.mPlayerCar = nullptr;
    race.release();
}

TEST_F(TargetWordRaceTest, EachPowerUpAsksForTheTutorialPageUntilItWasPlayed) {
    TargetWordRace race;
    RecordingState state;
    race.LaunchPowerupTutorial();  // no owning state: nothing
    race.SetGameState(&state);
    race.LaunchPowerupTutorial();
    race.LaunchPowerupTutorial();
    const std::pair<int, ReservedAction> page{18, RA_RENDER};
    EXPECT_EQ(state.pushes, (std::vector<std::pair<int, ReservedAction>>{page, page}));
    profile->getRecord<TutorialRecord>()->setPlayed(TutorialRecord::tiPowerUp);
    race.LaunchPowerupTutorial();
    EXPECT_EQ(state.pushes.size(), 2u);
}

TEST_F(TargetWordRaceTest, TheRaceFactsAreInstalledWhileTheRaceExists) {
    EXPECT_EQ(GetRaceFacts(), nullptr);
    {
        TargetWordRace race;
        RaceFacts* facts = GetRaceFacts();
        ASSERT_NE(facts, nullptr);
        settings().mTrackId = 7;
        EXPECT_EQ(facts->trackId(), 7);
    }
    EXPECT_EQ(GetRaceFacts(), nullptr);
    // Facts installed by another owner stay.
    TargetWordRace* race = new TargetWordRace;
    class OtherFacts : public RaceFacts {
        bool hasRace() const override { return false; }
        bool isRaceOver() const override { return false; }
        int trackId() const override { return 0; }
        int playerDriverType() const override { return 0; }
        bool playerHoldsPowerUp() const override { return false; }
        int playerJellyFishRightAnswerNum() const override { return 0; }
        int wordBuilderRewardKind() const override { return 0; }
    } other;
    SetRaceFacts(&other);
    delete race;
    EXPECT_EQ(GetRaceFacts(), &other);
    SetRaceFacts(nullptr);
}

}  // namespace
