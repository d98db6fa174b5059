// Scene stacks of a game state: order of queued pops and pushes, actions of
// covered scenes, input delivery to the top scene and the failure reports.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "General/BaseFramework/GameState.h"
#include "RecordingScene.h"

namespace {

class GameStateTest : public testing::Test {
protected:
    RecordingScene* scene(const std::string& name) {
        // Scenes are held by unique_ptr, so the pointers handed out stay valid while the vector
        // grows.
        mScenes.push_back(std::make_unique<RecordingScene>(name, log));
        return mScenes.back().get();
    }
    // Builds a stack of the given scenes (bottom first) and clears the log.
    void stack(const std::vector<RecordingScene*>& scenes) {
        // All pushes are queued first and one Update carries them out, so every scene below the
        // top carries RA_UPDATE_RENDER, the action of the push above it.
        for (RecordingScene* s : scenes) state.PushScene(s, RA_UPDATE_RENDER, 0, nullptr, nullptr);
        state.Update(Fixed(0));
        log.clear();
    }
    std::vector<ReservedAction> actions() const {
        std::vector<ReservedAction> out;
        // Actions come bottom scene first.
        for (const SceneCue& c : state.GetSceneStack()) out.push_back(c.action);
        return out;
    }
    void step() { state.Update(Fixed::fromRaw(68)); }

    Log log;
    RecordingState state{"S", log};
    std::vector<std::unique_ptr<RecordingScene>> mScenes;
};

// For each action value 0 to 3, the 1 bit decides whether the covered A is updated and the 2 bit
// whether it is rendered; action 3, for example, gives both A.update and A.render. The action
// given with B's push ends up on A, while B, the top, keeps RA_UPDATE_RENDER.
TEST_F(GameStateTest, TwoPushesInOneFrameCarryTheCoveredSceneAction) {
    for (int a = 0; a < 4; ++a) {
        SCOPED_TRACE(testing::Message() << "action " << a);
        log.clear();
        // A fresh state and fresh scenes for each action keep each pass independent of the last.
        RecordingState st{"S", log};
        RecordingScene A("A", log), B("B", log);
        ASSERT_TRUE(st.PushScene(&A, RA_UPDATE_RENDER, 0, nullptr, nullptr));
        ASSERT_TRUE(st.PushScene(&B, static_cast<ReservedAction>(a), 0, nullptr, nullptr));
        EXPECT_TRUE(log.empty());  // nothing happens before the update
        st.Update(Fixed(0));
        Log want = {"A.enter", "A.suspend", "B.enter"};
        if (a & 1) want.push_back("A.update");
        want.push_back("B.update");
        EXPECT_EQ(log, want);
        ASSERT_EQ(st.GetSceneStack().size(), 2u);
        EXPECT_EQ(st.GetSceneStack().front().action, a);
        EXPECT_EQ(st.GetSceneStack().back().action, RA_UPDATE_RENDER);
        EXPECT_EQ(st.GetCurrentScene(), &B);

        log.clear();
        st.Render();
        want = {"S.begin"};
        if (a & 2) want.push_back("A.render");
        want.push_back("B.render");
        want.push_back("S.end");
        EXPECT_EQ(log, want);
    }
}

TEST_F(GameStateTest, PopIsCarriedOutBeforePush) {
    RecordingScene *A = scene("A"), *B = scene("B"), *C = scene("C");
    stack({A, B});
    EXPECT_TRUE(state.PopScene(nullptr));
    EXPECT_TRUE(state.PushScene(C, RA_RENDER, 0, nullptr, nullptr));
    step();
    // B exits and A resumes before C's push suspends A again; C's RA_RENDER now stands on A, so A
    // is not updated.
    EXPECT_EQ(log, (Log{"B.exit", "A.resume", "A.suspend", "C.enter", "C.update"}));
    EXPECT_EQ(actions(), (std::vector<ReservedAction>{RA_RENDER, RA_UPDATE_RENDER}));
}

TEST_F(GameStateTest, PushFromEnterSceneIsCarriedOutInTheSameUpdate) {
    RecordingScene *A = scene("A"), *B = scene("B"), *C = scene("C");
    A->onEnter = [&](RDataStreamShell&) { state.PushScene(B, RA_UPDATE, 0, nullptr, nullptr); };
    B->onEnter = [&](RDataStreamShell&) { state.PushScene(C, RA_NONE, 0, nullptr, nullptr); };
    state.PushScene(A, RA_UPDATE_RENDER, 0, nullptr, nullptr);
    step();
    // Pushes made from enter are carried out in the same update: B's push puts RA_UPDATE on A and
    // C's puts RA_NONE on B, so only A and C update.
    EXPECT_EQ(log, (Log{"A.enter", "A.suspend", "B.enter", "B.suspend", "C.enter", "A.update", "C.update"}));
    EXPECT_FALSE(state.HasPendingPushes());
}

TEST_F(GameStateTest, PopsInOneFrameRemoveTopScenesTopFirst) {
    RecordingScene *A = scene("A"), *B = scene("B"), *C = scene("C");
    stack({A, B, C});
    EXPECT_TRUE(state.PopScene(nullptr));
    EXPECT_TRUE(state.PopScene(nullptr));
    EXPECT_EQ(state.GetCurrentScene(), C);  // still on top until the update
    step();
    // C leaves first, then B; only A, the new top, is resumed, and it is updated in the same step.
    EXPECT_EQ(log, (Log{"C.exit", "B.exit", "A.resume", "A.update"}));
    EXPECT_EQ(state.GetCurrentScene(), A);
}

TEST_F(GameStateTest, PoppingEverySceneResumesNothing) {
    RecordingScene *A = scene("A"), *B = scene("B");
    stack({A, B});
    EXPECT_TRUE(state.PopScene(nullptr));
    EXPECT_TRUE(state.PopScene(nullptr));
    testing::internal::CaptureStdout();
    // Both scenes are already marked, so a third pop finds nothing to mark and prints its failure.
    EXPECT_FALSE(state.PopScene(nullptr));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("GameState::PopScene failed : not found!"),
              std::string::npos);
    step();
    EXPECT_EQ(log, (Log{"B.exit", "A.exit"}));
    EXPECT_EQ(state.GetCurrentScene(), nullptr);
}

