// The level-up notice on a game state's scene stack: the time-out in virtual
// time, the A button (also while "in" plays and in the time-out frame), the
// main scene told once, the game manager's garage game moved on after the
// last title whichever state owns the notice, the cues in the audio log, and
// the title picture by readback.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "General/BaseFramework/GameState.h"
#include "General/BaseFramework/GameStateSlots.h"
#include "General/XGUI/UIImage.h"
#include "Platform/AudioMPI.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/IMainGameScene.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/MenuLevelUp.h"
#include "ZogKart/GameProcess/Rovadarar/RovadararState.h"
#include "tests/ZogKart/GameObjects/MenuTemplates/MenuBench.h"
#include "tests/ZogKart/GameObjects/MenuTemplates/MenuPages.h"

namespace {

using namespace XGUI;
using qzk_test::Rgba;

using qzk_test::kBlack;
// The colour of the page's own picture, "levelup_own", which shows when the title is outside 0 to
// 4.
const Rgba kOwn{90, 90, 90, 255};
// The colour of the page's second control. The notice's Render never draws it; only the page's own
// OnRender does.
const Rgba kBadge{250, 0, 250, 255};
// The title pictures' colours, by title.
const Rgba kTitleColours[5] = {
    {200, 30, 30, 255}, {30, 200, 30, 255}, {30, 30, 200, 255}, {200, 200, 30, 255}, {30, 200, 200, 255}};

// A main scene that counts how many times the notice tells it that the level-up was confirmed.
class CountingScene : public IMainGameScene {
public:
    bool Update(Fixed) override { return true; }
    void OnLevelUpPopOK() override { ++levelUpOks; }
    int levelUpOks = 0;
};

class PlainScene : public IScene {
public:
    bool Update(Fixed) override { return true; }
};

// The garage game as the notice sees it: its numbered scenes are recorded,
// scene 1 is pushed for real.
class GarageStub : public RovadararState {
public:
    // Records each numbered push. Only index 1 really pushes the bonus scene, so the result is
    // false for any other index.
    bool PushScene(int index, ReservedAction action, WDataStreamShell* shell, const StateEvent* event) override {
        pushes.push_back({index, action});
        return index == 1 && GameState::PushScene(&bonus, action, 0, shell, event);
    }
    // The defaulted equality lets whole vectors of pushes be compared in EXPECT_EQ.
    struct Push {
        int index;
        int action;
        bool operator==(const Push&) const = default;
    };
    std::vector<Push> pushes;
    PlainScene bonus;
};

class LevelUpTest : public menu_test::MenuBench {
protected:
    // Each picture the page can name gets a plain 8 x 8 texture. The slots hold another state at 2
    // and the garage at 6, and all eight are registered.
    void SetUp() override {
        MenuBench::SetUp();
        picture("UITexture/levelup_own", 8, 8, kOwn);
        picture("UITexture/badge", 8, 8, kBadge);
        for (int t = 0; t < 5; ++t) picture(MenuLevelUp::GADGET_NAME[t], 8, 8, kTitleColours[t]);
        slots[2] = &other;
        slots[6] = &garage;
        GameStateSlots::Register(slots, 8);
    }
    // Both states leave before the slots are withdrawn, so no scene outlives its state's
    // registration.
    void TearDown() override {
        state.ExitState();
        garage.ExitState();
        GameStateSlots::Withdraw(slots);
        MenuBench::TearDown();
    }
    void pack(double inSeconds = 0, const std::string& xml = "") {
        page("levelup.xml", xml.empty() ? menu_test::levelUpPage(inSeconds) : xml);
        openArchive();
    }
    // The main game state with the race's scene, then the notice over it.
    void showOverMain(int title, bool tellMain = true) {
        state.PushScene(&main, RA_UPDATE_RENDER, 0, nullptr, nullptr);
        notice.SetGadgetTitle(title);
        if (tellMain) notice.GetMainGameRef(&main);
        state.PushScene(&notice, RA_RENDER, 0, nullptr, nullptr);
        frame(state, 0);
    }
    // Moves the bench's virtual time by dt raw units, with 4096 to a second, and then updates the
    // state. It returns whatever the update printed.
    std::string frame(GameState& s, fx32 dt) {
        tick(dt);
        return qzk_test::captureStdout([&] { s.Update(Fixed::fromRaw(dt)); });
    }
    // Key value 16 is the A button here; 32 is B, which the tests below use to show it closes
    // nothing.
    static InputMessage keyA() { return InputMessage{IMT_KEY_DOWN, 16, 0, 0}; }
    static std::vector<IScene*> stackOf(const GameState& s) {
        std::vector<IScene*> out;
        for (const SceneCue& cue : s.GetSceneStack()) out.push_back(cue.scene);
        return out;
    }

