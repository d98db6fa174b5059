// The heads-up display's button hints: the "ButtonTutorial" sprite shown by
// the tutorials and hidden as soon as the child presses the button it shows,
// and the in-race power-up hint over it.
#include "General/Base/ScreenSize.h"
#include "General/Debug/Trace.h"
#include "General/InputSystem/InputManager.h"
#include "General/RenderSystem/AnimatedSprite/AnimatedModel2D.h"
#include "General/XGUI/UIArchive.h"
#include "ZogKart/GameObjects/PowerUp/PowerupTutorial.h"
#include "ZogKart/UI/HudManager.h"

using InGameTutorial::PowerupTutorial;

namespace {

constexpr const char* kButtonSprite = "ButtonTutorial";
constexpr int kButtonY = 80;

}  // namespace

void HudManager::createTutorialButton() {
    delete mButtonTutorial;
    mButtonTutorial = new AnimatedModel2D();
    if (!mButtonTutorial->load(XGUI::GetUIArchive(), kButtonSprite, 1, 0))
        TRACE("Hud: the sprite \"%s\" did not load; no button hints are drawn.\n", kButtonSprite);
    mButtonTutorial->mPosition =
        Math3D::vec3(Fixed::fromRaw((kScreenWidth / 2) * 4096), Fixed::fromRaw(kButtonY * 4096), Fixed());
}

uint32_t HudManager::heldButtons() { return InputManager::instance()->getGamePad().getCurrent(); }

void HudManager::showTutorialButton(TutorialButton b) {
    if (mButtonTutorial != nullptr) mButtonTutorial->startAnimation(b, 0, 0);
    mButtonShown = true;
}

void HudManager::hideTutorialButton() {
    if (mButtonTutorial != nullptr) mButtonTutorial->stop();
    mButtonShown = false;
}

void HudManager::hideTutorialButton(TutorialButton b) { stopButtonAnimation(b); }

bool HudManager::stopButtonAnimation(TutorialButton b) {
    if (mButtonTutorial == nullptr || mButtonTutorial->getCurrentAnimationID() != b) return false;
    mButtonTutorial->stop();
    mButtonShown = false;
    return true;
}

// Accelerate and power-up hide their own pictures; brake only when the
// power-up button is not held too; steer in any case. The hint key's
// picture stays until it is hidden by name.
void HudManager::checkTutorialButtonShow() {
    const uint32_t held = heldButtons();
    if ((held & kAccelerateButton) != 0) stopButtonAnimation(TB_ACCELERATE);
    if ((held & kPowerUpButton) != 0) stopButtonAnimation(TB_POWERUP);
    else if ((held & kBrakeButtons) != 0) stopButtonAnimation(TB_BRAKE);
    if ((held & kSteerButtons) != 0) stopButtonAnimation(TB_STEER);
}

void HudManager::updateButtonTutorial(fx32 dt) {
    if (mButtonShown && mButtonTutorial != nullptr) mButtonTutorial->update(Fixed::fromRaw(dt));
}

// The sprite's batch draws its own texture with nearest filtering; no other
// texture's filters are touched (the one bound before may be the race's).
void HudManager::renderButtonTutorial() {
    if (mButtonTutorial->isPlaying()) mButtonTutorial->render(IMAGE_LAYER_0, -1, -1, 0);
}

void HudManager::ActiveSecondaryPowerupTutorial() {
    PowerupTutorial::SafeActive(mPowerupTutorial, true);
    mButtonShown = true;
    mHintActive = true;
}

void HudManager::PauseSecondaryPowerupTutorial() { PowerupTutorial::SafePause(mPowerupTutorial); }

void HudManager::ResumeSecondaryPowerupTutorial() { PowerupTutorial::SafeResume(mPowerupTutorial); }
