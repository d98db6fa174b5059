// The race's pause menu on a game state's scene stack: sound pausing and
// resuming, the spoken prompt and button names in the audio stand-in's log,
// the four choices, the yes/no questions and what they pop, the activity
// exit in the learning log, and the menu acting once per visit.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "General/Audio/AudioDevice.h"
#include "Platform/AudioMPI.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "ZogKart/GameObjects/GameServices.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/FrontEndReturn.h"
#include "tests/ZogKart/GameObjects/PlayerProfile/RecordingLogging.h"
#include "tests/ZogKart/GameProcess/MainGameState/PauseMenu/PauseBench.h"

namespace {

using namespace pause_test;
using menu_test::kA;
using menu_test::kB;
using menu_test::kDown;
using menu_test::kHint;
using menu_test::kLeft;
using menu_test::kRight;
using menu_test::kUp;

// The learning-log line a confirmed restart or quit leaves: the restart cases only look for it
// among the calls, while the quit test wants it as the only call.
const char* const kExitLine = "ActivityExit score: 0 reason: 3";

class RecordingFrontEnd : public IFrontEndReturn {
public:
    bool ReturnToFrontEnd(int32_t returnScene) override {
        scenes.push_back(returnScene);
        return true;
    }
    std::vector<int32_t> scenes;
};

class PauseMenuTest : public PauseBench {
protected:
    void SetUp() override {
        PauseBench::SetUp();
        // Installed after the bench's SetUp so every logging call the menu makes in a test lands
        // in log, which stays empty until a restart or quit is confirmed.
        GetGameServices().logging = &log;
    }
    void TearDown() override {
        // Every test withdraws the front end, even those that never registered it, so the
        // registration in QuitYesReturnsToTheFrontEnd does not outlive its fixture.
        FrontEndReturn::Withdraw(&frontEnd);
        PauseBench::TearDown();
    }
    // Starts the looping music and returns its channel.
    uint32_t playMusic() {
        AudioDevice::sInstance()->PlaySoundCue(kMusic);
        return channelOf(kMusic);
    }
    static uint32_t channelOf(const std::string& cue) {
        for (const Platform::Audio::LogEntry& e : Platform::Audio::events(Platform::Audio::Op::Start))
            if (e.path.find(cue + ".wav") != std::string::npos) return e.result;
        return 0;
    }
    // The interface and name cues started so far, the prompt left out.
    static std::vector<std::string> spoken() {
        std::vector<std::string> out;
        // Keeps started cues in start order; rfind with position 0 is a prefix test, so any h_BN_
        // name counts, the yes and no names of a popup included, only the prompt is dropped.
        for (const std::string& s : started())
            if (s == "ui_move_1" || s == "ui_select" || (s.rfind("h_BN_", 0) == 0 && s != kPrompt)) out.push_back(s);
        return out;
    }
    // Chooses the button at index (moving down from the first) and answers
    // its popup, once the popup has opened and asked, with key.
    void answer(int index, uint32_t answerKey) {
        // Counts Downs from the first button, so the focus must be there: index 1 reaches restart,
        // 3 reaches quit.
        for (int i = 0; i < index; ++i) key(kDown);
        key(kA);
        // One frame lets the choice take effect before checking that the owner's current scene is
        // the top of its stack.
        step();
        ASSERT_EQ(owner.GetCurrentScene(), owner.GetSceneStack().back().scene);
        // The answer key goes in only once the popup has started "h_BN_Yes_1"; an ASSERT here
        // leaves answer only, but the failure still fails the test.
        ASSERT_TRUE(frameUntilAsked());
        key(answerKey);
    }
    bool frameUntilAsked() {
        // Checks before stepping, so no frame is spent when the yes name has already started;
        // false after 100 frames without it.
        for (int i = 0; i < 100; ++i) {
            if (startCount("h_BN_Yes_1") > 0) return true;
            step();
        }
        return false;
    }
    // Steps until the stack has n scenes (at most 100 frames).
    bool stepUntilSize(size_t n) {
        // Checks the size before each step and reports whether it was reached, so ASSERT_TRUE on
        // it ends a stuck test after at most 100 frames.
        for (int i = 0; i < 100 && owner.GetSceneStack().size() != n; ++i) step();
        return owner.GetSceneStack().size() == n;
    }

