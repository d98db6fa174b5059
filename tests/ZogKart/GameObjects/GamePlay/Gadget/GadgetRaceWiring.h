// The race mode of a word-game fixture put into a ring race of the object
// kit, as a race mode of the game is: the race's karts and player, the
// recording display, the mode as the scene's race and as the current gadget
// race, and a weapon manager; and all of it taken out again, the mode's
// word game last.
#pragma once
#include <memory>

#include "RacingEngine/Weapon/WeaponManager.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/GadgetRace.h"
#include "tests/RacingEngine/Race/ObjectKit.h"

namespace gadgetwiring {

template <typename Mode, typename Hud>
void attach(Mode& mode, Hud& hud, objkit::RingRace& race, std::unique_ptr<WeaponManager>& weapons) {
    mode.mCars = race.mRace.mCars;
    mode.mCarNum = static_cast<int32_t>(mode.mCars.size());
    mode.mPlayerCar = race.mRace.mPlayerCar;
    mode.mHudManager = &hud;
    race.mScene.mRace = &mode;
    mode.hud = &hud;
    GadgetRace::setCurrent(&mode);
    weapons = std::make_unique<WeaponManager>();
    WeaponManager::ms_Singleton = weapons.get();
}

// race may be null (a set-up that stopped before making it).
template <typename Mode>
void detach(Mode& mode, objkit::RingRace* race, std::unique_ptr<WeaponManager>& weapons) {
    WeaponManager::ms_Singleton = nullptr;
    weapons.reset();
    GadgetRace::withdraw(&mode);
    mode.mTrackObjectManager.release();
    mode.mHudManager = nullptr;
    mode.mCars.clear();
    mode.mPlayerCar = nullptr;
    if (race != nullptr) race->mScene.mRace = &race->mRace;
    mode.manager.reset();
}

}  // namespace gadgetwiring
