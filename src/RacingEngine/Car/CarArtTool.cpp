// Car: karts outside a race: the kart viewer's set-up and a player's kart
// shown on a menu.
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Display/CarPart/CarRenderInfoMgr.h"
#include "RacingEngine/GamePlay/GameLogicData.h"

namespace {

// How the menu shows its kart.
constexpr int kMenuDisplayFlag = 8;
constexpr int kMenuAmbientColor = 0xCB14;

}  // namespace

// Takes the same path as a race kart, so the kart registers with the collision world only when the
// race has a scene.
void Car::initForArtTool(CarRenderInfoMgr* infos, int index, SCarPart part, EType type, int aiRank) {
    init(infos, index, part, type, aiRank);
}

void Car::initForMenu(CarRenderInfoMgr* infos, SCarPart* part, CarDriverInfo::DriverType driver,
                      TextureManager* textures) {
    mType = TYPE_PLAYER;
    // A null manager or part gives the renderer no render info. Unlike init, the kart is never
    // flagged as AI here.
    CarRenderInfo* info = infos != nullptr && part != nullptr ? infos->createCarRenderInfo(part, False, True) : nullptr;
    mRenderer.init(this, info, False);
    const SResource* carResource = GameLogicData::sm_instance != nullptr && part != nullptr
                                       ? GameLogicData::sm_instance->getCarRes(part->mCarId)
                                       : nullptr;
    // The shadow comes from the car resource's "shadow" member. With no game data or no part, the
    // renderer gets a null shadow.
    mRenderer.initShadow(carResource != nullptr ? carResource->getResource(MemberName("shadow")) : nullptr);
    mRenderer.mDisplayFlag = kMenuDisplayFlag;
    mRenderer.mAmbientColor = kMenuAmbientColor;
    // Wheels from an earlier set-up are freed first, so calling this again on a kart replaces them
    // instead of stacking arrays. The renderer is then pointed at the new array.
    delete[] mWheels;
    mWheels = new Wheel[Wheel::COUNT];
    mRenderer.mWheels = mWheels;
    // Runs after mType is set to the player, so the driver figure gets the player's flags.
    initDriverForArtTool(driver, textures);
}
