// The information page and the OK/back page on a game state's scene stack:
// what closes them (keys, touches, button presses), also while their "in"
// animation runs, the content label's font, and pages without the controls
// the templates look for.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "General/BaseFramework/GameState.h"
#include "General/XGUI/UIStatic.h"
#include "ZogKart/GameObjects/MenuTemplates/MenuInfoMationMenu.h"
#include "ZogKart/GameObjects/MenuTemplates/MenuMessageBoxMenu.h"
#include "tests/ZogKart/GameObjects/MenuTemplates/MenuBench.h"
#include "tests/ZogKart/GameObjects/MenuTemplates/MenuPages.h"

namespace {

using namespace XGUI;

// A scene that always reports success from Update. It sits under every tested screen, so closing a
// screen shows up as a return to it.
class Below : public IScene {
public:
    bool Update(Fixed) override { return true; }
};

// Records each OnOK before passing it to the base class, so the tests can see which handler fired.
class InfoScreen : public MenuInfoMationMenu {
public:
    explicit InfoScreen(GameState* owner) : MenuInfoMationMenu(owner) {}
    void OnOK() override {
        calls.push_back("ok");
        MenuInfoMationMenu::OnOK();
    }
    std::vector<std::string> calls;
};

class BoxScreen : public MenuMessageBoxMenu {
public:
    explicit BoxScreen(GameState* owner) : MenuMessageBoxMenu(owner) {}
    void OnOK() override {
        calls.push_back("ok");
        MenuMessageBoxMenu::OnOK();
    }
    void OnBack() override {
        calls.push_back("back");
        MenuMessageBoxMenu::OnBack();
    }
    std::vector<std::string> calls;
};

// Key code 16 is what the tests call A, and 32 is what they call B.
InputMessage key(uint32_t k) { return InputMessage{IMT_KEY_DOWN, k, 0, 0}; }
InputMessage touch(EInputMessageType type, int x, int y) {
    return InputMessage{type, 0, static_cast<int16_t>(x), static_cast<int16_t>(y)};
}

class TemplatePageTest : public menu_test::MenuBench {
protected:
    // Pushes below and runs one update, so each test's screens go on top of a scene that has
    // already entered.
    void SetUp() override {
        MenuBench::SetUp();
        state.PushScene(&below, RA_UPDATE_RENDER, 0, nullptr, nullptr);
        state.Update(Fixed());
    }
    void TearDown() override {
        state.ExitState();
        screens.clear();
        MenuBench::TearDown();
    }
    // A screen that lives until the state has left.
    template <class Screen>
    Screen& make() {
        // The reference is taken before the pointer moves into screens, and it stays valid because
        // the object itself does not move.
        auto screen = std::make_unique<Screen>(&state);
        Screen& out = *screen;
        screens.push_back(std::move(screen));
        return out;
    }
    // Writes both pages with the same "in" length and packs again, so each pass of a test loop
    // gets a fresh archive.
    void pack(double inSeconds) {
        page("menu_hint_info_menu.xml", menu_test::infoPage(inSeconds));
        page("menu_message_box.xml", menu_test::messageBoxPage(inSeconds));
        openArchive();
    }
    void show(IScene& screen) {
        state.PushScene(&screen, RA_UPDATE_RENDER, 0, nullptr, nullptr);
        frame();
    }
    // The default of 68 raw units is about 1/60 s at 4096 per second.
    std::string frame(fx32 dt = 68) {
        return qzk_test::captureStdout([&] { state.Update(Fixed::fromRaw(dt)); });
    }
    bool shown(const IScene& screen) const { return state.GetCurrentScene() == &screen; }

    GameState state;
    Below below;
    std::vector<std::unique_ptr<IScene>> screens;
};

}  // namespace

TEST_F(TemplatePageTest, TheInformationPageClosesOnTheAButtonAndOnAnyTouch) {
    struct Case {
        const char* what;
        InputMessage msg;
        bool closes;
    };
    // Key A and any touch-down close the page, even one far from OK. Key B, a key-up and a
    // touch-up do not.
    const Case cases[] = {
        {"A", key(16), true},
        {"touch on OK", touch(IMT_TOUCH_DOWN, 150, 190), true},
        {"touch far from OK", touch(IMT_TOUCH_DOWN, 5, 5), true},
        {"B", key(32), false},
        {"A released", InputMessage{IMT_KEY_UP, 16, 0, 0}, false},
        {"touch up", touch(IMT_TOUCH_UP, 150, 190), false},
    };
    // The second pass gives the label a 1 s "in". Touch input is off then, yet the expected closes
    // do not change.
    for (double in : {0.0, 1.0}) {
        pack(in);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (in > 0 ? " during in" : ""));
            InfoScreen& screen = make<InfoScreen>();
            show(screen);
            ASSERT_TRUE(shown(screen));
            ASSERT_EQ(screen.GetDialog()->GetTouchInput(), in > 0 ? 0 : 1);
            ASSERT_NE(screen.GetContent(), nullptr);
            EXPECT_EQ(screen.GetContent()->getFontId(), 1u);
            ASSERT_NE(screen.GetOKButton(), nullptr);
            state.InputMsgHandler(c.msg);
            EXPECT_EQ(screen.calls, c.closes ? std::vector<std::string>{"ok"} : std::vector<std::string>{});
            frame();
            EXPECT_EQ(shown(screen), !c.closes);
            EXPECT_EQ(state.GetCurrentScene() == &below, c.closes);
            // A page that did not close is popped, so the next case starts again from below.
            if (!c.closes) {
                state.PopScene(nullptr);
                frame();
            }
            EXPECT_EQ(state.GetCurrentScene(), &below) << "the covered scene stays";
        }
    }
}

