// The in-race power-up hint: its record, its switch and its prompts.
#include "ZogKart/GameObjects/PowerUp/PowerupTutorial.h"

#include "General/Audio/AudioDevice.h"
#include "General/Debug/Assert.h"
#include "General/RenderSystem/AnimatedSprite/AnimatedModel2D.h"
#include "RacingEngine/Race/RaceHud.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameObjects/PlayerProfile/TutorialRecord.h"

namespace InGameTutorial {

PowerupTutorial::PowerupTutorial(AnimatedModel2D* button, RaceHud* hud)
    : mAnim(button), mAudio(AudioDevice::sExists() ? AudioDevice::sInstance() : nullptr), mHud(hud) {
    QZK_ASSERT_MSG(mAnim != nullptr, "mAnim != 0");
}

PowerupTutorial* PowerupTutorial::CreateConditional(AnimatedModel2D* button, RaceHud* hud) {
    const TutorialRecord* record = getRecord<TutorialRecord>();
    // Without a tutorial record no hint is made, the same as when the hint was already played.
    if (record == nullptr || record->isPlayed(TutorialRecord::tiPowerUp)) return nullptr;
    return new PowerupTutorial(button, hud);
}

bool PowerupTutorial::IsTutorialPlayed() {
    const TutorialRecord* record = getRecord<TutorialRecord>();
    return record != nullptr && record->isPlayed(TutorialRecord::tiPowerUp);
}

void PowerupTutorial::SetTutorialPlayed() {
    if (TutorialRecord* record = getRecord<TutorialRecord>()) record->setPlayed(TutorialRecord::tiPowerUp);
}

void PowerupTutorial::SafeActive(PowerupTutorial* hint, bool on) {
    if (hint == nullptr) return;
    // Switching on records the hint as played, so with a record present any later call, on or off,
    // switches the hint off. Without a record, on and off are applied as asked.
    if (IsTutorialPlayed()) {
        hint->mActive = false;
        hint->mAnim->stop();
        return;
    }
    hint->mActive = on;
    if (on) SetTutorialPlayed();
    else hint->mAnim->stop();
}

void PowerupTutorial::SafePause(PowerupTutorial* hint) {
    if (hint != nullptr) hint->mPaused = true;
}

void PowerupTutorial::SafeResume(PowerupTutorial* hint) {
    if (hint != nullptr) hint->mPaused = false;
}

void PowerupTutorial::SafeUpdate(PowerupTutorial* hint, fx32 dt) {
    // Paused or inactive time does not count down.
    if (hint != nullptr && hint->mActive && !hint->mPaused) hint->update(dt);
}

// A step longer than the time left fires the prompt at once; the countdown
// then starts again from exactly 30 s.
void PowerupTutorial::update(fx32 dt) {
    // The countdown stops at 0 instead of wrapping. With 2048 left and a step of 4096 it reaches
    // 0, the prompt fires and the countdown restarts at 122880.
    mCountdown = dt > mCountdown ? 0 : mCountdown - dt;
    if (mCountdown == 0) {
        mCountdown = kPromptInterval;
        // Without audio the sequence is -1 and no voice plays; the button picture is still shown.
        mSequence = mAudio != nullptr ? mAudio->playAsSequence(VoicePressButton) : -1;
        if (mHud != nullptr) mHud->showTutorialButton(kPowerUpButton);
    }
    // This runs on every update, not only when a prompt fires, so the animation stops as soon as
    // the voice ends.
    if (mAudio == nullptr || !mAudio->isSequencePlaying(mSequence)) mAnim->stop();
}

void PowerupTutorial::SafeRender(PowerupTutorial*) {}

void PowerupTutorial::SafeDestroy(PowerupTutorial*& hint) {
    // Deleting null does nothing, and clearing the pointer makes a repeated call harmless.
    delete hint;
    hint = nullptr;
}

}  // namespace InGameTutorial
