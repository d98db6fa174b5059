// The chase camera through the race's own frames: while the player's test
// kart drives round the ring in the go stage, once the start-line curve has
// ended the race camera stays behind it near the chase distance, looking at
// it, with the section of its eye set.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/RacingEngine/Display/ChaseCamera/ChaseCameraFixture.h"

namespace chasecam {
namespace {

class CameraFollowTest : public ChaseCameraTest {};

TEST_F(CameraFollowTest, TheRaceCameraFollowsThePlayersKartFromBehind) {
    trackgen::Options ring;  // eight sections round a circle of radius 40.0
    ring.sections = 8;
    ASSERT_TRUE(startRace(ring));
    racekit::testKart(&player())->mSpeed = 8.0;
    for (Car* c : mrace.mCars) c->mCollidable = False;
    qzk_test::captureStdout([this] {
        for (int f = 0; f < 30; ++f) mrace.UpdateRaceReadyStage(kFrame);
        mrace.NotifyRaceReadyStageEnd();
        mrace.NotifyRaceGoStageBegin();
    });
    for (int f = 0; f < 240; ++f) {
        qzk_test::captureStdout([this] { mrace.UpdateRaceGoStage(kFrame); });
        // The start-line curve (one second from the ready stage) has ended.
        if (f < 60 || f % 20 != 19) continue;
        ASSERT_EQ(cam().mMode, CameraBehavior::CM_INERTIA);
        const Vector3Fx& p = player().mPosition;
        const Vector3Fx& e = raceCamera.position;
        // Forward axis of the kart, flattened.
        const double fx = player().mBodyFrame.m[2][0], fz = player().mBodyFrame.m[2][2];
        const double fl = std::hypot(fx, fz);
        const double dx = (p.x - e.x) / 4096.0, dz = (p.z - e.z) / 4096.0;
        const double along = (dx * fx + dz * fz) / fl;  // how far ahead of the eye the kart is
        EXPECT_GT(along, 2.0) << f;
        EXPECT_LT(std::hypot(dx, dz), 7.0) << f;
        EXPECT_GT((e.y - p.y) / 4096.0, 0.5) << f;  // above the kart
        // The look axis points from the scene to the eye: from the kart.
        const double lx = raceCamera.look.x, lz = raceCamera.look.z;
        EXPECT_LT((lx * dx + lz * dz), 0) << f;
        EXPECT_NE(raceCamera.section, nullptr) << f;
    }
    EXPECT_GT(racekit::testKart(&player())->mMoves, 200);
}

}  // namespace
}  // namespace chasecam
