// Tests of the menu state (menu scenes kept and pushed by menu id) and of the
// menu scene (its page, its pixel-space drawing read back from GL).
#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <string>
#include <vector>

#include "General/BaseFramework/MenuState/BaseMenuState.h"
#include "Platform/OpenGLConfig.h"
#include "tests/Support/TestSupport.h"

namespace {

// A page that counts its updates and draws one half-transparent green
// rectangle from pixel (10, 20) to (30, 40) when drawn.
class ProbeDialog : public XGUI::UIDialog {
public:
    // The counter is optional; with none given, the page's deletion is simply not counted.
    explicit ProbeDialog(int* deleted = nullptr) : mDeleted(deleted) {}
    // Counting deletions lets a test see exactly when the scene deletes a page it was given.
    ~ProbeDialog() override {
        if (mDeleted) ++*mDeleted;
    }
    // Keeping the last step lets a test check that the scene hands its step to the page unchanged.
    void OnUpdate(Fixed step) override {
        ++updates;
        lastStep = step;
    }
    // The vertices are raw pixel coordinates, so the rectangle lands at (10, 20)–(30, 40) only if
    // the scene has set a top-left pixel projection first. The 0.5 alpha only shows as half green
    // if the scene has enabled blending.
    void OnRender(int) override {
        ++renders;
        const GLfloat quad[] = {10, 20, 30, 20, 10, 40, 30, 40};
        // With texturing on, the flat colour could be replaced by whatever texture happens to be
        // bound.
        glDisable(GL_TEXTURE_2D);
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(2, GL_FLOAT, 0, quad);
        glColor4f(0.0f, 1.0f, 0.0f, 0.5f);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        // The vertex pointer names a local array, so the array state is switched off again before
        // the array goes out of scope.
        glDisableClientState(GL_VERTEX_ARRAY);
    }
    // These counters are public so tests can read them straight from the page.
    int updates = 0;
    int renders = 0;
    Fixed lastStep;

private:
    // Not owned; it must outlive the page.
    int* mDeleted;
};

// A menu scene with a chosen menu id that logs entering, exiting and deletion, and can take a page
// from the test.
class ProbeMenu : public BasicMenuScene {
public:
    // The base constructor takes only the owner, so the id is set afterwards. Tests that need only
    // the scene pass a null owner.
    ProbeMenu(GameState* owner, int id, std::vector<std::string>* log) : BasicMenuScene(owner), mLog(log) {
        mMenuID = id;
    }
    ~ProbeMenu() override {
        // The deletion entries show which scenes the state deleted, and in what order.
        if (mLog) mLog->push_back("deleted " + std::to_string(mMenuID));
    }
    // When the push gave no stream, nothing is read, so both values stay 0 ("enter 2 0 0"). The
    // base's entering still runs afterwards.
    void EnterScene(RDataStreamShell& params) override {
        int a = 0, b = 0;
        params >> a >> b;
        if (mLog) mLog->push_back("enter " + std::to_string(mMenuID) + " " + std::to_string(a) + " " + std::to_string(b));
        BasicMenuScene::EnterScene(params);
    }
    // The log entry is written before the base's exit, which can delete the page.
    void ExitScene() override {
        if (mLog) mLog->push_back("exit " + std::to_string(mMenuID));
        BasicMenuScene::ExitScene();
    }
    // Deletes whatever page the scene holds and hands the new one to the scene, which deletes it
    // on a later Init or ExitScene.
    void usePage(XGUI::UIDialog* page) {
        delete mDialog;
        mDialog = page;
    }

private:
    // May be null, in which case nothing is logged.
    std::vector<std::string>* mLog;
};

// The exact text GetMenuScene prints when no scene has the asked id.
const std::string kMissingWarning = "Warning:BaseMenuState::GetMenuScene return NULL\n";

// AddMenuScene refuses null and any later scene whose id is already kept. The refused scene is not
// taken, so the test deletes it itself.
TEST(BaseMenuStateTest, ScenesAreKeptByMenuIdAndTheFirstOfAnIdStays) {
    std::vector<std::string> log;
    BaseMenuState state;
    auto* first = new ProbeMenu(&state, 4, &log);
    auto* second = new ProbeMenu(&state, 4, &log);
    EXPECT_FALSE(state.AddMenuScene(nullptr));
    EXPECT_TRUE(state.AddMenuScene(first));
    EXPECT_FALSE(state.AddMenuScene(second));
    EXPECT_EQ(state.GetMenuScene(4), first);
    delete second;
    // captureStdout runs the lambda and returns what it printed.
    std::string out = qzk_test::captureStdout([&] { EXPECT_EQ(state.GetMenuScene(5), nullptr); });
    // The warning must follow a prefix ending in "): ".
    EXPECT_NE(out.find("): " + kMissingWarning), std::string::npos) << out;
}

// An unknown id makes PushScene fail, print two lines, and queue nothing, so a later Update still
// leaves the stack empty.
TEST(BaseMenuStateTest, PushingAnUnknownIdReportsAndLeavesTheStack) {
    BaseMenuState state;
    state.AddMenuScene(new ProbeMenu(&state, 1, nullptr));
    std::string out = qzk_test::captureStdout([&] { EXPECT_FALSE(state.PushScene(2, RA_UPDATE_RENDER, nullptr)); });
    const size_t warning = out.find(kMissingWarning);
    const size_t noMatch = out.find("BaseMenuState::PushScene, no match menu found!\n");
    EXPECT_NE(warning, std::string::npos) << out;
    EXPECT_NE(noMatch, std::string::npos) << out;
    // The lookup's warning comes first, so PushScene finds its scene through GetMenuScene.
    EXPECT_LT(warning, noMatch);
    EXPECT_FALSE(state.HasPendingPushes());
    state.Update(Fixed());
    EXPECT_TRUE(state.GetSceneStack().empty());
}

TEST(BaseMenuStateTest, PushingAKnownIdCarriesItsParameters) {
    std::vector<std::string> log;
    BaseMenuState state;
    auto* main = new ProbeMenu(&state, 1, &log);
    auto* options = new ProbeMenu(&state, 2, &log);
    state.AddMenuScene(main);
    state.AddMenuScene(options);
    // The shell is written only after it is pushed, yet the scene reads 11 and 12. The push
    // therefore keeps the shell itself, and it is read when Update enters the scene.
    WDataStreamShell shell;
    ASSERT_TRUE(state.PushScene(1, RA_UPDATE_RENDER, &shell));
    shell << 11 << 12;
    ASSERT_TRUE(state.PushScene(2, RA_RENDER, nullptr));
    // Pushes stay pending until Update, which enters the scenes in push order.
    state.Update(Fixed());
    EXPECT_EQ(log, (std::vector<std::string>{"enter 1 11 12", "enter 2 0 0"}));
    ASSERT_EQ(state.GetSceneStack().size(), 2u);
    EXPECT_EQ(state.GetCurrentScene(), options);
    // The front of the stack is its top: the last pushed scene, with the action given to it.
    EXPECT_EQ(state.GetSceneStack().front().action, RA_RENDER);
    // The base's push by scene-table index stays refused.
    EXPECT_FALSE(state.PushScene(1, RA_UPDATE_RENDER, nullptr, nullptr));
}

// ExitState exits only the scene on the stack, then deletes every kept scene, scene 1 before scene
// 2. Scene 1 was never entered, so it logs no exit.
TEST(BaseMenuStateTest, ExitingTheStateDeletesItsScenes) {
    std::vector<std::string> log;
    {
        BaseMenuState state;
        state.AddMenuScene(new ProbeMenu(&state, 1, &log));
        state.AddMenuScene(new ProbeMenu(&state, 2, &log));
        state.EnterState();
        state.PushScene(2, RA_UPDATE_RENDER, nullptr);
        state.Update(Fixed());
        // Cleared so that only ExitState's calls are compared.
        log.clear();
        state.ExitState();
        EXPECT_EQ(log, (std::vector<std::string>{"exit 2", "deleted 1", "deleted 2"}));
        // The table is empty after exit, so the lookup warns.
        std::string out = qzk_test::captureStdout([&] { EXPECT_EQ(state.GetMenuScene(1), nullptr); });
        EXPECT_NE(out.find(kMissingWarning), std::string::npos);
        log.clear();
        // A scene added after exit is still kept, and the state's destructor deletes it.
        state.AddMenuScene(new ProbeMenu(&state, 3, &log));
    }
    // A state destroyed without being exited deletes what it still keeps.
    EXPECT_EQ(log, std::vector<std::string>{"deleted 3"});
}

// Without a page, Update and ProcessTransitionOut succeed and input is not handled.
TEST(BasicMenuSceneTest, ThePageIsReplacedUpdatedAndDeleted) {
    int deleted = 0;
    ProbeMenu scene(nullptr, 1, nullptr);
    EXPECT_EQ(scene.GetDialog(), nullptr);
    EXPECT_TRUE(scene.Update(Fixed(1)));
    EXPECT_TRUE(scene.ProcessTransitionOut(Fixed(1)));
    EXPECT_FALSE(scene.InputMsgHandler(InputMessage{IMT_KEY_DOWN, 0x10, 0, 0}));
    // Init makes a page of its own; its content is not checked here.
    scene.Init("page");
    ASSERT_NE(scene.GetDialog(), nullptr);
    auto* page = new ProbeDialog(&deleted);
    // This replaces the page Init made. That page carries no counter, so its deletion does not
    // show in deleted.
    scene.usePage(page);
    EXPECT_TRUE(scene.Update(Fixed::fromRaw(123)));
    EXPECT_EQ(page->updates, 1);
    EXPECT_EQ(page->lastStep, Fixed::fromRaw(123));
    // A page without an "out" animation ends its transition at once, after one update.
    EXPECT_TRUE(scene.ProcessTransitionOut(Fixed::fromRaw(7)));
    EXPECT_EQ(page->updates, 2);
    // The probe page handles no input, so touch is not handled either.
    EXPECT_FALSE(scene.InputMsgHandler(InputMessage{IMT_TOUCH_DOWN, 0, 5, 5}));
    // Init replaces the probe page and deletes it, so the count reaches 1.
    scene.Init("other");
    EXPECT_EQ(deleted, 1);
    scene.usePage(new ProbeDialog(&deleted));
    // ExitScene deletes the page and clears the scene's pointer to it.
    scene.ExitScene();
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(scene.GetDialog(), nullptr);
    // The scene is destroyed at the end of the test while still holding a page.
    scene.usePage(new ProbeDialog(&deleted));
}

// The pixel at (x, y) counted from the top left.
void readPixel(int x, int y, unsigned char px[4]) {
    // glReadPixels counts rows from the bottom, so y is flipped: y = 0 reads row kHeight - 1, the
    // top row.
    glReadPixels(x, Platform::Display::kHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
}

// One GL context for the whole program, as the game has: the GL driver keeps
// state of its own until the process ends.
VeskOpenGLConfig* glContext() {
    // Made on the first call and never deleted. Later tests reuse the same context.
    static VeskOpenGLConfig* context = new VeskOpenGLConfig(4, 12);
    return context;
}

// The frame starts opaque red with identity matrices, so any pixel mapping and blending has to
// come from the scene's Render.
TEST(BasicMenuSceneTest, DrawsThePageInTopLeftPixelsWithAlphaBlending) {
    ASSERT_TRUE(glContext()->IsValid());
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    ProbeMenu scene(nullptr, 1, nullptr);
    auto* page = new ProbeDialog;
    scene.usePage(page);
    // Render sets up the frame, draws the page through OnRender, and then puts the GL state back.
    scene.Render();
    EXPECT_EQ(page->renders, 1);

    unsigned char inside[4], corner[4], outside[4], below[4];
    // (20, 30) lies inside the rectangle, (10, 20) is its first vertex, and (35, 30) is just to
    // its right.
    readPixel(20, 30, inside);
    readPixel(10, 20, corner);
    readPixel(35, 30, outside);
    readPixel(20, 200, below);  // where the rectangle would be with the origin at the bottom
    // Half green over red.
    EXPECT_NEAR(inside[0], 128, 2);
    EXPECT_NEAR(inside[1], 128, 2);
    EXPECT_EQ(inside[2], 0);
    EXPECT_NEAR(corner[1], 128, 2);
    // Outside the rectangle the pixel stays pure red.
    EXPECT_EQ(outside[0], 255);
    EXPECT_EQ(outside[1], 0);
    EXPECT_EQ(below[0], 255);
    EXPECT_EQ(below[1], 0);

    // Everything is put back: both matrix stacks, the identity matrices, no blending.
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    GLint depth = 0, mode = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, 1);
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, 1);
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    GLfloat m[16];
    glGetFloatv(GL_PROJECTION_MATRIX, m);
    // In a column-major 4×4 identity matrix the 1.0s sit at indices 0, 5, 10 and 15, exactly the i
    // with i % 5 == 0.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(m[i], (i % 5 == 0) ? 1.0f : 0.0f) << i;

    // The transition drawing is the same drawing.
    EXPECT_TRUE(scene.RenderTransitionOut());
    EXPECT_EQ(page->renders, 2);
    // Without a page only the frame's set-up runs.
    scene.ExitScene();
    glClear(GL_COLOR_BUFFER_BIT);
    scene.Render();
    readPixel(20, 30, inside);
    EXPECT_EQ(inside[1], 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
