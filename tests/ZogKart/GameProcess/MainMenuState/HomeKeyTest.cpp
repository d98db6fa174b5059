// Home pressed on each of the menu state's 24 pages, as a player meets it
// (the page opened over the main menu page, speaking when it speaks): the
// main menu page asks its own quit question; the splash and the track
// preview ignore the key; a page speaking a line it must not lose holds the
// question back until the line has ended; a page that may be interrupted
// stops its voice as the question opens; every other page lets it open.
// No closes the question and leaves the page as it was.
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "ZogKart/GameProcess/Popup/PopupMsg.h"
#include "tests/ZogKart/GameProcess/MainMenuState/FrontEndPagesFixture.h"
#include "tests/ZogKart/GameProcess/MainMenuState/RecordPagesFixture.h"

namespace menu_test {
namespace {

using Names = std::vector<std::string>;

const char kBackQuestion[] = "Are you sure you want to\nreturn to the main menu?";
const char kQuitQuestion[] = "Are you sure you want to quit?";

enum class Home {
    QuitQuestion,       // the main menu page's own question
    Question,           // the state's question opens
    SilencedQuestion,   // the question opens and the page's voice stops
    HeldWhileSpeaking,  // nothing while the page speaks; the question once it is quiet
    Ignored,            // nothing, ever
};

struct HomeCase {
    EMAINMENUSCENE page;
    std::vector<uint32_t> keys;  // pressed on the page first, to make it speak
    const char* voice;           // what the page says when home is pressed; null: nothing
    Home home;
};

void PrintTo(const HomeCase& c, std::ostream* os) { *os << "page " << c.page; }

// By page id. The track page speaks its hint on the hint key; the options
// page names the focused option after a move; the cup page's locked cup
// explains itself on A.
const HomeCase kCases[] = {
    {EMMS_MAIN_MENU, {}, nullptr, Home::QuitQuestion},
    {EMMS_PLAY_MODES, {}, "h_BN_ChooseAModeToPlay_5", Home::SilencedQuestion},
    {EMMS_QUICK_RACE_START, {}, nullptr, Home::Question},
    {EMMS_QUICK_RACE_PAUSE, {}, nullptr, Home::Question},
    {EMMS_TUTORIAL, {}, nullptr, Home::Question},
    {EMMS_TRACK_SELECT, {kHint}, "h_BN_ChooseATrack_5", Home::HeldWhileSpeaking},
    {EMMS_KART_SELECT, {}, "h_BN_ChooseChrctrTRcWthUnlckMr_5", Home::HeldWhileSpeaking},
    {EMMS_OPTIONS, {kDown}, "h_BN_Settings_3", Home::SilencedQuestion},
    {EMMS_CONTROLS, {}, nullptr, Home::Question},
    {EMMS_TOURNAMENT_CUP, {kRight, kA}, "h_SX_AccessDndSfxFrRcCpThtIsLc_6", Home::HeldWhileSpeaking},
    {EMMS_BADGES, {}, "h_BN_EarnBdgsByPlyngGmsThnAskA_5", Home::HeldWhileSpeaking},
    {EMMS_SETTINGS, {}, "h_BN_ChangeMscAndSndEffctsSttn_5", Home::SilencedQuestion},
    {EMMS_TOURNAMENT_RECORD, {}, nullptr, Home::Question},
    {EMMS_CUP_RECORD, {}, nullptr, Home::Question},
    {EMMS_RACE_RECORD, {}, nullptr, Home::Question},
    {EMMS_TRACK_LOCK_INFO, {}, nullptr, Home::Question},
    {EMMS_CONFIRM_UNLOCK_TRACK, {}, nullptr, Home::Question},
    {EMMS_TRACK_UNLOCKED_INFO, {}, nullptr, Home::Question},
    {EMMS_MICROMODS, {}, "h_BN_MicromodsArSpclBnssFrYrGm_3", Home::HeldWhileSpeaking},
    {EMMS_MICROMODS_POPUP, {}, nullptr, Home::Question},
    {EMMS_CREDITS, {}, nullptr, Home::Question},
    {EMMS_SPLASH, {}, nullptr, Home::Ignored},
    {EMMS_EXPANSION_POPUP, {}, "h_BN_TheExpnsnPckHsBnInstlld_3", Home::Question},
    {EMMS_TRACK_PREVIEW, {}, nullptr, Home::Ignored},
};
static_assert(std::size(kCases) == EMMS_COUNT, "one case a page");

TEST(HomeKeyCases, EveryPageHasItsCase) {
    for (int id = 0; id < EMMS_COUNT; ++id) EXPECT_EQ(kCases[id].page, id);
}

// Long enough for every page's line to end.
constexpr int kQuietFrames = 4 * 60;

class HomeKeyTest : public FrontEndBench, public ::testing::WithParamInterface<HomeCase> {
protected:
    // The front-end bench with the pages it lacks: the badges page (empty),
    // the two record pages, and the badges page's first-visit line.
    void startAll() {
        extraUiFiles = {{"Page/menu_badges_02.xml", "<Page></Page>"},
                        {"Page/menu_toumament_records_cup.xml", cupRecordsPage()},
                        {"Page/menu_toumament_records_race.xml", trackRecordsPage()}};
        extraCues = {{"h_BN_EarnBdgsByPlyngGmsThnAskA_5", 2.0}};
        start();
    }
    // The page as the player meets it: the splash on the state's first entry,
    // the main menu page alone, any other page opened over it.
    void meet(EMAINMENUSCENE page) {
        if (page == EMMS_SPLASH) {
            state->ExitState();
            MainMenuState::FirstTime = true;
            enter();
        } else if (page != EMMS_MAIN_MENU) {
            open(page);
        }
    }
    // The question's popup on top, or null.
    PopupMsg* question() const { return dynamic_cast<PopupMsg*>(state->GetCurrentScene()); }
    // The question's text opens with the words.
    static bool says(const PopupMsg* popup, const char* words) {
        return popup != nullptr && popup->text().rfind(words, 0) == 0;
    }
};

TEST_P(HomeKeyTest, HomeOnThePageDoesWhatThePageAllows) {
    const HomeCase& c = GetParam();
    startAll();
    meet(c.page);
    for (uint32_t k : c.keys) key(k);
    if (c.voice != nullptr) ASSERT_TRUE(frameUntil([&] { return cuePlaying(c.voice); }, 120)) << c.voice;
    const Names page = stack();
    Names asked = page;
    asked.push_back("PopupMsg");

    press(kHome);
    frame();
    if (c.home == Home::SilencedQuestion) EXPECT_FALSE(cuePlaying(c.voice)) << "the page's voice goes on";
    if (c.home == Home::HeldWhileSpeaking) EXPECT_TRUE(cuePlaying(c.voice)) << "the page's line was cut";
    frames(29);
    switch (c.home) {
        case Home::QuitQuestion:
            ASSERT_EQ(stack(), asked);
            EXPECT_TRUE(says(question(), kQuitQuestion)) << question()->text();
            break;
        case Home::Question:
        case Home::SilencedQuestion:
            ASSERT_EQ(stack(), asked);
            EXPECT_TRUE(says(question(), kBackQuestion)) << question()->text();
            break;
        case Home::HeldWhileSpeaking:
            EXPECT_EQ(stack(), page) << "asked while the page speaks";
            frames(kQuietFrames);
            ASSERT_FALSE(cuePlaying(c.voice));
            press(kHome);
            frames(30);
            ASSERT_EQ(stack(), asked) << "not asked once the page is quiet";
            EXPECT_TRUE(says(question(), kBackQuestion)) << question()->text();
            break;
        case Home::Ignored:
            EXPECT_EQ(stack(), page);
            frames(kQuietFrames);
            press(kHome);
            frames(30);
            EXPECT_EQ(stack(), page);
            EXPECT_EQ(startCount("ui_popup"), 0);
            return;
    }
    press(kB);
    frames(30);
    EXPECT_EQ(stack(), page) << "No leaves the page as it was";
}

INSTANTIATE_TEST_SUITE_P(Pages, HomeKeyTest, ::testing::ValuesIn(kCases));

}  // namespace
}  // namespace menu_test
