// The paged list on a game state's scene stack: page turns in virtual time
// against hand-worked offsets, swipes, arrows, input held back
// while turning, the transition cue, a vertical list, missing controls and
// the arrays freed by the destructor.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "General/Audio/AudioDevice.h"
#include "General/BaseFramework/GameState.h"
#include "General/XGUI/UIContainer.h"
#include "ZogKart/GameObjects/MenuTemplates/MenuListMenu.h"
#include "tests/ZogKart/GameObjects/MenuTemplates/MenuBench.h"
#include "tests/ZogKart/GameObjects/MenuTemplates/MenuPages.h"

namespace {

using namespace XGUI;

// A list screen over "list.xml": three pages and both arrows, or pieces
// left out.
class ListScreen : public MenuListMenu {
public:
    // With arrows false, Init leaves both arrow members unset, which lets the missing-control path
    // run. A vertical list sets its turn direction before the scene enters.
    explicit ListScreen(GameState* owner, bool arrows = true, bool vertical = false)
        : MenuListMenu(owner), mArrows(arrows) {
        mPageFile = "list.xml";
        if (vertical) mTurnDirection = TURN_VERTICAL;
    }
    // Init reads mDialog, so it has to run after the base EnterScene.
    void EnterScene(RDataStreamShell& params) override {
        MenuListMenu::EnterScene(params);
        Init();
    }
    // ReleaseSpace pairs with InitSpace in Init and runs before the base ExitScene.
    void ExitScene() override {
        ReleaseSpace();
        MenuListMenu::ExitScene();
    }
    // InitSpace runs after the page count is set and before mPages is filled. InitOriginalLeftTop
    // comes last, once every page and arrow is in place.
    void Init() override {
        mPageCount = 3;
        InitSpace();
        for (int i = 0; i < 3; ++i)
            mPages[i] = dynamic_cast<UIContainer*>(mDialog->GetControl(("page" + std::to_string(i)).c_str()));
        if (mArrows) {
            mLeftArrow = mDialog->GetControl("btn_left");
            mRightArrow = mDialog->GetControl("btn_right");
        }
        InitOriginalLeftTop();
    }
    // Counts finished turns. The tests expect exactly one call per completed turn.
    void ProcessAfterTurn() override { ++afterTurns; }
    // Counts every event that reaches the page, which is how InputIsDroppedWhileATurnRuns shows
    // that nothing got through.
    void EventHandler(unsigned int event, UIControl* control, void* data) override {
        ++events;
        MenuListMenu::EventHandler(event, control, data);
    }
    // These look the arrows up in the dialog directly, so they work even when Init skipped them.
    UIControl* left() const { return mDialog->GetControl("btn_left"); }
    UIControl* right() const { return mDialog->GetControl("btn_right"); }
    int afterTurns = 0;
    int events = 0;

private:
    bool mArrows;
};

class ListTest : public menu_test::MenuBench {
protected:
    void SetUp() override {
        MenuBench::SetUp();
        page("list.xml", menu_test::listPage());
        openArchive();
    }
    void TearDown() override {
        // The state leaves first and drops its scene pointers, and only then are the screens it
        // pointed to destroyed.
        state.ExitState();
        screens.clear();
        MenuBench::TearDown();
    }
    // A screen that lives until the state has left.
    ListScreen& make(bool arrows = true, bool vertical = false) {
        screens.push_back(std::make_unique<ListScreen>(&state, arrows, vertical));
        return *screens.back();
    }
    void show(ListScreen& screen) {
        state.PushScene(&screen, RA_UPDATE_RENDER, 0, nullptr, nullptr);
        // A zero-length update lets the pushed scene enter and load its page before the test sends
        // input.
        frame(0);
    }
    void frame(fx32 dt) {
        tick(dt);
        // The clock and audio advance before the state update. Captured stdout keeps the menu's
        // traces out of the test output.
        qzk_test::captureStdout([&] { state.Update(Fixed::fromRaw(dt)); });
    }
    void tap(int x, int y) {
        state.InputMsgHandler(InputMessage{IMT_TOUCH_DOWN, 0, static_cast<int16_t>(x), static_cast<int16_t>(y)});
        state.InputMsgHandler(InputMessage{IMT_TOUCH_UP, 0, static_cast<int16_t>(x), static_cast<int16_t>(y)});
    }
    // A drag step of dx pixels as the frame's input delivers it.
    void drag(int dx) {
        // The touch screen is set down at x 160 and then moved by dx before the drag message
        // arrives. For drag(11) it moves from 160 to 171.
        touchScreen(160, 120, true);
        touchScreen(160 + dx, 120, true);
        state.InputMsgHandler(InputMessage{IMT_TOUCH_DRAG, 0, static_cast<int16_t>(160 + dx), 120});
    }
    static int pageX(const ListScreen& s, int i) { return s.GetPage(i)->GetPosX(); }
    static int pageY(const ListScreen& s, int i) { return s.GetPage(i)->GetPosY(); }

