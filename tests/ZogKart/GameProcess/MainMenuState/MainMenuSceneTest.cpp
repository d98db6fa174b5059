// The main menu page: hints and their voices, the buttons, the quit
// question, the expansion button and the announcement of a newly installed
// expansion, and pages that lack a control.
#include "General/Audio/AudioDevice.h"
#include "General/Base/Sys.h"
#include "General/Base/SysApplication.h"
#include "General/BaseFramework/GameManager.h"
#include "General/BaseFramework/GameStateSlots.h"
#include "General/XGUI/UIImageButton.h"
#include "Platform/AppManager.h"
#include "Platform/LTM.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerStatistic.h"
#include "ZogKart/GameObjects/PlayerProfile/UnlockManager.h"
#include "ZogKart/GameProcess/MainMenuState/MainMenuScene.h"
#include "ZogKart/GameProcess/MainMenuState/MenuExpasionPopup.h"
#include "ZogKart/GameProcess/Rovadarar/RovadararState.h"
#include "tests/ZogKart/GameProcess/MainMenuState/MenuFixture.h"

namespace menu_test {
namespace {

using Names = std::vector<std::string>;
using qzk_test::Rgba;

// hintVoicesPlaying() reports the playing voices in this array's order, so any expectation that
// holds more than one voice must list them in the same order.
const char* const kHintVoices[] = {"h_BN_Play_3",      "h_BN_Options_3",        "h_BN_Badges_3",       "h_BN_Records_3",
                                   "h_BN_Micromods_3", "h_BN_SpellingGarage_3", "h_BN_ExpansionPack_3"};

// The application object as the game registers it: the device's player and
// clock, and it asks the device to leave when the page asks it to, counting
// the requests.
class LeavingApplication : public sys::IApplication {
public:
    // The object registers itself for its whole lifetime and withdraws in its destructor. It must
    // therefore be declared before start() and outlive every frame that may ask it to leave, as
    // the quit test does.
    LeavingApplication() { sys::registerApplication(this); }
    ~LeavingApplication() { sys::withdrawApplication(this); }
    // Builds a temporary CSystem on each call, so the ID follows whatever player is current at
    // that moment.
    uint32_t getSystemPlayerID() const override { return LTM::CSystem().GetCurrentPlayerID(); }
    void pushApp(const char*) override {}
    // Counts first and then forwards to sys::popApp. The quit test checks both this count and the
    // app manager's PopCount, so one Yes must reach each of them exactly once.
    void popApp() override {
        ++leaves;
        sys::popApp();
    }
    // The clock stands still here; only the absolute time moves, through the global clock.
    float getTotalTime() const override { return 0.0f; }
    float getStepTime() const override { return 0.0f; }
    void resetTime() override {}
    float getAbsoluteTime() const override { return sys::getGlobalTime(); }
    void swapBuffers() override {}