TEST_F(GameStateTest, PopAllMarksEveryScene) {
    // PopAll reports false when there is no scene to mark.
    EXPECT_FALSE(state.PopAll(nullptr));
    RecordingScene *A = scene("A"), *B = scene("B"), *C = scene("C");
    stack({A, B, C});
    EXPECT_TRUE(state.PopAll(nullptr));
    step();
    EXPECT_EQ(log, (Log{"C.exit", "B.exit", "A.exit"}));
}

TEST_F(GameStateTest, KeepMarksScenesFromPositionUp) {
    struct Case {
        unsigned n;
        Log want;
    };
    // Keep(n) keeps the bottom n scenes: Keep(1) pops C, then B, and resumes A. A count at or
    // above the stack size, 3 or 7, pops nothing and resumes nothing.
    const std::vector<Case> cases = {
        {0, {"C.exit", "B.exit", "A.exit"}},
        {1, {"C.exit", "B.exit", "A.resume", "A.update"}},
        {2, {"C.exit", "B.resume", "A.update", "B.update"}},
        {3, {"A.update", "B.update", "C.update"}},
        {7, {"A.update", "B.update", "C.update"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Keep(" << c.n << ")");
        RecordingState st{"S", log};
        RecordingScene A("A", log), B("B", log), C("C", log);
        for (RecordingScene* s : {&A, &B, &C}) st.PushScene(s, RA_UPDATE_RENDER, 0, nullptr, nullptr);
        st.Update(Fixed(0));
        log.clear();
        st.Keep(c.n, nullptr);
        st.Update(Fixed(0));
        EXPECT_EQ(log, c.want);
    }
}

// Only scenes below the top can be changed: an empty stack, a lone scene, the top C and a scene
// not on the stack all report false. With A set to RA_RENDER and B to RA_NONE, only C updates.
TEST_F(GameStateTest, MarkSceneFlagChangesOnlyCoveredScenes) {
    RecordingScene *A = scene("A"), *B = scene("B"), *C = scene("C"), *other = scene("X");
    EXPECT_FALSE(state.MarkSceneFlag(*A, RA_NONE));  // empty stack
    stack({A});
    EXPECT_FALSE(state.MarkSceneFlag(*A, RA_NONE));  // one scene: the top is never changed
    state.PushScene(B, RA_UPDATE_RENDER, 0, nullptr, nullptr);
    state.PushScene(C, RA_UPDATE_RENDER, 0, nullptr, nullptr);
    step();
    EXPECT_FALSE(state.MarkSceneFlag(*C, RA_NONE));
    EXPECT_FALSE(state.MarkSceneFlag(*other, RA_NONE));
    EXPECT_TRUE(state.MarkSceneFlag(*A, RA_RENDER));
    EXPECT_TRUE(state.MarkSceneFlag(*B, RA_NONE));
    EXPECT_EQ(actions(), (std::vector<ReservedAction>{RA_RENDER, RA_NONE, RA_UPDATE_RENDER}));
    log.clear();
    step();
    EXPECT_EQ(log, (Log{"C.update"}));
}

TEST_F(GameStateTest, UncoveredSceneGetsFullActionBack) {
    RecordingScene *A = scene("A"), *B = scene("B");
    stack({A});
    // B's RA_NONE is put on A, so A is neither updated nor rendered while covered.
    state.PushScene(B, RA_NONE, 0, nullptr, nullptr);
    step();
    EXPECT_EQ(actions().front(), RA_NONE);
    state.PopScene(nullptr);
    log.clear();
    // Popping B resumes A and gives it RA_UPDATE_RENDER again, so A updates in the same step.
    step();
    EXPECT_EQ(log, (Log{"B.exit", "A.resume", "A.update"}));
    EXPECT_EQ(actions(), (std::vector<ReservedAction>{RA_UPDATE_RENDER}));
}

TEST_F(GameStateTest, ExitStateOnEmptyStackDoesNothing) {
    state.ExitState();
    EXPECT_TRUE(log.empty());
}

TEST_F(GameStateTest, ExitStateExitsTopDownAndDropsPendingPushes) {
    RecordingScene *A = scene("A"), *B = scene("B"), *C = scene("C");
    stack({A, B});
    state.PushScene(C, RA_UPDATE_RENDER, 0, nullptr, nullptr);
    // ExitState acts at once, without an Update: scenes exit top first, then OnExitState runs, and
    // the queued push of C is dropped.
    state.ExitState();
    EXPECT_EQ(log, (Log{"B.exit", "A.exit", "S.OnExitState"}));
    EXPECT_FALSE(state.HasPendingPushes());
    log.clear();
    step();
    EXPECT_TRUE(log.empty());  // C is never entered
}

TEST_F(GameStateTest, EnterStateCallsOnEnterState) {
    state.EnterState();
    EXPECT_EQ(log, (Log{"S.OnEnterState"}));
}

// Input handling returns true whenever a push is queued, and no scene sees the message until the
// push has been carried out.
TEST_F(GameStateTest, InputGoesToTheTopSceneUnlessPushesArePending) {
    const InputMessage msg{IMT_KEY_DOWN, 0x10, 0, 0};
    EXPECT_FALSE(state.InputMsgHandler(msg));  // empty stack
    RecordingScene *A = scene("A"), *B = scene("B");
    state.PushScene(A, RA_UPDATE_RENDER, 0, nullptr, nullptr);
    EXPECT_TRUE(state.InputMsgHandler(msg));  // swallowed while a push is pending
    EXPECT_TRUE(log.empty());
    step();
    log.clear();
    EXPECT_TRUE(state.InputMsgHandler(msg));
    EXPECT_EQ(log, (Log{"A.input 1 16 0 0"}));
    // A top marked for popping still gets the input.
    state.PushScene(B, RA_UPDATE_RENDER, 0, nullptr, nullptr);
    step();
    state.PopScene(nullptr);
    log.clear();
    state.InputMsgHandler(msg);
    EXPECT_EQ(log, (Log{"B.input 1 16 0 0"}));
}

TEST_F(GameStateTest, FailedRequestsAreReportedAndChangeNothing) {
    // Both failures are printed with GameState.cpp, a bracketed number and a colon in front;
    // neither queues anything or touches the stack.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(state.PushScene(nullptr, RA_UPDATE_RENDER, 0, nullptr, nullptr));
    EXPECT_FALSE(state.PopScene(nullptr));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("GameState.cpp("), std::string::npos);
    EXPECT_NE(out.find("): GameState::PushScene failed : new scene is NULL!\n"), std::string::npos);
    EXPECT_NE(out.find("): GameState::PopScene failed : scene stack is empty!\n"), std::string::npos);
    EXPECT_FALSE(state.HasPendingPushes());
    EXPECT_TRUE(state.GetSceneStack().empty());
}

// Parameters written for a pushed scene stay put while more pushes are
// queued in the same frame, also when written after those pushes.
TEST_F(GameStateTest, ParameterBuffersStayValidAcrossPushesInOneFrame) {
    // Twelve scenes each read six ints, the 24 bytes a shell holds. shells is sized before any
    // push, so no shell moves while pushes are made.
    const int kScenes = 12;
    std::vector<RecordingScene*> scenes;
    std::vector<WDataStreamShell> shells(kScenes);
    std::vector<std::vector<int32_t>> got(kScenes);
    for (int i = 0; i < kScenes; ++i) {
        RecordingScene* s = scene("P" + std::to_string(i));
        s->onEnter = [&got, i](RDataStreamShell& r) {
            for (int k = 0; k < 6; ++k) {
                int32_t v;
                r >> v;
                got[i].push_back(v);
            }
        };
        scenes.push_back(s);
    }
    // Each scene's first value is written right after its push, and its values 1 to 5 three pushes
    // later; for scene 0 that gives 0, 1, 2, 3, 4, 5, finished at i = 3.
    for (int i = 0; i < kScenes; ++i) {
        ASSERT_TRUE(state.PushScene(scenes[i], RA_UPDATE_RENDER, 0, &shells[i], nullptr));
        shells[i] << static_cast<int32_t>(i * 100);
        // Finish the earlier scenes' parameters only after later pushes.
        if (i >= 3)
            for (int k = 1; k < 6; ++k) shells[i - 3] << static_cast<int32_t>((i - 3) * 100 + k);
    }
    // The last three scenes get only their second value, so scene 11 reads 1100, 1101, 0, 0, 0, 0.
    for (int j = kScenes - 3; j < kScenes; ++j) shells[j] << static_cast<int32_t>(j * 100 + 1);  // rest stays zero
    step();
    for (int i = 0; i < kScenes; ++i) {
        SCOPED_TRACE(testing::Message() << "scene " << i);
        std::vector<int32_t> want = {i * 100, i * 100 + 1, 0, 0, 0, 0};
        if (i < kScenes - 3)
            for (int k = 2; k < 6; ++k) want[k] = i * 100 + k;
        EXPECT_EQ(got[i], want);
    }
}

}  // namespace
