// Pages loaded from a packed user-interface archive: the classes and
// indexes of their controls and the look-ups by name and id; the button
// rules and events through a recording receiver; the page's dispatch of
// touches and keys, navigation and default focus; the input glue feeding a
// page from device input records.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "General/XGUI/UIButton.h"
#include "General/XGUI/UIContainer.h"
#include "General/XGUI/UIDialog.h"
#include "General/XGUI/UIImage.h"
#include "General/XGUI/UIImageButton.h"
#include "General/XGUI/UIInput.h"
#include "tests/General/XGUI/PageFixture.h"

namespace {

using namespace XGUI;
using pagefix::Event;

// Builds one TextButton element that is always 40 by 20 and shows its own name as content, with
// any extra attributes placed before the closing tag. For textButton("a", 0, 10, 10), the steps
// below count 50,30 as a hit and 51,30 as outside.
std::string textButton(const std::string& name, int id, int x, int y, const std::string& extra = "") {
    return "<TextButton Name=\"" + name + "\" Id=\"" + std::to_string(id) + "\" x=\"" + std::to_string(x) +
           "\" y=\"" + std::to_string(y) + "\" Width=\"40\" Height=\"20\" Content=\"" + name + "\" " + extra + "/>";
}

// A loaded page with its archive and an event recorder.
class UIPageTest : public ::testing::Test {
protected:
    // Packs the page as "p.xml" and loads it.
    void load(const std::string& body) {
        // Wraps the body in a Page root with CRLF line ends. The page must be registered and
        // packed before Load, because a Load with no archive fails, as the unreadable-pages test
        // shows.
        ui.page("p.xml", "<Page>\r\n" + body + "\r\n</Page>");
        ui.pack();
        // captureStdout swallows what Load prints; the lambda stores Load's answer in loaded.
        qzk_test::captureStdout([&] { loaded = page.Load("p.xml"); });
        ASSERT_TRUE(loaded);
        // Set after Load, so every recorded Event carries &handlerData as its receiver data, which
        // the comparisons below rely on.
        page.SetCallback(&handler, &handlerData);
    }
    // Gives null both for an unknown name and for a control that is not a UIButton.
    UIButton* button(const char* name) { return dynamic_cast<UIButton*>(page.GetControl(name)); }
    // UIMessage fields are kind, x, y, code: touches carry code 0 and keys carry the position 0,0.
    static UIMessage touch(int kind, int x, int y) { return UIMessage{kind, x, y, 0}; }
    static UIMessage key(int kind, int code) { return UIMessage{kind, 0, 0, code}; }

    pagefix::UIArchiveFixture ui;
    UIDialog page;
    // take() hands back the recorded event numbers and empties events, so each step sees only its
    // own events.
    pagefix::RecordingHandler handler;
    int handlerData = 0;
    bool loaded = false;
};

// Eight top-level elements, of which Unknown and Other are skipped, leaving six. The inner Grid is
// skipped, "title" and "dup" are each used twice, and tail's ParentId 7 names no Grid.
constexpr const char* kMenu = R"(
<Label Name="title" Id="0" x="0" y="0" Width="100" Height="20" Content="T"/>
<Unknown Name="skip" Id="77"/>
<TextButton Name="ok" Id="1" x="10" y="30" Width="50" Height="20" Content="OK"/>
<Grid Name="grid" Id="2" x="100" y="100" Width="200" Height="100">
  <Label Name="dup" Id="0" ParentId="2" x="0" y="0" Width="10" Height="10" Content="a"/>
  <Grid Name="inner" Id="9"/>
  <TextButton Name="gbtn" Id="1" ParentId="2" x="20" y="0" Width="30" Height="20" Content="b"/>
  <Label Name="title" Id="2" ParentId="2" Content="c"/>
  <ImageButton Name="gpic" Id="3" ParentId="2" NormalBackground="" FocusBackground="" SelectedBackground="" Content=""/>
</Grid>
<ImageButton Name="pic" Id="3" NormalBackground="" FocusBackground="" SelectedBackground="" Content=""/>
<Image Name="dup" Id="4" NormalBackground=""/>
<Other/>
<Label Name="tail" Id="9" ParentId="7" Content="t"/>
)";