    // Number of popApp calls. It is 0 after No and 1 after Yes in the quit test.
    int leaves = 0;
};

class MainMenuPageTest : public MenuStateBench {
protected:
    // FirstTime is cleared between build() and enter() so the entry opens on the main menu page.
    // With it set, the first entry shows the splash.
    void start(const BenchOptions& options = {}) {
        build(options);
        MainMenuState::FirstTime = false;
        enter();
    }
    // Sets the profile's expansion flag and fifth cup before the entry.
    void startWithExpansion(bool announced, int cup4) {
        // Both profile values are written after build() and before enter(), because the entry
        // reads them to decide on the announcement. Only announced false with cup4 2 produces the
        // notice. The other four pairs tested leave the page alone.
        BenchOptions options;
        options.expansion = true;
        build(options);
        getRecord<PlayerStatistic>()->value<bool>(PlayerStatistic::EXPANSION_NOTICE) = announced;
        getRecord<UnlockManager>()->TournamentCupInfo(4) = cup4;
        MainMenuState::FirstTime = false;
        enter();
    }
    XGUI::MainMenuScene* page() const {
        return static_cast<XGUI::MainMenuScene*>(state->GetMenuScene(EMMS_MAIN_MENU));
    }
    XGUI::MenuExpasionPopup* notice() const {
        return static_cast<XGUI::MenuExpasionPopup*>(state->GetMenuScene(EMMS_EXPANSION_POPUP));
    }
    // Returns "none" when nothing holds the focus, so comparisons never dereference null.
    std::string focused() const {
        XGUI::UIControl* c = page()->GetDialog()->GetFocusControl();
        return c != nullptr ? c->GetName() : std::string("none");
    }
    // The key, then a frame.
    void key(uint32_t k) {
        press(k);
        frame();
    }
    // The hint voices playing now.
    static Names hintVoicesPlaying() {
        Names playing;
        for (const char* v : kHintVoices)
            if (cuePlaying(v)) playing.push_back(v);
        return playing;
    }
    // Clears to opaque black, renders the whole state and samples the centre of the hint area.
    // Each hint picture is a flat colour, so one pixel identifies it, and black means nothing was
    // drawn there.
    Rgba hintPixel() {
        qzk_test::clearScreen(Rgba{0, 0, 0, 255});
        state->Render();
        return qzk_test::readPixel(kHintX + kHintWidth / 2, kHintY + kHintHeight / 2);
    }
    // Reads the profile flag that the entry both checks and sets for the expansion announcement.
    bool statisticFlag() const { return getRecord<PlayerStatistic>()->value<bool>(PlayerStatistic::EXPANSION_NOTICE); }
};

// After entry the page is ready at once, with no flash, and the bubbles and the music each start
// exactly once.
TEST_F(MainMenuPageTest, EntersWithThePlayHintTheBubblesAndTheMusic) {
    start();
    EXPECT_EQ(focused(), "btn_play");
    EXPECT_EQ(page()->GetHintPicture(), "UITextureOutOfPage/main_menu/main_menu_font_play");
    EXPECT_EQ(hintPixel(), kPlayHint);
    EXPECT_TRUE(page()->IsReady());
    EXPECT_FALSE(page()->IsFlash());
    EXPECT_EQ(startCount("amb_bubbles"), 1);
    EXPECT_EQ(startCount("QLM_MainMenu"), 1);
    EXPECT_TRUE(cuePlaying("QLM_MainMenu"));
}

struct MoveCase {
    const char* what;
    std::vector<uint32_t> keys;
    const char* focus;        // where the focus ends
    const char* hintVoice;    // the voice playing at the end, null for none
    Rgba hint;                // the hint picture at the end
    // Count of "ui_move_1" cues. Every direction key adds one, even one that cannot move the
    // focus.
    int moveSounds;
};

class MoveTest : public MainMenuPageTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveTest, TheFocusedButtonsHintIsShownAndSpokenAndEveryDirectionKeySounds) {
    const MoveCase& c = GetParam();
    start();
    for (uint32_t k : c.keys) key(k);
    // Two further frames let a newly focused hint's voice start before it is sampled.
    frames(2);
    EXPECT_EQ(focused(), c.focus) << c.what;
    EXPECT_EQ(hintPixel(), c.hint) << c.what;
    EXPECT_EQ(startCount("ui_move_1"), c.moveSounds) << c.what;
    EXPECT_EQ(hintVoicesPlaying(), c.hintVoice != nullptr ? Names{c.hintVoice} : Names{}) << c.what;
}

// "left at the edge" keeps btn_play and its picture and sounds once, but speaks no hint. "to the
// expansion, not installed" goes right, right, down: three sounds, ending on
// main_menu_expansion_pack with the missing-expansion picture.
INSTANTIATE_TEST_SUITE_P(
    Moves, MoveTest,
    ::testing::Values(MoveCase{"right", {kRight}, "btn_options", "h_BN_Options_3", kOptionsHint, 1},
                      MoveCase{"left at the edge", {kLeft}, "btn_play", nullptr, kPlayHint, 1},
                      MoveCase{"up at the edge", {kUp, kUp}, "btn_play", nullptr, kPlayHint, 2},
                      MoveCase{"down", {kDown}, "btn_badges", "h_BN_Badges_3", kBadgesHint, 1},
                      MoveCase{"right twice, the first voice cut", {kRight, kRight}, "btn_micromods", "h_BN_Micromods_3",
                               kMicromodsHint, 2},
                      MoveCase{"to the garage", {kDown, kRight}, "btn_dds", "h_BN_SpellingGarage_3", kGarageHint, 2},
                      MoveCase{"to the expansion, not installed", {kRight, kRight, kDown}, "main_menu_expansion_pack",
                               "h_BN_ExpansionPack_3", kMissingExpansionHint, 3},
                      MoveCase{"there and back", {kRight, kLeft}, "btn_play", "h_BN_Play_3", kPlayHint, 2}));

TEST_F(MainMenuPageTest, AMoveCutsTheVoiceOfThePreviousHint) {
    start();
    // The first move starts the options hint. The second move must stop it before the micromods
    // hint plays.
    key(kRight);
    ASSERT_TRUE(cuePlaying("h_BN_Options_3"));
    key(kRight);
    frames(2);
    EXPECT_FALSE(cuePlaying("h_BN_Options_3"));
    EXPECT_EQ(hintVoicesPlaying(), Names{"h_BN_Micromods_3"});
}

struct OpenCase {
    std::vector<uint32_t> keys;
    const char* page;
    const char* cue;
    const char* replayed;  // the hint voice spoken again when the page closes
    Names entered;         // what the page itself plays on entry, after the cue
    Names left;            // what the page itself plays as it leaves, after "ui_cancel"
    // The micromods page needs 120 frames before B is taken. The others accept B at once.
    int settle = 0;        // frames before B: the page's introduction holds input
};

// Expected cue order: the key's own cue first, then what the page adds.
Names joined(const char* first, const Names& more) {
    Names all{first};
    all.insert(all.end(), more.begin(), more.end());
    return all;
}

class OpenTest : public MainMenuPageTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenTest, AOpensTheButtonsPageWithItsSoundAndBackReplaysTheHint) {
    const OpenCase& c = GetParam();
    start();
    for (uint32_t k : c.keys) key(k);
    // Sixty frames let the focus hint finish before the log is cleared, so only the cues caused by
    // A are compared.
    frames(60);
    Platform::Audio::clearLog();
    key(kA);
    EXPECT_EQ(stack(), Names({"MainMenuScene", c.page}));
    EXPECT_EQ(started(), joined(c.cue, c.entered));
    // The page below is frozen and hidden.
    EXPECT_EQ(state->GetSceneStack().front().action, RA_NONE);
    frames(c.settle);
    Platform::Audio::clearLog();
    key(kB);
    EXPECT_EQ(stack(), Names({"MainMenuScene"}));
    // Expected on leaving: "ui_cancel", then the page's own leaving cues, then the focused
    // button's hint spoken again, last. For the options page that is ui_cancel, QLM_MainMenu,
    // h_BN_Options_3.
    Names left = joined("ui_cancel", c.left);
    left.push_back(c.replayed);
    EXPECT_EQ(started(), left);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, OpenTest,
    ::testing::Values(
        OpenCase{{}, "PlayModesSelectMenu", "ui_startraceing", "h_BN_Play_3", {"amb_bubbles"}, {}, 0},
        OpenCase{{kRight},
                 "OptionScreen",
                 "ui_select",
                 "h_BN_Options_3",
                 {"h_BN_ChangeYrSttngsChckOtCntrl_5", "amb_bubbles", "QLM_RaceOptionsMenu"},
                 {"QLM_MainMenu"},
                 0},
        OpenCase{{kRight, kRight}, "MenuMicroModsMenu", "ui_select", "h_BN_Micromods_3", {"amb_bubbles"}, {}, 120}));

