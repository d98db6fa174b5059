// The game manager: the first state launched by start-up becomes current at
// the first update, long steps are replaced, pausing stops the game but not
// the frame-rate clock, and tear-down exits and deletes the states.
#include <gtest/gtest.h>

#include <vector>

#include "General/Base/Singleton.h"
#include "ZogKart/GameProcess/AppGameManager.h"

namespace {

struct RecordingScene : IScene {
    bool Update(Fixed step) override {
        steps.push_back(step.raw());
        return true;
    }
    void ExitScene() override { ++exits; }
    std::vector<fx32> steps;
    int exits = 0;
};

// A running manager with a recording scene on its first state.
struct RunningGM {
    RunningGM() {
        gm.Initialize();
        gm.Update(Fixed::fromRaw(1));  // the launched state becomes current
        state = gm.GetCurrentState();
        if (state != nullptr) state->PushScene(&scene, RA_UPDATE_RENDER, 0, nullptr, nullptr);
        gm.Update(Fixed::fromRaw(1));  // the push is carried out
        scene.steps.clear();
    }
    AppGameManager gm;
    GameState* state = nullptr;
    RecordingScene scene;
};

}  // namespace

TEST(AppGameManagerTest, InitializeLaunchesTheFirstStateForTheNextUpdate) {
    AppGameManager gm;
    gm.Initialize();
    EXPECT_EQ(gm.GetCurrentState(), nullptr);
    ASSERT_NE(gm.GetState(AppGameManager::SLOT_MAIN_MENU), nullptr);
    EXPECT_EQ(gm.GetPendingState(), gm.GetState(AppGameManager::SLOT_MAIN_MENU));
    EXPECT_EQ(gm.titleExitReason, 1);
    EXPECT_EQ(gm.activityExitReason, 1);
    EXPECT_TRUE(gm.Update(Fixed::fromRaw(100)));
    EXPECT_EQ(gm.GetCurrentState(), gm.GetState(AppGameManager::SLOT_MAIN_MENU));
    for (int slot : {0, 2, 3, 4, 5, 6, 7}) EXPECT_EQ(gm.GetState(slot), nullptr) << slot;
    EXPECT_EQ(gm.GetState(-1), nullptr);
    EXPECT_EQ(gm.GetState(8), nullptr);
    gm.Destroy();
}

TEST(AppGameManagerTest, StepsLongerThanHalfASecondBecomeATenth) {
    const struct { fx32 in, out; } cases[] = {
        {0, 0}, {1, 1}, {273, 273}, {2047, 2047}, {2048, 2048}, {2049, 410}, {3 * 4096, 410}, {INT32_MAX, 410}};
    RunningGM r;
    ASSERT_NE(r.state, nullptr);
    for (const auto& c : cases) {
        EXPECT_TRUE(r.gm.Update(Fixed::fromRaw(c.in)));
        ASSERT_FALSE(r.scene.steps.empty());
        EXPECT_EQ(r.scene.steps.back(), c.out) << c.in;
    }
    r.gm.Destroy();
}

TEST(AppGameManagerTest, PausedManagerRunsNothingButStillAnswersTrue) {
    RunningGM r;
    r.gm.Pause();
    EXPECT_TRUE(r.gm.Update(Fixed::fromRaw(100)));
    EXPECT_TRUE(r.scene.steps.empty());
    r.gm.Resume();
    EXPECT_TRUE(r.gm.Update(Fixed::fromRaw(100)));
    EXPECT_EQ(r.scene.steps, std::vector<fx32>{100});
    r.gm.Destroy();
}

TEST(AppGameManagerTest, FrameRateOverHalfASecondWindows) {
    AppGameManager gm;
    gm.Initialize();  // turns the counter on
    ASSERT_EQ(gm.showFps, 1);
    // 15 frames summing to 2048 (0.5 s): 30 frames per second.
    for (int i = 0; i < 14; ++i) gm.Update(Fixed::fromRaw(136));
    EXPECT_EQ(gm.fps, 0.0f);
    gm.Update(Fixed::fromRaw(2048 - 14 * 136));
    EXPECT_FLOAT_EQ(gm.fps, 30.0f);
    EXPECT_EQ(gm.fpsFrames, 0);
    EXPECT_EQ(gm.fpsTime, 0);
    // A paused window counts its time but no frames.
    gm.Pause();
    gm.Update(Fixed::fromRaw(2048));
    EXPECT_FLOAT_EQ(gm.fps, 0.0f);
    gm.Resume();
    gm.ShowFPS(0);
    gm.ShowFPS(1);  // restarts the counter
    EXPECT_EQ(gm.fpsFrames, 0);
    gm.Destroy();
}

TEST(AppGameManagerTest, DestroyExitsTheCurrentStateAndDeletesTheStates) {
    RunningGM r;
    r.gm.Destroy();
    EXPECT_EQ(r.scene.exits, 1);
    for (int slot = 0; slot < AppGameManager::STATE_SLOT_COUNT; ++slot) EXPECT_EQ(r.gm.GetState(slot), nullptr);
}

TEST(AppGameManagerTest, GetTheGMIsTheSingleton) {
    GameManager* gm = GetTheGM();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm, GetTheGM());
    EXPECT_EQ(gm, (Singleton<AppGameManager, Tag_Singleton_Manual>::instance()));
    Singleton<AppGameManager, Tag_Singleton_Manual>::destroy();
    EXPECT_FALSE((Singleton<AppGameManager, Tag_Singleton_Manual>::exists()));
}
