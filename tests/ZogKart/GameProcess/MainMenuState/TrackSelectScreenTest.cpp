// The track page: the display order and its skips, the arrows, the name
// voices after a rest, the cup condition's popup, locked tracks and the
// choice handed to the preview and the main game state.
#include <memory>

#include "General/BaseFramework/GameManager.h"
#include "General/BaseFramework/GameStateSlots.h"
#include "General/XGUI/UIStatic.h"
#include "Platform/AudioMPI.h"
#include "Platform/Control/Clock.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/TrackPreviewScreen.h"
#include "ZogKart/GameProcess/MainGameState/MainGameState.h"
#include "ZogKart/GameProcess/MainMenuState/RaceSelect/TrackSelectScreen.h"
#include "ZogKart/GameProcess/Popup/PopupMsg.h"
#include "tests/ZogKart/GameProcess/MainMenuState/MenuFixture.h"

#include "RacingEngine/GamePlay/GameLogicData.h"

namespace menu_test {
namespace {

using Names = std::vector<std::string>;
using qzk_test::Rgba;

const char kTrackPrompt[] = "h_BN_ChooseATrack_5";
const Rgba kBackground{0, 0, 0, 255};

// Tracks 0 to 16: 5 waits for cup 3, 6 costs 100 coins, 7 waits for cup 7
// (no such cup); the others are open.
const char kLockedTracks[] = "0\n0\n0\n0\n0\n0, 3\n100\n0, 7\n0\n0\n0\n0\n0\n0\n0\n0\n0\n";
// Tracks 6 and 7 and every backwards track belong to the expansion pack.
const char kShortList[] = "0\n0\n0\n0\n0\n0\n0,0,1\n0,0,1\n0,0,1\n0,0,1\n0,0,1\n0,0,1\n0,0,1\n0,0,1\n0,0,1\n0,0,1\n0\n";

class TrackPageTest : public MenuStateBench {
protected:
    void start(const char* tracks = nullptr) {
        if (tracks != nullptr) extraMiscFiles.push_back({"TrackUnlock", tracks});
        build();
        MainMenuState::FirstTime = false;
        slots[1] = state.get();
        gameState = std::make_unique<MainGameState>();
        slots[2] = gameState.get();
        GameStateSlots::Register(slots, 3, &manager);
        enter();
        frames(30);
        ASSERT_TRUE(state->PushScene(EMMS_TRACK_SELECT, RA_NONE, nullptr, nullptr));
        frame();
        ASSERT_EQ(stack().back(), "TrackSelectScreen");
    }
    void TearDown() override {
        GameStateSlots::Withdraw(slots);
        gameState.reset();
        MenuStateBench::TearDown();
    }
    XGUI::TrackSelectScreen* page() const {
        return static_cast<XGUI::TrackSelectScreen*>(state->GetMenuScene(EMMS_TRACK_SELECT));
    }
    XGUI::UIControl* control(const char* name) const { return page()->GetDialog()->GetControl(name); }
    void key(uint32_t k) {
        press(k);
        frame();
    }
    // Right until the page shows the track; false when it never does.
    bool moveTo(int track) {
        for (int i = 0; i < 16 && page()->GetTrack() != track; ++i) key(kRight);
        return page()->GetTrack() == track;
    }
    Rgba pixelAt(int x, int y) {
        qzk_test::clearScreen(kBackground);
        state->Render();
        return qzk_test::readPixel(x, y);
    }
    Rgba mapPixel() { return pixelAt(kMapX + kMapW / 2, kMapY + kMapH / 2); }
    PopupMsg* popup() const { return dynamic_cast<PopupMsg*>(state->GetSceneStack().back().scene); }
    MainGameState& game() { return *gameState; }

