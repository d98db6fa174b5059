// The game's game manager: owns the game states and steps, draws and tears
// down the game once per frame on behalf of the application object. Reached
// by every part of the game through GetTheGM().
#pragma once
#include <cstdint>

#include "General/BaseFramework/GameManager.h"
#include "General/Math/Fixed.h"

class AudioDevice;
struct waf_archive;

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

    // The audio device made by Initialize; asserts when there is none.
    AudioDevice& GetAudioDevice() const;
    // Music and effect volumes from the player's saved options (0..10; a
    // value outside is clamped).
    void SetVolumesFromOptions(int musicOption, int effectsOption);

private:
    void deleteStates();
    void countFrame(const Fixed& step);
    void initializeAudio();
    void destroyAudio();

    // Fields, in their fixed order.
    GameState* states[STATE_SLOT_COUNT] = {};
    AudioDevice* mAudioDevice = nullptr;

public:
    // Frame-rate counter: frames and fx32 seconds of the current window, the
    // last measured rate, and whether the counter runs.
    int32_t fpsFrames = 0;
    fx32 fpsTime = 0;
    float fps = 0.0f;
    int showFps = 0;
    // While set, Update advances only the frame-rate counter's time.
    int paused = 0;
    // Read and set directly by other parts of the game: the reason the next
    // activity exit reports, and the reason logged when the title ends.
    int mActivityExitReason = 1;
    int mTitleExitReason = 1;
    // The user-interface archive "Data/ui.waf" (pages, pictures, popup
    // textures, sprites); not owned here.
    waf_archive* uiArchive = nullptr;
};

// The game manager singleton (created on first use).
GameManager* GetTheGM();
