// ChaseCameraHook: the chase camera of a player's kart, steering the current
// race camera, set up from the kart resource's "camera" member.
#include "RacingEngine/Display/ChaseCamera/ChaseCameraHook.h"

#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Common/SR_Read.h"
#include "RacingEngine/Display/Camera/CameraManager.h"
#include "RacingEngine/Display/Camera/RaceCamera.h"
#include "RacingEngine/Display/ChaseCamera/CameraBehavior.h"

namespace ChaseCameraHook {

namespace {

CarCamera* makeChaseCamera(Car& car, const SResource* carResource) {
    auto* camera = new CameraBehavior(dynamic_cast<RaceCamera*>(CameraManager::mCurrentCamera), &car, &car.mBehavior);
    camera->init(srChild(carResource, "camera"), carResource);
    return camera;
}

}  // namespace

void Register() { CarCamera::Register(&makeChaseCamera); }

void Withdraw() { CarCamera::Withdraw(&makeChaseCamera); }

}  // namespace ChaseCameraHook