// The garage button asks the game manager for the garage state, entered
// from the main menu, without a sound; the page stays until the switch.
TEST_F(MainMenuPageTest, TheGarageButtonLaunchesTheGarageStateEnteredFromTheMainMenu) {
    // The state's slot table with the menu state in slot 1 and the garage in slot 6. Eight entries
    // are registered, and they are withdrawn before the local manager and garage are destroyed at
    // the end of the test.
    start();
    GameManager manager;
    RovadararState garage;
    GameState* slots[8] = {};
    slots[1] = state.get();
    slots[6] = &garage;
    GameStateSlots::Register(slots, 8, &manager);
    // Down then right focuses btn_dds, the garage button, as in the move cases.
    key(kDown);
    key(kRight);
    frames(60);
    Platform::Audio::clearLog();
    key(kA);
    // The switch is only pending, which is why the stack still holds the main menu page.
    EXPECT_EQ(manager.GetPendingState(), &garage);
    EXPECT_EQ(garage.GetEnterFrom(), ERDF_MAIN_MENU);
    EXPECT_EQ(started(), Names{});
    EXPECT_EQ(stack(), Names({"MainMenuScene"}));
    GameStateSlots::Withdraw(slots);
}

TEST_F(MainMenuPageTest, TouchingAButtonShowsItsHintAndATapOnTheFocusedButtonOpensIt) {
    start();
    Platform::Audio::clearLog();
    // The first touch only moves the focus. Its hint voice is logged before the move sound, and
    // releasing does not open the page.
    touch(150, 60);  // btn_options: it takes the focus
    frame();
    EXPECT_EQ(hintPixel(), kOptionsHint);
    EXPECT_EQ(started(), Names({"h_BN_Options_3", "ui_move_1"}));
    release(150, 60);
    frame();
    EXPECT_EQ(stack(), Names({"MainMenuScene"}));
    Platform::Audio::clearLog();
    // A second touch and release on the button that already has the focus opens its page, with
    // ui_select and then the options page's own entry cues.
    touch(150, 60);  // pressed: the hint is shown already, no sound
    release(150, 60);
    frame();
    EXPECT_EQ(stack(), Names({"MainMenuScene", "OptionScreen"}));
    // The options page enters with its instruction, bubbles and music.
    EXPECT_EQ(started(),
              Names({"ui_select", "h_BN_ChangeYrSttngsChckOtCntrl_5", "amb_bubbles", "QLM_RaceOptionsMenu"}));
}

