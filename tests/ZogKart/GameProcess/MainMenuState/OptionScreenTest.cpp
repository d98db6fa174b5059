// The options page on the menu bench: what entry plays and shows, the hint
// picture and the option line one update later, opening the four options,
// the lines a covering page, the home key and the hint key cut or keep,
// leaving with the main menu music back, and a page without its picture.
#include <iterator>
#include <string>
#include <vector>

#include "General/Audio/AudioDevice.h"
#include "ZogKart/GameObjects/MenuTemplates/BubbleAnimation.h"
#include "ZogKart/GameProcess/MainMenuState/Options/OptionScreen.h"
#include "tests/ZogKart/GameProcess/MainMenuState/MenuFixture.h"
#include "tests/ZogKart/GameProcess/MainMenuState/OptionPagesFixture.h"

namespace menu_test {
namespace {

using Names = std::vector<std::string>;
using qzk_test::Rgba;
using XGUI::OptionScreen;

// The instruction cue the page starts on entry and again on the hint key. linesPlaying() always
// lists it after any option line, whatever order they started in.
const char kInstruction[] = "h_BN_ChangeYrSttngsChckOtCntrl_5";
// The option lines in the page's order from the top: entry i belongs to the option reached by i
// presses of kDown from the default focus. Both the Up/Down table and OptionOpenTest's cases
// depend on this order.
const char* const kLines[] = {"h_BN_Controls_3", "h_BN_Settings_3", "h_BN_Records_3", "h_BN_Credits_3"};

class OptionScreenTest : public MenuStateBench {
protected:
    // The main menu page with its music, then the options page over it.
    void open() {
        // Every test in these files clears FirstTime between build() and enter(), so entry takes
        // the same path each time.
        build();
        MainMenuState::FirstTime = false;
        enter();
        frame();
        // An ASSERT in a void helper returns only from open(). If it fails, the test goes on but
        // is already marked failed.
        ASSERT_TRUE(cuePlaying("QLM_MainMenu"));
        // Clearing the log once the main menu music is confirmed leaves sounds() with only what
        // the push starts. That is why the entry test expects exactly the instruction and the
        // options music.
        Platform::Audio::clearLog();
        state->PushScene(EMMS_OPTIONS, RA_NONE, nullptr, nullptr);
        frame();
    }
    // The static_cast depends on EMMS_OPTIONS naming the OptionScreen. The object stays reachable
    // after it leaves the stack, and the Back test still reads its bubbles and hint image through
    // it.
    OptionScreen* page() const { return static_cast<OptionScreen*>(state->GetMenuScene(EMMS_OPTIONS)); }
    // The cues started since the log was cleared, the bubbles' sound left out.
    static Names sounds() {
        Names out;
        // "amb_bubbles" is left out because the entry test counts its start on its own with
        // startCount.
        for (const std::string& cue : started())
            if (cue != "amb_bubbles") out.push_back(cue);
        return out;
    }
    // The page's lines sounding now (a stop takes effect at the audio device's next update).
    static Names linesPlaying() {
        Names out;
        // Checks the option lines first and then the instruction. For example, a settings line
        // plus a replayed instruction comes out as {Settings, Instruction}.
        for (const char* line : kLines)
            if (playing(line)) out.push_back(line);
        if (playing(kInstruction)) out.push_back(kInstruction);
        return out;
    }
    static bool playing(const char* cue) { return AudioDevice::sInstance()->IsSoundCuePlaying(cue); }
    Rgba hintPixel() {
        // The screen is cleared to opaque black first, so a pixel left from an earlier render
        // can't make a later check pass.
        qzk_test::clearScreen(Rgba{0, 0, 0, 255});
        state->Render();
        // Samples the centre of the hint square, where the focused option's picture colour shows.
        return qzk_test::readPixel(kOptionHintX + kOptionHintSize / 2, kOptionHintY + kOptionHintSize / 2);
    }
    std::string focused() const {
        XGUI::UIControl* c = page()->GetDialog()->GetFocusControl();
        // Returns "none" when nothing has focus, so a lost focus fails the comparison with a
        // readable name instead of dereferencing null.
        return c != nullptr ? c->GetName() : std::string("none");
    }
};

TEST_F(OptionScreenTest, EntrySpeaksTheInstructionAloneSwapsTheMusicAndShowsTheFocusedOption) {
    open();
    EXPECT_EQ(stack(), (Names{"MainMenuScene", "OptionScreen"}));
    EXPECT_EQ(focused(), "controls_bb");
    EXPECT_EQ(sounds(), (Names{kInstruction, "QLM_RaceOptionsMenu"}));
    EXPECT_FALSE(cuePlaying("QLM_MainMenu"));
    EXPECT_TRUE(cuePlaying("QLM_RaceOptionsMenu"));
    // No option line is queued on entry. Only the instruction speaks, as the check after three
    // more frames confirms.
    EXPECT_EQ(page()->GetPendingVoice(), 0);
    ASSERT_NE(page()->GetBubbles(), nullptr);
    EXPECT_EQ(startCount("amb_bubbles"), 1);
    EXPECT_EQ(hintPixel(), kControlsPicture);
    frames(3);
    // Three updates later the focused option's line has still not been started, so entry speaks
    // the instruction alone.
    EXPECT_EQ(linesPlaying(), Names{kInstruction});
    EXPECT_FALSE(playing("QLM_MainMenu"));
}

TEST_F(OptionScreenTest, EntryStopsEveryVoiceOfThePageBelow) {
    build();
    MainMenuState::FirstTime = false;
    enter();
    press(kRight);  // the main menu page speaks the options hint
    frame();
    // Confirms the main menu's hint is sounding before the push, so the later EXPECT_FALSE shows
    // that entering the page stopped it.
    ASSERT_TRUE(cuePlaying("h_BN_Options_3"));
    state->PushScene(EMMS_OPTIONS, RA_NONE, nullptr, nullptr);
    frame();
    EXPECT_FALSE(cuePlaying("h_BN_Options_3"));
    EXPECT_TRUE(cuePlaying(kInstruction));
}

TEST_F(OptionScreenTest, UpAndDownChangeThePictureAtOnceAndTheLineOneUpdateLater) {
    open();
    struct Step {
        uint32_t key;
        const char* focus;  // after the move
        Rgba picture;
        const char* line;  // spoken at the next update, or null
    };
    // Each step's focus, picture and line hold after its key. A line is given only when the move
    // changes the picture; moves onto btn_ok, back onto credits, or up at the top leave both as
    // they were.
    const Step steps[] = {{kDown, "settings_bb", kSettingsPicture, "h_BN_Settings_3"},
                          {kDown, "records_bb", kRecordsPicture, "h_BN_Records_3"},
                          {kDown, "credits_bb", kCreditsPicture, "h_BN_Credits_3"},
                          {kDown, "btn_ok", kCreditsPicture, nullptr},    // no option: picture and line stay
                          {kUp, "credits_bb", kCreditsPicture, nullptr},  // its picture is shown already
                          {kUp, "records_bb", kRecordsPicture, "h_BN_Records_3"},
                          {kUp, "settings_bb", kSettingsPicture, "h_BN_Settings_3"},
                          {kUp, "controls_bb", kControlsPicture, "h_BN_Controls_3"},
                          {kUp, "controls_bb", kControlsPicture, nullptr}};  // no neighbour above
    for (const Step& s : steps) {
        SCOPED_TRACE(s.focus);
        // Cleared per step, so sounds() holds only the cues of this one move.
        Platform::Audio::clearLog();
        press(s.key);
        EXPECT_EQ(focused(), s.focus);
        EXPECT_EQ(hintPixel(), s.picture);
        // Right after the press the new line has not started yet, because it begins one update
        // after the move. A step with no line looks up "none" instead of passing a null name.
        EXPECT_EQ(startCount(s.line != nullptr ? s.line : "none"), 0);
        // Two updates: one for the delayed line to start, one for the device to carry out the stop
        // of the line it replaced. For example, going from settings to records leaves only
        // Records_3 sounding.
        frames(2);
        if (s.line != nullptr) {
            EXPECT_EQ(sounds(), (Names{"ui_move_1", s.line}));
            EXPECT_EQ(linesPlaying(), Names{s.line});
        } else {
            // A move that shows no new option still sounds "ui_move_1", even at the top where the
            // focus can't move.
            EXPECT_EQ(sounds(), Names{"ui_move_1"});
        }
    }
}

struct OptionOpenCase {
    // Presses of kDown from the default focus. Values 0 to 3 reach the four options in kLines
    // order.
    int downs;
    EMAINMENUSCENE scene;
    const char* page;
};

class OptionOpenTest : public OptionScreenTest, public ::testing::WithParamInterface<OptionOpenCase> {};

TEST_P(OptionOpenTest, AOpensTheFocusedOptionOverTheHiddenPageAndStopsItsLine) {
    const OptionOpenCase& c = GetParam();
    open();
    for (int i = 0; i < c.downs; ++i) press(kDown);
    // Two updates let the option's line start before A, so the test can see A end it.
    frames(2);
    Platform::Audio::clearLog();
    press(kA);
    // "ui_select" starts on the press itself, before any update runs.
    EXPECT_EQ(sounds(), Names{"ui_select"});
    frame();
    // An ASSERT, so stack()[2] below is never read out of range.
    ASSERT_EQ(stack().size(), 3u);
    EXPECT_EQ(stack()[2], c.page);
    EXPECT_EQ(state->GetCurrentScene(), state->GetMenuScene(c.scene));
    // The entry second from the bottom, the options page, still carries RA_NONE after an option
    // opens over it.
    EXPECT_EQ(std::next(state->GetSceneStack().begin())->action, RA_NONE);
    // One more update lets the device carry out the stops, after which neither an option line nor
    // the instruction sounds.
    frame();
    EXPECT_EQ(linesPlaying(), Names{});
    // The page's music plays on under the option's page.
    EXPECT_TRUE(playing("QLM_RaceOptionsMenu"));
}

INSTANTIATE_TEST_SUITE_P(Options, OptionOpenTest,
                         ::testing::Values(OptionOpenCase{0, EMMS_CONTROLS, "ControlScreen"},
                                           OptionOpenCase{1, EMMS_SETTINGS, "MenuSettingsMenu"},
                                           OptionOpenCase{2, EMMS_TOURNAMENT_RECORD, "TournamentRecordMenu"},
                                           OptionOpenCase{3, EMMS_CREDITS, "MenuCreditMenu"}));

TEST_F(OptionScreenTest, AOnAControlThatIsNoOptionDoesNothing) {
    open();
    // Four presses of kDown pass the last option and land on "btn_ok", as in the Up/Down table.
    for (int i = 0; i < 4; ++i) press(kDown);
    frame();
    ASSERT_EQ(focused(), "btn_ok");
    Platform::Audio::clearLog();
    press(kA);
    frame();
    EXPECT_EQ(stack(), (Names{"MainMenuScene", "OptionScreen"}));
    // Not even "ui_select" sounds, because A only acts on the four options.
    EXPECT_EQ(sounds(), Names{});
}

TEST_F(OptionScreenTest, TheHintKeyReplaysTheInstructionWithoutCuttingTheOptionLine) {
    open();
    press(kDown);
    frames(2);
    ASSERT_EQ(linesPlaying(), Names{"h_BN_Settings_3"});
    Platform::Audio::clearLog();
    press(kHint);
    frame();
    EXPECT_EQ(sounds(), Names{kInstruction});
    // The replay runs alongside the settings line instead of cutting it.
    EXPECT_EQ(linesPlaying(), (Names{"h_BN_Settings_3", kInstruction}));
}

TEST_F(OptionScreenTest, BackLeavesWithTheMainMenuMusicAndNoLine) {
    open();
    press(kDown);
    frame();
    Platform::Audio::clearLog();
    press(kB);
    // "ui_cancel" starts on the press, before the page is popped.
    EXPECT_EQ(sounds(), Names{"ui_cancel"});
    // Two updates for the pop and for the device to stop the options music and lines.
    frames(2);
    EXPECT_EQ(stack(), Names{"MainMenuScene"});
    EXPECT_FALSE(playing("QLM_RaceOptionsMenu"));
    EXPECT_TRUE(playing("QLM_MainMenu"));
    EXPECT_EQ(linesPlaying(), Names{});
    // After leaving, the page has let go of both its bubbles and its hint picture.
    EXPECT_EQ(page()->GetBubbles(), nullptr);
    EXPECT_EQ(page()->GetHintImage(), nullptr);
}

TEST_F(OptionScreenTest, TouchingAnOptionShowsItAndReleasingInsideOpensIt) {
    open();
    // The centre column of the option buttons. optionY(2) is the row of the third option, records.
    const int x = kOptionX + kOptionSize / 2;
    Platform::Audio::clearLog();
    touch(x, optionY(2));  // records
    frame();
    EXPECT_EQ(hintPixel(), kRecordsPicture);
    // One touch does in a single update what a key move does over two: it shows the picture and
    // sounds both the move and the line.
    EXPECT_EQ(sounds(), (Names{"ui_move_1", "h_BN_Records_3"}));
    // Letting go outside the touched option opens nothing.
    release(0, 0);  // outside: nothing opens
    frame();
    EXPECT_EQ(stack(), (Names{"MainMenuScene", "OptionScreen"}));
    touch(x, optionY(2));
    // Touch and release on the same focused option opens it on the next update.
    release(x, optionY(2));
    frame();
    EXPECT_EQ(stack(), (Names{"MainMenuScene", "OptionScreen", "TournamentRecordMenu"}));
}

TEST_F(OptionScreenTest, TouchingTheHintPictureOpensTheFocusedOption) {
    open();
    press(kDown);
    frame();
    Platform::Audio::clearLog();
    // A point just inside the hint square's corner. The touch alone opens the focused option, with
    // "ui_select" and no release needed.
    touch(kOptionHintX + 5, kOptionHintY + 5);
    EXPECT_EQ(sounds(), Names{"ui_select"});
    frame();
    EXPECT_EQ(stack(), (Names{"MainMenuScene", "OptionScreen", "MenuSettingsMenu"}));
}

TEST_F(OptionScreenTest, TheHomeKeyStopsTheLineAndAsksTheQuestion) {
    open();
    press(kDown);
    frames(2);
    ASSERT_EQ(linesPlaying(), Names{"h_BN_Settings_3"});
    // The home key's question opens as "PopupMsg" over the page. Within two updates the settings
    // line has stopped.
    press(kHome);
    frames(2);
    EXPECT_EQ(linesPlaying(), Names{});
    EXPECT_EQ(stack(), (Names{"MainMenuScene", "OptionScreen", "PopupMsg"}));
}

// A page file without the hint picture: traced, and the page works on
// without pictures or lines.
TEST_F(OptionScreenTest, APageWithoutItsHintPictureStillMovesAndOpens) {
    // The replacement page file holds only controls_bb and settings_bb, linked down and up by
    // their Nav ids, with no hint picture control.
    extraUiFiles = {{"Page/mainmenu_options.xml",
                     "<Page><ImageButton Name=\"controls_bb\" Id=\"0\" x=\"20\" y=\"20\" Width=\"30\" Height=\"30\" "
                     "Content=\"\" NormalBackground=\"button\" NavDownParentID=\"-1\" NavDownSubID=\"1\" "
                     "DefaultFocusButton=\"True\"/><ImageButton Name=\"settings_bb\" Id=\"1\" x=\"20\" y=\"60\" "
                     "Width=\"30\" Height=\"30\" Content=\"\" NormalBackground=\"button\" NavUpParentID=\"-1\" "
                     "NavUpSubID=\"0\"/></Page>"}};
    build();
    MainMenuState::FirstTime = false;
    enter();
    // stdout is captured around the push, because the missing picture is reported there during
    // entry.
    std::string out = qzk_test::captureStdout([&] {
        state->PushScene(EMMS_OPTIONS, RA_NONE, nullptr, nullptr);
        frame();
    });
    // Only checks that the report mentions "controls". The rest of its wording is not checked.
    EXPECT_NE(out.find("controls"), std::string::npos) << out;
    EXPECT_EQ(page()->GetHintImage(), nullptr);
    Platform::Audio::clearLog();
    press(kDown);
    frame();
    // Without a picture the move sounds only "ui_move_1": no option line is spoken.
    EXPECT_EQ(sounds(), Names{"ui_move_1"});
    // A still opens the focused option without the picture.
    press(kA);
    frame();
    EXPECT_EQ(stack(), (Names{"MainMenuScene", "OptionScreen", "MenuSettingsMenu"}));
}

}  // namespace
}  // namespace menu_test