    GameManager manager;
    std::unique_ptr<MainGameState> gameState;
    GameState* slots[3] = {};
};

// The display order shows 4 before 3 (and 12 before 11); the backwards
// tracks follow 7; a backwards track shows its forward track's picture.
TEST_F(TrackPageTest, RightStepsThroughTheDisplayOrder) {
    start();
    EXPECT_EQ(page()->GetTrack(), 0);
    EXPECT_FALSE(control("btn_left")->isVisible());
    EXPECT_EQ(mapPixel(), kTrackColours[0]);
    const int order[16] = {0, 1, 2, 4, 3, 5, 6, 7, 8, 9, 10, 12, 11, 13, 14, 15};
    for (int e = 1; e < 16; ++e) {
        key(kRight);
        EXPECT_EQ(page()->GetTrack(), order[e]) << e;
        EXPECT_EQ(mapPixel(), kTrackColours[order[e] % 8]) << e;
    }
    EXPECT_FALSE(control("btn_right")->isVisible());
    EXPECT_TRUE(control("btn_left")->isVisible());
    Platform::Audio::clearLog();
    key(kRight);
    EXPECT_EQ(page()->GetTrack(), 15);
    EXPECT_EQ(startCount("ui_move_1"), 0);
    key(kLeft);
    EXPECT_EQ(page()->GetTrack(), 14);
    EXPECT_EQ(startCount("ui_move_1"), 1);
}

TEST_F(TrackPageTest, WithTheExpansionTracksAbsentRightStopsAtTrack5) {
    start(kShortList);
    ASSERT_TRUE(moveTo(5));
    EXPECT_FALSE(control("btn_right")->isVisible());
    key(kRight);
    EXPECT_EQ(page()->GetTrack(), 5);
    EXPECT_EQ(page()->GetEntry(), 5);
}

// Entry speaks only the prompt; a backwards track is announced 0.8 s after
// the move as its forward name, the reverse sound and "backwards"; a move
// within the rest speaks only the last name.
TEST_F(TrackPageTest, EntrySpeaksThePromptAndABackwardsTrackItsThreeParts) {
    start();
    frames(100);
    Names voices;
    for (const std::string& cue : started())
        if (cue.rfind("h_", 0) == 0) voices.push_back(cue);
    EXPECT_EQ(voices, Names({kTrackPrompt}));
    ASSERT_TRUE(moveTo(8));
    frames(20);
    key(kRight);  // 9, before 8 was named
    Platform::Audio::clearLog();
    const uint64_t moved = Platform::Clock::nowMicroseconds();
    frames(48);
    EXPECT_EQ(startCount("h_BN_MedusaMeadows_5"), 0);
    frames(100);
    EXPECT_EQ(started(), Names({"h_BN_MedusaMeadows_5", "ui_reverse", "h_BN_Backwards_5"}));
    const uint64_t spoken = startTime("h_BN_MedusaMeadows_5") - moved;
    EXPECT_GE(spoken, 790000u);
    EXPECT_LE(spoken, 850000u);
    EXPECT_EQ(startCount("h_BN_QuorinzogsNeighborhood_5"), 0);
}

TEST_F(TrackPageTest, BackwardsNamesBreakTheirTailOntoASecondLineForFourTracks) {
    start();
    auto* name = static_cast<XGUI::UIStatic*>(control("track_name"));
    ASSERT_TRUE(moveTo(9));
    EXPECT_EQ(name->GetText(), "Medusa Meadows - Backwards!");
    ASSERT_TRUE(moveTo(11));
    // The backslash is the font's line break.
    EXPECT_EQ(name->GetText(), "Frim Bucket 500\\\t\t\t - Backwards!");
}

TEST_F(TrackPageTest, ACupTrackExplainsItsCupInAPopupAndStays) {
    start(kLockedTracks);
    ASSERT_TRUE(moveTo(5));
    EXPECT_TRUE(control("shell_lock")->isVisible());
    EXPECT_EQ(static_cast<XGUI::UIStatic*>(control("unlock_condition"))->GetText(), "Win tournament to unlock.");
    Platform::Audio::clearLog();
    key(kA);
    frames(2);
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->text(), "This track is not available.\nWin The Orva Lune Cup to\nunlock this track.\n");
    EXPECT_EQ(startCount("ui_select"), 0);
    EXPECT_EQ(game().GetMenuInfo()->mTrackId, 0);
    frames(60);
    key(kA);
    ASSERT_TRUE(frameUntil([&] { return stack().back() == "TrackSelectScreen"; }, 60));
    EXPECT_EQ(page()->GetTrack(), 5);
}

// A cup number past the five cups names no cup: the notice keeps its first
// line rather than reading past the cup names.
TEST_F(TrackPageTest, ACupNumberOutsideTheCupsShowsOnlyTheFirstLine) {
    start(kLockedTracks);
    ASSERT_TRUE(moveTo(7));
    key(kA);
    frames(2);
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->text(), "This track is not available.\n");
}