TEST_F(MainMenuPageTest, TheHintKeyHasNoUseHere) {
    start();
    Platform::Audio::clearLog();
    // The hint key is refused with "ui_invalid" and nothing else.
    key(kHint);
    EXPECT_EQ(started(), Names({"ui_invalid"}));
}

TEST_F(MainMenuPageTest, TheQuitQuestionSpeaksNoKeepsThePageYesLeavesTheGameOnce) {
    // Declared before start() so the page's Yes finds it registered.
    LeavingApplication app;
    start();
    key(kHome);
    frames(120);
    ASSERT_EQ(stack(), Names({"MainMenuScene", "PopupMsg"}));
    auto* popup = dynamic_cast<PopupMsg*>(state->GetCurrentScene());
    EXPECT_EQ(popup->text().rfind("Are you sure you want to quit?", 0), 0u);
    Names heard;
    for (const std::string& cue : started())
        if (cue.rfind("h_BN_", 0) == 0 && cue != "h_BN_Play_3") heard.push_back(cue);
    EXPECT_EQ(heard, Names({"h_BN_AreYouSureYouWantToQuit_4", "h_BN_Yes_1", "h_BN_OrNo_4"}));
    key(kB);
    frames(30);
    EXPECT_EQ(stack(), Names({"MainMenuScene"}));
    EXPECT_EQ(CAppManager::Instance()->PopCount(), 0);
    EXPECT_EQ(app.leaves, 0);
    key(kHome);
    frames(3);
    // The sequence ID read three frames after Home must differ from the one read thirty frames
    // later, which must still be playing. So the question moves on to a new voice sequence while
    // it is open.
    const int voice = page()->GetQuitVoiceSequence();
    frames(30);
    ASSERT_TRUE(AudioDevice::sInstance()->isSequencePlaying(page()->GetQuitVoiceSequence()));
    EXPECT_NE(page()->GetQuitVoiceSequence(), voice);
    key(kA);
    frames(30);
    // Yes leaves through the application object, which asks the device.
    EXPECT_EQ(app.leaves, 1);
    EXPECT_EQ(CAppManager::Instance()->PopCount(), 1);
    EXPECT_FALSE(AudioDevice::sInstance()->isSequencePlaying(page()->GetQuitVoiceSequence()));
}

