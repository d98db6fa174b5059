// The tutorial race base: one kart, filtered track objects, no finish.
#include "ZogKart/Race/QZTutorial.h"

QZTutorial::QZTutorial() : QZRace(RT_TUTORIAL) {}

Boolean QZTutorial::init(Scene* scene, TextureManager* textureManager) {
    const Boolean result = Race::init(scene, textureManager);
    mCarNum = 1;
    return result;
}

Boolean QZTutorial::loadCars(CarDriverInfo::DriverType driver, const SCarPart* parts) {
    mTrackObjectManager.setFilter(this);
    return MultiPlayerRace::loadCars(driver, parts);
}

void QZTutorial::CheckRaceFinish() { mRaceOver = False; }

void QZTutorial::startRace() { NotifyRaceReadyStageBegin(); }

bool QZTutorial::filter(ETrackObjectType) { return false; }

void QZTutorial::notifyTutorialFinish() {}
