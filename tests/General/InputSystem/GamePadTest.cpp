// Pad edge detection: held, pressed and released masks over frame sequences.
#include <gtest/gtest.h>

#include <vector>

#include "General/InputSystem/GamePad.h"

namespace {

// One frame of a sequence: each mask in events goes to setKeyValue in order, then update runs, and
// current, pressed and released are the masks expected after that update.
struct Frame {
    std::vector<uint32_t> events;  // masks stored before this frame's update
    uint32_t current, pressed, released;
};

// A named run of frames fed to one pad, so each frame's edges depend on the frame before it.
struct Sequence {
    const char* name;
    std::vector<Frame> frames;
};

// Independent model of the edges: pressed = now & ~before, released = before & ~now.
void runSequence(const Sequence& s) {
    // A new pad for each sequence keeps held keys from one case out of the next.
    GamePad pad;
    // The model of the previous frame starts at zero, so on the first frame getPrevious and
    // getPreviousPressed must both read 0.
    uint32_t before = 0;
    uint32_t lastPressed = 0;
    for (size_t i = 0; i < s.frames.size(); ++i) {
        const Frame& f = s.frames[i];
        // Each stored mask replaces the one before, so only the last event of a frame reaches
        // update: events {0x10, 0x20} give current 0x20.
        for (uint32_t m : f.events) pad.setKeyValue(m);
        pad.update();
        SCOPED_TRACE(testing::Message() << s.name << " frame " << i);
        EXPECT_EQ(pad.getCurrent(), f.current);
        EXPECT_EQ(pad.getPressed(), f.pressed);
        EXPECT_EQ(pad.getReleased(), f.released);
        EXPECT_EQ(pad.getPrevious(), before);
        EXPECT_EQ(pad.getPreviousPressed(), lastPressed);
        // The model advances only after the checks, so the previous-frame expectations always lag
        // by one frame.
        before = pad.getCurrent();
        lastPressed = pad.getPressed();
    }
}

TEST(GamePad, FrameSequences) {
    // Example, "second key joins a held one": before 0x01, now 0x03, so pressed 0x02; then now
    // 0x02, so released 0x03 & ~0x02 = 0x01.
    const std::vector<Sequence> cases = {
        {"A held then let go", {{{0x10}, 0x10, 0x10, 0}, {{}, 0x10, 0, 0}, {{}, 0x10, 0, 0}, {{0}, 0, 0, 0x10}, {{}, 0, 0, 0}}},
        {"only the last event counts", {{{0x10, 0x20}, 0x20, 0x20, 0}}},
        {"press and release between frames leave no trace", {{{0x10, 0}, 0, 0, 0}, {{}, 0, 0, 0}}},
        {"second key joins a held one", {{{0x01}, 0x01, 0x01, 0}, {{0x03}, 0x03, 0x02, 0}, {{0x02}, 0x02, 0, 0x01}}},
        {"bits above 15 are kept", {{{0x10000}, 0x10000, 0x10000, 0}, {{0}, 0, 0, 0x10000}}},
        {"swap of keys in one frame", {{{0x04}, 0x04, 0x04, 0}, {{0x08}, 0x08, 0x08, 0x04}}},
    };
    for (const Sequence& s : cases) runSequence(s);
}

TEST(GamePad, ResetClearsFrameStateButKeepsStoredMask) {
    GamePad pad;
    pad.setKeyValue(0x30);
    pad.update();
    // The second update makes previous 0x30 and pressed 0, so there is previous-frame state for
    // reset to clear.
    pad.update();
    pad.reset();
    EXPECT_EQ(pad.getCurrent(), 0u);
    EXPECT_EQ(pad.getPressed(), 0u);
    EXPECT_EQ(pad.getReleased(), 0u);
    EXPECT_EQ(pad.getPrevious(), 0u);
    EXPECT_EQ(pad.getPreviousPressed(), 0u);
    EXPECT_EQ(pad.getPending(), 0x30u);
    // The stored mask comes back as a fresh press after the reset.
    pad.update();
    // After reset, previous is 0, so the stored 0x30 counts as newly down.
    EXPECT_EQ(pad.getPressed(), 0x30u);
}

}  // namespace
