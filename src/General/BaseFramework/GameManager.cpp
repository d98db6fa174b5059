// Game state switching and the per-frame input message dispatch.
#include "General/BaseFramework/GameManager.h"

#include "General/Debug/Assert.h"
#include "General/InputSystem/InputManager.h"

bool GameManager::LaunchGameState(GameState* InState) {
    QZK_ASSERT_MSG(InState != nullptr, "InState != __null");
    // A second request before the next Update is refused, so the first pending state is the one
    // that gets launched.
    if (mLaunchPending) return false;
    mPending = InState;
    mPhase = PHASE_PENDING;
    mLaunchPending = true;
    return true;
}

// The old state gets one more update and is exited; the new one is entered
// and updated, all within this frame.
void GameManager::switchState(const Fixed& step) {
    // On the first switch there is no current state, so the new state is only entered and updated.
    if (mCurrent != nullptr) {
        mCurrent->Update(step);
        mCurrent->ExitState();
    }
    mCurrent = mPending;
    mPending = nullptr;
    mCurrent->EnterState();
    mCurrent->Update(step);
    mPhase = PHASE_RUNNING;
    mLaunchPending = false;
}

bool GameManager::Update(const Fixed& step) {
    // In PHASE_IDLE no state is updated, but input is still read below.
    if (mPhase == PHASE_PENDING)
        switchState(step);
    else if (mPhase == PHASE_RUNNING && mCurrent != nullptr)
        mCurrent->Update(step);
    // Input is read after the update, so a state switched in this frame already receives this
    // frame's messages. The result is always true.
    ReadInput();
    return true;
}

void GameManager::Render() {
    if (mCurrent != nullptr) mCurrent->Render();
}

void GameManager::Destroy() {
    if (mCurrent != nullptr) mCurrent->ExitState();
}

bool GameManager::InputMsgHandler(const InputMessage& msg) {
    // While a switch is pending, messages are dropped and false is returned.
    if (mPhase == PHASE_RUNNING && mCurrent != nullptr) return mCurrent->InputMsgHandler(msg);
    return false;
}

void GameManager::ReadInput() {
    // The input manager is refreshed first, so key, touch and latched readers all see the same
    // frame, and messages go out in that order.
    InputManager::instance()->update();
    readKeys();
    readTouch();
    readLatched();
}

// One message per key bit 0x0001..0x8000, lowest first: down, held or up.
void GameManager::readKeys() {
    const GamePad& pad = InputManager::instance()->getGamePad();
    for (uint32_t bit = 0x0001; bit <= 0x8000; bit <<= 1) {
        EInputMessageType type = IMT_NONE;
        // Pressed is tested before held, so a key pressed this frame sends KEY_DOWN only. Up is
        // sent only when the key is no longer current.
        if (pad.getPressed() & bit)
            type = IMT_KEY_DOWN;
        else if (pad.getCurrent() & bit)
            type = IMT_KEY_HOLD;
        else if (pad.getReleased() & bit)
            type = IMT_KEY_UP;
        if (type == IMT_NONE) continue;
        InputMsgHandler(InputMessage{type, bit, 0, 0});
    }
}

// At most one touch message: down, else up, else drag.
void GameManager::readTouch() {
    const InputManager* im = InputManager::instance();
    const TouchScreen& screen = im->getTouchScreen();
    EInputMessageType type = IMT_NONE;
    if (screen.isPointerHit())
        type = IMT_TOUCH_DOWN;
    else if (screen.isPointerReleased())
        type = IMT_TOUCH_UP;
    else if (screen.isDragging())
        type = IMT_TOUCH_DRAG;
    if (type == IMT_NONE) return;
    const Point2D<int> pos = screen.getPointerPosition();
    // A touch message carries the pad's current keys and the pointer position narrowed to int16_t.
    InputMsgHandler(InputMessage{type, im->getGamePad().getCurrent(), static_cast<int16_t>(pos.x),
                                 static_cast<int16_t>(pos.y)});
}

void GameManager::readLatched() {
    const InputManager* im = InputManager::instance();
    // Nothing is sent unless latched entry 0 is non-zero.
    if (im->getLatchedPrev(0) == 0) return;
    // The low 16 bits of latched entry 1 fill the upper half and the current pad keys fill the
    // lower half: entry 0x0002 with keys 0x0010 gives 0x00020010.
    const uint32_t keys = (static_cast<uint32_t>(static_cast<uint16_t>(im->getLatchedPrev(1))) << 16) |
                          (im->getGamePad().getCurrent() & 0xFFFFu);
    const Point2D<int> pos = im->getTouchScreen().getPointerPosition();
    InputMsgHandler(InputMessage{IMT_LATCHED, keys, static_cast<int16_t>(pos.x), static_cast<int16_t>(pos.y)});
}
