// The game manager: state switches between frames and the input messages
// built once per frame from the input manager's state.
#include <gtest/gtest.h>

#include <string>

#include "General/BaseFramework/GameManager.h"
#include "General/InputSystem/InputManager.h"
#include "RecordingScene.h"

namespace {

// Keeps only the log lines that start with the given prefix.
Log only(const Log& log, const std::string& prefix) {
    // rfind starting at 0 can only match at the very beginning, so this is a prefix test.
    Log out;
    for (const std::string& l : log)
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
}

class GameManagerTest : public testing::Test {
protected:
    void SetUp() override { clearInput(); }
    void TearDown() override { clearInput(); }

    // The input manager is one shared instance, so both SetUp and TearDown clear keys and touch,
    // update so the cleared values are taken in, and reset, leaving no press to leak into the next
    // test.
    static void clearInput() {
        InputManager* im = InputManager::instance();
        im->getGamePad().setKeyValue(0);
        im->getTouchScreen().setTpData(TPData{});
        im->update();
        im->reset();
    }
    static void keys(uint32_t mask) { InputManager::instance()->getGamePad().setKeyValue(mask); }
    static void touch(int x, int y, bool down) { InputManager::instance()->getTouchScreen().setTpData(TPData{x, y, down}); }

    // A running state whose one scene "a" records everything.
    void runState() {
        // The first Update carries out the launch; clearing the log afterwards leaves only what
        // later frames record.
        s1.onEnter = [this] { s1.PushScene(&a, RA_UPDATE_RENDER, 0, nullptr, nullptr); };
        ASSERT_TRUE(gm.LaunchGameState(&s1));
        gm.Update(Fixed(0));
        log.clear();
    }
    Log frame() {
        log.clear();
        // Each frame advances by the same small raw step and keeps only the lines of delivered
        // messages, written as scene, type, key, x and y.
        gm.Update(Fixed::fromRaw(68));
        Log out;
        for (const std::string& l : log)
            if (l.find(".input ") != std::string::npos) out.push_back(l);
        return out;
    }

