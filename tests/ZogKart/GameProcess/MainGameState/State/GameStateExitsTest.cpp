// The game manager's way out of the race and the garage round: which state
// each request launches and what it tells that state, the requests it
// refuses, and its registration at start-up.
#include <gtest/gtest.h>

#include "General/BaseFramework/GameManager.h"
#include "General/BaseFramework/GameStateSlots.h"
#include "ZogKart/GameProcess/ArtViewerState/DeveloperState.h"
#include "ZogKart/GameProcess/GameStateExits.h"
#include "ZogKart/GameProcess/MainMenuState/MainMenuState.h"
#include "ZogKart/GameProcess/Rovadarar/RovadararState.h"

namespace {

// Each test starts with the eight-entry slot array registered to the fixture's manager: slot 1
// holds the menu, 5 the developer state, 6 the garage, and the rest are null. TearDown withdraws
// the array again. Every exits request resolves its state through whatever array is registered,
// which is why registering an all-null array makes every request fail.
class GameStateExitsTest : public ::testing::Test {
protected:
    void SetUp() override { GameStateSlots::Register(slots, 8, &manager); }
    void TearDown() override { GameStateSlots::Withdraw(slots); }

    GameManager manager;
    MainMenuState menu;
    DeveloperState developer;
    RovadararState garage;
    GameState* slots[8] = {nullptr, &menu, nullptr, nullptr, nullptr, &developer, &garage, nullptr};
    GameStateExits exits;
};

TEST_F(GameStateExitsTest, TheFrontEndOpensOnItsReturnScene) {
    // 23 is the highest return scene accepted; 24 is refused further down.
    EXPECT_TRUE(exits.ReturnToFrontEnd(23));
    EXPECT_EQ(manager.GetPendingState(), &menu);
    EXPECT_EQ(menu.GetReturnScene(), 23);
    EXPECT_FALSE(menu.IsGoNextTrack());
}

TEST_F(GameStateExitsTest, TheNextTrackChoiceOpensTheFrontEndOnTheKartAndTrackPages) {
    // GoNextTrack goes through a registered exits object and returns false while none is
    // registered.
    EXPECT_TRUE(FrontEndReturn::GoNextTrack() == false);  // nothing registered: refused
    FrontEndReturn::Register(&exits);
    EXPECT_TRUE(FrontEndReturn::GoNextTrack());
    // Withdrawing does not undo the launch: the pending state stays in the manager.
    FrontEndReturn::Withdraw(&exits);
    EXPECT_EQ(manager.GetPendingState(), &menu);
    EXPECT_TRUE(menu.IsGoNextTrack());
    // Choosing the next track also sets the return scene to the main menu page, so the flag and
    // the scene travel together.
    EXPECT_EQ(menu.GetReturnScene(), EMMS_MAIN_MENU);
}

TEST_F(GameStateExitsTest, TheGarageIsToldWhereItIsEnteredFrom) {
    for (int from : {ERDF_DEVELOPER_MENU, ERDF_MAIN_MENU, ERDF_TOURNAMENT_END}) {
        SCOPED_TRACE(from);
        // A new manager each pass, because a launch already pending makes the next request fail.
        GameManager fresh;
        GameStateSlots::Register(slots, 8, &fresh);
        EXPECT_TRUE(exits.EnterGarage(from));
        EXPECT_EQ(fresh.GetPendingState(), &garage);
        EXPECT_EQ(garage.GetEnterFrom(), from);
    }
}

TEST_F(GameStateExitsTest, TheDeveloperStateIsLaunched) {
    EXPECT_TRUE(exits.EnterDeveloper());
    EXPECT_EQ(manager.GetPendingState(), &developer);
}

// A value outside its range, a launch already pending or a state missing
// from the slots: false, and no state is told anything.
TEST_F(GameStateExitsTest, RefusedRequestsChangeNothing) {
    // Set beforehand so the check at the end can show that the refused garage requests left it as
    // it was.
    garage.EnterFrom(ERDF_MAIN_MENU);
    EXPECT_FALSE(exits.ReturnToFrontEnd(24));
    EXPECT_FALSE(exits.ReturnToFrontEnd(-1));
    EXPECT_FALSE(exits.EnterGarage(3));
    EXPECT_FALSE(exits.EnterGarage(-1));
    EXPECT_EQ(manager.GetPendingState(), nullptr);
    // With the developer launch now pending, even valid requests below are refused.
    ASSERT_TRUE(exits.EnterDeveloper());
    EXPECT_FALSE(exits.ReturnToFrontEnd(6));
    EXPECT_FALSE(exits.GoNextTrack());
    EXPECT_FALSE(exits.EnterGarage(ERDF_TOURNAMENT_END));
    EXPECT_EQ(manager.GetPendingState(), &developer);
    EXPECT_EQ(menu.GetReturnScene(), EMMS_MAIN_MENU);
    EXPECT_FALSE(menu.IsGoNextTrack());
    EXPECT_EQ(garage.GetEnterFrom(), ERDF_MAIN_MENU);
    // The same exits object now sees only null slots, so all four requests fail and the other
    // manager gets no launch.
    GameState* none[8] = {};
    GameManager other;
    GameStateSlots::Register(none, 8, &other);
    EXPECT_FALSE(exits.ReturnToFrontEnd(0));
    EXPECT_FALSE(exits.GoNextTrack());
    EXPECT_FALSE(exits.EnterGarage(ERDF_MAIN_MENU));
    EXPECT_FALSE(exits.EnterDeveloper());
    EXPECT_EQ(other.GetPendingState(), nullptr);
}

}  // namespace
