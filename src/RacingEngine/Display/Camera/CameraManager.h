// CameraManager: the four cameras of a race scene, the current one and the
// switch between them.
#pragma once

class Camera;

enum CameraType { CameraType_Debug = 0, CameraType_Free = 1, CameraType_Race = 2, CameraType_Race2 = 3 };

class CameraManager {
public:
    static void init();
    static void exit();
    // The current camera's input.
    static void update();
    // The new camera takes the previous current camera's eye and section.
    static void setCamera(CameraType type);

    static Camera* mCameraList[4];
    static Camera* mCurrentCamera;
    static CameraType mCameraIndex;
};