TEST_F(UIPageTest, ElementsLoadIntoTheirClassesAtTheirPositions) {
    load(kMenu);
    // Six from eight elements: the two unknown tags take no place.
    ASSERT_EQ(page.GetControlNums(), 6);
    const int types[] = {UI_TYPE_STATIC, UI_TYPE_BUTTON, UI_TYPE_CONTAINER, UI_TYPE_IMAGE_BUTTON, UI_TYPE_IMAGE,
                         UI_TYPE_STATIC};
    const char* names[] = {"title", "ok", "grid", "pic", "dup", "tail"};
    for (int i = 0; i < 6; ++i) {
        // {-1, i} addresses the i-th loaded top-level control by position, not by its Id
        // attribute: tail has Id 9 yet sits at 5, after the two skipped tags.
        UIControl* c = page.GetControl(GUIControlID{-1, i});
        ASSERT_NE(c, nullptr) << i;
        EXPECT_EQ(c->GetType(), types[i]) << i;
        EXPECT_EQ(c->GetName(), names[i]) << i;
    }
    EXPECT_NE(dynamic_cast<UIButton*>(page.GetControl("ok")), nullptr);
    EXPECT_NE(dynamic_cast<UIImageButton*>(page.GetControl("pic")), nullptr);
    EXPECT_NE(dynamic_cast<UIImage*>(page.GetControl(GUIControlID{-1, 4})), nullptr);
    auto* grid = dynamic_cast<UIContainer*>(page.GetControl("grid"));
    ASSERT_NE(grid, nullptr);
    // The nested Grid is skipped and takes no index.
    ASSERT_EQ(grid->GetControlNum(), 4);
    const int childTypes[] = {UI_TYPE_STATIC, UI_TYPE_BUTTON, UI_TYPE_STATIC, UI_TYPE_IMAGE_BUTTON};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(grid->GetControl(i)->GetType(), childTypes[i]) << i;
        // Each child reports 2, the Grid's place among the top-level controls, which here equals
        // its Id.
        EXPECT_EQ(grid->GetControl(i)->GetGridIndex(), 2) << i;
        // {2, i} reaches child i of the control at top-level position 2.
        EXPECT_EQ(page.GetControl(GUIControlID{2, i}), grid->GetControl(i)) << i;
    }
    // The skipped nested Grid is not found by name either.
    EXPECT_EQ(page.GetControl("inner"), nullptr);
    // GetID keeps the file's ids, even wrong ones.
    EXPECT_EQ(page.GetControl("tail")->GetID(), (GUIControlID{7, 9}));
    EXPECT_EQ(page.GetControl("gbtn")->GetID(), (GUIControlID{2, 1}));
}

TEST_F(UIPageTest, LookUpsByNameFollowPageOrderWithGridChildrenInPlace) {
    load(kMenu);
    // A top-level control before a Grid child of the same name...
    EXPECT_EQ(page.GetControl("title"), page.GetControl(GUIControlID{-1, 0}));
    // ...and a Grid child before a later top-level control.
    EXPECT_EQ(page.GetControl("dup"), page.GetControl(GUIControlID{2, 0}));
    // A name found only inside the Grid is still reached by the page-wide look-up.
    EXPECT_EQ(page.GetControl("gbtn"), page.GetControl(GUIControlID{2, 1}));
    EXPECT_EQ(page.GetControl("nothing"), nullptr);
    // A null name answers null.
    EXPECT_EQ(page.GetControl(static_cast<const char*>(nullptr)), nullptr);
}

