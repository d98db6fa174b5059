// Car: where the kart meets its behaviour, its controller and its driver
// figure.
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Car/CarController.h"
#include "RacingEngine/Car/DriverFigure/CarDriver.h"
#include "RacingEngine/Car/Parts/KartRace.h"
#include "RacingEngine/Track/CarOnTrack.h"

void Car::initDriver(CarDriverInfo::DriverType driver) {
    // Race karts draw their figure's textures from the race's texture manager. The menu passes its
    // own through initDriverForArtTool.
    initDriverForArtTool(driver, KartRace::get().getTextureManager());
}

// The figure's flags come from the kart type at the call; the race calls
// this before init, while every kart is still of type 0.
void Car::initDriverForArtTool(CarDriverInfo::DriverType driver, TextureManager* textures) {
    mDriverType = driver;
    // Any earlier figure is freed. The renderer has to be pointed at the new one, or it would keep
    // the freed figure.
    delete mDriver;
    mDriver = new CarDriver();
    mRenderer.mDriver = mDriver;
    // The third init argument is set for the player's type and for the type numbered 1. The fourth
    // is set for the player only, so a CPU kart gets neither.
    const bool local = mType == TYPE_PLAYER || int(mType) == 1;
    mDriver->init(textures, driver, Boolean(local), Boolean(mType == TYPE_PLAYER));
}

void Car::initBehaviorCommonParameters(const SResource* behavior) { VORCarBehavior::sInitCommonParameters(behavior); }

void Car::initBehavior(const SResource* behavior, int engineLevel) { mBehavior.init(behavior, engineLevel); }

// The behaviour's reset also ends an anchor drag: the speed factor goes back
// to 1.0 and the drag's cue stops.
void Car::resetBehavior() { mBehavior.reset(); }

void Car::updateBehaviorScale() {
    // The flag is read before the scale update. mPrevBorderHit therefore holds this frame's value
    // as it stood before updateScaleAfterCollision could change it.
    const Boolean borderHit = mBehavior.mBorderHit;
    mBehavior.updateScaleAfterCollision();
    mBehavior.mPrevBorderHit = borderHit;
}

void Car::resetDriver() {
    if (mDriver == nullptr) return;
    mDriver->resetDriverState();
    mDriver->update(0);
}

void Car::updateController(fx32 dt) {
    if (mController != nullptr) mController->update(dt);
}

void Car::updateBehavior(fx32 dt) { mBehavior.update(dt); }

void Car::passMessageToBehavior(const MessageBase& message) { mBehavior.HandleMsg(message); }

void Car::setBehaviorHeadingReversed() { mBehavior.mHeading = Angle::_180_DEGREE.getDegrees(); }

Boolean Car::isBehaviorFalling() const { return mBehavior.mFalling; }

void Car::getBehaviorPose(Vector3Fx& position, Vector3Fx& forward, Vector3Fx& up) const {
    position = mBehavior.getPosition();
    forward = mBehavior.getRenderCarDir();
    up = mBehavior.mCarUp;
}

CarController* Car::createController() {
    CarController* controller = nullptr;
    // Only player and CPU karts get a controller, and the CPU kart gets the AI kind. Any other
    // type, or no registered maker, returns null.
    if (mType == TYPE_PLAYER) controller = CarController::make(*this, CarController::CONTROLLER_PLAYER);
    if (mType == TYPE_CPU) controller = CarController::make(*this, CarController::CONTROLLER_AI);
    if (controller == nullptr) return nullptr;
    // A new controller is both initialised and reset here, whereas replaceController only
    // initialises the one handed to it.
    controller->init();
    controller->reset();
    return controller;
}

void Car::destroyController() {
    delete mController;
    mController = nullptr;
}

void Car::replaceController(CarController* controller) {
    // The old controller is deleted first. From here on the kart owns the one passed in, and
    // destroyController will delete it.
    destroyController();
    mController = controller;
    if (mController != nullptr) mController->init();
}

void Car::enableAutoDrive(fx32 p) {
    // Only a player-kind controller on the player's kart gets the flag. The kart's own auto-drive
    // parameter and state are set for every kart.
    if (mType == TYPE_PLAYER && mController != nullptr &&
        mController->getControllerType() == CarController::CONTROLLER_PLAYER)
        mController->mAutoDrive = True;
    mAutoDriveParam = p;
    mAutoDriving = True;
}

void Car::disableAutoDrive() {
    if (mType == TYPE_PLAYER && mController != nullptr &&
        mController->getControllerType() == CarController::CONTROLLER_PLAYER)
        mController->mAutoDrive = False;
    mAutoDriving = False;
}
