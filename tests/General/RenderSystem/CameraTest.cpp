// The developer viewers' view frustum, first-person camera and arc-ball:
// planes and tests, projections, moves and turns, sphere mapping, drags and
// keys, with the expected numbers worked out here from the rules.
#include <gtest/gtest.h>

#include <cmath>

#include "General/Math/Constants.h"
#include "General/Math/FxTrig.h"
#include "General/RenderSystem/Camera/ArcBall.h"
#include "General/RenderSystem/Camera/FPSCamera.h"
#include "General/RenderSystem/Camera/Frustum.h"

namespace {

// Wraps a raw 20.12 value without scaling, so raw(4096) is 1.0 and raw(1) is the smallest step the
// frustum and camera code can tell apart.
Fixed raw(int32_t v) { return Fixed::fromRaw(v); }
// Packs four raw values as (a, b, c, d); the frustum checks read a plane as the signed value a x +
// b y + c z + d and keep anything not below it.
Math3D::vec4 plane(int32_t a, int32_t b, int32_t c, int32_t d) { return {raw(a), raw(b), raw(c), raw(d)}; }

// Rounded 20.12 product and truncated 20.12 quotient, in 64 bits.
int32_t mulRef(int64_t a, int64_t b) { return int32_t((a * b + 2048) >> 12); }
// Truncates toward zero like C++ integer division, so divRef(4096, 10 * 4096) is 409 rather than
// 409.6; the expected camera numbers depend on that lost fraction.
int32_t divRef(int64_t a, int64_t b) { return int32_t((a * 4096) / b); }

// Before Construct every check passes however far out the shape lies, even at REAL_MAX and
// REAL_MIN, so culling means something only once planes are built.
TEST(FrustumTest, FreshFrustumAcceptsEverything) {
    const Frustum f;
    EXPECT_TRUE(f.CheckPoint(REAL_MAX, REAL_MIN, 0));
    EXPECT_TRUE(f.CheckSphere(raw(99999999), 0, 0, 0));
    EXPECT_TRUE(f.CheckRectangle(raw(99999999), 0, 0, 1, 1, 1));
    EXPECT_TRUE(f.CheckCube(0, raw(-99999999), 0, 1));
}

TEST(FrustumTest, IdentityGivesTheUnitCube) {
    Frustum f;
    f.Construct(Math3D::mat4::identity());
    // Unit normals with distance 1.0, in index order z >= -1, z <= 1, x >= -1, x <= 1, y <= 1, y
    // >= -1: the clip cube of an identity matrix.
    const Math3D::vec4 expected[6] = {plane(0, 0, 4096, 4096),  plane(0, 0, -4096, 4096), plane(4096, 0, 0, 4096),
                                      plane(-4096, 0, 0, 4096), plane(0, -4096, 0, 4096), plane(0, 4096, 0, 4096)};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(f.plane(i), expected[i]) << i;
    EXPECT_TRUE(f.CheckPoint(0, 0, 0));
    EXPECT_FALSE(f.CheckPoint(REAL_2_0, 0, 0));
    EXPECT_TRUE(f.CheckPoint(REAL_ONE, 0, 0)) << "on the plane";
    // One raw step past plane 3 gives -1 raw, and that alone rejects the point, so the test is
    // inclusive only at exactly zero.
    EXPECT_FALSE(f.CheckPoint(REAL_ONE + EPSILON, 0, 0));
    // Plane 3 gives -1.0 at (2, 0, 0): a sphere of radius 1.0 touches it.
    EXPECT_TRUE(f.CheckSphere(REAL_2_0, 0, 0, REAL_ONE));
    EXPECT_FALSE(f.CheckSphere(REAL_2_0 + EPSILON, 0, 0, REAL_ONE));
    // A box whose nearest corners lie on plane 3 is kept; a step further, rejected.
    EXPECT_TRUE(f.CheckRectangle(REAL_2_0, 0, 0, REAL_ONE, raw(100), raw(100)));
    EXPECT_FALSE(f.CheckRectangle(REAL_2_0 + EPSILON, 0, 0, REAL_ONE, raw(100), raw(100)));
    // The fourth argument is a half size: a centre one raw step above -2.5 with half 2.0 puts the
    // (+, +, +) corner at -2047 raw on every axis, inside the cube.
    EXPECT_TRUE(f.CheckCube(raw(-8192 - 2047), raw(-8192 - 2047), raw(-8192 - 2047), raw(8192)));
    // Centre z one raw step above 3.0 with half 2.0 puts the nearest face one raw step beyond z =
    // 1.0, outside plane 1.
    EXPECT_FALSE(f.CheckCube(0, 0, raw(3 * 4096 + 1), REAL_2_0));
}

TEST(FrustumTest, BoxWithOnlyItsLastCornerInside) {
    Frustum f;
    f.Construct(Math3D::mat4::identity());
    // Centre (-1.5, -1.5, -1.5), half 1.0: of the eight corners only the
    // last, (+, +, +) = (-0.5, -0.5, -0.5), lies inside the volume; the test
    // reaches it after seven outside corners on planes 0, 2 and 5.
    EXPECT_TRUE(f.CheckCube(raw(-6144), raw(-6144), raw(-6144), REAL_ONE));
    EXPECT_TRUE(f.CheckRectangle(raw(-6144), raw(-6144), raw(-6144), REAL_ONE, REAL_ONE, REAL_ONE));
    // Shifted by one raw step more, that corner leaves too.
    EXPECT_FALSE(f.CheckCube(raw(-6145), raw(-6144), raw(-6144), raw(2048 - 1)));
}

TEST(FrustumTest, PlaneNormalisation) {
    Math3D::vec4 p = plane(4096, 4096, 0, 0);
    PlaneNormalize(&p, &p);
    // 4096 / sqrt(2) is 2896.3, so both normal components round to 2896 and the zero distance
    // stays zero.
    EXPECT_EQ(p, plane(2896, 2896, 0, 0));
    // Reference: s = 1 / |n| in 20.12 rounded, each component a rounded product.
    const Math3D::vec4 in = plane(3 * 4096, 0, 4 * 4096, 10 * 4096);
    Math3D::vec4 out;
    PlaneNormalize(&out, &in);
    // 4096 / 5 is 819.2, so s is 819 raw and each expected component is 819 times the input,
    // rounded.
    const int32_t s = int32_t(std::lround(4096.0 / 5.0));
    EXPECT_EQ(out, plane(mulRef(s, 3 * 4096), 0, mulRef(s, 4 * 4096), mulRef(s, 10 * 4096)));
    Math3D::vec4 zero = plane(0, 0, 0, 77);
    PlaneNormalize(&zero, &zero);
    EXPECT_EQ(zero, plane(0, 0, 0, 77)) << "a zero normal stays";
}

// Right-handed projection shared by the far-replacement tests; near 1.0 and far 1000.0 give P10 =
// P14 = -4100 raw.
Math3D::mat4 rhProjection() {
    FPSCamera camera;
    return camera.SetProjMatrixRH(raw(3217), raw(5461), REAL_ONE, REAL_1000_0);
}

TEST(FrustumTest, FarDistanceReplacement) {
    const Math3D::mat4 p = rhProjection();
    ASSERT_EQ(p[10], raw(-4100));
    ASSERT_EQ(p[14], raw(-4100));
    // Right-handed: n = P14 / P10; C = F / (n - F); P14 = C n; P10 = C.
    const int32_t n = divRef(-4100, -4100);
    // 409600 x 4096 / (4096 - 409600) is -4137.4, truncated toward zero to -4137.
    const int32_t c = divRef(100 * 4096, n - 100 * 4096);
    ASSERT_EQ(c, -4137);
    Math3D::mat4 replaced = p;
    replaced[10] = raw(c);
    replaced[14] = raw(mulRef(c, n));
    EXPECT_EQ(replaced[14], raw(-4137));
    Math3D::mat4 view = Math3D::mat4::identity();
    view[14] = raw(-5 * 4096);
    Frustum a, b;
    // Construct with view, projection, far and a flag must match planes built from view times the
    // projection with its far terms swapped; the flag is 1 for this right-handed matrix and 0 for
    // the left-handed one below.
    a.Construct(view, p, REAL_100_0, 1);
    b.Construct(Math3D::mul(view, replaced));
    for (int i = 0; i < 6; ++i) EXPECT_EQ(a.plane(i), b.plane(i)) << i;
    // Far 0.0: the plain product.
    a.Construct(view, p, 0, 1);
    b.Construct(Math3D::mul(view, p));
    for (int i = 0; i < 6; ++i) EXPECT_EQ(a.plane(i), b.plane(i)) << i;
    // Left-handed: n = -P14 / P10; C = F / (F - n); P14 = -C n.
    FPSCamera camera;
    const Math3D::mat4 lh = camera.SetProjMatrixLH(raw(3217), raw(5461), REAL_ONE, REAL_1000_0);
    Math3D::mat4 lhReplaced = lh;
    // lh has P14 -4100 and P10 4100, so ln is 1.0 and lc is 409600 x 4096 / 405504 = 4137.4,
    // truncated to 4137.
    const int32_t ln = divRef(-lh[14].raw(), lh[10].raw());
    const int32_t lc = divRef(100 * 4096, 100 * 4096 - ln);
    lhReplaced[10] = raw(lc);
    lhReplaced[14] = raw(mulRef(-lc, ln));
    a.Construct(view, lh, REAL_100_0, 0);
    b.Construct(Math3D::mul(view, lhReplaced));
    for (int i = 0; i < 6; ++i) EXPECT_EQ(a.plane(i), b.plane(i)) << i;
}

TEST(FrustumTest, UndefinedFarReplacementKeepsTheProjection) {
    const Math3D::mat4 p = rhProjection();
    Math3D::mat4 flat = p;
    flat[10] = 0;
    Frustum a, b;
    // A zero P10 leaves n undefined, and a far of 1.0 equals the near so n - F is zero; in both
    // cases Construct must give the planes of the unchanged projection.
    for (const auto& [proj, far] : {std::pair{flat, REAL_100_0}, std::pair{p, REAL_ONE}}) {
        a.Construct(Math3D::mat4::identity(), proj, far, 1);
        b.Construct(Math3D::mul(Math3D::mat4::identity(), proj));
        for (int i = 0; i < 6; ++i) EXPECT_EQ(a.plane(i), b.plane(i)) << i;
    }
}

TEST(CameraTest, Projections) {
    FPSCamera c;
    Math3D::mat4 p = c.SetProjMatrixRH(raw(3217), raw(5461), REAL_ONE, REAL_1000_0);
    EXPECT_EQ(p[0], raw(7419));
    EXPECT_EQ(p[5], raw(9892));
    EXPECT_EQ(p[10], raw(-4100));
    EXPECT_EQ(p[14], raw(-4100));
    EXPECT_EQ(p[11], -REAL_ONE);
    EXPECT_EQ(p[15], Fixed());
    p = c.SetProjMatrixLH(raw(3217), raw(5461), REAL_ONE, REAL_1000_0);
    EXPECT_EQ(p[10], raw(4100));
    EXPECT_EQ(p[14], raw(-4100));
    EXPECT_EQ(p[11], REAL_ONE);
    // With near 0.1 and far 10000.0, C rounds to -1.0 and C times near to -410 raw.
    p = c.SetProjMatrixRH(raw(3217), raw(5461), REAL_0_1, raw(10000 * 4096));
    EXPECT_EQ(p[10], raw(-4096));
    EXPECT_EQ(p[14], raw(-410));
    for (int variant = 0; variant < 2; ++variant) {
        p = variant == 0 ? c.SetProjMatrixLH_OGL(raw(3217), raw(5461), REAL_0_1, raw(10000 * 4096))
                         : c.SetProjMatrixRH_OGL(raw(3217), raw(5461), REAL_0_1, raw(10000 * 4096));
        // Here k = 1 / (f - n) is below one raw step for a far of 10000.0, so it is 0 and both
        // products it scales are zero.
        EXPECT_EQ(p[10], Fixed()) << variant;
        EXPECT_EQ(p[14], Fixed()) << variant;
        EXPECT_EQ(p[11], variant == 0 ? REAL_ONE : -REAL_ONE);
    }
    // _OGL with near 1 and far 3: k = 0.5; (n + f) k = 2.0; k (-(2 f n)) = -3.0.
    p = c.SetProjMatrixLH_OGL(raw(3217), raw(5461), REAL_ONE, REAL_3_0);
    EXPECT_EQ(p[10], REAL_2_0);
    EXPECT_EQ(p[14], -REAL_3_0);
}

TEST(CameraTest, ProjectionWithoutMeaningKeepsThePrevious) {
    FPSCamera c;
    const Math3D::mat4 before = c.SetProjMatrixRH(raw(3217), raw(5461), REAL_ONE, REAL_1000_0);
    // Guards the premise of the next call: half of pi turned into degrees has a zero fixed-point
    // cosine.
    ASSERT_EQ(cos_degree((PI * REAL_0_5) * PI_INVDIV_180), Fixed()) << "a field of view of pi has a zero cosine";
    // A field of view of pi, a zero second argument, near equal to far and a zero field of view
    // each return the last good matrix unchanged, across all four builders.
    EXPECT_EQ(c.SetProjMatrixRH(PI, raw(5461), REAL_ONE, REAL_1000_0), before);
    EXPECT_EQ(c.SetProjMatrixLH(raw(3217), 0, REAL_ONE, REAL_1000_0), before);
    EXPECT_EQ(c.SetProjMatrixRH_OGL(raw(3217), raw(5461), REAL_ONE, REAL_ONE), before);
    EXPECT_EQ(c.SetProjMatrixLH_OGL(0, raw(5461), REAL_ONE, REAL_1000_0), before);
}

TEST(CameraTest, GroundCameraStaysOnTheGround) {
    FPSCamera c(FPSCamera::LANDOBJECT);
    c.SetLookDir({0, REAL_ONE, REAL_ONE});
    c.SetRightDir({REAL_ONE, REAL_ONE, 0});
    // The checks below show Fly and Roll leave height and up alone, while Strafe moves along right
    // and Walk along look with no change in y.
    c.Fly(REAL_ONE);
    c.Roll(REAL_ONE);
    c.Strafe(REAL_ONE);
    c.Walk(REAL_ONE);
    EXPECT_EQ(c.position.y, Fixed());
    EXPECT_EQ(c.position.x, c.right.x);
    EXPECT_EQ(c.position.z, c.look.z);
    EXPECT_EQ(c.up, Math3D::vec3(0, REAL_ONE, 0));
    // Ground yaw by the double-precision sine and cosine: a quarter turn.
    FPSCamera g(FPSCamera::LANDOBJECT);
    g.Yaw(PI_DIV_2);
    // Ground yaw goes through double-precision sine and cosine of the fixed angle, rounded back to
    // raw, so the expected values come from std::cos and std::sin of the same angle.
    const Fixed cq = Fixed::fromRaw(int32_t(std::lround(std::cos(double(6434 / 4096.0f)) * 4096)));
    const Fixed sq = Fixed::fromRaw(int32_t(std::lround(std::sin(double(6434 / 4096.0f)) * 4096)));
    EXPECT_EQ(g.look, Math3D::vec3(sq, 0, cq));
    EXPECT_EQ(g.right, Math3D::vec3(cq, 0, -sq));
}

TEST(CameraTest, WalkMovesTowardTheTargetAfterEitherLookAt) {
    for (int rh = 0; rh < 2; ++rh) {
        FPSCamera c;
        const Math3D::vec3 eye(0, 0, raw(10 * 4096)), target(0, 0, 0), up(0, REAL_ONE, 0);
        if (rh) c.SetViewMatrixRH(eye, target, up);
        else c.SetViewMatrixLH(eye, target, up);
        // walkInversion records the handedness: 0 after the left-handed builder, 1 after the
        // right-handed one.
        EXPECT_EQ(c.walkInversion, rh);
        c.Walk(REAL_ONE);
        // The normalised look vector: 10.0 times the truncated 1 / 10.0, rounded.
        const int32_t unit = mulRef(10 * 4096, divRef(4096, 10 * 4096));
        ASSERT_EQ(unit, 4090);
        // From z = 10.0, Walk(1.0) moves toward the target by the normalised look of 4090 raw,
        // ending at 36870 raw under either builder.
        EXPECT_EQ(c.position, Math3D::vec3(0, 0, raw(10 * 4096 - mulRef(unit, 4096)))) << rh;
    }
    FPSCamera c;
    const Math3D::mat4 view = c.SetViewMatrixRH({raw(4096), raw(8192), raw(12288)}, {0, 0, 0}, {0, REAL_ONE, 0});
    EXPECT_EQ(view[15], REAL_ONE);
    EXPECT_EQ(view[14], -Math3D::dot(c.look, c.position));
    EXPECT_EQ(view[2], c.look.x);
    c.Strafe(REAL_ONE);
    // GetViewMatrix(0) hands back the stored matrix even after Strafe moved the camera; a non-zero
    // argument rebuilds it from the new position.
    EXPECT_EQ(c.GetViewMatrix(0), view) << "the stored matrix until rebuilt";
    EXPECT_NE(c.GetViewMatrix(1), view);
}

TEST(CameraTest, PitchAndDragTurns) {
    FPSCamera c;
    c.Pitch(PI_DIV_2);
    EXPECT_NEAR(c.look.y.raw(), -4096, 2);
    EXPECT_NEAR(c.look.z.raw(), 0, 2);
    // One pixel to the right: 71 x 234684 gives 4068/4096 of a degree.
    FPSCamera d;
    // Touch down stores the press point the following drag measures from.
    d.FpsCameraProc(InputMessage{IMT_TOUCH_DOWN, 0, 100, 50});
    EXPECT_TRUE(d.FpsCameraProc(InputMessage{IMT_TOUCH_DRAG, 0, 101, 50}));
    // Both rounded products must land on 4068 raw, or the exact sine and cosine checks below would
    // use another angle.
    const Fixed deg = raw(mulRef(mulRef(4096, 71), 234684));
    ASSERT_EQ(deg, raw(4068));
    EXPECT_NEAR(d.look.x.raw(), std::sin(4068.0 / 4096.0 * M_PI / 180.0) * 4096, 1.0);
    EXPECT_EQ(d.look.x, sin_degree(deg));
    EXPECT_EQ(d.look.z, cos_degree(deg));
    // After each turn right is rebuilt as up cross look, and dragStep holds the pixel delta, here
    // (1.0, 0).
    EXPECT_EQ(d.right, Math3D::cross(d.up, d.look));
    EXPECT_EQ(d.dragStep, Math3D::vec2(REAL_ONE, 0));
    // A drag without movement still recomputes right from up and look.
    d.right = Math3D::vec3(1, 2, 3);
    d.FpsCameraProc(InputMessage{IMT_TOUCH_DRAG, 0, 101, 50});
    EXPECT_EQ(d.right, Math3D::cross(d.up, d.look));
    EXPECT_FALSE(d.FpsCameraProc(InputMessage{IMT_KEY_DOWN, 0x40, 0, 0}));
}

TEST(CameraTest, ShortVectorsStayUnchanged) {
    FPSCamera c;
    c.SetLookDir({0, 0, 0});
    EXPECT_EQ(c.look, Math3D::vec3());
    c.Reset();
    EXPECT_EQ(c.look, Math3D::vec3(0, 0, REAL_ONE));
}

// An arc-ball over a 320 by 240 window: the centre pixel is (160, 120) and, with radius 1.0, the
// 160 pixels to either side edge span the sphere.
ArcBall windowed(Fixed radius) {
    ArcBall a;
    a.width = 320;
    a.height = 240;
    a.radius = radius;
    return a;
}

TEST(ArcBallTest, ScreenPointsOnTheSphere) {
    struct Case {
        int x, y;
        Math3D::vec3 expected;
    };
    // The centre maps to +z and the left edge to +x, so screen x is flipped and the top maps to
    // -y; the corner lies outside the sphere and is pulled to the rim at 2896 raw per axis.
    const Case cases[] = {
        {160, 120, {0, 0, REAL_ONE}},
        {0, 120, {REAL_ONE, 0, 0}},
        {320, 120, {-REAL_ONE, 0, 0}},
        {0, 0, {raw(2896), raw(-2896), 0}},
    };
    const ArcBall a = windowed(REAL_ONE);
    for (const Case& c : cases) {
        Math3D::vec3 v;
        a.ScreenToVector(v, Fixed(c.x), Fixed(c.y));
        EXPECT_EQ(v, c.expected) << c.x << ", " << c.y;
    }
    const ArcBall b = windowed(REAL_0_9);
    Math3D::vec3 v;
    b.ScreenToVector(v, 0, Fixed(120));
    // With radius 0.9 the left edge lies outside the sphere and is put back on the unit rim,
    // rounding to 4095 raw.
    EXPECT_EQ(v, Math3D::vec3(raw(4095), 0, 0));
}

TEST(ArcBallTest, DragBackToThePressPointRestoresTheRotation) {
    ArcBall a = windowed(REAL_ONE);
    a.Begin(160, 120);
    a.Moving(200, 100);
    EXPECT_NE(a.current, a.pressRotation);
    a.Moving(160, 120);
    // Back at the press point the drag step is the identity quaternion, and current returns to the
    // identity it started from.
    EXPECT_EQ(a.step, Math3D::quat(0, 0, 0, REAL_ONE));
    EXPECT_EQ(a.current, Math3D::quat(0, 0, 0, REAL_ONE));
    // A quarter drag across: the rotation matrix is a turn about y.
    a.Begin(160, 120);
    a.Moving(0, 120);
    const Math3D::mat4& m = a.GetRotMatrix();
    // A drag from the centre to the left edge turns +z onto +x, a quarter turn about y, so m[0] is
    // near 0 and |m[2]| near 1.0, within 8 raw.
    EXPECT_NEAR(m[0].raw(), 0, 8);
    EXPECT_NEAR(std::abs(m[2].raw()), 4096, 8);
    EXPECT_EQ(m[15], REAL_ONE);
}

TEST(ArcBallTest, OppositeRimPointsKeepTheRotation) {
    ArcBall a = windowed(REAL_ONE);
    a.Begin(160, 120);
    a.Moving(200, 120);
    const Math3D::quat turned = a.current;
    a.Begin(0, 120);
    a.Moving(320, 120);
    // The rim points (1, 0, 0) and (-1, 0, 0) are opposite and give no single axis, so this drag
    // leaves current at the earlier turn.
    EXPECT_EQ(a.current, turned);
}

TEST(ArcBallTest, KeysAndTranslationDrags) {
    ArcBall a = windowed(REAL_ONE);
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(a.MsgProcForArtTool(InputMessage{IMT_KEY_HOLD, 0x40, 0, 0}));
    // Ten holds of key 0x40 raise the z translation to 4100 raw; one key-down of 0x80 then lowers
    // it by 410 raw, the step it records.
    EXPECT_EQ(a.translation[14], raw(4100));
    EXPECT_TRUE(a.MsgProcForArtTool(InputMessage{IMT_KEY_DOWN, 0x80, 0, 0}));
    EXPECT_EQ(a.translation[14], raw(3690));
    EXPECT_EQ(a.translationStep[14], raw(-410));
    EXPECT_FALSE(a.MsgProcForArtTool(InputMessage{IMT_KEY_DOWN, 0x10, 0, 0}));
    // Key 0x10 belongs to the general handler: MsgProcForArtTool refuses it and MsgProc accepts
    // it.
    EXPECT_TRUE(a.MsgProc(InputMessage{IMT_KEY_DOWN, 0x10, 0, 0}));
    EXPECT_FALSE(a.MsgProcForArtTool(InputMessage{IMT_KEY_UP, 0x40, 0, 0}));

    // Touch down outside: no drag, but the touch point is kept.
    EXPECT_TRUE(a.MsgProcForArtTool(InputMessage{IMT_TOUCH_DOWN, 0, 400, 10}));
    EXPECT_EQ(a.dragging, 0);
    EXPECT_EQ(a.lastX, 400);
    // No press started inside the window, so this drag is refused even with flag 0x200.
    EXPECT_FALSE(a.MsgProcForArtTool(InputMessage{IMT_TOUCH_DRAG, 0x200, 500, 10}));
    EXPECT_TRUE(a.MsgProcForArtTool(InputMessage{IMT_TOUCH_DOWN, 0x200, 160, 120}));
    // 80 pixels right, 60 down: sx = -80 / 320, sy = -60 / 240 (x 1.0).
    EXPECT_TRUE(a.MsgProcForArtTool(InputMessage{IMT_TOUCH_DRAG, 0x200, 240, 180}));
    // divRef gives -0.25, -1024 raw, and -2.0 times that rounds to 2048 raw, the +0.5 the
    // translation then holds.
    EXPECT_EQ(a.translationStep[12], raw(mulRef(-8192, divRef(mulRef(-80 * 4096, 4096), 320 * 4096))));
    EXPECT_EQ(a.translation[12], REAL_0_5);
    EXPECT_EQ(a.translation[13], -REAL_0_5);
    EXPECT_EQ(a.lastX, 240);

    EXPECT_TRUE(a.MsgProcForArtTool(InputMessage{IMT_TOUCH_DOWN, 0, 160, 120}));
    // Without flag 0x200, a press inside the window starts a rotation drag rather than a
    // translation.
    EXPECT_EQ(a.dragging, 1);
    EXPECT_TRUE(a.MsgProcForArtTool(InputMessage{IMT_TOUCH_DRAG, 0, 170, 120}));
    EXPECT_NE(a.current, Math3D::quat(0, 0, 0, REAL_ONE));
    EXPECT_TRUE(a.MsgProcForArtTool(InputMessage{IMT_TOUCH_UP, 0x200, 170, 120}));
    EXPECT_EQ(a.dragging, 0);
    a.Reset();
    EXPECT_EQ(a.radius, REAL_ONE);
    EXPECT_EQ(a.current, Math3D::quat(0, 0, 0, REAL_ONE));
    // Reset restores radius, rotation and translation but keeps the window size.
    EXPECT_EQ(a.translation, Math3D::mat4::identity());
    EXPECT_EQ(a.width, 320);
}

}  // namespace
