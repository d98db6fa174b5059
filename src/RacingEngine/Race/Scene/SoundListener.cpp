// SoundListener: filling the listener record from a kart (and the first race
// camera in camera mode).
#include "RacingEngine/Race/Scene/SoundListener.h"

#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Display/Camera/Camera.h"
#include "RacingEngine/Display/Camera/CameraManager.h"

void SoundListener::update(Car* car) {
    if (car == nullptr) return;
    mCar = car;
    const VORCarBehavior& b = car->mBehavior;
    mDirection = b.mCarDir;
    mVelocity = b.mCarDir * b.mSpeed;
    const Camera* camera = CameraManager::mCameraList[0];
    if (mMode == FromCamera && camera != nullptr)
        mPosition = Vector3Fx(camera->position.x, camera->position.y, camera->position.z);
    else mPosition = b.mPosition;
}
