// The in-race power-up hint's flags and its entry in the tutorial record.
#include "ZogKart/GameObjects/PowerUp/PowerupTutorial.h"

#include "General/RenderSystem/AnimatedModel2D.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameObjects/PlayerProfile/TutorialRecord.h"

namespace InGameTutorial {

PowerupTutorial* PowerupTutorial::CreateConditional(AnimatedModel2D* button, HudManager* hud) {
    if (IsTutorialPlayed()) return nullptr;
    return new PowerupTutorial(button, hud);
}

bool PowerupTutorial::IsTutorialPlayed() {
    const TutorialRecord* record = getRecord<TutorialRecord>();
    return record != nullptr && record->isPlayed(TutorialRecord::TUTORIAL_POWERUP_HINT);
}

void PowerupTutorial::SetTutorialPlayed() {
    if (TutorialRecord* record = getRecord<TutorialRecord>()) record->setPlayed(TutorialRecord::TUTORIAL_POWERUP_HINT);
}

void PowerupTutorial::SafeActive(PowerupTutorial* hint, bool on) {
    if (hint == nullptr) return;
    if (IsTutorialPlayed()) {
        hint->mActive = false;
        if (hint->mButton != nullptr) hint->mButton->stop();
        return;
    }
    hint->mActive = on;
    if (on) SetTutorialPlayed();
}

void PowerupTutorial::SafePause(PowerupTutorial* hint) {
    if (hint != nullptr) hint->mPaused = true;
}

void PowerupTutorial::SafeResume(PowerupTutorial* hint) {
    if (hint != nullptr) hint->mPaused = false;
}

void PowerupTutorial::SafeUpdate(PowerupTutorial*, fx32) {}

void PowerupTutorial::SafeRender(PowerupTutorial*) {}

void PowerupTutorial::SafeDestroy(PowerupTutorial*& hint) {
    delete hint;
    hint = nullptr;
}

}  // namespace InGameTutorial
