// The play mode page: the prompt, the hint picture and the mode voices, the
// three choices by key and by touch, Back and the home key's question.
#include "General/BaseFramework/GameManager.h"
#include "General/BaseFramework/GameStateSlots.h"
#include "Platform/AudioMPI.h"
#include "ZogKart/GameProcess/MainGameState/MainGameState.h"
#include "ZogKart/GameProcess/MainMenuState/RaceSelect/KartSelectScreen.h"
#include "ZogKart/GameProcess/MainMenuState/RaceSelect/PlayModesSelectMenu.h"
#include "ZogKart/GameProcess/TutorialGameState/TutorialGameState.h"
#include "tests/ZogKart/GameProcess/MainMenuState/MenuFixture.h"

namespace menu_test {
namespace {

using Names = std::vector<std::string>;
using qzk_test::Rgba;

// The prompt the page starts on entry, and again on the hint key and on coming back from the kart
// page.
const char kModePrompt[] = "h_BN_ChooseAModeToPlay_5";

class PlayModesPageTest : public MenuStateBench {
protected:
    void SetUp() override {
        MenuStateBench::SetUp();
        build();
        MainMenuState::FirstTime = false;
        // Slot 0 stays null. Slot 1 holds the menu state, slot 2 the game state and slot 3 the
        // tutorial, and the driving school test expects that tutorial slot as the manager's
        // pending state.
        slots[1] = state.get();
        gameState = std::make_unique<MainGameState>();
        slots[2] = gameState.get();
        slots[3] = &tutorial;
        GameStateSlots::Register(slots, 4, &manager);
        // Starting undefined lets the choice tests see the page set the play mode. The driving
        // school test expects it to stay QTR_UNDEFINED.
        game().SetPlayMode(QTR_UNDEFINED);
        enter();
        frames(30);
        // Preset to tournament. ChoiceTest flips it to quick race when tournament is expected, so
        // in every case the page must change the mode for the check to pass.
        kartPage()->SetEnterMode(EKSM_TOURNAMENT);
        // The main menu page's play button opens the page.
        press(kA);
        frame();
        // The log is cleared after the push's update. The prompt then starts in the next update,
        // which is why the entry test finds it as the only started cue.
        Platform::Audio::clearLog();
        frame();
    }
    void TearDown() override {
        // Slots are withdrawn before gameState is destroyed, so no registered slot points at a
        // freed MainGameState.
        GameStateSlots::Withdraw(slots);
        gameState.reset();
        MenuStateBench::TearDown();
    }
    XGUI::KartSelectScreen* kartPage() const {
        return static_cast<XGUI::KartSelectScreen*>(state->GetMenuScene(EMMS_KART_SELECT));
    }
    XGUI::PlayModesSelectMenu* page() const {
        return static_cast<XGUI::PlayModesSelectMenu*>(state->GetMenuScene(EMMS_PLAY_MODES));
    }
    std::string focused() const {
        XGUI::UIControl* c = page()->GetDialog()->GetFocusControl();
        return c != nullptr ? c->GetName() : std::string("none");
    }
    void key(uint32_t k) {
        // One update per key, so the page handles each press before the next arrives.
        press(k);
        frame();
    }
    Rgba hintPixel() {
        qzk_test::clearScreen(Rgba{0, 0, 0, 255});
        state->Render();
        return qzk_test::readPixel(kModeHintX + kModeHintWidth / 2, kModeHintY + kModeHintHeight / 2);
    }
    MainGameState& game() { return *gameState; }
    GameManager manager;
    std::unique_ptr<MainGameState> gameState;
    TutorialGameState tutorial;
    // Zero-initialised, so any slot SetUp doesn't fill is null.
    GameState* slots[4] = {};
};

TEST_F(PlayModesPageTest, EntryShowsTheQuickRacePictureAndSpeaksOnlyThePrompt) {
    ASSERT_EQ(stack(), Names({"MainMenuScene", "PlayModesSelectMenu"}));
    frames(3);
    // The default quick race's mode voice is not spoken on entry.
    EXPECT_EQ(started(), Names({kModePrompt}));
    EXPECT_TRUE(cuePlaying(kModePrompt));
    EXPECT_EQ(focused(), "quickrace");
    EXPECT_EQ(hintPixel(), kQuickRaceHint);
}

struct ModeMoveCase {
    const char* what;
    std::vector<uint32_t> keys;
    const char* focus;
    Rgba hint;
    // In start order, beginning with the prompt from SetUp's last update.
    Names sounds;  // every cue started after the entry
};

class ModeMoveTest : public PlayModesPageTest, public ::testing::WithParamInterface<ModeMoveCase> {};

TEST_P(ModeMoveTest, TheModeVoicePlaysWheneverTheHintPictureChanges) {
    const ModeMoveCase& c = GetParam();
    for (uint32_t k : c.keys) key(k);
    frames(2);
    EXPECT_EQ(focused(), c.focus) << c.what;
    EXPECT_EQ(hintPixel(), c.hint) << c.what;
    EXPECT_EQ(started(), c.sounds) << c.what;
    // Any key move silences the prompt, even one that moves nothing, as the "left" and "up and
    // down" cases show.
    EXPECT_FALSE(cuePlaying(kModePrompt)) << c.what;
}

// Each mode voice starts before its "ui_move_1". A left or right move that changes nothing still
// sounds "ui_move_1", while up and down sound nothing at all.
INSTANTIATE_TEST_SUITE_P(
    Moves, ModeMoveTest,
    ::testing::Values(
        ModeMoveCase{"right onto tournament",
                     {kRight},
                     "tournament",
                     kTournamentHint,
                     {kModePrompt, "h_BN_Tournament_3", "ui_move_1"}},
        ModeMoveCase{"and left again onto quick race",
                     {kRight, kLeft},
                     "quickrace",
                     kQuickRaceHint,
                     {kModePrompt, "h_BN_Tournament_3", "ui_move_1", "h_BN_QuickPlay_3", "ui_move_1"}},
        ModeMoveCase{"left at the end of the row", {kLeft}, "quickrace", kQuickRaceHint, {kModePrompt, "ui_move_1"}},
        ModeMoveCase{"to driving school and past it",
                     {kRight, kRight, kRight},
                     "tutorials",
                     kDrivingSchoolHint,
                     {kModePrompt, "h_BN_Tournament_3", "ui_move_1", "h_BN_DrivingSchool_3", "ui_move_1", "ui_move_1"}},
        ModeMoveCase{
            "up and down move nothing and sound nothing", {kUp, kDown}, "quickrace", kQuickRaceHint, {kModePrompt}}));

// The first touch on a mode takes the focus, shows its picture and speaks its
// name; touching the mode already shown only sounds the move.
TEST_F(PlayModesPageTest, TouchingTheModeAlreadyShownOnlySoundsTheMove) {
    // kModeButtonX[1] is the second button, tournament. The offsets land inside it.
    touch(kModeButtonX[1] + 30, kModeButtonY + 20);
    frame();
    EXPECT_EQ(focused(), "tournament");
    EXPECT_EQ(hintPixel(), kTournamentHint);
    EXPECT_EQ(started(), Names({kModePrompt, "h_BN_Tournament_3", "ui_move_1"}));
    EXPECT_FALSE(cuePlaying(kModePrompt));
    release(kModeButtonX[1] + 30, kModeButtonY + 20);
    frame();
    // Letting go after the touch that took the focus chooses nothing; the page stays on top.
    EXPECT_EQ(stack().back(), "PlayModesSelectMenu");
    Platform::Audio::clearLog();
    touch(kModeButtonX[1] + 30, kModeButtonY + 20);
    frame();
    // The second touch changes no picture, so only "ui_move_1" sounds.
    EXPECT_EQ(started(), Names({"ui_move_1"}));
    EXPECT_EQ(hintPixel(), kTournamentHint);
}

TEST_F(PlayModesPageTest, AnyKeySilencesThePromptAndTheHintKeyRestartsIt) {
    frames(2);
    ASSERT_TRUE(cuePlaying(kModePrompt));
    // kUp moves nothing, yet it still stops the prompt.
    key(kUp);
    frames(2);
    EXPECT_FALSE(cuePlaying(kModePrompt));
    key(kHint);
    frames(2);
    EXPECT_TRUE(cuePlaying(kModePrompt));
    // Two starts: one on entry and one from the hint key.
    EXPECT_EQ(startCount(kModePrompt), 2);
    key(kDown);
    frames(2);
    EXPECT_FALSE(cuePlaying(kModePrompt));
}

struct ChoiceCase {
    const char* what;
    std::vector<uint32_t> keys;  // before A
    EENTERKARTSELECTMODE kartMode;
    QuickOrTournamentRace playMode;
};

class ChoiceTest : public PlayModesPageTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ChoiceTest, QuickRaceAndTournamentOpenTheKartPageInTheirMode) {
    const ChoiceCase& c = GetParam();
    // Sets the kart page's mode away from the expected one, so the check below proves the page set
    // it.
    if (c.kartMode == EKSM_TOURNAMENT) kartPage()->SetEnterMode(EKSM_QUICK_RACE);
    for (uint32_t k : c.keys) key(k);
    Platform::Audio::clearLog();
    key(kA);
    EXPECT_EQ(stack(), Names({"MainMenuScene", "PlayModesSelectMenu", "KartSelectScreen"})) << c.what;
    EXPECT_EQ(kartPage()->GetEnterMode(), c.kartMode) << c.what;
    EXPECT_EQ(game().GetMenuInfo()->mPlayMode, c.playMode) << c.what;
    EXPECT_EQ(startCount("ui_select"), 1) << c.what;
    // Neither choice asks the manager for a new state or sets a tutorial lesson.
    EXPECT_EQ(manager.GetPendingState(), nullptr) << c.what;
    EXPECT_EQ(tutorial.GetTutorialId(), 0) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Choices, ChoiceTest,
                         ::testing::Values(ChoiceCase{"quick race", {}, EKSM_QUICK_RACE, QTR_QUICK_RACE},
                                           ChoiceCase{"tournament", {kRight}, EKSM_TOURNAMENT, QTR_TOURNAMENT}));

TEST_F(PlayModesPageTest, DrivingSchoolLaunchesTheTutorialStateWithItsLesson) {
    // Two presses of kRight reach the driving school button, "tutorials".
    key(kRight);
    key(kRight);
    Platform::Audio::clearLog();
    key(kA);
    // The page sets lesson 1 on the tutorial and makes it the manager's pending state. The menu
    // stack and the play mode stay as they were.
    EXPECT_EQ(tutorial.GetTutorialId(), 1);
    EXPECT_EQ(manager.GetPendingState(), &tutorial);
    EXPECT_EQ(startCount("ui_select"), 1);
    EXPECT_EQ(stack(), Names({"MainMenuScene", "PlayModesSelectMenu"}));
    EXPECT_EQ(game().GetMenuInfo()->mPlayMode, QTR_UNDEFINED);
}

TEST_F(PlayModesPageTest, WithoutATutorialStateDrivingSchoolLaunchesNothing) {
    // The slots are re-registered with slot 3 empty, so the page finds no tutorial state to
    // launch.
    GameStateSlots::Withdraw(slots);
    slots[3] = nullptr;
    GameStateSlots::Register(slots, 4, &manager);
    key(kRight);
    key(kRight);
    key(kA);
    EXPECT_EQ(manager.GetPendingState(), nullptr);
    EXPECT_EQ(stack(), Names({"MainMenuScene", "PlayModesSelectMenu"}));
}

// Letting go of the touch on the focused mode chooses it.
TEST_F(PlayModesPageTest, LettingGoOfATouchOnTheFocusedModeChoosesIt) {
    touch(kModeButtonX[1] + 30, kModeButtonY + 20);
    // The first touch and release only focus tournament. The second pair, on the now focused
    // button, chooses it.
    release(kModeButtonX[1] + 30, kModeButtonY + 20);
    frame();
    ASSERT_EQ(stack().back(), "PlayModesSelectMenu");
    touch(kModeButtonX[1] + 30, kModeButtonY + 20);
    release(kModeButtonX[1] + 30, kModeButtonY + 20);
    frame();
    EXPECT_EQ(stack().back(), "KartSelectScreen");
    EXPECT_EQ(kartPage()->GetEnterMode(), EKSM_TOURNAMENT);
    EXPECT_EQ(game().GetMenuInfo()->mPlayMode, QTR_TOURNAMENT);
    EXPECT_EQ(startCount("ui_select"), 1);
}

TEST_F(PlayModesPageTest, BackLeavesThePageAndComingBackFromTheKartPageRestartsThePrompt) {
    key(kB);
    EXPECT_EQ(stack(), Names({"MainMenuScene"}));
    EXPECT_EQ(startCount("ui_cancel"), 1);
    // Back on the main menu page, its play button opens the play mode page again, as in SetUp.
    press(kA);
    frames(2);
    ASSERT_EQ(stack().back(), "PlayModesSelectMenu");
    key(kA);
    ASSERT_EQ(stack().back(), "KartSelectScreen");
    // Counted just before the pop, so the +1 below is only the restart on coming back.
    const int prompts = startCount(kModePrompt);
    ASSERT_TRUE(state->PopScene(nullptr));
    frames(3);
    EXPECT_EQ(stack().back(), "PlayModesSelectMenu");
    EXPECT_EQ(startCount(kModePrompt), prompts + 1);
    EXPECT_TRUE(cuePlaying(kModePrompt));
}

// The back button answers the first touch: the page leaves with "ui_cancel".
TEST_F(PlayModesPageTest, TouchingTheBackButtonLeavesThePage) {
    // This point lies on the page's back button.
    touch(50, 140);
    frame();
    EXPECT_EQ(stack(), Names({"MainMenuScene"}));
    EXPECT_EQ(startCount("ui_cancel"), 1);
    // Unlike the mode buttons, the back button acts on the first touch without sounding a move.
    EXPECT_EQ(startCount("ui_move_1"), 0);
}

TEST_F(PlayModesPageTest, TheHomeKeysQuestionOpensOverThePageAndSilencesThePrompt) {
    frames(2);
    ASSERT_TRUE(cuePlaying(kModePrompt));
    press(kHome);
    frames(30);
    // The question opens over the page and stays on top after 30 updates.
    EXPECT_EQ(stack().back(), "PopupMsg");
    EXPECT_FALSE(cuePlaying(kModePrompt));
}

// A page without the hint picture still chooses and speaks the mode names.
class PlayModesPageWithoutHintTest : public MenuStateBench {};

TEST_F(PlayModesPageWithoutHintTest, ChoosesAndSpeaksTheModeNames) {
    {
        {
            // The replacement page holds an Image "other" and the two buttons linked left and
            // right, but no hint picture control.
            extraUiFiles.push_back({"Page/menu_playmodes.xml",
                                    "<Page><Image Name=\"other\" Id=\"0\" x=\"0\" y=\"0\" Width=\"4\" Height=\"4\" "
                                    "NormalBackground=\"button\"/><ImageButton Name=\"quickrace\" Id=\"1\" x=\"20\" "
                                    "y=\"60\" Width=\"60\" Height=\"40\" Content=\"\" NormalBackground=\"button\" "
                                    "NavUpParentID=\"-1\" NavUpSubID=\"-1\" NavDownParentID=\"-1\" NavDownSubID=\"-1\" "
                                    "NavLeftParentID=\"-1\" NavLeftSubID=\"-1\" NavRightParentID=\"-1\" "
                                    "NavRightSubID=\"2\" DefaultFocusButton=\"True\"/><ImageButton Name=\"tournament\" "
                                    "Id=\"2\" x=\"130\" y=\"60\" Width=\"60\" Height=\"40\" Content=\"\" "
                                    "NormalBackground=\"button\" NavUpParentID=\"-1\" NavUpSubID=\"-1\" "
                                    "NavDownParentID=\"-1\" NavDownSubID=\"-1\" NavLeftParentID=\"-1\" "
                                    "NavLeftSubID=\"1\" NavRightParentID=\"-1\" NavRightSubID=\"-1\"/></Page>"});
            build();
            MainMenuState::FirstTime = false;
            enter();
            // Pushed directly, not through the main menu's play button.
            ASSERT_TRUE(state->PushScene(EMMS_PLAY_MODES, RA_NONE, nullptr, nullptr));
            frame();
            Platform::Audio::clearLog();
            press(kRight);
            frame();
            // The tournament voice is still spoken before "ui_move_1" even with no picture to
            // change.
            EXPECT_EQ(started(), Names({"h_BN_Tournament_3", "ui_move_1"}));
            press(kA);
            frame();
            EXPECT_EQ(stack().back(), "KartSelectScreen");
        }
    }
}

}  // namespace
}  // namespace menu_test
