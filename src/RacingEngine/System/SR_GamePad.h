// SR_GamePad: the racing engine's button words of one frame (pressed,
// triggered, released) and those of the frame before.
#pragma once
#include <cstdint>

class SR_GamePad {
public:
    SR_GamePad();
    void reset();
    // released = pressed, the previous words = the current ones, then the
    // current pressed and triggered words are cleared.
    void update();
    // 7 when no bit of 0x7 is pressed, 8 when 0x8 is not; one of them at
    // random, or 0 when neither applies.
    uint16_t selectRandomButton();

    uint16_t pressed;
    uint16_t triggered;
    uint16_t released;
    uint16_t previousPressed;
    uint16_t previousTriggered;
};

// The touch part of the racing engine's input; nothing feeds it.
class SR_TouchScreen {
public:
    void update() {}
    void initialize() {}
    void reset() {}
};