TEST_F(MainMenuPageTest, WithoutTheExpansionItsButtonExplainsAndTheFlagIsCleared) {
    build();
    // The flag is set without the expansion. The entry clears it, as the next check shows.
    getRecord<PlayerStatistic>()->value<bool>(PlayerStatistic::EXPANSION_NOTICE) = true;
    MainMenuState::FirstTime = false;
    enter();
    EXPECT_FALSE(statisticFlag());
    auto* button = dynamic_cast<XGUI::UIImageButton*>(page()->GetDialog()->GetControl("main_menu_expansion_pack"));
    ASSERT_NE(button, nullptr);
    using XGUI::UIImageButton;
    // Without the expansion the button shows the _03 picture when normal or pressed, and _04 when
    // focused.
    EXPECT_EQ(button->GetImageData(UIImageButton::PICTURE_NORMAL).path(), "UITextureOutOfPage/main_menu/main_menu_expansion_pack_03");
    EXPECT_EQ(button->GetImageData(UIImageButton::PICTURE_PRESSED).path(), "UITextureOutOfPage/main_menu/main_menu_expansion_pack_03");
    EXPECT_EQ(button->GetImageData(UIImageButton::PICTURE_FOCUS).path(), "UITextureOutOfPage/main_menu/main_menu_expansion_pack_04");
    // Right, right, down focuses main_menu_expansion_pack.
    key(kRight);
    key(kRight);
    key(kDown);
    Platform::Audio::clearLog();
    key(kA);
    EXPECT_EQ(started(), Names({"expansionPackNotExist", "ui_select"}));
    EXPECT_FALSE(cuePlaying("h_BN_ExpansionPack_3"));
    // A second A during the explanation adds only another "ui_select". "expansionPackNotExist"
    // does not start again, and no page opens.
    key(kA);  // still explaining: not started again
    EXPECT_EQ(started(), Names({"expansionPackNotExist", "ui_select", "ui_select"}));
    EXPECT_EQ(stack(), Names({"MainMenuScene"}));
    // Back from a page with the expansion hint shown: nothing is spoken again.
    ASSERT_TRUE(state->PushScene(EMMS_CREDITS, RA_NONE, nullptr, nullptr));
    frame();
    Platform::Audio::clearLog();
    key(kB);
    EXPECT_EQ(started(), Names({"ui_cancel"}));
}