    GameState state;
    std::vector<std::unique_ptr<ListScreen>> screens;
};

}  // namespace

// A turn lasts 3072 raw units, which is 0.75 s at 4096 per second. The tap at (300, 110) falls
// inside btn_right at (290, 100), 30 x 30.
TEST_F(ListTest, ARightTurnSlidesEveryPageOneScreenInThreeQuartersOfASecond) {
    ListScreen& screen = make();
    show(screen);
    ASSERT_EQ(screen.GetPageCount(), 3);
    tap(300, 110);  // the right arrow
    EXPECT_EQ(screen.GetTurnState(), MenuListMenu::TURN_RIGHT);
    EXPECT_EQ(screen.GetCurPage(), 1);
    // Touch and key input stay off while the turn runs and come back on when it ends.
    EXPECT_EQ(screen.GetDialog()->GetTouchInput(), 0);
    EXPECT_EQ(screen.GetDialog()->GetKeyInput(), 0);
    // The share of the turn is cut to 4096ths and the pixels rounded down:
    // at t = 68 that is floor(68 * 4096 / 3072) = 90, and -320 * 90 / 4096 =
    // -7.03 gives -8; likewise 181 -> -15 at 136, 848 -> -67 at 636 and
    // 2048 -> -160 at 1536 (half-way).
    struct Step {
        fx32 dt;
        int32_t t;
        int offset;
    };
    // The times add up: 68, 136, 636 (136 + 500) and 1536 (636 + 900).
    for (const Step& s : {Step{68, 68, -8}, Step{68, 136, -15}, Step{500, 636, -67}, Step{900, 1536, -160}}) {
        frame(s.dt);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(pageX(screen, i), 320 * i + s.offset) << "page " << i << " at " << s.t;
            EXPECT_EQ(pageY(screen, i), 20);
        }
    }
    // Half-way (t = 1536): every page 160 pixels to the left, also after an empty frame.
    frame(0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pageX(screen, i), 320 * i - 160) << i;
    EXPECT_EQ(screen.GetTurnState(), MenuListMenu::TURN_RIGHT);
    // 1536 + 1535 = 3071, one raw unit before the turn ends.
    frame(1535);
    EXPECT_EQ(screen.GetTurnState(), MenuListMenu::TURN_RIGHT) << "one step short of 0.75 s";
    EXPECT_EQ(screen.afterTurns, 0);
    // Reaching 3072 ends the turn, and every page comes to rest one screen (320 pixels) to the
    // left.
    frame(1);
    EXPECT_EQ(screen.GetTurnState(), MenuListMenu::TURN_NONE);
    EXPECT_EQ(screen.GetTurnTime().raw(), 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pageX(screen, i), 320 * i - 320) << i;
        EXPECT_EQ(screen.GetRestPosition(i)->x, 320 * i - 320) << i;
    }
    EXPECT_EQ(screen.afterTurns, 1);
    EXPECT_EQ(screen.GetDialog()->GetTouchInput(), 1);
    EXPECT_EQ(screen.GetDialog()->GetKeyInput(), 1);
    // Back again with the left arrow.
    tap(10, 110);
    EXPECT_EQ(screen.GetTurnState(), MenuListMenu::TURN_LEFT);
    EXPECT_EQ(screen.GetCurPage(), 0);
    frame(1000);
    // floor(1000 * 4096 / 3072) = 1333 and 320 * 1333 / 4096 = 104.1.
    EXPECT_EQ(pageX(screen, 0), -320 + 104);
    // This runs well past the end of the turn, and page 0 still stops exactly at its rest position
    // x 0.
    frame(3000);
    EXPECT_EQ(pageX(screen, 0), 0);
    EXPECT_EQ(screen.afterTurns, 2);
    EXPECT_EQ(startedCount(menu_test::kTransition), 2) << "one cue per turn";
}

