// The anchor drag's hit sounds stopped for every kart of the current race.
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/GamePlay/KartGameServices.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "ZogKart/GameObjects/PowerUp/AnchorDrag.h"

void AnchorDrag::ResetAnchorHitSFX() {
    Race* race = gScene != nullptr ? gScene->getRace() : nullptr;
    if (race == nullptr) return;
    for (Car* car : race->mCars)
        if (car != nullptr) KartGameServices::get().stopAnchorHitSFX(car);
}