TEST_F(UIPageTest, LookUpsByIdAnswerNullOutsideThePage) {
    load(kMenu);
    // The cases are: one past the last top-level index, negative indexes, parents 0 and 1 that are
    // not Grids, a child index past the Grid's four children, parent indexes past the page, and
    // the extremes of int32.
    const GUIControlID none[] = {{-1, 6}, {-1, -1}, {-1, -2}, {0, 0}, {1, 0}, {2, 4}, {2, -1},
                                 {6, 0},  {-2, 0}, {99, 1}, {INT32_MIN, 0}, {-1, INT32_MAX}};
    for (const GUIControlID& id : none)
        EXPECT_EQ(page.GetControl(id), nullptr) << id.parentId << ", " << id.subId;
    // static_cast is used because the first test already showed this is a UIContainer.
    auto* grid = static_cast<UIContainer*>(page.GetControl("grid"));
    EXPECT_EQ(grid->GetControl(2, UI_TYPE_BUTTON), nullptr);  // the third child is a label
    // The typed child look-up answers only when the type matches: child 1 is the button gbtn.
    EXPECT_EQ(grid->GetControl(1, UI_TYPE_BUTTON), page.GetControl("gbtn"));
    EXPECT_EQ(grid->GetControl(7, UI_TYPE_BUTTON), nullptr);
    EXPECT_EQ(page.GetControl(GUIControlID{2, 1}, UI_TYPE_BUTTON), page.GetControl("gbtn"));
    EXPECT_EQ(page.GetControl(GUIControlID{2, 2}, UI_TYPE_BUTTON), nullptr);
    // The typed page look-up answers null for this top-level id even though ok, at {-1, 1}, is a
    // button.
    EXPECT_EQ(page.GetControl(GUIControlID{-1, 1}, UI_TYPE_BUTTON), nullptr);
    // Parent 1 is the button ok, which holds no children.
    EXPECT_EQ(page.GetControl(GUIControlID{1, 0}, UI_TYPE_BUTTON), nullptr);
}

TEST_F(UIPageTest, PagesThatCannotBeReadLeaveThePageEmpty) {
    // 90 and 91 letters plus ".xml" make names of 94 and 95 characters, either side of the 94
    // limit the message prints.
    const std::string name94(94 - 4, 'n'), name95(95 - 4, 'n');
    ui.page(name94 + ".xml", "<Page><Label Name=\"a\" Content=\"\"/></Page>");
    ui.page(name95 + ".xml", "<Page><Label Name=\"a\" Content=\"\"/></Page>");
    // The Label is never closed, so the page does not parse.
    ui.page("broken.xml", "<Page><Label Name=\"a\" Content=\"\"></Page>");
    // Empty text gives no root element.
    ui.page("rootless.xml", "");
    UIDialog none;
    EXPECT_FALSE(none.Load("broken.xml"));  // no archive yet
    ui.pack();
    const struct {
        std::string name;
        bool ok;
        int controls;
    } cases[] = {{name94 + ".xml", true, 1}, {name95 + ".xml", false, 0}, {"missing.xml", false, 0},
                 {"broken.xml", false, 0},   {"rootless.xml", false, 0}};
    for (const auto& k : cases) {
        UIDialog p;
        // Starts as the opposite of the expected answer, so a Load that never assigns ok still
        // fails the check.
        bool ok = !k.ok;
        const std::string out = qzk_test::captureStdout([&] { ok = p.Load(k.name.c_str()); });
        EXPECT_EQ(ok, k.ok) << k.name;
        // Every failed Load leaves the page with no controls.
        EXPECT_EQ(p.GetControlNums(), k.controls) << k.name;
        if (k.name == name95 + ".xml") {
            EXPECT_NE(out.find("GUI page name too long (95 > 94)"), std::string::npos) << out;
        }
    }
}

// The page receivers of the game compare with these numbers.
TEST(UIButtonEvents, PressAndClickCarryTheirNumbers) {
    EXPECT_EQ(kUIEventPressed, 2049u);
    EXPECT_EQ(kUIEventClicked, 1793u);
}

