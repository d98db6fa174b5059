// The in-race power-up hint: once the power-up tutorial has been shown, the
// heads-up display keeps reminding the player of the power-up button until
// the hint is recorded as played (the player's tutorial record, once-only
// tutorial 0). Every operation is static over a hint that may be null (no
// hint: nothing happens). So far the hint keeps its flags and the record;
// its periodic reminders come with the power-ups.
#pragma once
#include "General/Math/FxTypes.h"

class AnimatedModel2D;
class HudManager;

namespace InGameTutorial {

class PowerupTutorial {
public:
    // A new hint over the display's button sprite, or null when the hint
    // was already played (no profile: not played).
    static PowerupTutorial* CreateConditional(AnimatedModel2D* button, HudManager* hud);
    // Once played, switches the hint off and stops the button's animation;
    // otherwise sets the active flag, and on records the hint as played.
    static void SafeActive(PowerupTutorial* hint, bool on);
    static void SafePause(PowerupTutorial* hint);
    static void SafeResume(PowerupTutorial* hint);
    static void SafeUpdate(PowerupTutorial* hint, fx32 dt);
    static void SafeRender(PowerupTutorial* hint);
    // Deletes the hint and clears the pointer.
    static void SafeDestroy(PowerupTutorial*& hint);
    // Records the hint as played in the player's tutorial record.
    static void SetTutorialPlayed();
    // The player's tutorial record says the hint was played.
    static bool IsTutorialPlayed();

    bool isActive() const { return mActive; }
    bool isPaused() const { return mPaused; }

private:
    PowerupTutorial(AnimatedModel2D* button, HudManager* hud) : mButton(button), mHud(hud) {}

    AnimatedModel2D* mButton;
    HudManager* mHud;
    bool mActive = false;
    bool mPaused = false;
};

}  // namespace InGameTutorial