    GameState state;
    GameState other;
    GarageStub garage;
    GameState* slots[8] = {};
    CountingScene main;
    MenuLevelUp notice{&state};
};

}  // namespace

// Closing time is measured in whole updates. With dt = 4096 it takes 3 updates. With dt = 1000 it
// takes ceil(12.29), which is 13. With dt = 68 it takes 181 updates, since 68 × 181 = 12308
// reaches 12288 while 68 × 180 = 12240 does not.
TEST_F(LevelUpTest, ClosesInTheFirstUpdateWhoseShownTimeReachesThreeSeconds) {
    pack();
    for (fx32 dt : {68, 4096, 1000}) {
        SCOPED_TRACE(dt);
        Platform::Audio::clearLog();
        showOverMain(0);
        ASSERT_EQ(state.GetCurrentScene(), &notice);
        EXPECT_EQ(notice.GetShownTime().raw(), 0);
        // Reference: the count of whole steps that first reaches 3.0 s.
        const int expected = static_cast<int>(std::ceil(3.0 / (dt / 4096.0)));
        int updates = 0;
        while (main.levelUpOks == 0 && updates < 1000) {
            frame(state, dt);
            ++updates;
        }
        EXPECT_EQ(updates, expected);
        // The closing update is the first whose total shown time reaches CLOSE_TIME; one step less
        // would still be short.
        EXPECT_GE(notice.GetShownTime().raw(), MenuLevelUp::CLOSE_TIME);
        EXPECT_LT(notice.GetShownTime().raw() - dt, MenuLevelUp::CLOSE_TIME);
        EXPECT_EQ(state.GetCurrentScene(), &notice) << "the pop takes effect at the next update";
        frame(state, dt);
        EXPECT_EQ(state.GetCurrentScene(), &main);
        frame(state, dt);
        EXPECT_EQ(main.levelUpOks, 1);
        // A time-out plays the level-up cue and the cancel cue once each, but no select cue.
        EXPECT_EQ(startedCount(menu_test::kLevelUp), 1);
        EXPECT_EQ(startedCount(menu_test::kCancel), 1);
        EXPECT_EQ(startedCount(menu_test::kSelect), 0);
        main.levelUpOks = 0;
        state.PopScene(nullptr);
        frame(state, 0);
    }
}

TEST_F(LevelUpTest, TheAButtonClosesAtOnceAlsoWhileInPlays) {
    for (double in : {0.0, 1.0}) {
        SCOPED_TRACE(in);
        pack(in);
        Platform::Audio::clearLog();
        showOverMain(1);
        frame(state, 68);
        // While an "in" animation plays, the dialog reports no key input (0); without one it
        // reports 1. A closes the notice in both cases.
        EXPECT_EQ(notice.GetDialog()->GetKeyInput(), in > 0 ? 0 : 1);
        state.InputMsgHandler(keyA());
        EXPECT_EQ(main.levelUpOks, 1);
        frame(state, 68);
        EXPECT_EQ(state.GetCurrentScene(), &main);
        // A closing by button plays the cues in this order: level-up on showing, then select, then
        // cancel.
        EXPECT_EQ(started(), (std::vector<std::string>{menu_test::kLevelUp, menu_test::kSelect, menu_test::kCancel}));
        // B and touches close nothing.
        showOverMain(1);
        state.InputMsgHandler(InputMessage{IMT_KEY_DOWN, 32, 0, 0});
        state.InputMsgHandler(InputMessage{IMT_TOUCH_DOWN, 0, 150, 100});
        frame(state, 68);
        EXPECT_EQ(state.GetCurrentScene(), &notice);
        EXPECT_EQ(main.levelUpOks, 1);
        // The first pop removes the notice that is still shown; the second removes the main scene.
        state.PopScene(nullptr);
        state.PopScene(nullptr);
        frame(state, 0);
        main.levelUpOks = 0;
    }
}

