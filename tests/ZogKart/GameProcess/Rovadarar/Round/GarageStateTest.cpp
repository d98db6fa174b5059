// The garage state: the learning log by entry point, the stack it starts
// with, its ten scenes made and freed on each entry, GetScene's range, and
// the main menu's garage button landing on the round page.
#include "General/BaseFramework/GameStateSlots.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/TMRaceEndOption.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/ControlScreen.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/MenuLevelUp.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararPauseMenu.h"
#include "ZogKart/GameProcess/Rovadarar/RovadararBonusScene.h"
#include "tests/ZogKart/GameProcess/Rovadarar/Round/RoundBench.h"

namespace round_test {
namespace {

using Names = std::vector<std::string>;

class GarageStateTest : public RoundBench {};

TEST_F(GarageStateTest, TheMenusLogTheGameStartThenTheAreaAndTheTournamentNeither) {
    build();
    struct Case {
        EEnterRovaDararFrom from;
        Names calls;
    };
    const Case cases[] = {{ERDF_MAIN_MENU, {"GameStart id: CYG", "GameAreaStart id: 25"}},
                          {ERDF_DEVELOPER_MENU, {"GameStart id: CYG", "GameAreaStart id: 25"}},
                          {ERDF_TOURNAMENT_END, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        const size_t before = log.calls().size();
        enter(c.from);
        Names calls;
        for (size_t i = before; i < log.calls().size(); ++i)
            if (log.calls()[i].rfind("GameStart", 0) == 0 || log.calls()[i].rfind("GameAreaStart", 0) == 0)
                calls.push_back(log.calls()[i]);
        EXPECT_EQ(calls, c.calls);
        garage.ExitState();
    }
}

TEST_F(GarageStateTest, OnlyTheRoundPageIsStackedAndEachEntryMakesAndFreesTenScenes) {
    build();
    for (int entry = 0; entry < 2; ++entry) {
        SCOPED_TRACE(entry);
        for (int id = 0; id < ERS_COUNT; ++id) EXPECT_EQ(garage.GetScene(EROVADARARSCENE(id)), nullptr) << id;
        enter();
        EXPECT_EQ(stack(), Names{"RovadararGadget"});
        EXPECT_NE(dynamic_cast<RovadararBonusScene*>(garage.GetScene(ERS_BONUS_ROUND)), nullptr);
        EXPECT_NE(dynamic_cast<XGUI::RovaDararPauseMenu*>(garage.GetScene(ERS_PAUSE)), nullptr);
        EXPECT_NE(dynamic_cast<XGUI::ControlScreen*>(garage.GetScene(ERS_CONTROLS)), nullptr);
        EXPECT_NE(dynamic_cast<XGUI::MenuLevelUp*>(garage.GetScene(ERS_LEVEL_UP)), nullptr);
        EXPECT_NE(dynamic_cast<XGUI::TMRaceEndOption*>(garage.GetScene(ERS_RACE_END_OPTION)), nullptr);
        for (int id = 0; id < ERS_COUNT; ++id) EXPECT_NE(garage.GetScene(EROVADARARSCENE(id)), nullptr) << id;
        garage.ExitState();
    }
    for (int id = 0; id < ERS_COUNT; ++id) EXPECT_EQ(garage.GetScene(EROVADARARSCENE(id)), nullptr) << id;
}

TEST_F(GarageStateTest, GetSceneAnswersNullOutsideTheTenIdsAndAPushOfThoseIsRefused) {
    build();
    enter();
    for (int id : {-1, 10, 1000, -2147483647 - 1}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(garage.GetScene(EROVADARARSCENE(id)), nullptr);
        std::string out =
            qzk_test::captureStdout([&] { EXPECT_FALSE(garage.PushScene(id, RA_NONE, nullptr, nullptr)); });
        EXPECT_NE(out.find("GameState::PushScene failed : new scene is NULL!"), std::string::npos) << out;
    }
    frame();
    EXPECT_EQ(stack(), Names{"RovadararGadget"});
}

// The game manager switches to the state the main menu asked for and enters
// it: the round page is on the stack.
TEST_F(GarageStateTest, TheGameManagerEntersTheGarageOnTheRoundPage) {
    build();
    garage.EnterFrom(ERDF_MAIN_MENU);
    ASSERT_TRUE(manager.LaunchGameState(&garage));
    for (int i = 0; i < 4 && manager.GetCurrentState() != &garage; ++i)
        qzk_test::captureStdout([&] { manager.Update(Fixed::fromRaw(kFrame)); });
    ASSERT_EQ(manager.GetCurrentState(), &garage);
    if (garage.GetSceneStack().empty()) qzk_test::captureStdout([&] { manager.Update(Fixed::fromRaw(kFrame)); });
    EXPECT_EQ(stack(), Names{"RovadararGadget"});
    // The update that brought the page in counted its step: the first frame
    // drawn shows 2:59.
    EXPECT_EQ(timeText(), "2:59");
    qzk_test::captureStdout([&] { manager.Destroy(); });
}

}  // namespace
}  // namespace round_test