TEST_F(UIPageTest, ATouchFocusesThenPressesAndTheReleaseInsideClicks) {
    load(textButton("a", 0, 10, 10));
    UIButton* a = button("a");
    ASSERT_NE(a, nullptr);
    const struct {
        int kind, x, y;
        bool result;
        std::vector<unsigned> events;
        int state;
        UIControl* pressed;
    } steps[] = {
        {UIMSG_TOUCH_DOWN, 20, 20, true, {kUIEventPressed}, UI_STATE_FOCUS, nullptr},    // first touch: focus
        {UIMSG_TOUCH_UP, 20, 20, false, {}, UI_STATE_FOCUS, nullptr},                    // its release: nothing
        {UIMSG_TOUCH_DOWN, 20, 20, true, {kUIEventPressed}, UI_STATE_PRESSED, a},        // second touch: pressed
        {UIMSG_TOUCH_UP, 49, 29, true, {kUIEventClicked}, UI_STATE_FOCUS, nullptr},      // released inside: clicked
        {UIMSG_TOUCH_DOWN_AGAIN, 50, 30, true, {kUIEventPressed}, UI_STATE_PRESSED, a},  // kind 5 is a touch down
        {UIMSG_TOUCH_UP, 51, 30, true, {}, UI_STATE_FOCUS, nullptr},                     // released outside
        {UIMSG_TOUCH_DOWN, 200, 200, false, {}, UI_STATE_FOCUS, nullptr},                // outside
        {UIMSG_DRAG, 20, 20, false, {}, UI_STATE_FOCUS, nullptr},
    };
    int n = 0;
    for (const auto& s : steps) {
        EXPECT_EQ(a->HandleMouse(touch(s.kind, s.x, s.y)), s.result) << "step " << n;
        // Draining after each row keeps events from leaking into the next row.
        EXPECT_EQ(handler.take(), s.events) << "step " << n;
        EXPECT_EQ(a->getState(), s.state) << "step " << n;
        EXPECT_EQ(page.GetPressedControl(), s.pressed) << "step " << n;
        // The focus never leaves a, even after the miss at 200,200.
        EXPECT_EQ(page.GetFocusControl(), a) << "step " << n;
        ++n;
    }
    // Events carry the button and the receiver's data.
    a->HandleMouse(touch(UIMSG_TOUCH_DOWN, 20, 20));
    ASSERT_EQ(handler.events.size(), 1u);
    EXPECT_EQ(handler.events[0], (Event{kUIEventPressed, a, &handlerData}));
    // The clicked flag lasts until the next update.
    EXPECT_TRUE(a->IsClicked());
    // Even zero elapsed time clears it.
    a->Update(Fixed(0));
    EXPECT_FALSE(a->IsClicked());
}

TEST_F(UIPageTest, DisabledStateIgnoresEverythingAndTheEnabledFlagSwallowsTouches) {
    load(textButton("a", 0, 10, 10));
    UIButton* a = button("a");
    // shortcutKey() returns a reference, so this assigns the key.
    a->shortcutKey() = 16;
    // The disabled state refuses touches and keys alike and leaves the state unchanged.
    a->setState(UI_STATE_DISABLED);
    for (const UIMessage& m : {touch(UIMSG_TOUCH_DOWN, 20, 20), touch(UIMSG_TOUCH_UP, 20, 20)})
        EXPECT_FALSE(a->HandleMouse(m));
    for (const UIMessage& m : {key(UIMSG_KEY_DOWN, 16), key(UIMSG_KEY_UP, 16)}) EXPECT_FALSE(a->HandleKeyboard(m));
    EXPECT_EQ(a->getState(), UI_STATE_DISABLED);
    EXPECT_FALSE(a->CanHaveFocus());
    a->setState(UI_STATE_NORMAL);
    // disable() is a flag separate from the state. A touch inside is answered true but sends
    // nothing and gives no focus, a touch outside is answered false, and the shortcut key is
    // refused.
    a->disable();
    EXPECT_TRUE(a->HandleMouse(touch(UIMSG_TOUCH_DOWN, 20, 20)));
    EXPECT_FALSE(a->HandleMouse(touch(UIMSG_TOUCH_DOWN, 100, 100)));
    EXPECT_FALSE(a->HandleKeyboard(key(UIMSG_KEY_DOWN, 16)));
    EXPECT_EQ(a->getState(), UI_STATE_NORMAL);
    EXPECT_EQ(page.GetFocusControl(), nullptr);
    EXPECT_TRUE(handler.take().empty());
    // Once enabled, the first touch again focuses a and reports a press.
    a->enable();
    EXPECT_TRUE(a->HandleMouse(touch(UIMSG_TOUCH_DOWN, 20, 20)));
    EXPECT_EQ(handler.take(), std::vector<unsigned>{kUIEventPressed});
}

