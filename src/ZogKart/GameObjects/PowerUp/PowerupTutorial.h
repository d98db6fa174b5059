// The in-race power-up hint: once the race's power-up tutorial page has been
// seen, the heads-up display switches this hint on; from then on, every 30
// seconds of unpaused racing, a voice line asks the player to press the
// power-up button while the display's button picture plays, until the
// player presses it. The hint is recorded as played (tutorial 0 of the
// player's tutorial record) the moment it is switched on, so later races
// make none. Every operation is static over a hint that may be null (no
// hint: nothing happens).
#pragma once
#include "General/Math/FxTypes.h"

class AnimatedModel2D;
class AudioDevice;
class RaceHud;

namespace InGameTutorial {

class PowerupTutorial {
public:
    static constexpr const char* VoicePressButton = "h_BN_YouveGtPwrUpPrssBBttnTUsI_3";
    static constexpr fx32 kPromptInterval = 122880;  // 30.0 s
    static constexpr int kPowerUpButton = 1;         // the display's B button picture

    // A new hint over the display's button sprite, or null when the profile
    // has no tutorial record or the hint was played already.
    static PowerupTutorial* CreateConditional(AnimatedModel2D* button, RaceHud* hud);
    // Once played, switches the hint off and stops the button's animation;
    // otherwise sets the active flag, and on records the hint as played
    // while off stops the animation.
    static void SafeActive(PowerupTutorial* hint, bool on);
    static void SafePause(PowerupTutorial* hint);
    static void SafeResume(PowerupTutorial* hint);
    // While active and not paused: the 30-second countdown, its prompt, and
    // the button's animation stopped once the prompt's voice has ended.
    static void SafeUpdate(PowerupTutorial* hint, fx32 dt);
    // Draws nothing: the display draws the button.
    static void SafeRender(PowerupTutorial* hint);
    // Deletes the hint and clears the pointer.
    static void SafeDestroy(PowerupTutorial*& hint);
    // Records the hint as played in the player's tutorial record.
    static void SetTutorialPlayed();
    // The player's tutorial record says the hint was played.
    static bool IsTutorialPlayed();

    // Stops on "mAnim != 0" without a button.
    PowerupTutorial(AnimatedModel2D* button, RaceHud* hud);

    bool isActive() const { return mActive; }
    bool isPaused() const { return mPaused; }
    fx32 countdown() const { return mCountdown; }

private:
    void update(fx32 dt);

    AnimatedModel2D* mAnim;
    AudioDevice* mAudio;
    RaceHud* mHud;
    bool mActive = false;
    fx32 mCountdown = kPromptInterval;
    int mSequence = -1;
    bool mPaused = false;
};

}  // namespace InGameTutorial
