// The input manager: the one store of button and touch state between the
// device's events and the game. The listener writes the latest samples into
// its pad and touch screen; update() makes them this frame's state.
#pragma once
#include <cstdint>
#include "General/Base/Singleton.h"
#include "General/InputSystem/GamePad.h"
#include "General/InputSystem/TouchScreen.h"

// Button bits of the pad mask.
enum EButton : uint32_t {
    BUTTON_UP = 0x0001,
    BUTTON_DOWN = 0x0002,
    BUTTON_RIGHT = 0x0004,
    BUTTON_LEFT = 0x0008,
    BUTTON_A = 0x0010,
    BUTTON_B = 0x0020,
    BUTTON_SHOULDER_L = 0x0040,
    BUTTON_SHOULDER_R = 0x0080,
    BUTTON_PAUSE = 0x0100,
    BUTTON_HINT = 0x0200,
};

// Key masks by the first byte of a key name; all zero (nothing fills it).
extern uint32_t InvKeyMapTable[256];

class InputManager {
public:
    // Made by its first user (the start-up or the device's input listener).
    static constexpr bool kMadeOnFirstUse = true;
    InputManager();

    // Turns the stored samples into this frame's pad and touch state.
    void update();
    void reset();

    GamePad& getGamePad() { return mPad; }
    const GamePad& getGamePad() const { return mPad; }
    TouchScreen& getTouchScreen() { return mScreen; }
    const TouchScreen& getTouchScreen() const { return mScreen; }
    // The latched pair of the previous update (index 0 or 1).
    int16_t getLatchedPrev(int index) const { return mLatchedPrev[index & 1]; }

    static InputManager* instance() { return Singleton<InputManager, Tag_Singleton_Auto>::instance(); }

private:
    int16_t mLatchedPrev[2] = {0, 0};
    int16_t mLatched[2] = {0, 0};
    TouchScreen mScreen;
    GamePad mPad;
};
