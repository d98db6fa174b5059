// Speed of the chase camera: one go-stage frame of the inertia mode behind
// a kart driving along a straight road (status edges, the lagging heading,
// the wall rule's border test, distance and eye smoothing, the landing
// spring, the shake, the eye section search and the race camera's matrices).
#include <benchmark/benchmark.h>

#include "RacingEngine/Display/Camera/RaceCamera.h"
#include "RacingEngine/Display/ChaseCamera/CameraBehavior.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "tests/RacingEngine/Physics/Collision/StraightRoad.h"

namespace {

constexpr fx32 ONE = 4096;

void setUp(CameraBehavior& cam) {
    cam.mCameraDistance = cam.mChaseDistance = cam.mCurDistance = cam.mDesiredDistance = 4 * ONE;
    cam.mCameraFov = cam.mViewAngle = 50 * ONE;
    cam.mLookAtPositionDistance = cam.mLookDistance = 2 * ONE;
    cam.mCameraHeight = cam.mEyeHeight = 6144;
    cam.mFallDelay = cam.mDelayTimeFallOutTrack = ONE / 2;
    cam.mFollowSpeedParam = 5 * ONE;
    cam.reset(False);
}

void BM_ChaseCameraFrame(benchmark::State& state) {
    road::StraightRoad road(4, 2);
    road::ProbeCar kart("player");
    kart.mType = Car::TYPE_PLAYER;
    kart.place(road.section(1), 5 * ONE, -ONE);
    kart.mPosition = kart.getTrackPosition()->mLane.mGroundPosition;
    kart.mBehavior.mMaxSpeed = 20 * ONE;
    kart.mBehavior.mSpeed = 10 * ONE;
    RaceCamera camera(False);
    CameraBehavior cam(&camera, &kart, &kart.mBehavior);
    setUp(cam);
    int frame = 0;
    for (auto _ : state) {
        // Sway across the lane so that the camera keeps moving.
        kart.mPosition.x = (frame & 32) != 0 ? ONE / 2 : -ONE / 2;
        ++frame;
        cam.update(ONE / 60);
        benchmark::DoNotOptimize(camera.view);
    }
}
BENCHMARK(BM_ChaseCameraFrame);

}  // namespace