TEST_F(MainMenuPageTest, ANewlyInstalledExpansionIsAnnouncedOnceByANoticeThatClosesItselfAfterFourSeconds) {
    // Not yet announced and cup4 2: the one combination that shows the notice on entry.
    startWithExpansion(false, 2);
    EXPECT_TRUE(page()->IsFlash());
    EXPECT_FALSE(page()->IsReady());
    EXPECT_TRUE(statisticFlag());
    ASSERT_EQ(stack(), Names({"MainMenuScene", "MenuExpasionPopup"}));
    EXPECT_TRUE(notice()->IsSelfClosing());
    // Unlike a page opened from the menu, the page beneath this notice keeps RA_RENDER, so it is
    // still drawn.
    EXPECT_EQ(state->GetSceneStack().front().action, RA_RENDER);
    EXPECT_EQ(startCount("h_BN_ExpansionPckInstlldDvoAnd_3"), 1);
    // No input reaches the notice or the page.
    for (uint32_t k : {kA, kB, kRight, kHint}) key(k);
    touch(160, 120);
    EXPECT_EQ(startCount("ui_move_1"), 0);
    EXPECT_EQ(startCount("ui_invalid"), 0);
    // Open until its time is over 4.0 s: entered in the first frame, 4.0 s later still there.
    const int frames40 = static_cast<int>(4.0 * 4096 / kFrame);
    frames(frames40 - 5);
    EXPECT_EQ(stack().back(), "MenuExpasionPopup");
    frames(8);
    EXPECT_EQ(stack(), Names({"MainMenuScene"}));
    // The page's flash then runs (1 s) with input still ignored, then it is ready.
    EXPECT_TRUE(page()->IsFlash());
    // During the flash a move is ignored and the focus stays on btn_play.
    key(kRight);
    EXPECT_EQ(focused(), "btn_play");
    ASSERT_TRUE(frameUntil([&] { return page()->IsReady(); }, 120));
    EXPECT_FALSE(page()->IsFlash());
    key(kRight);
    EXPECT_EQ(focused(), "btn_options");
    // A later entry does not announce again.
    state->ExitState();
    enter();
    EXPECT_EQ(stack(), Names({"MainMenuScene"}));
    EXPECT_TRUE(page()->IsReady());
}

struct QuietCase {
    bool announced;
    int cup4;
};

class QuietExpansionTest : public MainMenuPageTest, public ::testing::WithParamInterface<QuietCase> {};

// In every tested pair the entry leaves the flag set and no announcement is spoken.
TEST_P(QuietExpansionTest, AnInstalledExpansionWithoutNewsIsNotAnnounced) {
    startWithExpansion(GetParam().announced, GetParam().cup4);
    EXPECT_EQ(stack(), Names({"MainMenuScene"}));
    EXPECT_TRUE(page()->IsReady());
    EXPECT_TRUE(statisticFlag());
    EXPECT_EQ(startCount("h_BN_ExpansionPckInstlldDvoAnd_3"), 0);
    // Its notice would announce itself, should it be shown on this entry.
    EXPECT_TRUE(notice()->IsSelfClosing());
}

INSTANTIATE_TEST_SUITE_P(Quiet, QuietExpansionTest,
                         ::testing::Values(QuietCase{true, 2}, QuietCase{false, 0}, QuietCase{false, 1},
                                           QuietCase{true, 0}));

TEST_F(MainMenuPageTest, TheExpansionButtonOpensTheNoticeThatWaitsForItsVoiceThenForAKey) {
    // Announced and cup4 0: no notice on entry, so the button can open it by hand.
    startWithExpansion(true, 0);
    using XGUI::UIImageButton;
    auto* button = dynamic_cast<UIImageButton*>(page()->GetDialog()->GetControl("main_menu_expansion_pack"));
    // With the expansion the button uses the picture with no suffix when normal and _02 when
    // focused.
    EXPECT_EQ(button->GetImageData(UIImageButton::PICTURE_NORMAL).path(), "UITextureOutOfPage/main_menu/main_menu_expansion_pack");
    EXPECT_EQ(button->GetImageData(UIImageButton::PICTURE_FOCUS).path(), "UITextureOutOfPage/main_menu/main_menu_expansion_pack_02");
    key(kRight);
    key(kRight);
    key(kDown);
    EXPECT_EQ(hintPixel(), kExpansionHint);
    Platform::Audio::clearLog();
    key(kA);
    frame();
    ASSERT_EQ(stack(), Names({"MainMenuScene", "MenuExpasionPopup"}));
    // Opened by the button, the notice waits for a key instead of closing after four seconds.
    EXPECT_FALSE(notice()->IsSelfClosing());
    EXPECT_EQ(started(), Names({"ui_select", "h_BN_TheExpnsnPckHsBnInstlld_3"}));
    // While it speaks, keys are ignored; it does not close by itself.
    key(kA);
    key(kB);
    EXPECT_EQ(stack().back(), "MenuExpasionPopup");
    // Six seconds outlast both its voice and the four seconds after which the announcement's
    // notice closes itself.
    frames(60 * 6);
    EXPECT_EQ(stack().back(), "MenuExpasionPopup");
    Platform::Audio::clearLog();
    key(kB);
    EXPECT_EQ(stack(), Names({"MainMenuScene"}));
    // The expansion hint is shown: nothing spoken again on return.
    EXPECT_EQ(started(), Names({"ui_cancel"}));
}

