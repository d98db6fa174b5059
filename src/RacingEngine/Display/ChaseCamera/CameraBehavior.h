// CameraBehavior: the chase camera of the local player's kart. It follows
// the kart with the race camera; the start-line camera runs for its
// duration after a reset onto the grid. The follow motion comes with the
// race camera's chase work.
#pragma once
#include "General/Math/Boolean.h"
#include "General/Math/FxTypes.h"

class Camera;
class Car;
class SResource;

class CameraBehavior {
public:
    CameraBehavior(Camera* camera, Car* car, void* behavior) : mCamera(camera), mCar(car), mBehavior(behavior) {}

    // The camera's tuning comes with the chase motion; none is read yet.
    void init(const SResource*, const SResource*) {}
    void reset(Boolean startLine) { mStartLine = startLine; }
    void update(fx32) {}
    void updateReady(fx32) {}
    fx32 getStartLineCameraDuration() const { return mStartLineDuration; }
    void setAttachedCar(Car* car) { mCar = car; }

    Camera* mCamera;
    Car* mCar;
    void* mBehavior;
    Boolean mStartLine = False;
    fx32 mStartLineDuration = 0;
    // Which view the camera takes, and its mode (2: position curve).
    int mViewSelector = 0;
    int mMode = 0;
};