TEST_F(UIPageTest, TheShortcutKeyPressesWithoutAHitTest) {
    load(textButton("a", 0, 10, 10));
    UIButton* a = button("a");
    a->shortcutKey() = 16;
    const struct {
        int kind, code;
        bool result;
        std::vector<unsigned> events;
        int state;
    } steps[] = {
        {UIMSG_KEY_DOWN, 32, false, {}, UI_STATE_NORMAL},
        {UIMSG_KEY_DOWN, 16, false, {kUIEventPressed}, UI_STATE_FOCUS},  // false although it sent the press
        {UIMSG_KEY_UP, 16, false, {}, UI_STATE_FOCUS},                   // not pressed yet
        {UIMSG_KEY_DOWN, 16, false, {kUIEventPressed}, UI_STATE_PRESSED},
        {UIMSG_KEY_UP, 32, false, {}, UI_STATE_PRESSED},
        {UIMSG_KEY_UP, 16, true, {kUIEventClicked}, UI_STATE_FOCUS},
    };
    int n = 0;
    for (const auto& s : steps) {
        EXPECT_EQ(a->HandleKeyboard(key(s.kind, s.code)), s.result) << "step " << n;
        EXPECT_EQ(handler.take(), s.events) << "step " << n;
        EXPECT_EQ(a->getState(), s.state) << "step " << n;
        ++n;
    }
}

TEST_F(UIPageTest, AKeyWithoutShortcutNeverReleasesATouchPress) {
    load(textButton("a", 0, 10, 10));
    UIButton* a = button("a");
    a->HandleMouse(touch(UIMSG_TOUCH_DOWN, 20, 20));
    a->HandleMouse(touch(UIMSG_TOUCH_DOWN, 20, 20));
    ASSERT_EQ(a->getState(), UI_STATE_PRESSED);
    // Discards the two press events so only the key's events are checked.
    handler.take();
    // An unknown key arrives as code 0, which no button's missing shortcut matches.
    EXPECT_FALSE(a->HandleKeyboard(key(UIMSG_KEY_UP, 0)));
    EXPECT_TRUE(handler.take().empty());
    EXPECT_EQ(a->getState(), UI_STATE_PRESSED);
}

TEST_F(UIPageTest, AReleaseWhileKeyInputIsOffClearsTheFocus) {
    load(textButton("a", 0, 10, 10));
    UIButton* a = button("a");
    a->HandleMouse(touch(UIMSG_TOUCH_DOWN, 20, 20));
    a->HandleMouse(touch(UIMSG_TOUCH_DOWN, 20, 20));
    // Turning key input off between the press and the release changes what the release does to the
    // focus.
    page.SetKeyInput(0);
    handler.take();
    EXPECT_TRUE(a->HandleMouse(touch(UIMSG_TOUCH_UP, 20, 20)));
    EXPECT_EQ(handler.take(), std::vector<unsigned>{kUIEventClicked});
    EXPECT_EQ(page.GetFocusControl(), nullptr);
    // The page's focus is gone, yet the button still reports its focus state.
    EXPECT_EQ(a->getState(), UI_STATE_FOCUS);
}

TEST_F(UIPageTest, ATouchReachesEveryTopLevelControlLastFirst) {
    // under spans 10,10 to 50,30 and over spans 20,15 to 60,35, so 30,20 hits both.
    load(textButton("under", 0, 10, 10) + textButton("over", 1, 20, 15));
    page.MsgProc(touch(UIMSG_TOUCH_DOWN, 30, 20));
    ASSERT_EQ(handler.events.size(), 2u);
    EXPECT_EQ(handler.events[0].control, page.GetControl("over"));
    EXPECT_EQ(handler.events[1].control, page.GetControl("under"));
    // Both took focus in turn; the one reached last keeps it.
    EXPECT_EQ(page.GetFocusControl(), page.GetControl("under"));
    // over lost its focus to under and went back to normal.
    EXPECT_EQ(page.GetControl("over")->getState(), UI_STATE_NORMAL);

    std::vector<std::string> log;
    UIDialog probes;
    // Each probe logs its name, the message kind as a number, and the position or code it
    // received.
    probes.AddControl(std::make_unique<pagefix::ProbeControl>("p0", &log));
    probes.AddControl(std::make_unique<pagefix::ProbeControl>("p1", &log));
    // Touch down, drag and up are logged as 3, 9 and 4, and the negative x passes through
    // unchanged.
    for (int kind : {UIMSG_TOUCH_DOWN, UIMSG_DRAG, UIMSG_TOUCH_UP}) probes.MsgProc(touch(kind, -3, 7));
    probes.MsgProc(touch(UIMSG_TOUCH_DOWN_AGAIN, 1, 1));  // not a page message
    // Kind 10, like kind 5, reaches no control: the log holds only the first three messages.
    probes.MsgProc(touch(10, 1, 1));
    const std::vector<std::string> want = {"p1 mouse 3 -3,7", "p0 mouse 3 -3,7", "p1 mouse 9 -3,7",
                                           "p0 mouse 9 -3,7", "p1 mouse 4 -3,7", "p0 mouse 4 -3,7"};
    EXPECT_EQ(log, want);
    log.clear();
    // With touch input off, no touch reaches any control.
    probes.SetTouchInput(0);
    probes.MsgProc(touch(UIMSG_TOUCH_DOWN, 1, 1));
    EXPECT_TRUE(log.empty());
}

