// CameraManager: creation, switching and deletion of the race cameras.
#include "RacingEngine/Display/Camera/CameraManager.h"

#include "RacingEngine/Display/Camera/DebugCamera.h"
#include "RacingEngine/Display/Camera/FreeCamera.h"
#include "RacingEngine/Display/Camera/RaceCamera.h"

// Indexed by CameraType; the entries are null before init and after exit.
Camera* CameraManager::mCameraList[4] = {nullptr, nullptr, nullptr, nullptr};
Camera* CameraManager::mCurrentCamera = nullptr;
CameraType CameraManager::mCameraIndex = CameraType_Debug;

// All four cameras are built here and the first race camera is made current. Both race cameras
// start with pad input disabled.
void CameraManager::init() {
    mCameraList[CameraType_Free] = new FreeCamera();
    mCameraList[CameraType_Race] = new RaceCamera(False);
    mCameraList[CameraType_Race2] = new RaceCamera(False);
    mCameraList[CameraType_Debug] = new DebugCamera();
    mCurrentCamera = mCameraList[CameraType_Race];
    mCameraIndex = CameraType_Race;
}

// Each pointer is nulled after delete, so a second exit deletes nothing and update does nothing.
void CameraManager::exit() {
    for (Camera*& c : mCameraList) {
        delete c;
        c = nullptr;
    }
    mCurrentCamera = nullptr;
}

void CameraManager::update() {
    if (mCurrentCamera != nullptr) mCurrentCamera->processInput();
}

// type must be one of the four CameraType values, since it indexes the list directly. The eye and
// section are handed over only when both cameras exist.
void CameraManager::setCamera(CameraType type) {
    Camera* previous = mCurrentCamera;
    mCameraIndex = type;
    mCurrentCamera = mCameraList[type];
    if (previous != nullptr && mCurrentCamera != nullptr) {
        mCurrentCamera->setPosition(previous->position);
        mCurrentCamera->section = previous->section;
    }
}
