// Car: drawing through the kart's renderer; the player's kart stays out of
// its own driver's view.
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Car/Parts/CarCamera.h"

namespace {
// The chase camera's driver's view, and its position-curve mode.
constexpr int kDriverView = 2;
constexpr int kPositionCurveMode = 2;
}  // namespace

bool Car::hiddenByOwnCamera() const {
    return mType == TYPE_PLAYER && mCameraBehavior != nullptr && mCameraBehavior->getViewSelector() == kDriverView &&
           mCameraBehavior->getMode() != kPositionCurveMode;
}

void Car::render() {
    if (!hiddenByOwnCamera()) mRenderer.render();
}

void Car::renderTransparentSFX() {
    if (!hiddenByOwnCamera()) mRenderer.renderTransparentSFX();
}
