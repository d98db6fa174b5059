// MultiPlayerRace: the stages, the race logic and the drawing order.
#include "RacingEngine/GamePlay/RaceMode/MultiPlayerRace.h"

#include <cstdlib>
#include <vector>

#include "General/Debug/Assert.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/GamePlay/TrackObject/VOR_Mango.h"
#include "RacingEngine/Race/RaceHud.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/CollisionProcessor.h"
#include "RacingEngine/Weapon/WeaponManager.h"

namespace {

// Null when no GameLogicData instance exists, so each caller tests it first.
RaceSettings* settings() {
    return GameLogicData::sm_instance != nullptr ? &GameLogicData::sm_instance->getRaceSettings() : nullptr;
}

}  // namespace

// Bundles the car array, the loaded car count and the player's car for each weapon update.
WeaponUpdateData MultiPlayerRace::weaponData() { return {mCars.data(), getLoadedCarNum(), mPlayerCar}; }

// The base class fills mCars first, because the weapon types are gathered per car; any earlier
// weapon manager is deleted and replaced before init.
Boolean MultiPlayerRace::loadCars(CarDriverInfo::DriverType driver, const SCarPart* parts) {
    Race::loadCars(driver, parts);
    WeaponManager::oneTimeInit();
    delete WeaponManager::ms_Singleton;
    WeaponManager::ms_Singleton = new WeaponManager();
    WeaponManager::ms_Singleton->setTextureManager(mTextureManager);
    std::vector<EWeaponType> types;
    for (Car* car : mCars) types.push_back(EWeaponType(CarDriverInfo::mDriverInfo[car->getDriverType()].mWeaponType));
    WeaponManager::ms_Singleton->init(mTextureManager, types.data(), getLoadedCarNum());
    // Only the low byte of the track id is passed, as a char.
    mTrackObjectManager.init(mScene, static_cast<char>(mTrackId & 0xFF), mTextureManager);
    // The mango count is taken after the track objects are initialised.
    if (settings() != nullptr) settings()->mMangoNum = VOR_Mango::smInstanceNum;
    return True;
}

// Nulling the singleton makes the stage updates skip the weapon manager.
void MultiPlayerRace::release() {
    Race::release();
    delete WeaponManager::ms_Singleton;
    WeaponManager::ms_Singleton = nullptr;
    mTrackObjectManager.release();
}

// Each car goes back to its start rank; the countdown covers the start-line camera time plus
// kCountDownExtra, and the finish flag and race times start from 0.
void MultiPlayerRace::NotifyRaceReadyStageBegin() {
    Race::NotifyRaceReadyStageBegin();
    for (Car* car : mCars) {
        car->reset(getCarNum(), car->mStartRank, True);
        car->mRank = car->mStartRank;
        car->ReadyStageBegin();
    }
    mStageCounter = 0;
    mRaceTime = 0;
    mLastRaceTime = 0;
    mStartCountDown = Car::sStartLineCameraDuration + kCountDownExtra;
    mRaceOver = False;
    mFlags[3] = 0;
    mHudActive = False;
    mTrackObjectManager.reset(-1);
    if (WeaponManager::ms_Singleton != nullptr) WeaponManager::ms_Singleton->reset();
}

void MultiPlayerRace::UpdateRaceReadyStage(fx32 dt) {
    for (Car* car : mCars) car->UpdateReadyStage(dt, mStartCountDown);
    mTrackObjectManager.update(dt);
    if (mHudManager != nullptr) mHudManager->update(dt);
}

void MultiPlayerRace::NotifyRaceReadyStageEnd() {
    for (Car* car : mCars) car->ReadyStageEnd();
}

// The end of the race is checked after the logic step, and mLastRaceTime keeps the previous
// frame's time before dt is added.
void MultiPlayerRace::UpdateRaceGoStage(fx32 dt) {
    updateLogic(dt, True);
    CheckRaceFinish();
    if (WeaponManager::ms_Singleton != nullptr) WeaponManager::ms_Singleton->update(dt, weaponData());
    mLastRaceTime = mRaceTime;
    mRaceTime += dt;
    if (mHudManager != nullptr) mHudManager->update(dt);
}

// Weapons are reset, the scene's time limit stops and every car is left without a weapon.
void MultiPlayerRace::NotifyRaceFinishStageBegin() {
    if (WeaponManager::ms_Singleton != nullptr) WeaponManager::ms_Singleton->reset();
    if (gScene != nullptr) gScene->mTimeLimitRunning = False;
    mFlags[5] = 0;
    for (Car* car : mCars) car->setWeapon(WEAPON_NONE);
}

void MultiPlayerRace::UpdateRaceFinishStage(fx32 dt) {
    updateLogic(dt, False);
    if (WeaponManager::ms_Singleton != nullptr) WeaponManager::ms_Singleton->update(dt, weaponData());
}

// Cars are sorted by gCompareCarRankInLap first so they update in that order; the collision tests
// run between each car's before-collision and after-collision updates.
void MultiPlayerRace::updateLogic(fx32 dt, Boolean controlsOn) {
    if (!mCars.empty()) std::qsort(mCars.data(), mCars.size(), sizeof(Car*), &gCompareCarRankInLap);
    for (Car* car : mCars) car->updateBeforeCollision(dt, controlsOn);
    testCarCollision();
    CollisionProcessor::sGetInstance()->update(dt);
    mTrackObjectManager.update(dt);
    for (Car* car : mCars) car->updateAfterCollision(dt, mPlayerCar);
}

void MultiPlayerRace::CheckRaceFinish() {
    // Without settings the lap limit is 255. Only player cars end the race, once any of them has
    // counted that many laps; in this class mRaceOver is cleared only in
    // NotifyRaceReadyStageBegin.
    const int laps = settings() != nullptr ? settings()->mLapNum : 255;
    for (Car* car : mCars) {
        const CarOnTrack* position = car->getTrackPosition();
        if (car->mType == Car::TYPE_PLAYER && position != nullptr && position->mLane.mLapCount >= laps)
            mRaceOver = True;
    }
}

// Renderable cars of driver type kLastDrawnDriver are held back and drawn after all the others.
void MultiPlayerRace::renderKart() {
    std::vector<Car*> last;
    for (Car* car : mCars) {
        if (!car->isRenderable()) continue;
        if (car->mDriver != nullptr && car->getDriverType() == kLastDrawnDriver) last.push_back(car);
        else car->render();
    }
    for (Car* car : last) car->render();
}

void MultiPlayerRace::renderKartTransparentSFX() {
    for (Car* car : mCars)
        if (car->isRenderable()) car->renderTransparentSFX();
}

// Only player and CPU cars are told that the race ended, each with -1.
void MultiPlayerRace::notifyRaceFinished() {
    for (Car* car : mCars)
        if (car != nullptr && (car->mType == Car::TYPE_PLAYER || car->mType == Car::TYPE_CPU)) car->notifyRaceEnded(-1);
}

Car* MultiPlayerRace::getRankedCar(int rank) const {
    // Ranks are 1-based; null when no car holds the rank.
    QZK_ASSERT_MSG(rank >= 1 && rank <= getCarNum(), "rank >= 1 && rank <= mCarNum");
    for (Car* car : mCars)
        if (car->mRank == rank) return car;
    return nullptr;
}

void MultiPlayerRace::updateCommon(fx32 dt) {
    // Only the weapon manager is stepped here.
    if (WeaponManager::ms_Singleton != nullptr) WeaponManager::ms_Singleton->update(dt, weaponData());
}
