// The inertia mode on the player's test kart: the jump at dt >= 1366 raw
// with the overshooting distance, the forward vector replaced near zero,
// the wall rule (left side at s_lat 0, a kart past its border), the
// wrong-way swing, the fall delay and the landing spring.
#include <gtest/gtest.h>

#include <cmath>

#include "RacingEngine/Track/CarOnTrack.h"
#include "tests/RacingEngine/Display/ChaseCamera/ChaseCameraFixture.h"

namespace chasecam {
namespace {

constexpr double kPi = 3.14159265358979323846;

Vector3Fx direction(double degrees) {
    const double r = degrees * kPi / 180.0;
    return Vector3Fx(static_cast<fx32>(std::lround(std::sin(r) * 4096)), 0,
                     static_cast<fx32>(std::lround(std::cos(r) * 4096)));
}

// The angle between two directions in x/z, in degrees (double reference).
double angleBetween(const VecFx32& a, const VecFx32& b) {
    const double la = std::hypot(a.x, a.z), lb = std::hypot(a.x == 0 && a.z == 0 ? 1 : b.x, b.z);
    const double c = (double(a.x) * b.x + double(a.z) * b.z) / (la * lb);
    return std::acos(std::max(-1.0, std::min(1.0, c))) * 180.0 / kPi;
}

class CameraInertiaTest : public ChaseCameraTest {
protected:
    void start(const trackgen::Options& track) {
        ASSERT_TRUE(startRace(track));
        cam().reset(False);
        behavior().mStatus = 0;
        behavior().mSpeed = 0;
        behavior().mSlideSpeed = 0;
    }
    // The kart at forward f and side s of its section.
    void placeOnLane(fx32 f, fx32 s) {
        lane().init(lane().mSection, f, s);
        player().mPosition = lane().mGroundPosition;
    }
    void step(fx32 dt) {
        cam().mStatus = behavior().mStatus;
        cam().updateInertiaMode(dt);
    }
};

TEST_F(CameraInertiaTest, AtAThirdOfASecondForwardLookAndHeightJumpAndTheDistanceOvershoots) {
    start(squareRing());
    // 1365 raw (the frame clock's 1/3 s) gives k = 4095: just short.
    struct Case {
        fx32 dt;
        bool jumps;
    } cases[] = {{1365, false}, {1366, true}, {2048, true}};
    for (const Case& c : cases) {
        cam().reset(False);
        const Vector3Fx side = Vector3Fx(0, kOne, 0).crossProduct(cam().mForward);
        cam().mForward = side;  // square to the target direction
        cam().mCurLookDistance = 0;
        cam().mCurHeight = 0;
        step(c.dt);
        EXPECT_EQ(cam().mForward == cam().mTargetDir, c.jumps) << c.dt;
        EXPECT_EQ(cam().mCurLookDistance == kLookDistance, c.jumps) << c.dt;
        EXPECT_EQ(cam().mCurHeight == kCameraHeight, c.jumps) << c.dt;
    }
    // The distance blend is not clamped: from 0 at dt 0.4 s (1638 raw),
    // j = (1638 << 12) / 1228 = 5463 and Dc = (5463 x 16384 + 2048) >> 12 = 21852,
    // beyond the desired 4.0 (a kart at rest).
    cam().reset(False);
    cam().mCurDistance = 0;
    step(1638);
    EXPECT_EQ(cam().mDesiredDistance, kCameraDistance);
    EXPECT_EQ(cam().mCurDistance, 21852);
}

TEST_F(CameraInertiaTest, AForwardVectorOfAtMostFourRawIsReplacedByTheTarget) {
    start(squareRing());
    struct Case {
        Vector3Fx forward;
        bool replaced;
    } cases[] = {{{4, 0, 0}, true}, {{0, 0, -4}, true}, {{2, 2, 2}, true}, {{5, 0, 0}, false}, {{3, 0, 3}, false}};
    for (const Case& c : cases) {
        cam().mForward = c.forward;
        step(0);  // k = 0: F is kept unless replaced
        EXPECT_EQ(cam().mForward == (c.replaced ? cam().mTargetDir : c.forward), true)
            << c.forward.x << " " << c.forward.y << " " << c.forward.z;
    }
}

TEST_F(CameraInertiaTest, AKartOnTheCentreLineIsOnTheLeftSide) {
    start(narrowRoad());
    placeOnLane(5 * kOne, 0);
    ASSERT_EQ(lane().mSideDistance, 0);
    // The road runs along +z with its left border at x = +2.0. A chase
    // segment 4.0 long reaching back over the left border limits the camera;
    // one reaching over the right border does not, since s_lat 0 is left.
    cam().mForward = direction(-45);  // behind the kart lies +x: the left border
    step(0);
    EXPECT_EQ(cam().mLimited, 1);
    cam().mForward = direction(45);
    step(0);
    EXPECT_EQ(cam().mLimited, 0);
}

TEST_F(CameraInertiaTest, AKartPastItsBorderClampsTheWallRatioToZero) {
    start(narrowRoad());
    placeOnLane(5 * kOne, 0);
    // s_lat beyond the left border: t = (s_lat + M) / e < 0, clamped to 0,
    // so the distance and look targets are 0 and the height target is
    // eye height + chase distance.
    lane().mSideDistance = -10240;                         // -2.5
    behavior().mCarDir = cam().mForward = direction(-45);  // the kart heads that way too
    step(1366);                                            // k = 1.0: look distance and height land on their targets
    EXPECT_EQ(cam().mLimited, 1);
    EXPECT_EQ(cam().mCurLookDistance, 0);
    EXPECT_EQ(cam().mCurHeight, kCameraHeight + kCameraDistance);
}

TEST_F(CameraInertiaTest, TheWrongWaySwingTurnsTheCameraBackAlongTheLane) {
    start(squareRing());
    const Vector3Fx lane3 = lane().mLaneDirection;
    const double laneAngle = std::atan2(double(lane3.x), double(lane3.z)) * 180.0 / kPi;
    struct Case {
        double a;          // kart heading against the lane, degrees
        double expected;   // angle between the camera target and the lane
        double tolerance;  // the arc cosine table is coarse near 180 degrees
    } cases[] = {{120, 60, 0.5}, {-120, 60, 0.5}, {170, 10, 0.5}, {180, 0, 3.0}, {95, 85, 0.5}};
    for (const Case& c : cases) {
        CameraBehavior::changed = false;
        cam().mChaseDistance = kCameraDistance;
        behavior().mCarDir = direction(laneAngle + c.a);
        step(kFrame);
        EXPECT_NEAR(angleBetween(cam().mTargetDir, lane3), c.expected, c.tolerance) << c.a;
        EXPECT_NEAR(angleBetween(cam().mTargetDir, behavior().mCarDir), std::fabs(2 * std::fabs(c.a) - 180),
                    c.tolerance)
            << c.a;
        EXPECT_EQ(cam().mChaseDistance, kCameraDistance + 3 * kOne) << c.a;
        EXPECT_TRUE(CameraBehavior::changed);
    }
    // Still wrong way: the distance is raised once only.
    step(kFrame);
    EXPECT_EQ(cam().mChaseDistance, kCameraDistance + 3 * kOne);
    // Within 90 degrees of the lane again: the saved distance comes back.
    behavior().mCarDir = direction(laneAngle + 60);
    step(kFrame);
    EXPECT_EQ(cam().mChaseDistance, kCameraDistance);
    EXPECT_FALSE(CameraBehavior::changed);
    EXPECT_NEAR(angleBetween(cam().mTargetDir, behavior().mCarDir), 0, 0.5);
}

TEST_F(CameraInertiaTest, AFallenKartIsFollowedForTheFallDelayThenTheEyeStops) {
    start(squareRing());
    behavior().mStatus = CameraBehavior::ST_FALLOUTOFTRACK;
    int moved = 0;
    Vector3Fx lastEye = cam().mEye;
    Vector3Fx lastLook;
    for (int f = 0; f < 60; ++f) {
        player().mPosition.y -= kOne / 4;  // falling
        step(kFrame);
        if (cam().mEye != lastEye) ++moved;
        if (f > 40) EXPECT_NE(raceCamera.look, lastLook) << f;  // the look keeps following
        lastEye = cam().mEye;
        lastLook = raceCamera.look;
    }
    // The eye follows while the timer is below 0.5 s (2048 raw), 68 raw a
    // frame: timer 0, 68, ..., 2040 before the 31 following frames.
    EXPECT_EQ(moved, 31);
}

TEST_F(CameraInertiaTest, OnlyALandingFasterThanTenRestartsTheSpring) {
    start(squareRing());
    struct Case {
        fx32 fallSpeed;
        bool bounces;
    } cases[] = {{-12 * kOne, true}, {-10 * kOne, false}, {-8 * kOne, false}, {-10 * kOne - 1, true}};
    for (const Case& c : cases) {
        cam().mSpring = SpringPhysicsObject(kOne, 1000 * kOne, 4, 2 * kOne);
        behavior().mOnGround = False;
        behavior().mGravitySpeed = c.fallSpeed;
        step(kFrame);
        behavior().mOnGround = True;
        behavior().mGravitySpeed = 0;
        step(kFrame);
        EXPECT_EQ(bool(cam().mSpring.isRunning()), c.bounces) << c.fallSpeed;
        step(kFrame);
        // A running spring lifts or lowers the written eye against the stored one.
        EXPECT_EQ(raceCamera.position.y != cam().mEye.y, c.bounces) << c.fallSpeed;
    }
}

}  // namespace
}  // namespace chasecam