TEST_F(UIPageTest, KeyDownWaitsForKeyInputButKeyUpAlwaysArrives) {
    std::vector<std::string> log;
    page.AddControl(std::make_unique<pagefix::ProbeControl>("p", &log));
    page.SetKeyInput(0);
    page.MsgProc(key(UIMSG_KEY_DOWN, 16));
    page.MsgProc(key(UIMSG_KEY_UP, 16));
    page.SetKeyInput(1);
    page.MsgProc(key(UIMSG_KEY_DOWN, 32));
    // Key-down is logged as kind 1 and key-up as kind 2. The key-down of 16, sent while key input
    // was off, never arrives.
    EXPECT_EQ(log, (std::vector<std::string>{"p key 2 16", "p key 1 32"}));
}

// From b0, right leads to b1, which cannot take focus, then to the label l2, then into Grid 3 at
// b3. From b3: left leads to b1, right to b4, up names index 99, and down names l2 as a parent. b4
// and b5 point right at each other. Down from b0 goes through b1 and back to b0.
constexpr const char* kNav = R"(
<TextButton Name="b0" Id="0" x="0" y="0" Width="10" Height="10" Content="" NavRightSubID="1" NavDownSubID="1"/>
<TextButton Name="b1" Id="1" x="20" y="0" Width="10" Height="10" Content="" CanHasFocus="False" NavRightSubID="2" NavDownSubID="0"/>
<Label Name="l2" Id="2" x="40" y="0" Width="10" Height="10" Content="" NavRightParentID="3" NavRightSubID="0"/>
<Grid Name="g" Id="3" x="0" y="100" Width="100" Height="50">
  <TextButton Name="b3" Id="0" ParentId="3" Width="10" Height="10" Content="" NavLeftSubID="1" NavRightParentID="-1" NavRightSubID="4" NavUpParentID="-1" NavUpSubID="99" NavDownParentID="2" NavDownSubID="0"/>
</Grid>
<TextButton Name="b4" Id="4" x="60" y="0" Width="10" Height="10" Content="" CanHasFocus="False" NavRightSubID="5"/>
<TextButton Name="b5" Id="5" x="80" y="0" Width="10" Height="10" Content="" CanHasFocus="False" NavRightSubID="4"/>
)";

TEST_F(UIPageTest, NavigationSkipsControlsThatCannotTakeFocusAndStopsOnLoops) {
    load(kNav);
    UIControl* b0 = page.GetControl("b0");
    UIControl* b3 = page.GetControl("b3");
    ASSERT_TRUE(page.RequestFocus(b0));
    page.MsgProc(key(UIMSG_KEY_DOWN, 8));  // right: past b1 and the label into the Grid
    EXPECT_EQ(page.GetFocusControl(), b3);
    // The control that gave up the focus returns to normal.
    EXPECT_EQ(b0->getState(), UI_STATE_NORMAL);
    EXPECT_EQ(b3->getState(), UI_STATE_FOCUS);
    // b4 and b5 point at each other and neither can take focus.
    EXPECT_FALSE(page.OnNavFocus(UI_NAV_RIGHT));
    // Left leads to b1, which has no left neighbour; up names no control;
    // down names a control that is not a Grid.
    for (UI_NAVIGATION_DIR d : {UI_NAV_LEFT, UI_NAV_UP, UI_NAV_DOWN}) EXPECT_FALSE(page.OnNavFocus(d)) << d;
    EXPECT_EQ(page.GetFocusControl(), b3);
    EXPECT_EQ(b3->getState(), UI_STATE_FOCUS);
    // A chain back to the focused control leaves the focus there.
    ASSERT_TRUE(page.RequestFocus(b0));
    // b0 down leads to b1, whose down leads back to b0.
    EXPECT_FALSE(page.OnNavFocus(UI_NAV_DOWN));
    EXPECT_EQ(page.GetFocusControl(), b0);
    // Navigation sends no button events.
    EXPECT_TRUE(handler.take().empty());
}

