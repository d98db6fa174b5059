// The game manager: the first state launched by start-up becomes current at
// the first update, long steps are replaced, pausing stops the game but not
// the frame-rate clock, and tear-down exits and deletes the states.
#include <gtest/gtest.h>

#include <random>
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
    EXPECT_EQ(gm.mTitleExitReason, 1);
    EXPECT_EQ(gm.mActivityExitReason, 1);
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

// The rate over each window of at least 0.5 s, in 1/4096 frames per second
// truncated, against the frame and time sums kept here.
TEST(AppGameManagerTest, FrameRateFollowsTheFramesAndTimeOfEachWindow) {
    AppGameManager gm;
    gm.Initialize();
    std::mt19937 rng(102);
    std::uniform_int_distribution<int32_t> stepDist(1, 700);
    int64_t frames = 0, time = 0;
    int windows = 0;
    for (int i = 0; i < 20000; ++i) {
        const int32_t step = stepDist(rng);
        const bool pause = (rng() % 7) == 0;
        if (pause) gm.Pause();
        gm.Update(Fixed::fromRaw(step));
        gm.Resume();
        time += step;
        if (!pause) ++frames;
        if (time >= 2048) {
            const __int128 q = (static_cast<__int128>(frames) * 4096 * 4096) / time;
            ASSERT_EQ(gm.fps, static_cast<float>(static_cast<double>(q) / 4096.0)) << "frame " << i;
            frames = 0;
            time = 0;
            ++windows;
        }
        ASSERT_EQ(gm.fpsFrames, frames);
        ASSERT_EQ(gm.fpsTime, time);
    }
    EXPECT_GT(windows, 100);
    gm.Destroy();
}

// A long first step (the start-up time) reaches the game as 0.1 s but is
// counted in full by the frame-rate counter.
TEST(AppGameManagerTest, LongFirstStepCountsInFullForTheFrameRate) {
    RunningGM r;
    r.gm.ShowFPS(0);
    r.gm.ShowFPS(1);
    EXPECT_TRUE(r.gm.Update(Fixed(3)));
    EXPECT_EQ(r.scene.steps, std::vector<fx32>{410});
    EXPECT_FLOAT_EQ(r.gm.fps, 1365.0f / 4096.0f);  // one frame in 3 s
    r.gm.Destroy();
}

TEST(AppGameManagerTest, CounterOffCountsNothing) {
    AppGameManager gm;
    EXPECT_EQ(gm.showFps, 0);
    gm.Update(Fixed(1));
    EXPECT_EQ(gm.fpsFrames, 0);
    EXPECT_EQ(gm.fpsTime, 0);
    gm.ShowFPS(1);
    gm.Update(Fixed::fromRaw(100));
    gm.ShowFPS(1);  // already on: the window goes on
    EXPECT_EQ(gm.fpsFrames, 1);
    EXPECT_EQ(gm.fpsTime, 100);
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