TEST_F(LevelUpTest, AnAPressInTheTimeOutFramePopsOnce) {
    pack();
    PlainScene bottom;
    state.PushScene(&bottom, RA_UPDATE_RENDER, 0, nullptr, nullptr);
    showOverMain(0);
    // After this update the shown time is 68 units short of CLOSE_TIME, so the next 68-unit step
    // lands exactly on it.
    frame(state, MenuLevelUp::CLOSE_TIME - 68);
    EXPECT_EQ(main.levelUpOks, 0);
    frame(state, 68);  // the time runs out here ...
    EXPECT_EQ(main.levelUpOks, 1);
    state.InputMsgHandler(keyA());  // ... and A comes in the same frame
    frame(state, 68);
    // The time-out and the A press in the same frame pop only one scene. The bottom scene and the
    // main scene stay, and the cancel cue sounds once.
    EXPECT_EQ(state.GetCurrentScene(), &main) << "only the notice went";
    EXPECT_EQ(state.GetSceneStack().size(), 2u);
    EXPECT_EQ(main.levelUpOks, 1);
    EXPECT_EQ(startedCount(menu_test::kCancel), 1);
    // Shown again, it closes again.
    notice.GetMainGameRef(&main);
    state.PushScene(&notice, RA_RENDER, 0, nullptr, nullptr);
    frame(state, 0);
    state.InputMsgHandler(keyA());
    frame(state, 68);
    EXPECT_EQ(state.GetCurrentScene(), &main);
    EXPECT_EQ(main.levelUpOks, 2);
    // The state must drop its scenes while the local bottom scene still exists.
    state.ExitState();  // before the bottom scene goes
}

// The garage that moves on is the game manager's (the first slot holding a
// garage), also when a later one owns the notice: that one loses only the
// notice.
TEST_F(LevelUpTest, TheLastTitleMovesTheFirstGarageInTheSlotsToItsBonusRound) {
    // A second garage goes in slot 7. Each pass below lets a different garage own the notice.
    pack();
    GarageStub laterGarage;
    slots[7] = &laterGarage;
    for (GarageStub* owner : {&garage, &laterGarage}) {
        SCOPED_TRACE(owner == &garage ? "the first garage owns the notice" : "a later garage owns the notice");
        Platform::Audio::clearLog();
        MenuLevelUp garageNotice(owner);
        PlainScene garageScene, laterScene;
        // GameState::PushScene is called directly so that these setup pushes bypass the stub and
        // leave its record empty.
        garage.GameState::PushScene(&garageScene, RA_UPDATE_RENDER, 0, nullptr, nullptr);
        laterGarage.GameState::PushScene(&laterScene, RA_UPDATE_RENDER, 0, nullptr, nullptr);
        garageNotice.SetGadgetTitle(4);
        owner->GameState::PushScene(&garageNotice, RA_RENDER, 0, nullptr, nullptr);
        frame(garage, 0);
        frame(laterGarage, 0);
        ASSERT_EQ(owner->GetSceneStack().size(), 2u);
        state.InputMsgHandler(keyA());  // another state's input reaches nothing here
        owner->InputMsgHandler(keyA());
        frame(garage, 68);
        frame(laterGarage, 68);
        // Whichever garage owns the notice, only the first garage in the slots gets push 1. That
        // garage's top scene is replaced by its bonus scene.
        EXPECT_EQ(garage.pushes, (std::vector<GarageStub::Push>{{1, 0}}));
        EXPECT_EQ(stackOf(garage), std::vector<IScene*>{&garage.bonus}) << "the top scene went, the bonus round came";
        EXPECT_TRUE(laterGarage.pushes.empty());
        EXPECT_EQ(stackOf(laterGarage), std::vector<IScene*>{&laterScene}) << "only its notice went";
        EXPECT_EQ(startedCount(menu_test::kCancel), 1);
        garage.ExitState();
        laterGarage.ExitState();
        garage.pushes.clear();
    }
    // The later garage is a local object, so its slot is cleared before it goes.
    slots[7] = nullptr;
}