TEST_F(UIPageTest, ADirectionKeyWithoutFocusStillReachesTheButtons) {
    load(textButton("a", 0, 10, 10));
    button("a")->shortcutKey() = 8;
    // With nothing focused, key 8 is not used for navigation; the buttons see it and a's shortcut
    // presses it.
    page.MsgProc(key(UIMSG_KEY_DOWN, 8));
    EXPECT_EQ(handler.take(), std::vector<unsigned>{kUIEventPressed});
}

TEST_F(UIPageTest, TheDefaultControlTakesFocusOnceAndReports2305) {
    load(textButton("a", 0, 10, 10) + textButton("b", 1, 100, 10, "CanHasFocus=\"False\""));
    // Index 7 is past the two controls: the call is refused and the default stays {-1, -1}.
    EXPECT_FALSE(page.SetDefaultControlID(GUIControlID{-1, 7}));
    EXPECT_EQ(page.GetDefaultControlID(), (GUIControlID{-1, -1}));
    page.OnUpdate(Fixed(0));
    EXPECT_EQ(page.GetFocusControl(), nullptr);
    // A default that cannot take focus leaves the focus empty.
    ASSERT_TRUE(page.SetDefaultControlID(GUIControlID{-1, 1}));
    page.OnUpdate(Fixed(0));
    EXPECT_EQ(page.GetFocusControl(), nullptr);
    EXPECT_TRUE(handler.take().empty());
    ASSERT_TRUE(page.SetDefaultControlID(GUIControlID{-1, 0}));
    // The update gives the default its focus and reports 2305 with the receiver data.
    page.OnUpdate(Fixed(0));
    EXPECT_EQ(page.GetFocusControl(), page.GetControl("a"));
    EXPECT_EQ(page.GetControl("a")->getState(), UI_STATE_FOCUS);
    ASSERT_EQ(handler.events.size(), 1u);
    EXPECT_EQ(handler.events[0], (Event{2305, page.GetControl("a"), &handlerData}));
    handler.take();
    // A second update and a key-down bring no second report: the default focus is given once.
    page.OnUpdate(Fixed(0));
    page.MsgProc(key(UIMSG_KEY_DOWN, 64));
    EXPECT_TRUE(handler.take().empty());
    // Once the focus is cleared, the next key-down gives it back first.
    page.ClearFocus();
    page.MsgProc(key(UIMSG_KEY_DOWN, 64));
    // The key-down restores the default focus before anything else and reports 2305 again.
    EXPECT_EQ(handler.take(), std::vector<unsigned>{2305});
}

TEST_F(UIPageTest, OfTwoDefaultFocusButtonsTheLaterKeepsTheFocus) {
    // Both buttons ask for the focus while loading: a gets it first, then b takes it.
    load(textButton("a", 0, 10, 10, "DefaultFocusButton=\"True\"") +
         textButton("b", 1, 100, 10, "DefaultFocusButton=\"True\""));
    EXPECT_EQ(page.GetFocusControl(), page.GetControl("b"));
    EXPECT_EQ(page.GetControl("a")->getState(), UI_STATE_NORMAL);
    EXPECT_EQ(page.GetControl("b")->getState(), UI_STATE_FOCUS);
    EXPECT_EQ(page.GetDefaultControlID(), (GUIControlID{-1, -1}));  // loading sets no default
}

// The label holds the set "in", with key frames from 0 to 0.5 s. The Grid child c holds "pulse",
// from 0 to 1 s.
constexpr const char* kAnimated = R"(
<Label Name="l" Id="0" Width="10" Height="10" Content="" AnimSetNum="1">
  <AnimationSet Name="in" KeyFrameNum="2"><KeyFrame Time="0" Opacity="1"/><KeyFrame Time="0.5" Opacity="1"/></AnimationSet>
</Label>
<Grid Name="g" Id="1" Width="10" Height="10">
  <Label Name="c" Id="0" ParentId="1" Content="" AnimSetNum="1">
    <AnimationSet Name="pulse" KeyFrameNum="2"><KeyFrame Time="0" Opacity="1"/><KeyFrame Time="1" Opacity="1"/></AnimationSet>
  </Label>
</Grid>
)";