    RecordingLogging log;
    RecordingFrontEnd frontEnd;
};

bool has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace

TEST_F(PauseMenuTest, EntryPausesEverySoundAndAsksLeavingStopsTheNamesAndResumes) {
    buildPages();
    // The music starts before the menu opens, so its pause can only come from the menu's entry.
    const uint32_t music = playMusic();
    ASSERT_NE(music, 0u);
    openMenu();
    EXPECT_TRUE(Platform::Audio::isPaused(music));
    // The prompt is checked a frame after opening, where it has started exactly once.
    step();
    EXPECT_EQ(startCount(kPrompt), 1);
    EXPECT_TRUE(cuePlaying(kPrompt));
    key(kDown);
    EXPECT_TRUE(cuePlaying("h_BN_RestartRace_4"));
    key(kB);
    step();
    EXPECT_EQ(scenes(), (std::vector<IScene*>{&race}));
    EXPECT_FALSE(cuePlaying("h_BN_RestartRace_4")) << "the button names stop when the menu goes";
    EXPECT_FALSE(Platform::Audio::isPaused(music)) << "what was paused plays on";
    EXPECT_TRUE(cuePlaying(kMusic));
    EXPECT_TRUE(owner.pushes.empty());
}

TEST_F(PauseMenuTest, ThePromptStopsAtTheFirstUpDownABOrPressOnly) {
    buildPages();
    struct Case {
        uint32_t key;  // 0: a touch on the second button
        bool silences;
    };
    // Five inputs must silence the prompt and three must not; 0 stands for a touch at x 135, y 90,
    // the middle of the second button (20 + 50 + 20).
    for (const Case c : {Case{kUp, true}, Case{kDown, true}, Case{kA, true}, Case{kB, true}, Case{0, true},
                         Case{kLeft, false}, Case{kRight, false}, Case{kHint, false}}) {
        SCOPED_TRACE(c.key);
        openMenu();
        step();
        ASSERT_TRUE(cuePlaying(kPrompt));
        if (c.key == 0) touchAt(kButtonX + 5, buttonY(1));
        else key(c.key);
        EXPECT_EQ(cuePlaying(kPrompt), !c.silences);
        // Each round leaves the state, stops all sounds and clears the log so the next opening's
        // prompt is judged alone.
        owner.ExitState();
        AudioDevice::sInstance()->stopAll();
        Platform::Audio::clearLog();
    }
}

TEST_F(PauseMenuTest, EachNewFocusSaysItsNameTheLastOneSpokenStaysSilent) {
    buildPages();
    openMenu();
    step();
    key(kDown);  // to restart
    key(kDown);  // to controls
    key(kUp);    // back to restart
    // A press on the control spoken last: neither the move nor the name.
    touchAt(kButtonX + 5, buttonY(1));
    // Releases at (0, 239), away from every button, so neither press chooses anything, as the size
    // check below confirms.
    releaseAt(0, 239);
    // A press on another one: both.
    touchAt(kButtonX + 5, buttonY(3));
    releaseAt(0, 239);
    // Up from the first button goes round to the last.
    EXPECT_EQ(spoken(), (std::vector<std::string>{"ui_move_1", "h_BN_RestartRace_4", "ui_move_1", "h_BN_Controls_4",
                                                  "ui_move_1", "h_BN_RestartRace_4", "ui_move_1", "h_BN_QuitGame_4"}));
    EXPECT_EQ(scenes().size(), 2u) << "a press released outside chooses nothing";
    // After clearing the log, exiting and reopening, the focus starts again on the first button,
    // so the single Up wraps to quit.
    Platform::Audio::clearLog();
    step();
    owner.ExitState();
    openMenu();
    key(kUp);
    EXPECT_EQ(spoken(), (std::vector<std::string>{"ui_move_1", "h_BN_QuitGame_4"}));
}

TEST_F(PauseMenuTest, AControlOutsideTheTableSpeaksNoNameAndChoosesNothing) {
    buildPages();
    openMenu();
    step();
    // The first touch focuses the button, the second presses it; its release clicks.
    for (int i = 0; i < 2; ++i) {
        touchAt(kOtherX + 5, kOtherY + 5);
        releaseAt(kOtherX + 5, kOtherY + 5);
    }
    step();
    // The other button makes the move sound on its first touch and the select sound on its second
    // release, but no name, no push, no popup sound and no change to the stack.
    EXPECT_EQ(spoken(), (std::vector<std::string>{"ui_move_1", "ui_select"}));
    EXPECT_EQ(scenes(), (std::vector<IScene*>{&race, &menu}));
    EXPECT_TRUE(owner.pushes.empty());
    EXPECT_EQ(startCount("ui_popup"), 0);
}

TEST_F(PauseMenuTest, ReturnToGameByAOrClickPopsOnlyTheMenu) {
    buildPages();
    // Round 0 presses A on the first button, which has the focus on opening; round 1 touches and
    // releases on it; each round selects once, hence two select sounds.
    for (int how = 0; how < 2; ++how) {
        SCOPED_TRACE(how);
        openMenu();
        if (how == 0) {
            key(kA);
        } else {
            touchAt(kButtonX + 5, buttonY(0));
            releaseAt(kButtonX + 5, buttonY(0));
        }
        step();
        EXPECT_EQ(scenes(), (std::vector<IScene*>{&race}));
        owner.ExitState();
    }
    EXPECT_EQ(startCount("ui_select"), 2);
}

// Two keys in one frame used to pop the menu and then the race under it.
TEST_F(PauseMenuTest, AAndBInOneFrameOnReturnToGamePopOnlyTheMenu) {
    buildPages();
    // Both keys go in before the step, so the menu sees them in one frame; every order must leave
    // only the race.
    for (const auto& keys :
         {std::vector<uint32_t>{kA, kB}, std::vector<uint32_t>{kB, kA}, std::vector<uint32_t>{kB, kB}}) {
        openMenu();
        for (uint32_t k : keys) key(k);
        step();
        EXPECT_EQ(scenes(), (std::vector<IScene*>{&race}));
        // Opened again, it acts again.
        owner.PushScene(&menu, RA_RENDER, 0, nullptr, nullptr);
        step();
        key(kB);
        step();
        EXPECT_EQ(scenes(), (std::vector<IScene*>{&race}));
        owner.ExitState();
    }
}

TEST_F(PauseMenuTest, AWithoutAFocusedControlIsIgnored) {
    buildPages(focuslessPage());
    openMenu();
    step();
    // The focusless page gives A nothing to choose, yet A still counts as the input that silences
    // the prompt.
    ASSERT_EQ(menu.GetDialog()->GetFocusControl(), nullptr);
    key(kA);
    step();
    EXPECT_EQ(scenes(), (std::vector<IScene*>{&race, &menu}));
    EXPECT_EQ(startCount("ui_select"), 0);
    EXPECT_FALSE(cuePlaying(kPrompt)) << "A still silences the prompt";
}

TEST_F(PauseMenuTest, ControlsShowsSceneTwelveOverTheFrozenMenuAndComesBack) {
    buildPages();
    openMenu();
    key(kDown);
    key(kDown);
    // Two Downs from the first button reach controls; A records the push of kControlsScene at
    // once, before any frame, and only that number makes OwnerStub push its ControlScreen.
    key(kA);
    EXPECT_EQ(owner.pushes, std::vector<int>{InGamePauseMenu::kControlsScene});
    step();
    ASSERT_EQ(owner.GetCurrentScene(), &owner.controls);
    EXPECT_EQ(owner.GetSceneStack().begin()->scene, &race);
    // The menu, second from the bottom, stays under the controls page with RA_NONE.
    EXPECT_EQ(std::next(owner.GetSceneStack().begin())->action, RA_NONE) << "the menu is hidden and frozen";
    EXPECT_EQ(startCount("ui_select"), 1);
    key(kB);
    step();
    EXPECT_EQ(owner.GetCurrentScene(), &menu);
    EXPECT_EQ(startCount("ui_cancel"), 1);
    ASSERT_NE(menu.GetDialog()->GetFocusControl(), nullptr);
    EXPECT_TRUE(menu.GetDialog()->GetFocusControl()->IsName("Pause_controls"));
    // Uncovered, the menu acts again.
    key(kA);
    EXPECT_EQ(owner.pushes.size(), 2u);
}

TEST_F(PauseMenuTest, RestartYesPopsTwoScenesOrThreeOverTheQuizOrAnOverlay) {
    buildPages();
    // openedFrom picks how much a confirmed restart pops: the stack is race, between, menu, popup,
    // so over the race two pops leave race and between, while the other two openings pop three and
    // leave the race alone.
    struct Case {
        int openedFrom;
        std::vector<IScene*> left;
    };
    for (const Case& c :
         {Case{InGamePauseMenu::kOverRace, {&race, &between}}, Case{InGamePauseMenu::kOverStagingLight, {&race}},
          Case{InGamePauseMenu::kOverTutorial, {&race}}}) {
        SCOPED_TRACE(c.openedFrom);
        playMusic();
        // Pushed by hand instead of openMenu so the between scene lies under the menu and each
        // case can set mOpenedFrom.
        owner.PushScene(&race, RA_UPDATE_RENDER, 0, nullptr, nullptr);
        owner.PushScene(&between, RA_UPDATE_RENDER, 0, nullptr, nullptr);
        owner.PushScene(&menu, RA_RENDER, 0, nullptr, nullptr);
        menu.mOpenedFrom = c.openedFrom;
        step();
        answer(1, kA);
        const int before = race.restarts;
        // Steps at most 100 frames until the race counts one more restart.
        for (int i = 0; i < 100 && race.restarts == before; ++i) step();
        EXPECT_EQ(race.restarts, before + 1);
        EXPECT_TRUE(has(log.calls(), kExitLine));
        EXPECT_EQ(startCount("h_BN_AreYSrYWntTRstrtThRc_4"), 1);
        step();
        EXPECT_EQ(scenes(), c.left);
        // The pause on entry ends with every channel stopped, the music's included, so nothing is
        // resumed.
        EXPECT_EQ(Platform::Audio::activeChannelCount(), 0u) << "everything stopped, nothing left to resume";
        EXPECT_FALSE(cuePlaying(kMusic));
        owner.ExitState();
        Platform::Audio::clearLog();
    }
}

TEST_F(PauseMenuTest, RestartOrQuitAnsweredNoKeepsTheMenuAsItWas) {
    buildPages();
    const uint32_t music = playMusic();
    openMenu();
    // The same visit answers no to restart and then to quit; each must leave race and menu, the
    // chosen button focused, the music still paused, no restart and no log call.
    for (int button : {1, 3}) {
        SCOPED_TRACE(button);
        answer(button, kB);
        // The popup is gone once the stack is back to two scenes; one more frame settles the menu.
        ASSERT_TRUE(stepUntilSize(2));
        step();
        EXPECT_EQ(scenes(), (std::vector<IScene*>{&race, &menu}));
        ASSERT_NE(menu.GetDialog()->GetFocusControl(), nullptr);
        EXPECT_TRUE(menu.GetDialog()->GetFocusControl()->IsName(button == 1 ? "Pause_restartrace" : "Pause_quitgame"));
        EXPECT_TRUE(Platform::Audio::isPaused(music));
        EXPECT_FALSE(cuePlaying(VoiceRestartConfirm));
        EXPECT_FALSE(cuePlaying(VoiceQuitConfirm));
        EXPECT_FALSE(cuePlaying(VoiceYes));
        EXPECT_EQ(race.restarts, 0);
        EXPECT_TRUE(log.calls().empty());
        // The focus back on the first button for the next round.
        for (int i = 0; i < 4 - button; ++i) key(kDown);
        Platform::Audio::clearLog();
    }
    EXPECT_TRUE(frontEnd.scenes.empty());
}

TEST_F(PauseMenuTest, QuitYesReturnsToTheFrontEnd) {
    buildPages();
    // Only this test registers the front end, so only here can a yes on quit reach it.
    FrontEndReturn::Register(&frontEnd);
    playMusic();
    openMenu();
    answer(3, kA);
    for (int i = 0; i < 100 && frontEnd.scenes.empty(); ++i) step();
    EXPECT_EQ(frontEnd.scenes, std::vector<int32_t>{0});
    EXPECT_EQ(log.calls(), std::vector<std::string>{kExitLine});
    EXPECT_EQ(startCount(VoiceQuitConfirm), 1);
    EXPECT_EQ(Platform::Audio::activeChannelCount(), 0u);
    EXPECT_EQ(race.restarts, 0);
}

TEST_F(PauseMenuTest, LeavingForTheRaceShowsItsHeadsUpDisplayAgain) {
    buildPages();
    // The test watches mHudHidden on a race reached through gScene, and unhooks both at the end so
    // later tests never see these locals.
    Race current;
    Scene scene;
    scene.mRace = &current;
    gScene = &scene;
    for (uint32_t k : {kB, kA}) {
        SCOPED_TRACE(k);
        // Reset to hidden each round; choosing restart only asks, so the display stays hidden,
        // while leaving with B, or A on the first button after reopening, clears it on the key
        // itself, before any frame.
        current.mHudHidden = 1;
        openMenu();
        key(kDown);  // restart: choosing it asks first and keeps the display hidden
        key(kA);
        step();
        EXPECT_EQ(current.mHudHidden, 1);
        owner.ExitState();
        openMenu();
        key(k);
        EXPECT_EQ(current.mHudHidden, 0);
        step();
        EXPECT_EQ(scenes(), (std::vector<IScene*>{&race}));
        owner.ExitState();
    }
    gScene = nullptr;
    scene.mRace = nullptr;
}

TEST_F(PauseMenuTest, UpOrDownWithoutANeighbourOnlySilencesThePrompt) {
    // Here the focus starts on Pause_other, which has no neighbours: Up or Down moves nothing and
    // speaks nothing, yet still silences the prompt.
    buildPages(pausePage(true));
    for (uint32_t k : {kUp, kDown}) {
        SCOPED_TRACE(k);
        openMenu();
        step();
        ASSERT_TRUE(menu.GetDialog()->GetFocusControl()->IsName("Pause_other"));
        ASSERT_TRUE(cuePlaying(kPrompt));
        key(k);
        EXPECT_FALSE(cuePlaying(kPrompt));
        EXPECT_TRUE(spoken().empty());
        owner.ExitState();
        AudioDevice::sInstance()->stopAll();
        Platform::Audio::clearLog();
    }
}

TEST_F(PauseMenuTest, ThePageShowsTheFocusedButtonAndFollowsTheKeys) {
    buildPages();
    openMenu();
    step();
    // Pixels are sampled five units inside a button's left edge at its vertical middle, e.g. y 40
    // for the first button (20 + 0 + 20), and compared with the page's normal and focused colours.
    const qzk_test::Rgba normal{60, 60, 60, 255}, focused{200, 200, 200, 255};
    auto shot = qzk_test::screenShot([&] { owner.Render(); });
    EXPECT_EQ(qzk_test::pixelAt(shot, kButtonX + 5, buttonY(0)), focused);
    EXPECT_EQ(qzk_test::pixelAt(shot, kButtonX + 5, buttonY(1)), normal);
    key(kUp);  // round to the last
    shot = qzk_test::screenShot([&] { owner.Render(); });
    EXPECT_EQ(qzk_test::pixelAt(shot, kButtonX + 5, buttonY(0)), normal);
    EXPECT_EQ(qzk_test::pixelAt(shot, kButtonX + 5, buttonY(3)), focused);
}
