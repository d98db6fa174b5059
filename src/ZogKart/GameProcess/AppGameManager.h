// The game's game manager: owns the game states and steps, draws and tears
// down the game once per frame on behalf of the application object. Reached
// by every part of the game through GetTheGM().
#pragma once
#include <cstdint>

#include "General/BaseFramework/GameManager.h"
#include "General/Math/Fixed.h"

class AppGameManager : public GameManager {
public:
    // The game state slots; every slot that holds a state owns it.
    enum EStateSlot : int {
        SLOT_MAIN_MENU = 1,
        SLOT_MAIN_GAME = 2,
        SLOT_ART_VIEW = 4,
        SLOT_DEVELOPER = 5,
        SLOT_GARAGE_ROUND = 6,
        SLOT_TUTORIAL = 7,
        STATE_SLOT_COUNT = 8,
    };

    AppGameManager();
    ~AppGameManager() override;

    // Start-up: creates the states and launches the first one.
    void Initialize() override;
    // Tear-down: exits the current state and deletes every state.
    void Destroy() override;
    // The frame step; a step longer than 0.5 s counts as 0.1 s. Always true.
    bool Update(const Fixed& step) override;
    void Render() override;
    bool InputMsgHandler(const InputMessage& msg) override;

    void Pause() { paused = 1; }
    void Resume() { paused = 0; }
    // Turns the frame-rate counter on or off (turning it on restarts it).
    void ShowFPS(int on);

    GameState* GetState(int slot) const;

    // Read and set directly by other parts of the game.
    int activityExitReason = 1;
    int titleExitReason = 1;
    int paused = 0;

    // Frame-rate counter.
    int32_t fpsFrames = 0;
    fx32 fpsTime = 0;
    float fps = 0.0f;
    int showFps = 0;

private:
    void deleteStates();
    void countFrame(const Fixed& step);

    GameState* states[STATE_SLOT_COUNT] = {};
};

// The game manager singleton (created on first use).
GameManager* GetTheGM();
