// The menu state: the stacks it enters with, pushes by id, and the home
// key's question (each page's part in it: HomeKeyTest.cpp).
#include <climits>
#include <vector>

#include "General/Audio/AudioDevice.h"
#include "General/BaseFramework/GameManager.h"
#include "General/BaseFramework/GameStateSlots.h"
#include "ZogKart/GameObjects/PlayerProfile/PageVisitRec.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/TrackPreviewScreen.h"
#include "ZogKart/GameProcess/MainGameState/MainGameState.h"
#include "ZogKart/GameProcess/MainMenuState/MenuShared/IReturnMainMenuQuery.h"
#include "ZogKart/GameProcess/MainMenuState/RaceSelect/KartSelectScreen.h"
#include "ZogKart/GameProcess/MainMenuState/RaceSelect/TrackSelectScreen.h"
#include "tests/ZogKart/GameProcess/MainMenuState/MenuFixture.h"

namespace menu_test {
namespace {

using Names = std::vector<std::string>;

class MenuStateTest : public MenuStateBench {
protected:
    void SetUp() override {
        MenuStateBench::SetUp();
        build();
        MainMenuState::FirstTime = false;
    }
    // Leaves the state and enters it again, as a return from another state does.
    void reenter() {
        state->ExitState();
        enter();
    }
    XGUI::KartSelectScreen* kartPage() const {
        return static_cast<XGUI::KartSelectScreen*>(state->GetMenuScene(EMMS_KART_SELECT));
    }
    // Pushes the page over the main menu page and lets it arrive.
    void open(EMAINMENUSCENE id) {
        ASSERT_TRUE(state->PushScene(id, RA_NONE, nullptr, nullptr));
        frame();
    }
    // Home, then the frames until the question's popup has opened.
    void askHome() {
        press(kHome);
        frames(30);
    }
};

TEST_F(MenuStateTest, TheFirstEntryOfARunShowsTheSplashAloneAndLaterEntriesTheMainMenuPage) {
    MainMenuState::FirstTime = true;
    enter();
    EXPECT_EQ(stack(), Names({"SplashScreen"}));
    EXPECT_FALSE(MainMenuState::FirstTime);
    reenter();
    EXPECT_EQ(stack(), Names({"MainMenuScene"}));
    reenter();
    EXPECT_EQ(stack(), Names({"MainMenuScene"}));
}

struct EntryCase {
    const char* what;
    bool goNextTrack;
    EMAINMENUSCENE returnScene;
    Names expected;
    bool kartPrepared;  // quick-race mode without its prompt
    EMAINMENUSCENE returnSceneAfter;
};

class EntryStackTest : public MenuStateTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(EntryStackTest, BuildsTheStackOfTheFirstRuleThatApplies) {
    const EntryCase& c = GetParam();
    enter();
    if (c.goNextTrack) state->GoNextTrack();
    state->SetReturnScene(c.returnScene);
    reenter();
    EXPECT_EQ(stack(), c.expected) << c.what;
    // A kart page the state prepared entered without its prompt (and the
    // entry cleared the flag); a fresh profile would hear the long one.
    frames(2);
    EXPECT_EQ(kartPage()->mSuppressPrompt, 0) << c.what;
    if (c.kartPrepared) {
        EXPECT_EQ(startCount("h_BN_ChooseChrctrTRcWthUnlckMr_5"), 0) << c.what;
        EXPECT_EQ(startCount("h_BN_ChooseACharacter_5"), 0) << c.what;
    }
    EXPECT_EQ(kartPage()->GetEnterMode(), EKSM_QUICK_RACE) << c.what;
    EXPECT_FALSE(state->IsGoNextTrack()) << c.what;
    EXPECT_EQ(state->GetReturnScene(), c.returnSceneAfter) << c.what;
    // Only the top page is updated and drawn; the pages below are frozen and hidden.
    const auto& cues = state->GetSceneStack();
    int index = 0;
    for (const SceneCue& cue : cues) {
        const bool top = ++index == static_cast<int>(cues.size());
        EXPECT_EQ(cue.action, top ? RA_UPDATE_RENDER : RA_NONE) << c.what << " entry " << index;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Entries, EntryStackTest,
    ::testing::Values(
        EntryCase{"plain", false, EMMS_MAIN_MENU, {"MainMenuScene"}, false, EMMS_MAIN_MENU},
        EntryCase{"go-next-track",
                  true,
                  EMMS_MAIN_MENU,
                  {"MainMenuScene", "KartSelectScreen", "TrackSelectScreen"},
                  true,
                  EMMS_MAIN_MENU},
        EntryCase{"return to the kart page", false, EMMS_KART_SELECT, {"MainMenuScene", "KartSelectScreen"}, true,
                  EMMS_MAIN_MENU},
        EntryCase{"return to the preview", false, EMMS_TRACK_PREVIEW, {"MainMenuScene", "TrackPreviewScreen"}, false,
                  EMMS_MAIN_MENU},
        EntryCase{"go-next-track wins, the return scene waits",
                  true,
                  EMMS_TRACK_PREVIEW,
                  {"MainMenuScene", "KartSelectScreen", "TrackSelectScreen"},
                  true,
                  EMMS_TRACK_PREVIEW}));

TEST_F(MenuStateTest, AReturnSceneThatWaitedOpensOnTheNextEntry) {
    enter();
    state->GoNextTrack();
    state->SetReturnScene(EMMS_TRACK_PREVIEW);
    reenter();
    reenter();
    EXPECT_EQ(stack(), Names({"MainMenuScene", "TrackPreviewScreen"}));
    reenter();
    EXPECT_EQ(stack(), Names({"MainMenuScene"}));
}

TEST_F(MenuStateTest, BackOnTheTrackPageShowsTheKartPageThenTheMainMenuPage) {
    enter();
    state->GoNextTrack();
    reenter();
    press(kB);
    frame();
    EXPECT_EQ(stack(), Names({"MainMenuScene", "KartSelectScreen"}));
    press(kB);
    frame();
    EXPECT_EQ(stack(), Names({"MainMenuScene"}));
    EXPECT_EQ(startCount("ui_cancel"), 2);
}

TEST_F(MenuStateTest, APushOfAnIdOutsideTheTableTracesAndChangesNothing) {
    enter();
    for (int id : {24, -1, 100, INT_MIN, INT_MAX}) {
        bool pushed = true;
        const std::string out = qzk_test::captureStdout(
            [&] { pushed = state->PushScene(static_cast<EMAINMENUSCENE>(id), RA_NONE, nullptr, nullptr); });
        EXPECT_FALSE(pushed) << id;
        EXPECT_NE(out.find("GameState::PushScene failed : new scene is NULL!"), std::string::npos) << id << out;
        EXPECT_EQ(state->GetMenuScene(static_cast<EMAINMENUSCENE>(id)), nullptr) << id;
        EXPECT_FALSE(state->HasPendingPushes()) << id;
    }
    frame();
    EXPECT_EQ(stack(), Names({"MainMenuScene"}));
}

// The pages know the state only as their owner: through it they find and
// push the same scenes by a plain index, and an index outside the table
// finds nothing and pushes nothing.
TEST_F(MenuStateTest, ThePagesOwnerFindsAndPushesTheTablesScenesByIndex) {
    enter();
    GameState& owner = *state;
    for (int id : {0, 7, 23, 24, -1, INT_MIN, INT_MAX}) {
        EXPECT_EQ(owner.GetStaticScene(id), state->GetMenuScene(static_cast<EMAINMENUSCENE>(id))) << id;
        EXPECT_EQ(owner.GetStaticScene(id) != nullptr, id >= 0 && id <= 23) << id;
    }
    bool pushed = true;
    qzk_test::captureStdout([&] { pushed = owner.PushScene(24, RA_NONE, nullptr, nullptr); });
    EXPECT_FALSE(pushed);
    EXPECT_FALSE(state->HasPendingPushes());
    EXPECT_TRUE(owner.PushScene(7, RA_NONE, nullptr, nullptr));
    frame();
    EXPECT_EQ(stack(), Names({"MainMenuScene", "OptionScreen"}));
}

TEST_F(MenuStateTest, ScenesExistOnlyWhileTheStateIsActive) {
    for (int id = 0; id < EMMS_COUNT; ++id) EXPECT_EQ(state->GetMenuScene(static_cast<EMAINMENUSCENE>(id)), nullptr);
    bool pushed = true;
    const std::string out = qzk_test::captureStdout([&] { pushed = state->PushScene(EMMS_OPTIONS, RA_NONE, nullptr, nullptr); });
    EXPECT_FALSE(pushed);
    EXPECT_NE(out.find("GameState::PushScene failed : new scene is NULL!"), std::string::npos);
    enter();
    for (int id = 0; id < EMMS_COUNT; ++id) EXPECT_NE(state->GetMenuScene(static_cast<EMAINMENUSCENE>(id)), nullptr) << id;
    state->ExitState();
    for (int id = 0; id < EMMS_COUNT; ++id) EXPECT_EQ(state->GetMenuScene(static_cast<EMAINMENUSCENE>(id)), nullptr) << id;
}

// A from the main menu page's play button through the four race set-up
// pages: the quick race (the kart page in its quick-race mode), the first
// kart of the carousel (QuorinZog, once the first visit's prompt is said),
// track 0 (set on the preview page), then the main game state
// launched with that choice and the menu music stopped; each page's A says
// "ui_select". Without a main game state the preview's A launches nothing.
TEST_F(MenuStateTest, TheRaceSetUpPagesTakeAAsTheQuickRaceTheFirstKartTrackZeroAndStart) {
    GameManager manager;
    MainGameState game;
    game.SetKart(CarDriverInfo::DriverType(3));
    game.SetTrack(5);
    GameState* slots[3] = {nullptr, state.get(), &game};
    GameStateSlots::Register(slots, 3, &manager);
    enter();
    frames(60);
    kartPage()->SetEnterMode(EKSM_TOURNAMENT);
    const int selects = startCount("ui_select");
    press(kA);  // the play button
    frame();
    ASSERT_EQ(stack(), Names({"MainMenuScene", "PlayModesSelectMenu"}));
    press(kA);
    frame();
    EXPECT_EQ(stack().back(), "KartSelectScreen");
    EXPECT_EQ(kartPage()->GetEnterMode(), EKSM_QUICK_RACE);
    EXPECT_EQ(game.GetMenuInfo()->mPlayMode, QTR_QUICK_RACE);
    EXPECT_EQ(game.GetMenuInfo()->mDriverType, 3);
    ASSERT_TRUE(frameUntil([&] { return kartPage()->CanPopupQuery(); }, 300));
    press(kA);
    frame();
    EXPECT_EQ(stack().back(), "TrackSelectScreen");
    EXPECT_EQ(game.GetMenuInfo()->mDriverType, 5);
    press(kA);
    frame();
    EXPECT_EQ(stack().back(), "TrackPreviewScreen");
    auto* preview = static_cast<XGUI::TrackPreviewScreen*>(state->GetMenuScene(EMMS_TRACK_PREVIEW));
    EXPECT_EQ(preview->GetTrackId(), 0);
    EXPECT_EQ(game.GetMenuInfo()->mTrackId, 0);  // the track page sets it too
    EXPECT_TRUE(cuePlaying("QLM_MainMenu"));
    EXPECT_EQ(manager.GetPendingState(), nullptr);
    press(kA);
    frames(2);
    EXPECT_EQ(manager.GetPendingState(), &game);
    EXPECT_EQ(game.GetMenuInfo()->mTrackId, 0);
    EXPECT_EQ(startCount("ui_select"), selects + 4);
    EXPECT_FALSE(cuePlaying("QLM_MainMenu"));
    // The state's entry itself is the main game state's business (its own tests).
    GameStateSlots::Withdraw(slots);
}

TEST_F(MenuStateTest, WithoutAMainGameStateThePreviewsALaunchesNothing) {
    GameManager manager;
    GameState* slots[2] = {nullptr, state.get()};
    GameStateSlots::Register(slots, 2, &manager);
    enter();
    auto* preview = static_cast<XGUI::TrackPreviewScreen*>(state->GetMenuScene(EMMS_TRACK_PREVIEW));
    preview->SetTrackId(0);
    open(EMMS_TRACK_PREVIEW);
    press(kA);
    frame();
    EXPECT_EQ(manager.GetPendingState(), nullptr);
    EXPECT_EQ(stack().back(), "TrackPreviewScreen");
    GameStateSlots::Withdraw(slots);
}

TEST_F(MenuStateTest, HomeOnTheMainMenuPageLeavesTheQuestionToThePage) {
    enter();
    press(kHome);
    frames(30);
    ASSERT_EQ(stack(), Names({"MainMenuScene", "PopupMsg"}));
    // The page's own quit question, not the state's.
    auto* popup = dynamic_cast<PopupMsg*>(state->GetCurrentScene());
    EXPECT_EQ(popup->text().rfind("Are you sure you want to quit?", 0), 0u) << popup->text();
    EXPECT_EQ(startCount("ui_popup"), 1);
    EXPECT_EQ(state->GetBackQueryVoiceSequence(), 0);
    EXPECT_EQ(startCount("h_BN_AreYSrYWntTRtrnTThMnMn_4"), 0);
}

struct AnswerCase {
    EMAINMENUSCENE page;
    uint32_t answer;  // A: Yes, B: No
};

class HomeQuestionTest : public MenuStateTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(HomeQuestionTest, AsksWithItsVoiceYesReturnsInOneStepNoChangesNothing) {
    const AnswerCase& c = GetParam();
    enter();
    // A first visit's prompt on the kart page holds the question off (its own tests).
    profile->getRecord<PageVisitRec>()->visit(PageVisitRec::VISIT_KART_SELECTION);
    open(EMMS_OPTIONS);
    if (c.page != EMMS_OPTIONS) open(c.page);
    const Names before = stack();
    Platform::Audio::clearLog();  // the pages' own lines are not the question's
    askHome();
    ASSERT_EQ(stack().back(), "PopupMsg");
    auto* popup = dynamic_cast<PopupMsg*>(state->GetCurrentScene());
    // The popup keeps its text with a closing line break.
    EXPECT_EQ(popup->text().rfind("Are you sure you want to\nreturn to the main menu?", 0), 0u) << popup->text();
    frames(120);  // the question's voice plays to its end
    const Names voices{"h_BN_AreYSrYWntTRtrnTThMnMn_4", "h_BN_Yes_1", "h_BN_OrNo_4"};
    Names heard;
    for (const std::string& cue : started())
        if (cue.rfind("h_BN_", 0) == 0) heard.push_back(cue);
    EXPECT_EQ(heard, voices);
    const int id = state->GetBackQueryVoiceSequence();
    EXPECT_GT(id, 0);
    askHome();  // a second home over the popup asks nothing more
    EXPECT_EQ(startCount("ui_popup"), 1);
    Platform::Audio::clearLog();
    press(c.answer);
    frames(30);
    if (c.answer == kA) {
        EXPECT_EQ(stack(), Names({"MainMenuScene"}));
        EXPECT_EQ(startCount("ui_cancel"), 1);
    } else {
        EXPECT_EQ(stack(), before);
        // The popup's own No sound only; the kart page, on top again, says its short prompt.
        Names no{"ui_cancel"};
        if (c.page == EMMS_KART_SELECT) no.push_back("h_BN_ChooseACharacter_5");
        EXPECT_EQ(started(), no);
    }
    EXPECT_FALSE(AudioDevice::sInstance()->isSequencePlaying(id));
}

TEST_P(HomeQuestionTest, TheVoiceStopsWhenTheQuestionIsAnsweredEarly) {
    const AnswerCase& c = GetParam();
    enter();
    profile->getRecord<PageVisitRec>()->visit(PageVisitRec::VISIT_KART_SELECTION);
    open(c.page);
    askHome();
    frames(5);  // the first line is speaking
    const int id = state->GetBackQueryVoiceSequence();
    ASSERT_TRUE(AudioDevice::sInstance()->isSequencePlaying(id));
    ASSERT_TRUE(cuePlaying("h_BN_AreYSrYWntTRtrnTThMnMn_4"));
    press(c.answer);
    frames(30);
    EXPECT_FALSE(AudioDevice::sInstance()->isSequencePlaying(id));
    EXPECT_FALSE(cuePlaying("h_BN_AreYSrYWntTRtrnTThMnMn_4"));
    EXPECT_EQ(startCount("h_BN_OrNo_4"), 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, HomeQuestionTest,
                         ::testing::Values(AnswerCase{EMMS_OPTIONS, kA}, AnswerCase{EMMS_OPTIONS, kB},
                                           AnswerCase{EMMS_CREDITS, kA}, AnswerCase{EMMS_CONTROLS, kB},
                                           AnswerCase{EMMS_SETTINGS, kA}, AnswerCase{EMMS_KART_SELECT, kB}));

TEST_F(MenuStateTest, HomeIsIgnoredOverThePreviewAndOverThePopup) {
    enter();
    open(EMMS_TRACK_PREVIEW);
    askHome();
    EXPECT_EQ(stack(), Names({"MainMenuScene", "TrackPreviewScreen"}));
    EXPECT_EQ(startCount("ui_popup"), 0);
}

// A page that must not be interrupted now; counts how often it was asked.
class BusyPage : public IScene, public IReturnMainMenuQuery {
public:
    bool Update(Fixed) override { return true; }
    bool CanPopupQuery() override {
        ++asked;
        return answer;
    }
    int asked = 0;
    bool answer = false;
};

TEST_F(MenuStateTest, APageThatRefusesTheQuestionIsAskedAndKeepsItsScreen) {
    enter();
    BusyPage busy;
    state->GameState::PushScene(&busy, RA_NONE, 0, nullptr, nullptr);
    frame();
    askHome();
    EXPECT_EQ(busy.asked, 1);
    EXPECT_EQ(stack(), Names({"MainMenuScene", "menu_test::(anonymous namespace)::BusyPage"}));
    busy.answer = true;
    askHome();
    EXPECT_EQ(busy.asked, 2);
    EXPECT_EQ(stack().back(), "PopupMsg");
    press(kA);
    frames(30);
    EXPECT_EQ(stack(), Names({"MainMenuScene"}));
}

TEST_F(MenuStateTest, HomeDuringTheSplashAsksNothing) {
    MainMenuState::FirstTime = true;
    enter();
    for (int i = 0; i < 20; ++i) {
        press(kHome);
        frame();
    }
    EXPECT_EQ(stack(), Names({"SplashScreen"}));
    EXPECT_EQ(startCount("ui_popup"), 0);
}

}  // namespace
}  // namespace menu_test
