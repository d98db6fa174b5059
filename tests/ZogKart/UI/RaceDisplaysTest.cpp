// The target-word and word-builder races' displays behind their creation
// hooks: registered and withdrawn by the game, made over the sample title's
// layout, and a power-up won while one is held asking the race for its
// tutorial page.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "General/BaseFramework/GameState.h"
#include "General/RenderSystem/AnimatedSprite/AnimatedSpriteDataManager.h"
#include "General/RenderSystem/Draw2D/AnimatedModel2DRender.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumManager.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/GadgetHud.h"
#include "ZogKart/Race/JellyFishRace.h"
#include "ZogKart/Race/RaceDisplays.h"
#include "ZogKart/Race/TargetWordRace.h"
#include "ZogKart/Race/WordBuilderRace.h"
#include "ZogKart/UI/Hud_JellyFish.h"
#include "ZogKart/UI/Hud_TargetWord.h"
#include "ZogKart/UI/Hud_WordBuilder.h"
#include "tests/RacingEngine/Display/SampleTitleArchiveTest.h"
#include "tests/Support/Services.h"

namespace race_displays_test {

// A state that records the scenes asked of its table.
class RecordingState : public GameState {
public:
    bool PushScene(int id, ReservedAction action, WDataStreamShell*, const StateEvent*) override {
        pushes.emplace_back(id, action);
        return true;
    }
    std::vector<std::pair<int, ReservedAction>> pushes;
};

class RaceDisplaysTest : public samplefix::SampleTitleArchiveTest {
protected:
    void SetUp() override {
        samplefix::SampleTitleArchiveTest::SetUp();
        // What the displays make by their use, then the game's data.
        life.clearAtEnd<AnimatedModel2DRender>();
        life.clearAtEnd<AnimatedSpriteDataManager>();
        life.gameLogicData();
    }
    void TearDown() override {
        RaceDisplays::Withdraw();
        gScene = nullptr;
        life.stopAll();
        samplefix::SampleTitleArchiveTest::TearDown();
    }
    // The curriculum the word games read, as the start-up makes it.
    void startCurriculum() {
        qzk_test::captureStdout([&] { life.make<CurriculumManager>(); });
    }
    qzk_test::Services life;
};

TEST_F(RaceDisplaysTest, RegisterSetsTheHookOnceAndWithdrawRestoresIt) {
    const TargetWordRace::HudMaker before = TargetWordRace::sMakeHud;
    const WordBuilderRace::HudMaker wordBuilderBefore = WordBuilderRace::sMakeHud;
    RaceDisplays::Register();
    EXPECT_EQ(TargetWordRace::sMakeHud, &RaceDisplays::MakeTargetWordHud);
    EXPECT_EQ(WordBuilderRace::sMakeHud, &RaceDisplays::MakeWordBuilderHud);
    RaceDisplays::Register();
    RaceDisplays::Withdraw();
    EXPECT_EQ(TargetWordRace::sMakeHud, before);
    EXPECT_EQ(WordBuilderRace::sMakeHud, wordBuilderBefore);
    RaceDisplays::Withdraw();
    EXPECT_EQ(TargetWordRace::sMakeHud, before);
    EXPECT_EQ(WordBuilderRace::sMakeHud, wordBuilderBefore);
}

// The word-builder race gets the word-builder display, through which its
// word game reaches the rainbow, the power-up roulette and the answers.
TEST_F(RaceDisplaysTest, TheWordBuilderRaceMakesTheWordBuilderDisplay) {
    RaceDisplays::Register();
    startCurriculum();
    {
        WordBuilderRace race;
        Scene scene;
        scene.mTextureManager = manager.get();
        scene.mRace = &race;
        gScene = &scene;
        qzk_test::captureStdout([&] { race.init(&scene, manager.get()); });
        auto* hud = dynamic_cast<Hud_WordBuilder*>(race.mHudManager);
        ASSERT_NE(hud, nullptr);
        EXPECT_EQ(race.getGadgetHud(), static_cast<GadgetHud*>(hud));
        EXPECT_EQ(WordBuilderHud::current(), static_cast<WordBuilderHud*>(hud));
        EXPECT_NE(hud->leftBlank(), nullptr);
        EXPECT_EQ(hud->textureManager(), manager.get());
        scene.mRace = nullptr;
        scene.mTextureManager = nullptr;
        race.release();
    }
}

// The race's set-up makes the target-word display with the layout's map;
// the display's power-up event asks the race for its tutorial page.
TEST_F(RaceDisplaysTest, TheRaceMakesItsDisplayWhichAsksForThePowerUpTutorial) {
    RaceDisplays::Register();
    TargetWordRace race;
    RecordingState state;
    race.SetGameState(&state);
    Scene scene;
    scene.mTextureManager = manager.get();
    scene.mRace = &race;
    gScene = &scene;
    qzk_test::captureStdout([&] { race.init(&scene, manager.get()); });
    auto* hud = dynamic_cast<Hud_TargetWord*>(race.mHudManager);
    ASSERT_NE(hud, nullptr);
    EXPECT_NE(hud->minimapPicture(), nullptr);
    EXPECT_EQ(hud->textureManager(), manager.get());
    PowerupAcquiredEventArgs held;
    hud->OnPowerupAcquired(held);
    EXPECT_EQ(state.pushes, (std::vector<std::pair<int, ReservedAction>>{{18, RA_RENDER}}));
    scene.mRace = nullptr;
    scene.mTextureManager = nullptr;
    race.release();
}

// The jellyfish race's hook makes the jellyfish display over the scene's
// texture manager, through which the jellyfish game reaches its effects;
// withdrawn, the race's own silent display is back.
TEST_F(RaceDisplaysTest, TheJellyFishRaceMakesTheJellyFishDisplay) {
    const JellyFishRace::HudMaker before = JellyFishRace::sMakeHud;
    RaceDisplays::Register();
    EXPECT_EQ(JellyFishRace::sMakeHud, &RaceDisplays::MakeJellyFishHud);
    startCurriculum();
    {
        JellyFishRace race;
        Scene scene;
        scene.mTextureManager = manager.get();
        scene.mRace = &race;
        gScene = &scene;
        qzk_test::captureStdout([&] { race.init(&scene, manager.get()); });
        auto* hud = dynamic_cast<Hud_JellyFish*>(race.mHudManager);
        ASSERT_NE(hud, nullptr);
        EXPECT_EQ(race.getGadgetHud(), static_cast<GadgetHud*>(hud));
        EXPECT_EQ(hud->textureManager(), manager.get());
        EXPECT_NE(hud->bottle(), nullptr);
        EXPECT_EQ(hud->mAnswerPos.x, 110);
        scene.mRace = nullptr;
        scene.mTextureManager = nullptr;
        race.release();
    }
    RaceDisplays::Withdraw();
    EXPECT_EQ(JellyFishRace::sMakeHud, before);
}

}  // namespace race_displays_test
