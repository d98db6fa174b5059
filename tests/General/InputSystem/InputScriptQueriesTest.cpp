// The script-style queries: touch edges of the singleton's screen, and button
// queries through the key-name table, which is empty unless a test fills it.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "General/InputSystem/InputManager.h"
#include "General/InputSystem/InputScriptQueries.h"

namespace {

class InputScriptQueries : public testing::Test {
protected:
    void SetUp() override { settle(); }
    void TearDown() override {
        std::memset(InvKeyMapTable, 0, sizeof InvKeyMapTable);
        settle();
    }
    // Two empty frames: no button, no contact, no edge.
    static void settle() {
        InputManager* im = InputManager::instance();
        im->getGamePad().setKeyValue(0);
        im->getTouchScreen().setTpData(TPData{});
        im->update();
        im->update();
    }
    static void frame(uint32_t buttons, bool touching) {
        InputManager* im = InputManager::instance();
        im->getGamePad().setKeyValue(buttons);
        im->getTouchScreen().setTpData(TPData{100, 100, touching});
        im->update();
    }
};

TEST_F(InputScriptQueries, TouchEdges) {
    struct Case {
        bool down;
        bool justTouched, touched;
    };
    // Down, held, held, up, down again.
    const std::vector<Case> cases = {
        {true, true, false}, {true, false, true}, {true, false, true}, {false, false, false}, {true, true, false},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        frame(0, cases[i].down);
        EXPECT_EQ(imIsJustTouched(), cases[i].justTouched);
        EXPECT_EQ(imIsTouched(), cases[i].touched);
    }
}

TEST_F(InputScriptQueries, KeyNamesFollowTheTableEntryOfTheFirstByte) {
    // The construction leaves every entry 0: no name matches any button.
    frame(0xFFFF, false);
    for (const char* name : {"A", "B", "Up", "", "\xff"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(imIsKeyPressed(name));
        EXPECT_FALSE(imIsTriggered(name));
    }

    InvKeyMapTable[static_cast<unsigned char>('J')] = BUTTON_A;
    InvKeyMapTable[static_cast<unsigned char>('\xff')] = BUTTON_B;
    struct Case {
        uint32_t buttons;
        const char* name;
        bool pressed, triggered, released;
    };
    // Frames in sequence: the edges depend on the frame before.
    const std::vector<Case> cases = {
        {0, "Jump", false, false, true},                   // A (held above) went up
        {BUTTON_A, "Jump", true, true, false},             // "J..." maps to A: went down
        {BUTTON_A, "Jam", true, false, false},             // only the first byte counts; held
        {BUTTON_A, "jump", false, false, false},           // 'j' has no entry
        {BUTTON_A | BUTTON_B, "\xff", true, true, false},  // byte 255 maps to B
        {BUTTON_A, "\xff", false, false, true},
        {0, "Jump", false, false, true},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        frame(cases[i].buttons, false);
        EXPECT_EQ(imIsKeyPressed(cases[i].name), cases[i].pressed);
        EXPECT_EQ(imIsTriggered(cases[i].name), cases[i].triggered);
        EXPECT_EQ(imIsReleased(cases[i].name), cases[i].released);
    }
}

}  // namespace
