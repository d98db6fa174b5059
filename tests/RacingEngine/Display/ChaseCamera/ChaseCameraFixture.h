// Chase-camera fixture: the kart tree's full car with camera resources,
// a race camera as the current camera, and a race of six scripted test
// karts on a square ring (or a narrow straight road with borders) whose
// player kart owns the chase camera under test.
#pragma once
#include <memory>
#include <string>

#include "RacingEngine/Display/Camera/RaceCamera.h"
#include "RacingEngine/Display/ChaseCamera/CameraBehavior.h"
#include "RacingEngine/GamePlay/RaceMode/MultiPlayerRace.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "tests/RacingEngine/Car/KartFixture.h"
#include "tests/RacingEngine/Race/RaceKit.h"

namespace chasecam {

constexpr fx32 kOne = 4096;
constexpr fx32 kFrame = 4096 / 60;  // 68

// Values of the test camera resources (fx32).
constexpr fx32 kCameraDistance = 4 * kOne;
constexpr fx32 kCameraHeight = 6144;  // 1.5
constexpr fx32 kLookDistance = 2 * kOne;
constexpr fx32 kCameraFov = 50 * kOne;
constexpr fx32 kFallDelay = kOne / 2;
constexpr fx32 kBoostFov = 10 * kOne;
constexpr fx32 kBoostBackSpeed = 20 * kOne;

// One position curve's source: times and the x, y, z offsets.
struct CurveSource {
    bool percent = false;
    std::string time = "0 1000";
    std::string x = "0 0", y = "2.0 2.0", z = "0 0";
};

// The camera node and the behaviour curves, as tree source.
struct CameraSource {
    CurveSource startLeft, startRight, endLeft, endRight;
    std::string startLeftDelay = "0", startLeftDuration = "2.0";
    std::string startRightDelay = "0.5", startRightDuration = "3.0";
    std::string endDelay = "0", endDuration = "1.0";
    std::string camera() const;
    static std::string behavior();
};

class ChaseCameraTest : public kartfix::KartTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Loads the tree with the camera resources, the track and resting test
    // karts (the player's first, then cpuKarts more) placed on the grid;
    // false on failure.
    bool startRace(const trackgen::Options& track, const CameraSource& source = {}, int cpuKarts = 5);
    // The narrow straight road with borders that stop karts (half width 2.0).
    static trackgen::Options narrowRoad();

    Car& player() const { return *mrace.getCar(0); }
    CameraBehavior& cam() const { return *static_cast<CameraBehavior*>(player().mCameraBehavior); }
    VORCarBehavior& behavior() const { return player().mBehavior; }
    LaneOnTrack& lane() const { return player().getTrackPosition()->mLane; }

    RaceCamera raceCamera{False};
    std::unique_ptr<racekit::TestKartFactory> factory;
    MultiPlayerRace mrace;
    bool raceStarted = false;
};

}  // namespace chasecam