// Over another state (the race's main game state) the notice leaves that
// state's scene below it, moves the game manager's garage on, and tells the
// main scene; with no garage in the slots only the notice goes.
TEST_F(LevelUpTest, TheLastTitleOverAnotherStateKeepsItsSceneBelowAndMovesTheGarageOn) {
    pack();
    PlainScene garageScene;
    // These slots hold only the other state in slot 2, so the notice finds no garage to move on.
    GameState* noGarage[8] = {nullptr, nullptr, &other};
    for (bool withGarage : {true, false}) {
        SCOPED_TRACE(withGarage ? "a garage in slot 6" : "no garage in the slots");
        GameStateSlots::Register(withGarage ? slots : noGarage, 8);
        garage.GameState::PushScene(&garageScene, RA_UPDATE_RENDER, 0, nullptr, nullptr);
        frame(garage, 0);
        showOverMain(4);
        const std::string log = qzk_test::captureStdout([&] { state.InputMsgHandler(keyA()); });
        EXPECT_EQ(main.levelUpOks, 1);
        frame(state, 68);
        frame(garage, 68);
        EXPECT_EQ(stackOf(state), std::vector<IScene*>{&main}) << "only the notice went";
        // The trace about the missing garage appears only in the pass without one. The garage's
        // stack then keeps its own scene.
        EXPECT_EQ(log.find("MenuLevelUp: no garage game state to move on") != std::string::npos, !withGarage) << log;
        const std::vector<GarageStub::Push> pushes =
            withGarage ? std::vector<GarageStub::Push>{{1, 0}} : std::vector<GarageStub::Push>{};
        EXPECT_EQ(garage.pushes, pushes);
        IScene* const garageTop = withGarage ? static_cast<IScene*>(&garage.bonus) : &garageScene;
        EXPECT_EQ(stackOf(garage), std::vector<IScene*>{garageTop});
        state.ExitState();
        garage.ExitState();
        garage.pushes.clear();
        main.levelUpOks = 0;
    }
    // Restores the fixture's slots for TearDown.
    GameStateSlots::Register(slots, 8);
}

TEST_F(LevelUpTest, OnlyTheTitlePictureIsDrawnAndABadTitleKeepsThePagesOwn) {
    pack();
    struct Case {
        int title;
        Rgba colour;
    };
    // Titles 0 to 4 draw their own colours. Titles 5 and -1 are out of range, print an "is not
    // 0..4" trace and keep the page's own picture.
    const Case cases[] = {{0, kTitleColours[0]}, {2, kTitleColours[2]}, {4, kTitleColours[4]}, {5, kOwn}, {-1, kOwn}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        notice.SetGadgetTitle(c.title);
        state.PushScene(&notice, RA_RENDER, 0, nullptr, nullptr);
        const std::string log = frame(state, 68);
        EXPECT_EQ(log.find("is not 0..4") != std::string::npos, c.colour == kOwn) << log;
        qzk_test::clearScreen(kBlack);
        notice.Render();
        // The title picture covers x from 100 to 219 and at least y from 60 to 139. The pixels at
        // x = 99 and x = 220 stay black.
        EXPECT_EQ(qzk_test::readPixel(160, 100), c.colour);
        EXPECT_EQ(qzk_test::readPixel(100, 60), c.colour);
        EXPECT_EQ(qzk_test::readPixel(219, 139), c.colour);
        EXPECT_EQ(qzk_test::readPixel(99, 100), kBlack);
        EXPECT_EQ(qzk_test::readPixel(220, 100), kBlack);
        EXPECT_EQ(qzk_test::readPixel(30, 30), kBlack) << "the second control is not drawn";
        // The page itself would draw both.
        qzk_test::clearScreen(kBlack);
        // The dialog's own OnRender also draws the second control, whose badge colour lands at
        // (30, 30).
        notice.GetDialog()->OnRender(0);
        EXPECT_EQ(qzk_test::readPixel(30, 30), kBadge);
        state.PopScene(nullptr);
        frame(state, 0);
    }
}

TEST_F(LevelUpTest, APageWithoutTheTitlePictureIsTracedAndStillCloses) {
    // A page with no "level_up_build" image: the notice prints a trace, holds no title picture,
    // and A still closes it back to the main scene.
    pack(0, "<Page><Image Name=\"other\" Width=\"8\" Height=\"8\" NormalBackground=\"badge\"/></Page>");
    state.PushScene(&main, RA_UPDATE_RENDER, 0, nullptr, nullptr);
    notice.SetGadgetTitle(3);
    state.PushScene(&notice, RA_RENDER, 0, nullptr, nullptr);
    const std::string log = frame(state, 0);
    EXPECT_NE(log.find("MenuLevelUp: the page has no picture \"level_up_build\""), std::string::npos) << log;
    EXPECT_EQ(notice.GetTitlePicture(), nullptr);
    state.InputMsgHandler(keyA());
    frame(state, 68);
    EXPECT_EQ(state.GetCurrentScene(), &main);
}