TEST_F(UIPageTest, PageAnimationsCoverGridChildren) {
    // The button's focus animation names "pulse", a set that belongs to the Grid child c.
    load(kAnimated + textButton("a", 2, 100, 100, "FocusAnimation=\"pulse\""));
    EXPECT_TRUE(page.IsAnimationExist("in"));
    EXPECT_TRUE(page.IsAnimationExist("pulse"));
    EXPECT_FALSE(page.IsAnimationExist("loop"));
    // An unknown name always reads as ended.
    EXPECT_TRUE(page.IsAnimationEnd("unknown"));
    EXPECT_TRUE(page.IsAnimationEnd("in"));  // not started
    page.ActiveAnimation("in", false);
    EXPECT_TRUE(page.IsAnimationEnd("unknown"));
    EXPECT_FALSE(page.IsAnimationEnd("in"));
    // Started, and not yet advanced by any update.
    EXPECT_TRUE(page.IsActive("in"));
    EXPECT_TRUE(page.IsAnyAnimationActived());
    // Focus on the button plays its focus animation (a Grid child's set).
    ASSERT_TRUE(page.RequestFocus(page.GetControl("a")));
    EXPECT_TRUE(page.IsActive("pulse"));
    EXPECT_FALSE(page.IsActive("in"));
    EXPECT_FALSE(page.IsFocusInFinished());
    // Three updates of 0.5 s make 1.5 s, past pulse's last key frame at 1 s.
    for (int i = 0; i < 3; ++i) page.OnUpdate(Fixed(0.5f));
    EXPECT_TRUE(page.IsFocusInFinished());
    EXPECT_TRUE(page.IsAnimationEnd("pulse"));
}

TEST_F(UIPageTest, TheInputGlueFeedsThePageFromDeviceRecords) {
    std::vector<std::string> log;
    page.AddControl(std::make_unique<pagefix::ProbeControl>("p", &log));
    const struct {
        EInputMessageType type;
        uint32_t keys;
        const char* want;  // null: never reaches the page
    } cases[] = {
        {IMT_KEY_HOLD, 16, nullptr}, {IMT_LATCHED, 16, nullptr}, {IMT_NONE, 16, nullptr},
        {IMT_KEY_DOWN, 4, "p key 1 8"}, {IMT_KEY_DOWN, 8, "p key 1 4"}, {IMT_KEY_UP, 3, "p key 2 0"},
        {IMT_TOUCH_DOWN, 0, "p mouse 3 -2,300"}, {IMT_TOUCH_UP, 0, "p mouse 4 -2,300"},
        {IMT_TOUCH_DRAG, 0, "p mouse 9 -2,300"},
    };
    for (const auto& k : cases) {
        log.clear();
        // The glue answers 0 whether or not the record reached the page.
        EXPECT_EQ(UICallMsgProc(&page, InputMessage{k.type, k.keys, -2, 300}), 0);
        if (k.want == nullptr)
            EXPECT_TRUE(log.empty()) << k.type;
        else
            EXPECT_EQ(log, std::vector<std::string>{k.want}) << k.type;
    }
    // Capture calls report fixed results here: set gives 0, release gives 1, and there is no
    // window handle.
    EXPECT_EQ(UISetCapture(nullptr), 0);
    EXPECT_EQ(UIReleaseCapture(), 1);
    EXPECT_EQ(UIGetHWND(), nullptr);
}

TEST_F(UIPageTest, RemovingControlsForgetsFocusAndPressedControl) {
    load(textButton("a", 0, 10, 10));
    UIButton* a = button("a");
    a->HandleMouse(touch(UIMSG_TOUCH_DOWN, 20, 20));
    // Two touches: the first focuses a, the second presses it.
    a->HandleMouse(touch(UIMSG_TOUCH_DOWN, 20, 20));
    ASSERT_EQ(page.GetPressedControl(), a);
    page.RemoveAllControls();
    EXPECT_EQ(page.GetFocusControl(), nullptr);
    EXPECT_EQ(page.GetPressedControl(), nullptr);
    EXPECT_EQ(page.GetControlNums(), 0);
    // On the emptied page a release and an update run with nothing to reach; the expectations
    // above already showed both pointers cleared.
    page.MsgProc(touch(UIMSG_TOUCH_UP, 20, 20));
    page.OnUpdate(Fixed(0));
}

}  // namespace
