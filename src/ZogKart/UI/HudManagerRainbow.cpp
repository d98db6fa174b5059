// The heads-up display's rainbow reward: the effect follows the player's
// kart on screen, projected through the race camera every frame.
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Display/Camera/CameraManager.h"
#include "RacingEngine/Race/Race.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/GadgetManager.h"
#include "ZogKart/UI/HudManager.h"

namespace {

constexpr fx32 kRainbowRise = 6144;  // 1.5 world units above the kart

}  // namespace

void HudManager::initRainbow(const SResource* resourceNode) { mRainbow.init(mTextureManager, resourceNode); }

void HudManager::showRainbow() { mRainbow.show(); }

bool HudManager::calcRainbowShowPos(fx32& sx, fx32& sy) const {
    const Race* race = currentRace();
    if (race == nullptr || race->mPlayerCar == nullptr) return false;
    Vector3Fx point = race->mPlayerCar->mPosition;
    point.y += kRainbowRise;
    const Vector2Fx screen = transformWorldPosToScreen(CameraManager::mCurrentCamera, point);
    sx = screen.x;
    sy = screen.y;
    return true;
}

// Without a kart the point is the off-screen pixel (-1, -1), as the
// projection gives for a point it cannot show.
void HudManager::updateRainbow(fx32 dt) {
    fx32 sx = -4096, sy = -4096;
    calcRainbowShowPos(sx, sy);
    mRainbow.update(dt, sx, sy);
}

void HudManager::renderRainbow() { mRainbow.render(); }
