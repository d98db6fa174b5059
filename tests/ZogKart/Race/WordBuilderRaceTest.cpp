// The word-builder race: it makes its word-builder game and a display once,
// sets the game up on every set-up, registers itself with the word games,
// hooks the game's objects up at the ready stage, keeps the first tutorial
// a word part asks for, and installs the race facts while it exists.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "General/Base/Singleton.h"
#include "General/BaseFramework/GameState.h"
#include "General/BaseFramework/IScene.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumManager.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/RaceFacts.h"
#include "ZogKart/GameObjects/GamePlay/WordGame/WordBuilderGadgetManager.h"
#include "ZogKart/GameObjects/PlayerProfile/TutorialRecord.h"
#include "ZogKart/Race/TutorialOverlays.h"
#include "ZogKart/Race/WordBuilderRace.h"
#include "ZogKart/UI/HudManager.h"
#include "tests/ZogKart/Race/RaceModeEnv.h"

namespace {

class WordBuilderRaceTest : public racemode_test::RaceModeEnv {
protected:
    void SetUp() override {
        RaceModeEnv::SetUp();
        qzk_test::captureStdout([this] { services.make<CurriculumManager>(); });
    }
    void TearDown() override {
        gScene = nullptr;
        RaceModeEnv::TearDown();
    }
    Scene scene;
};

TEST_F(WordBuilderRaceTest, TheRaceMakesItsWordBuilderGameOnceAndRegistersItself) {
    WordBuilderRace race;
    EXPECT_EQ(race.getRaceType(), RT_WORD_BUILDER);
    EXPECT_EQ(GadgetRace::current(), &race);
    scene.mRace = &race;
    gScene = &scene;
    qzk_test::captureStdout([&] { EXPECT_TRUE(race.init(&scene, nullptr)); });
    auto* game = dynamic_cast<WordBuilderGadgetManager*>(race.getGadgetManager());
    ASSERT_NE(game, nullptr);
    ASSERT_NE(race.mHudManager, nullptr);
    EXPECT_EQ(game->getGateAward(), WordBuilderGadgetManager::kDefaultGateAward);
    // A second set-up keeps the game and the display.
    RaceHud* hud = race.mHudManager;
    delete race.mCarRenderInfoMgr;
    race.mCarRenderInfoMgr = nullptr;
    qzk_test::captureStdout([&] { race.init(&scene, nullptr); });
    EXPECT_EQ(race.getGadgetManager(), game);
    EXPECT_EQ(race.mHudManager, hud);
    // The ready stage hooks up the race's (here no) objects; the frames run.
    seatPlayer(race);
    race.NotifyRaceReadyStageBegin();
    EXPECT_TRUE(game->testers().empty());
    race.UpdateRaceGoStage(68);
    race.render();
    // The race facts read the game's reward kind.
    ASSERT_NE(GetRaceFacts(), nullptr);
    EXPECT_EQ(GetRaceFacts()->wordBuilderRewardKind(), game->getCurrentRewardKind());
    race.mPlayerCar = nullptr;
    race.release();
    EXPECT_EQ(race.getGadgetManager(), nullptr);
}

// A state with the two overlays of its table: pushes by id are recorded and
// carried out at its next update, so the overlay is then on top.
class OverlayState : public GameState {
public:
    struct WordOverlay : IScene, WordBuilderTutorialOverlay {
        bool Update(Fixed) override { return true; }
        void setMode(int m) override { modes.push_back(m); }
        std::vector<int> modes;
    };
    struct PowerupOverlay : IScene, TutorialOverlay {
        bool Update(Fixed) override { return true; }
        Kind overlayKind() const override { return KIND_POWERUP; }
    };
    struct JellyOverlay : IScene, JellyFishTutorialOverlay {
        bool Update(Fixed) override { return true; }
        void setTutorialType(TutorialRecord::TutorialID) override {}
        void setTutorialQuestion(const std::string&) override {}
    };
    IScene* GetStaticScene(int id) const override {
        switch (id) {
            case TutorialOverlay::kWordBuilderScene: return const_cast<WordOverlay*>(&word);
            case TutorialOverlay::kPowerupScene: return const_cast<PowerupOverlay*>(&powerup);
            case TutorialOverlay::kJellyFishScene: return const_cast<JellyOverlay*>(&jelly);
            default: return nullptr;
        }
    }
    bool PushScene(int id, ReservedAction action, WDataStreamShell* shell, const StateEvent* event) override {
        pushes.emplace_back(id, action);
        return GameState::PushScene(GetStaticScene(id), action, 0, shell, event);
    }
    // Carries out the pushes; the newest is on top.
    void settle() { Update(Fixed()); }
    // Back to the empty stack.
    void clear() {
        settle();
        PopAll(nullptr);
        settle();
        pushes.clear();
    }
    WordOverlay word;
    PowerupOverlay powerup;
    JellyOverlay jelly;
    std::vector<std::pair<int, ReservedAction>> pushes;
};

using Push = std::pair<int, ReservedAction>;
const Push kWordPush{16, RA_RENDER};
const Push kPowerupPush{18, RA_RENDER};

// A later request replaces a waiting one; under the power-up or the
// word-builder overlay requests drop, under the jellyfish one they wait.
TEST_F(WordBuilderRaceTest, ALaterRequestReplacesAWaitingOneAndRequestsUnderAnOverlayDrop) {
    WordBuilderRace race;
    OverlayState state;
    race.SetGameState(&state);
    EXPECT_FALSE(race.hasPendingTutorial());
    race.startTutorial("at", true);
    race.startTutorial("og", false);
    ASSERT_TRUE(race.hasPendingTutorial());
    EXPECT_EQ(race.getTutorialWord(), "og");
    EXPECT_FALSE(race.getTutorialFlag());
    race.ActivateTutorial();
    EXPECT_FALSE(race.hasPendingTutorial());
    EXPECT_EQ(state.pushes, std::vector<Push>{kWordPush});
    state.settle();
    EXPECT_TRUE(race.IsTutorialPresent());
    race.startTutorial("at", true);
    EXPECT_FALSE(race.hasPendingTutorial());
    state.clear();
    EXPECT_FALSE(race.IsTutorialPresent());
    state.PushScene(TutorialOverlay::kPowerupScene, RA_RENDER, nullptr, nullptr);
    state.settle();
    EXPECT_TRUE(race.IsTutorialPresent());
    race.startTutorial("at", true);
    EXPECT_FALSE(race.hasPendingTutorial());
    race.LaunchPowerupTutorial();  // not over itself either
    EXPECT_EQ(state.pushes, std::vector<Push>{kPowerupPush});
    state.clear();
    state.PushScene(TutorialOverlay::kJellyFishScene, RA_RENDER, nullptr, nullptr);
    state.settle();
    EXPECT_FALSE(race.IsTutorialPresent());
    race.startTutorial("at", true);
    EXPECT_TRUE(race.hasPendingTutorial());
    state.clear();
}

// The hint key's request (not once-only) shows the overlay after it was
// played; a once-only request then waits and never shows, until a later
// request replaces it. Without an owning state a request waits.
TEST_F(WordBuilderRaceTest, OnceOnlyRequestsStopShowingOnceTheTutorialWasPlayed) {
    WordBuilderRace race;
    race.startTutorial("at", true);
    race.ActivateTutorial();
    EXPECT_TRUE(race.hasPendingTutorial());
    OverlayState state;
    race.SetGameState(&state);
    profile->getRecord<TutorialRecord>()->setPlayed(TutorialRecord::tiWordBuilder);
    race.ActivateTutorial();
    race.ActivateTutorial();
    EXPECT_TRUE(race.hasPendingTutorial());
    EXPECT_TRUE(state.pushes.empty());
    race.startTutorial("at", false);
    race.ActivateTutorial();
    EXPECT_FALSE(race.hasPendingTutorial());
    EXPECT_EQ(state.pushes, std::vector<Push>{kWordPush});
    race.ActivateTutorial();  // nothing waits
    EXPECT_EQ(state.pushes.size(), 1u);
    state.clear();
}

// The overlay's script: at level 1 (or without curriculum) a lower-case
// first letter gives 1, anything else 0; above level 1 always 2. The race
// gives it to the overlay it pushes.
TEST_F(WordBuilderRaceTest, TheOverlayModeFollowsTheLevelAndTheFirstLetter) {
    struct Case {
        int level;
        const char* text;
        int mode;
    };
    for (const Case& c :
         {Case{1, "", 0}, Case{1, "Abc", 0}, Case{1, "abc", 1}, Case{1, "zed", 1}, Case{1, "1a", 0}, Case{1, "{", 0},
          Case{1, "`", 0}, Case{0, "abc", 1}, Case{2, "", 2}, Case{2, "Abc", 2}, Case{2, "abc", 2}, Case{5, "og", 2}})
        EXPECT_EQ(WordBuilderRace::tutorialMode(c.level, c.text), c.mode) << c.level << " \"" << c.text << "\"";
    WordBuilderRace race;
    OverlayState state;
    race.SetGameState(&state);
    for (const char* text : {"", "Abc", "abc"}) {
        race.startTutorial(text, true);
        race.ActivateTutorial();
        state.clear();
    }
    EXPECT_EQ(state.word.modes, (std::vector<int>{0, 0, 1}));
}

// A power-up asks for its overlay until the tutorial was played; a frame
// of the go stage shows a waiting word-builder tutorial.
TEST_F(WordBuilderRaceTest, PowerUpsAndRacingFramesPushTheOverlays) {
    WordBuilderRace race;
    race.LaunchPowerupTutorial();  // no owning state: nothing
    OverlayState state;
    race.SetGameState(&state);
    race.LaunchPowerupTutorial();
    EXPECT_EQ(state.pushes, std::vector<Push>{kPowerupPush});
    state.clear();
    // The display's power-up handler reaches the race of the race scene.
    scene.mRace = &race;
    gScene = &scene;
    HudManager hud;
    PowerupAcquiredEventArgs args{};
    hud.OnPowerupAcquired(args);
    EXPECT_EQ(state.pushes, std::vector<Push>{kPowerupPush});
    state.clear();
    profile->getRecord<TutorialRecord>()->setPlayed(TutorialRecord::tiPowerUp);
    race.LaunchPowerupTutorial();
    EXPECT_TRUE(state.pushes.empty());
    seatPlayer(race);
    race.startTutorial("at", true);
    race.UpdateRaceGoStage(68);
    EXPECT_EQ(state.pushes, std::vector<Push>{kWordPush});
    race.mPlayerCar = nullptr;
    state.clear();
}

// The go stage reminds the player to pick up letter bubbles.
TEST_F(WordBuilderRaceTest, TheGoStageSpeaksTheReminder) {
    ASSERT_TRUE(qzk_test::loadCueTones(services, dir, {{WordBuilderRace::kGoVoice, "reminder.wav", "EAU_Voice"}}));
    WordBuilderRace race;
    race.NotifyRaceGoStageBegin();
    AudioDevice::sInstance()->update(Fixed());
    EXPECT_EQ(started(), std::vector<std::string>{"reminder"});
}

// Without the tree's arrow node the race traces it and has no arrow:
// showing, swinging and drawing do nothing.
TEST_F(WordBuilderRaceTest, WithoutAnArrowNodeTheArrowIsTracedAndNeverShown) {
    WordBuilderRace race;
    const std::string out = qzk_test::captureStdout([&] { race.initTutorialButtonRes(); });
    EXPECT_NE(out.find("tutorialdirection"), std::string::npos) << out;
    EXPECT_FALSE(race.hasTutorialDirectionModel());
    const MtxFx33 pose{{{4096, 0, 0}, {0, 4096, 0}, {0, 0, 4096}}};
    race.showTutorialDirection(Vector3Fx(4096, 0, 0), pose, 0xFFFFFFFFu);
    EXPECT_FALSE(race.isTutorialDirectionShown());
    race.updateTutorialDirection(1024);
    EXPECT_EQ(race.getTutorialDirectionPosition().x, 0);
    race.render();
}

TEST_F(WordBuilderRaceTest, TheRaceFactsAreInstalledWhileTheRaceExists) {
    EXPECT_EQ(GetRaceFacts(), nullptr);
    {
        WordBuilderRace race;
        EXPECT_NE(GetRaceFacts(), nullptr);
    }
    EXPECT_EQ(GetRaceFacts(), nullptr);
    EXPECT_EQ(GadgetRace::current(), nullptr);
}

}  // namespace