// A drag turns only when |dx| is greater than 10, and only when a page exists in that direction. A
// positive dx turns right and a negative dx turns left.
TEST_F(ListTest, ASwipeOfMoreThanTenPixelsTurnsAndTheEndsDoNot) {
    ListScreen& screen = make();
    show(screen);
    struct Case {
        int dx;
        int page;
    };
    // On the first page: left swipes and short steps do nothing.
    for (const Case& c : {Case{-11, 0}, Case{-40, 0}, Case{10, 0}, Case{-10, 0}, Case{0, 0}}) {
        drag(c.dx);
        EXPECT_EQ(screen.GetTurnState(), MenuListMenu::TURN_NONE) << c.dx;
        EXPECT_EQ(screen.GetCurPage(), c.page) << c.dx;
    }
    drag(11);
    EXPECT_EQ(screen.GetTurnState(), MenuListMenu::TURN_RIGHT);
    EXPECT_EQ(screen.GetCurPage(), 1);
    // Each 3072 step finishes the running turn before the next drag starts.
    frame(3072);
    drag(30);
    frame(3072);
    EXPECT_EQ(screen.GetCurPage(), 2);
    drag(50);
    EXPECT_EQ(screen.GetTurnState(), MenuListMenu::TURN_NONE) << "no page after the last";
    EXPECT_EQ(screen.GetCurPage(), 2);
    drag(-11);
    EXPECT_EQ(screen.GetTurnState(), MenuListMenu::TURN_LEFT);
    EXPECT_EQ(screen.GetCurPage(), 1);
    frame(3072);
    // Three turns in all: 0 to 1, 1 to 2 and 2 to 1.
    EXPECT_EQ(startedCount(menu_test::kTransition), 3);
}

TEST_F(ListTest, TheArrowsHideAtTheEnds) {
    ListScreen& screen = make();
    show(screen);
    // One frame after showing the first page is enough to hide the left arrow.
    frame(68);
    EXPECT_EQ(screen.left()->getState(), UI_STATE_HIDDEN);
    EXPECT_EQ(screen.right()->getState(), UI_STATE_NORMAL);
    // On the first page the left arrow turns nothing.
    tap(10, 110);
    EXPECT_EQ(screen.GetTurnState(), MenuListMenu::TURN_NONE);
    // A disabled arrow keeps its state through the frame. Only a hidden arrow is shown again.
    screen.right()->setState(UI_STATE_DISABLED);
    frame(68);
    EXPECT_EQ(screen.right()->getState(), UI_STATE_DISABLED) << "only a hidden arrow is shown again";
    screen.right()->setState(UI_STATE_NORMAL);
    // Two full turns reach the last page, page 2.
    for (int turn = 0; turn < 2; ++turn) {
        tap(300, 110);
        frame(3072);
    }
    frame(68);
    EXPECT_EQ(screen.GetCurPage(), 2);
    EXPECT_EQ(screen.right()->getState(), UI_STATE_HIDDEN);
    EXPECT_EQ(screen.left()->getState(), UI_STATE_NORMAL);
}