    Log log;
    GameManager gm;
    // States and scenes share one log, so their calls can be compared in order.
    RecordingState s1{"S1", log}, s2{"S2", log}, s3{"S3", log};
    RecordingScene a{"a", log}, b{"b", log};
};

TEST_F(GameManagerTest, NothingRunsBeforeTheFirstLaunch) {
    EXPECT_EQ(gm.GetPhase(), GameManager::PHASE_IDLE);
    keys(0x10);
    // With no state, Update still reports true and the message handler returns false.
    EXPECT_TRUE(gm.Update(Fixed(1)));
    EXPECT_FALSE(gm.InputMsgHandler(InputMessage{IMT_KEY_DOWN, 0x10, 0, 0}));
    gm.Render();
    gm.Destroy();
    EXPECT_TRUE(log.empty());
    // The frame's input was consumed even though nobody received it.
    EXPECT_EQ(InputManager::instance()->getGamePad().getPressed(), 0x10u);
}

// Launching only records the state; the phase stays pending and nothing is entered until Update.
TEST_F(GameManagerTest, LaunchTakesEffectAtTheNextUpdate) {
    s1.onEnter = [this] { s1.PushScene(&a, RA_UPDATE_RENDER, 0, nullptr, nullptr); };
    EXPECT_TRUE(gm.LaunchGameState(&s1));
    EXPECT_EQ(gm.GetPhase(), GameManager::PHASE_PENDING);
    EXPECT_TRUE(gm.IsLaunchPending());
    EXPECT_EQ(gm.GetCurrentState(), nullptr);
    EXPECT_TRUE(log.empty());
    gm.Update(Fixed(0));
    EXPECT_EQ(log, (Log{"S1.OnEnterState", "a.enter", "a.update"}));
    EXPECT_EQ(gm.GetCurrentState(), &s1);
    EXPECT_EQ(gm.GetPendingState(), nullptr);
    EXPECT_EQ(gm.GetPhase(), GameManager::PHASE_RUNNING);
    EXPECT_FALSE(gm.IsLaunchPending());
}

TEST_F(GameManagerTest, SwitchUpdatesOldStateOnceMoreThenEntersNewOne) {
    runState();
    s2.onEnter = [this] { s2.PushScene(&b, RA_UPDATE_RENDER, 0, nullptr, nullptr); };
    EXPECT_TRUE(gm.LaunchGameState(&s2));
    EXPECT_FALSE(gm.LaunchGameState(&s3));  // the first request wins
    EXPECT_EQ(gm.GetPendingState(), &s2);
    keys(0x20);
    gm.Update(Fixed(0));
    // The old scene a is updated once more before the switch, and that frame's key press (type 1,
    // key 0x20 = 32) goes to b of the new state.
    EXPECT_EQ(log, (Log{"a.update", "a.exit", "S1.OnExitState", "S2.OnEnterState", "b.enter", "b.update",
                        "b.input 1 32 0 0"}));
    EXPECT_EQ(gm.GetCurrentState(), &s2);
    // A later launch is accepted again.
    EXPECT_TRUE(gm.LaunchGameState(&s3));
}

TEST_F(GameManagerTest, RenderAndDestroyReachTheCurrentState) {
    runState();
    gm.Render();
    EXPECT_EQ(log, (Log{"S1.begin", "a.render", "S1.end"}));
    log.clear();
    gm.Destroy();
    EXPECT_EQ(log, (Log{"a.exit", "S1.OnExitState"}));
}

// Several masks in one frame's events mean only the last is seen at the frame: in the last case
// 0x10 then 0 gives no message at all. 0x18000 sets bits 15 and 16, and only bit 15 (32768)
// becomes a message. Types run 1 on press, 3 while held and 2 on release.
TEST_F(GameManagerTest, KeySequencesBecomeMessagesInBitOrder) {
    struct Frame {
        std::vector<uint32_t> events;  // masks stored before this frame
        Log want;
    };
    struct Case {
        const char* name;
        std::vector<Frame> frames;
    };
    const std::vector<Case> cases = {
        {"held three frames",
         {{{0x10}, {"a.input 1 16 0 0"}},
          {{}, {"a.input 3 16 0 0"}},
          {{}, {"a.input 3 16 0 0"}},
          {{0}, {"a.input 2 16 0 0"}},
          {{}, {}}}},
        {"two keys at once, lower bit first",
         {{{0x21}, {"a.input 1 1 0 0", "a.input 1 32 0 0"}}, {{0}, {"a.input 2 1 0 0", "a.input 2 32 0 0"}}}},
        {"held key and a new one",
         {{{0x100}, {"a.input 1 256 0 0"}},
          {{0x300}, {"a.input 3 256 0 0", "a.input 1 512 0 0"}},
          {{0x200}, {"a.input 2 256 0 0", "a.input 3 512 0 0"}},
          {{0}, {"a.input 2 512 0 0"}}}},
        {"highest message bit and beyond",
         {{{0x18000}, {"a.input 1 32768 0 0"}}, {{0}, {"a.input 2 32768 0 0"}}}},
        {"pressed and released between frames", {{{0x10, 0}, {}}, {{}, {}}}},
    };
    // One scene serves all cases; each case ends with every key up, so the next one starts from a
    // clean frame.
    runState();
    for (const Case& c : cases) {
        for (size_t i = 0; i < c.frames.size(); ++i) {
            SCOPED_TRACE(testing::Message() << c.name << " frame " << i);
            for (uint32_t m : c.frames[i].events) keys(m);
            EXPECT_EQ(frame(), c.frames[i].want);
        }
    }
}

TEST_F(GameManagerTest, TouchDownDragAndUp) {
    runState();
    keys(0x10);
    frame();  // key down
    touch(10, 20, true);
    // The touch-down message carries the held key 16 and the touch position; an unmoved touch
    // gives no message in the following frames.
    EXPECT_EQ(only(frame(), "a.input 4"), (Log{"a.input 4 16 10 20"}));
    EXPECT_EQ(only(frame(), "a.input 4"), Log{});
    Log held = frame();
    EXPECT_EQ(held, (Log{"a.input 3 16 0 0"}));  // no touch message while held still
    touch(15, 22, true);
    EXPECT_EQ(frame(), (Log{"a.input 3 16 0 0", "a.input 6 16 15 22"}));
    touch(30, 40, false);
    keys(0);
    // Keys and touch are released in one frame: the key release still names 16, while the touch-up
    // carries key 0 and the last position.
    EXPECT_EQ(frame(), (Log{"a.input 2 16 0 0", "a.input 5 0 30 40"}));
    EXPECT_EQ(frame(), Log{});
}

TEST_F(GameManagerTest, TouchDownAndUpBetweenFramesLeavesNoMessage) {
    runState();
    touch(50, 50, true);
    touch(50, 50, false);
    EXPECT_EQ(frame(), Log{});
}

TEST_F(GameManagerTest, TouchRangeIsInclusive) {
    runState();
    // 320 and 240 are still inside, while 321 across or 241 down give no message.
    touch(320, 240, true);
    EXPECT_EQ(frame(), (Log{"a.input 4 0 320 240"}));
    touch(320, 240, false);
    EXPECT_EQ(frame(), (Log{"a.input 5 0 320 240"}));
    touch(321, 100, true);
    EXPECT_EQ(frame(), Log{});
    touch(100, 241, true);
    EXPECT_EQ(frame(), Log{});
}

TEST_F(GameManagerTest, InputArrivesAfterTheSceneUpdates) {
    runState();
    keys(0x1);
    log.clear();
    gm.Update(Fixed(0));
    EXPECT_EQ(log, (Log{"a.update", "a.input 1 1 0 0"}));
}

// 0x3 presses bits 0 and 1, and the push made while handling the first message drops the message
// for bit 1 that frame. In the next frame a is suspended but still updated, since RA_UPDATE_RENDER
// was passed with b's push, and b receives both keys as held.
TEST_F(GameManagerTest, PushFromAMessageHandlerSwallowsTheRestOfTheFrame) {
    runState();
    a.onInput = [this](const InputMessage&) { s1.PushScene(&b, RA_UPDATE_RENDER, 0, nullptr, nullptr); };
    keys(0x3);
    EXPECT_EQ(frame(), (Log{"a.input 1 1 0 0"}));
    a.onInput = nullptr;
    log.clear();
    gm.Update(Fixed(0));
    EXPECT_EQ(log, (Log{"a.suspend", "b.enter", "a.update", "b.update", "b.input 3 1 0 0", "b.input 3 2 0 0"}));
}

TEST_F(GameManagerTest, PushFromASceneUpdateSwallowsThatFramesInput) {
    runState();
    bool pushed = false;
    // The push is made only in the first update. That frame delivers no input, so the press is
    // never seen as type 1, and b first gets it as held.
    a.onUpdate = [this, &pushed] {
        if (!pushed) s1.PushScene(&b, RA_UPDATE_RENDER, 0, nullptr, nullptr);
        pushed = true;
    };
    keys(0x10);
    EXPECT_EQ(frame(), Log{});
    EXPECT_EQ(frame(), (Log{"b.input 3 16 0 0"}));
}

using GameManagerDeathTest = GameManagerTest;

TEST_F(GameManagerDeathTest, LaunchingNoStateStops) {
    // The expected text is matched as a regular expression against the assertion message.
    EXPECT_DEATH(gm.LaunchGameState(nullptr), "InState != __null");
}

}  // namespace
