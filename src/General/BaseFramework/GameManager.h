// The base of the game's game manager: one running game state and at most
// one pending state, switched at the start of the next update, and the
// per-frame turning of the input manager's state into input messages.
#pragma once
#include "General/BaseFramework/GameState.h"
#include "General/BaseFramework/InputMessage.h"
#include "General/Math/Fixed.h"

class GameManager {
public:
    enum EPhase : int {
        PHASE_IDLE = 0,     // before the first switch
        PHASE_PENDING = 2,  // a switch is pending
        PHASE_RUNNING = 4,  // a state runs
    };

    GameManager() = default;
    virtual ~GameManager() = default;
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    virtual void Initialize() {}
    // Exits the current state, if any.
    virtual void Destroy();
    // Makes a pending switch or updates the current state, then reads input.
    virtual bool Update(const Fixed& step);
    virtual void Render();
    // Delivers a message to the current state while one runs.
    virtual bool InputMsgHandler(const InputMessage& msg);

    // Requests a switch at the next update; refused while one is pending.
    bool LaunchGameState(GameState* InState);
    // Builds this frame's input messages and hands each to InputMsgHandler.
    void ReadInput();

    GameState* GetCurrentState() const { return mCurrent; }
    GameState* GetPendingState() const { return mPending; }
    int GetPhase() const { return mPhase; }
    bool IsLaunchPending() const { return mLaunchPending; }

private:
    void switchState(const Fixed& step);
    void readKeys();
    void readTouch();
    void readLatched();

    GameState* mCurrent = nullptr;
    GameState* mPending = nullptr;
    int mPhase = PHASE_IDLE;
    bool mLaunchPending = false;
};