TEST_F(TemplatePageTest, TheInformationPagePassesTheClosingTouchToItsPage) {
    pack(0);
    InfoScreen& screen = make<InfoScreen>();
    show(screen);
    state.InputMsgHandler(touch(IMT_TOUCH_DOWN, 150, 190));
    // The touch that closes the page also presses OK and leaves the focus on it, while OnOK still
    // runs only once.
    EXPECT_EQ(screen.GetDialog()->GetFocusControl(), screen.GetOKButton()) << "OK was pressed by the same touch";
    EXPECT_EQ(screen.calls.size(), 1u);
}

TEST_F(TemplatePageTest, TheMessageBoxAnswersItsKeysAndItsButtons) {
    struct Case {
        const char* what;
        std::vector<InputMessage> input;
        std::vector<std::string> calls;
    };
    // (259, 209) is the last pixel of btn_back (200 to 259, 180 to 209). (160, 190) falls between
    // OK (60 to 119) and back.
    const Case cases[] = {
        {"A", {key(16)}, {"ok"}},
        {"B", {key(32)}, {"back"}},
        {"OK button", {touch(IMT_TOUCH_DOWN, 70, 190)}, {"ok"}},
        {"back button", {touch(IMT_TOUCH_DOWN, 259, 209)}, {"back"}},
        {"beside both", {touch(IMT_TOUCH_DOWN, 160, 190)}, {}},
        {"another key", {key(1)}, {}},
    };
    for (double in : {0.0, 1.0}) {
        pack(in);
        for (const Case& c : cases) {
            const bool touchCase = c.input[0].type == IMT_TOUCH_DOWN;
            SCOPED_TRACE(std::string(c.what) + (in > 0 ? " during in" : ""));
            BoxScreen& screen = make<BoxScreen>();
            show(screen);
            ASSERT_NE(screen.GetContent(), nullptr);
            EXPECT_EQ(screen.GetContent()->getFontId(), 1u);
            ASSERT_NE(screen.GetBackButton(), nullptr);
            for (const InputMessage& m : c.input) state.InputMsgHandler(m);
            // Keys work during "in"; buttons only once the page takes input.
            const std::vector<std::string> want = in > 0 && touchCase ? std::vector<std::string>{} : c.calls;
            EXPECT_EQ(screen.calls, want);
            frame();
            // The screen closes exactly when a call was expected.
            EXPECT_EQ(shown(screen), want.empty());
            if (shown(screen)) {
                state.PopScene(nullptr);
                frame();
            }
        }
    }
}

// Both pages lack the controls their templates look for. Each missing name is traced, and the keys
// still close the screens.
TEST_F(TemplatePageTest, PagesWithoutTheirControlsAreTracedAndStillClose) {
    page("menu_hint_info_menu.xml", "<Page><Label Name=\"other\" Content=\"\"/></Page>");
    page("menu_message_box.xml", "<Page/>");
    openArchive();
    InfoScreen& info = make<InfoScreen>();
    state.PushScene(&info, RA_UPDATE_RENDER, 0, nullptr, nullptr);
    std::string log = frame();
    EXPECT_NE(log.find("MenuInfoMationMenu: the page has no \"content\""), std::string::npos) << log;
    EXPECT_NE(log.find("MenuInfoMationMenu: the page has no \"btn_ok\""), std::string::npos) << log;
    EXPECT_EQ(info.GetContent(), nullptr);
    state.InputMsgHandler(key(16));
    frame();
    EXPECT_EQ(state.GetCurrentScene(), &below);

    BoxScreen& box = make<BoxScreen>();
    state.PushScene(&box, RA_UPDATE_RENDER, 0, nullptr, nullptr);
    log = frame();
    for (const char* name : {"content", "btn_ok", "btn_back"})
        EXPECT_NE(log.find(std::string("MenuMessageBoxMenu: the page has no \"") + name + "\""), std::string::npos)
            << name;
    // An event with a null control reaches neither handler, so calls stays empty. Key B afterwards
    // still reaches OnBack.
    box.EventHandler(2049, nullptr, &box);
    EXPECT_TRUE(box.calls.empty());
    state.InputMsgHandler(key(32));
    EXPECT_EQ(box.calls, std::vector<std::string>{"back"});
}
