// SR_GamePad: frame bookkeeping of the button words and the random button.
#include "RacingEngine/System/SR_GamePad.h"

#include "RacingEngine/Common/SR_Random.h"

SR_GamePad::SR_GamePad() : pressed(0), triggered(0), released(0), previousPressed(0), previousTriggered(0) {}

void SR_GamePad::reset() {
    pressed = 0;
    triggered = 0;
    released = 0;
    previousPressed = 0;
    previousTriggered = 0;
}

void SR_GamePad::update() {
    // After update, released holds the pressed word of the frame just ended, and the current words
    // start empty.
    released = pressed;
    previousPressed = pressed;
    previousTriggered = triggered;
    pressed = 0;
    triggered = 0;
}

uint16_t SR_GamePad::selectRandomButton() {
    uint16_t candidates[2];
    uint32_t count = 0;
    // Candidate 7 needs bits 0 to 2 all clear, and candidate 8 needs bit 3 clear. For example,
    // pressed 0x1 leaves only 8.
    if ((pressed & 0x7) == 0) candidates[count++] = 7;
    if ((pressed & 0x8) == 0) candidates[count++] = 8;
    if (count == 0) return 0;
    // The index into the candidates is drawn with Random::sGetUInt32(count).
    return candidates[Random::sGetUInt32(count)];
}