// The coin icon stands 5 pixels left of the count's first digit, at its own
// height: the count is left-aligned at x 260 and the icon 16 wide, so it
// moves from the page file's x 200 to 239.
TEST_F(TrackPageTest, TheCoinIconStandsFivePixelsLeftOfTheCount) {
    start(kLockedTracks);
    EXPECT_EQ(control("smallCoin")->GetPosX(), 239);
    EXPECT_EQ(control("smallCoin")->GetPosY(), 200);
}

TEST_F(TrackPageTest, ACoinOnlyLockIgnoresOK) {
    start(kLockedTracks);
    ASSERT_TRUE(moveTo(6));
    EXPECT_TRUE(control("shell_lock")->isVisible());
    Platform::Audio::clearLog();
    key(kA);
    frames(5);
    EXPECT_EQ(stack().back(), "TrackSelectScreen");
    EXPECT_EQ(startCount("ui_select"), 0);
    EXPECT_EQ(startCount("ui_popup"), 0);
}

// An open track goes to the preview with its id and into the main game
// state; back from the preview its name is spoken after the rest.
TEST_F(TrackPageTest, AnOpenTrackGoesToThePreviewAndIsNamedAgainOnReturn) {
    start(kLockedTracks);
    game().SetTrack(0);
    ASSERT_TRUE(moveTo(4));
    EXPECT_FALSE(control("shell_lock")->isVisible());
    frames(60);
    Platform::Audio::clearLog();
    key(kA);
    EXPECT_EQ(stack().back(), "TrackPreviewScreen");
    auto* preview = static_cast<XGUI::TrackPreviewScreen*>(state->GetMenuScene(EMMS_TRACK_PREVIEW));
    EXPECT_EQ(preview->GetTrackId(), 4);
    EXPECT_EQ(game().GetMenuInfo()->mTrackId, 4);
    EXPECT_EQ(startCount("ui_select"), 1);
    ASSERT_TRUE(state->PopScene(nullptr));
    frame();
    Platform::Audio::clearLog();
    frames(100);
    EXPECT_EQ(startCount("h_BN_BloomBallroom_5"), 1);
}

TEST_F(TrackPageTest, TheHintKeyPromptsAndHoldsInputUntilSaid) {
    start();
    frames(100);
    key(kHint);
    frames(2);
    EXPECT_FALSE(page()->CanPopupQuery());
    key(kRight);
    EXPECT_EQ(page()->GetTrack(), 0);
    ASSERT_TRUE(frameUntil([&] { return page()->CanPopupQuery(); }, 200));
    key(kRight);
    EXPECT_EQ(page()->GetTrack(), 1);
    Platform::Audio::clearLog();
    key(kB);
    frame();
    EXPECT_EQ(stack(), Names({"MainMenuScene"}));
    EXPECT_EQ(startCount("ui_cancel"), 1);
}

// The track page's names and the race's (the preview, the records) are the
// same tracks' names: forwards alike, backwards the race's with a plain
// " - Backwards!" where the page breaks some onto a second line.
TEST(TrackNames, ThePageAndTheRaceNameEachTrackAlike) {
    for (int id = 0; id < ETRACK_FIRST_BACKWARDS; ++id) {
        EXPECT_STREQ(EachTrackNames[id], race_choice::TRACK_NAMES[id]) << id;
        EXPECT_EQ(std::string(EachTrackNames[id + ETRACK_FIRST_BACKWARDS]),
                  std::string(race_choice::TRACK_NAMES[id]) + " - Backwards!")
            << id;
    }
    EXPECT_STREQ(EachTrackNames[ETRACK_TUTORIAL], race_choice::TRACK_NAMES[ETRACK_TUTORIAL]);
}

}  // namespace
}  // namespace menu_test