TEST_F(ListTest, InputIsDroppedWhileATurnRuns) {
    ListScreen& screen = make();
    show(screen);
    screen.right()->shortcutKey() = 8;  // the page's right key, as the badge album sets it
    tap(300, 110);
    frame(68);
    ASSERT_EQ(screen.GetTurnState(), MenuListMenu::TURN_RIGHT);
    const int events = screen.events;
    ASSERT_GT(events, 0);
    // A tap, a drag and a key are all sent during the turn. The key's handler returns false.
    tap(300, 110);
    drag(40);
    EXPECT_FALSE(state.InputMsgHandler(InputMessage{IMT_KEY_DOWN, 4, 0, 0}));
    EXPECT_EQ(screen.GetCurPage(), 1) << "no second turn";
    EXPECT_EQ(screen.events, events) << "the page saw nothing";
    frame(3072);
    // Afterwards the device's right key (4) reaches the arrow's shortcut.
    state.InputMsgHandler(InputMessage{IMT_KEY_DOWN, 4, 0, 0});
    EXPECT_EQ(screen.GetTurnState(), MenuListMenu::TURN_RIGHT);
    EXPECT_EQ(screen.GetCurPage(), 2);
    // Only the two arrow-driven turns played the cue.
    EXPECT_EQ(startedCount(menu_test::kTransition), 2);
}

// The same right arrow turns a vertical list. x stays fixed while y moves by a 240-pixel screen
// height, 120 of it at the half-way point of 1536.
TEST_F(ListTest, AVerticalListSlidesByAScreenHeight) {
    ListScreen& screen = make(true, true);
    show(screen);
    tap(300, 110);
    frame(1536);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pageX(screen, i), 320 * i);
        EXPECT_EQ(pageY(screen, i), 20 - 120) << i;  // half of 240
    }
    frame(1536);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pageY(screen, i), 20 - 240) << i;
}

TEST_F(ListTest, MissingArrowsAreSkippedWithATraceAndTheArraysGoWithTheMenu) {
    // Made on the heap and not through make(), because the test deletes it itself once the state
    // has popped it.
    auto* screen = new ListScreen(&state, false);
    state.PushScene(screen, RA_UPDATE_RENDER, 0, nullptr, nullptr);
    const std::string log = qzk_test::captureStdout([&] {
        // Three updates produce only one trace, so the message is not repeated every frame.
        state.Update(Fixed());
        state.Update(Fixed::fromRaw(68));
        state.Update(Fixed::fromRaw(68));
    });
    EXPECT_NE(log.find("MenuListMenu: no left arrow; skipped"), std::string::npos) << log;
    EXPECT_EQ(log.find("no left arrow", log.find("no left arrow") + 1), std::string::npos) << "traced once";
    // The spot where the right arrow would sit now hits no registered arrow, so nothing turns.
    tap(300, 110);
    EXPECT_EQ(screen->GetTurnState(), MenuListMenu::TURN_NONE);
    drag(20);
    EXPECT_EQ(screen->GetTurnState(), MenuListMenu::TURN_RIGHT) << "swipes still turn";
    // The screen goes without ReleaseSpace: the destructor frees both arrays
    // (LeakSanitizer checks).
    state.PopScene(nullptr);
    qzk_test::captureStdout([&] { state.Update(Fixed()); });
    // The pop's exit ran ExitScene, which released the arrays. InitSpace allocates them again, so
    // only the destructor is left to free them.
    screen->InitSpace();
    delete screen;
}

TEST_F(ListTest, WithoutAnAudioDeviceATurnRunsSilently) {
    ListScreen& screen = make();
    show(screen);
    // With the device gone, tick skips the audio update and the turn plays no cue.
    AudioDevice::sDestroy();
    tap(300, 110);
    EXPECT_EQ(screen.GetTurnState(), MenuListMenu::TURN_RIGHT);
    frame(3072);
    EXPECT_EQ(screen.GetCurPage(), 1);
    EXPECT_EQ(pageX(screen, 1), 0);
    EXPECT_EQ(startedCount(menu_test::kTransition), 0);
}