TEST_F(MainMenuPageTest, TheMusicStartsOnceAndStopsWhenTheStateIsLeft) {
    start();
    // Each round moves right, opens the focused page and goes back. That opens the options page on
    // the first round only.
    for (int i = 0; i < 3; ++i) {
        key(kRight);
        key(kA);
        key(kB);
    }
    // Once by the page, once more by the options page (opened once here) as it leaves.
    EXPECT_EQ(startCount("QLM_MainMenu"), 2);
    state->ExitState();
    // Two frames let the stop take effect before the cue is checked.
    frames(2);
    EXPECT_FALSE(cuePlaying("QLM_MainMenu"));
}

struct BrokenPageCase {
    const char* what;
    // Which of the main menu page file's controls and animation are present. The cases name
    // hintControl and expansionButton. The other two flags are "in" and flash_play_icon.
    PageOptions page;
};

class BrokenPageTest : public MainMenuPageTest, public ::testing::WithParamInterface<BrokenPageCase> {};

TEST_P(BrokenPageTest, APageWithoutAControlOrAnimationStillWorks) {
    const BrokenPageCase& c = GetParam();
    BenchOptions options;
    options.page = c.page;
    options.expansion = true;
    build(options);
    // Expansion installed and cup4 2 on a fresh profile. The six seconds of frames give any entry
    // announcement and flash time to end before the keys.
    getRecord<UnlockManager>()->TournamentCupInfo(4) = 2;
    MainMenuState::FirstTime = false;
    // A missing control is reported on standard output with its name in quotes, which the checks
    // below search for.
    std::string out = qzk_test::captureStdout([&] {
        enter();
        frames(60 * 6);
        key(kRight);
        frames(30);
        key(kA);
        key(kB);
        key(kDown);
        key(kA);
        frames(60 * 2);
    });
    EXPECT_TRUE(page()->IsReady()) << c.what;
    EXPECT_EQ(stack().front(), "MainMenuScene") << c.what;
    // The options hint must be spoken even when the page lacks hint_text.
    EXPECT_GE(startCount("h_BN_Options_3"), 1) << c.what;
    if (!c.page.hintControl) {
        EXPECT_NE(out.find("\"hint_text\""), std::string::npos) << c.what;
    }
    if (!c.page.expansionButton) {
        EXPECT_NE(out.find("\"main_menu_expansion_pack\""), std::string::npos) << c.what;
    }
}

// The last case drops every flag at once. The page must still become ready and speak the options
// hint.
INSTANTIATE_TEST_SUITE_P(Pages, BrokenPageTest,
                         ::testing::Values(BrokenPageCase{"without hint_text", {false, true, false, true}},
                                           BrokenPageCase{"without the expansion button", {false, true, true, false}},
                                           BrokenPageCase{"without flash_play_icon", {false, false, true, true}},
                                           BrokenPageCase{"with in", {true, true, true, true}},
                                           BrokenPageCase{"with none of them", {false, false, false, false}}));

}  // namespace
}  // namespace menu_test
