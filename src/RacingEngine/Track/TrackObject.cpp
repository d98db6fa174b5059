// TrackObject: the visibility test.
#include "RacingEngine/Track/TrackObject.h"

#include "RacingEngine/Display/Camera/Camera.h"
#include "RacingEngine/Display/Camera/CameraManager.h"

void TrackObject::updateVisibility() {
    const Camera* camera = CameraManager::mCurrentCamera;
    // In fx32 one unit is 4096, so 5 * 4096 = 20480 is the radius 5.0. The current camera is read
    // again on every call.
    mIsVisible = camera != nullptr ? camera->testSphereInFrustum(mPosition, 5 * 4096, FarPlane_Medium) : False;
}
