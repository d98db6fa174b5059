// Canes placed from an archive built with the tools on the scenario kit's
// ring, their figure made by the figure writer (a stick bone with its box):
// the fixed-point helpers against hand-worked matrices, the box worked by
// hand for the rest pose, a posed bone, scale and rotation, the box kept
// while out of view, the sections that are tested, the turn-over and its
// cue for moving, standing and overturned karts, a computer kart thrown
// back let through on its way in again, also between two canes.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Display/Camera/Camera.h"
#include "RacingEngine/Display/Camera/CameraManager.h"
#include "RacingEngine/Model/AnimatedModel/Animation.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/Cane.h"
#include "tests/RacingEngine/Display/RaceArchive.h"
#include "tests/RacingEngine/Model/FigureFixture.h"
#include "tests/Support/Services.h"
#include "tests/ZogKart/GameObjects/GamePlay/TrackObject/ObstacleFixture.h"

namespace cane_test {

using obstacle::fx;
using obstacle::fxXml;
using obstacle::kOne;
using obstacle::Placed;

constexpr int kType = 32;
constexpr int kSection = 3;
constexpr fx32 kDt = 128;

// A root and a stick whose box runs from (-0.5, 0, -0.5) to (0.5, 2, 0.5);
// action 1 holds the stick moved by (0, 0, 1), action 2 at rest.
const char* const kFigure = R"(
bone root - rest t 0 0 0
bone stick root box -0.5 0 -0.5 0.5 2 0.5
action swing 2
key stick 0 t 0 0 1
key stick 1 t 0 0 1
action still 2
key stick 0 t 0 0 0
key stick 1 t 0 0 0
submodel stick.mesh
)";

// The unit matrix of the pose matrices (row-vector form).
MtxFx44 identityPose() {
    MtxFx44 m{};
    for (int i = 0; i < 4; ++i) m.m[i][i] = kOne;
    return m;
}

const float kStickBox[6] = {-0.5f, 0.0f, -0.5f, 0.5f, 2.0f, 0.5f};

class CaneTest : public obstacle::ObstacleTest {
protected:
    void SetUp() override {
        obstacle::ObstacleTest::SetUp();
        figure = figfix::makeFigure(folder.path() / "fig", kFigure,
                                    {{"stick.mesh", figfix::quadMesh(0, 0, 8, 8, 1, 0)}}, {"swing", "still"});
        banks.figureBanks();
    }
    void TearDown() override {
        CameraManager::mCurrentCamera = nullptr;
        race.reset();
        // An opened archive takes its tree with it.
        archive.reset();
        banks.stopAll();
        obstacle::ObstacleTest::TearDown();
    }
    // The canes of entries on track 0 of an archive holding the figure,
    // action ids 1 and 2 (swing, still) or only the given one.
    void loadCanes(const std::vector<Placed>& entries, int swingId = 1) {
        race.reset();
        archive.reset();
        archive = std::make_unique<racefix::RaceArchive>(folder.path() / ("archive" + std::to_string(++archives)));
        const int skeleton = archive->addBytes("cane.ske", figure.skeleton);
        const int model = archive->addBytes("cane.mdl", figure.model);
        const int swing = archive->addBytes("swing.act", figure.actions["swing"]);
        const int still = archive->addBytes("still.act", figure.actions["still"]);
        const std::string config =
            "<resource name=\"cane\"><resource name=\"animationres\"><fileid name=\"canemodel\">" +
            std::to_string(model) + "</fileid><fileid name=\"skeleton\">" + std::to_string(skeleton) +
            "</fileid><array name=\"animation\" type=\"fileid\"><item>" + std::to_string(swing) + "</item><item>" +
            std::to_string(still) + "</item></array><array name=\"animation_table\" type=\"int32\"><item>" +
            std::to_string(swingId) + "</item><item>" + std::to_string(swingId == 1 ? 2 : 1) +
            "</item></array></resource></resource>";
        archive->setTree(objkit::withObjectConfig(objkit::tracksXml({entries}), config));
        ASSERT_TRUE(archive->open());
        race = std::make_unique<objkit::RingRace>(ring);
        out = qzk_test::captureStdout([&] { race->loadObjects(0, &textures); });
        clearKarts();
    }
    Cane& cane(int i = 0) { return object<Cane>(i); }
    // Kart k, on the ground again, drives into cane c at 5.0 a second:
    // whether it is thrown (the turnover cue starts).
    bool drivesInto(int c, int k) {
        VORCarBehavior& b = race->kart(k).mBehavior;
        b.mStatus &= ~VORCarBehavior::CBS_TURNOVER;
        b.mSpeed = 5 * kOne;
        b.mVelocityDir = Vector3Fx(0, 0, kOne);
        const int cues = started("turnover.wav");
        CollideInfo info;
        info.mCollideObject = &race->kart(k);
        cane(c).onCollide(info);
        return started("turnover.wav") > cues;
    }
    // A camera 20 units behind and 5 above the point, looking at it.
    void lookAt(const Vector3Fx& at) {
        camera.setPersp(45 * kOne, 5461, kOne, 512 * kOne);
        const VecFx32 eye{at.x, at.y + 5 * kOne, at.z + 20 * kOne}, up{0, kOne, 0}, target{at.x, at.y, at.z};
        MTX_LookAt(&eye, &up, &target, &camera.view);
        CameraManager::mCurrentCamera = &camera;
    }
    static void expectPoint(const OPC::Point& p, double x, double y, double z, const char* what) {
        EXPECT_NEAR(p.x / 4096.0, x, 2.0 / kOne) << what;
        EXPECT_NEAR(p.y / 4096.0, y, 2.0 / kOne) << what;
        EXPECT_NEAR(p.z / 4096.0, z, 2.0 / kOne) << what;
    }
    // Kart k's box: a unit cube (half 1.0) centred at the cane box's centre,
    // its lane in section.
    Car& kartAtBox(int k, int section) {
        race->placeKart(k, section, 5.0, 0.0, 0.0);
        Car& kart = race->kart(k);
        kart.mBox.mCenter = cane().mBox.mCenter;
        kart.mBox.mExtents = OPC::Point(kOne, kOne, kOne);
        kart.mBox.mRot = OPC::Matrix3x3();
        for (int i = 0; i < 3; ++i) kart.mBox.mRot.m[i][i] = kOne;
        return kart;
    }

    figfix::FigureFiles figure;
    qzk_test::Services banks;
    std::unique_ptr<racefix::RaceArchive> archive;
    int archives = 0;
    std::string out;
    Camera camera;
};

TEST_F(CaneTest, RotationMatricesAndPointsWorkedByHand) {
    // A quarter turn back about x: sin -4096, cos 0 (-4.45e-6 rounds to 0).
    fx32 r1[16];
    gltRotationMatrix(-Cane::kPiDiv2, kOne, 0, 0, r1);
    const fx32 expected[16] = {kOne, 0, 0, 0, 0, 0, -kOne, 0, 0, kOne, 0, 0, 0, 0, 0, kOne};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(r1[i], expected[i]) << i;
    Vec3f v;
    gltRotateVector(Vec3f(0, kOne, 0), r1, v);
    EXPECT_EQ(v, Vec3f(0, 0, -kOne));
    // A quarter turn about y (glRotate's sense): x goes to -z.
    fx32 r2[16];
    gltRotationMatrix(6434, 0, kOne, 0, r2);
    gltRotateVector(Vec3f(kOne, 0, 0), r2, v);
    EXPECT_EQ(v, Vec3f(0, 0, -kOne));
    // Twice the quarter turn about x: y to -y.
    fx32 twice[16];
    gltMultiplyMatrix(r1, r1, twice);
    gltRotateVector(Vec3f(0, kOne, 0), twice, v);
    EXPECT_EQ(v, Vec3f(0, -kOne, 0));
    // No axis, or one whose squares round to nothing: the identity.
    for (fx32 tiny : {0, 1}) {
        fx32 m[16];
        gltRotationMatrix(6434, tiny, 0, 0, m);
        for (int i = 0; i < 16; ++i) EXPECT_EQ(m[i], i % 5 == 0 ? kOne : 0) << tiny << " " << i;
    }
    // A point: the 3 x 3 part, then the translation (entries 12 to 14).
    fx32 m[16];
    gltLoadIdentityMatrix(m);
    m[0] = 2 * kOne;
    m[12] = kOne;
    m[13] = -3 * kOne;
    m[14] = kOne / 2;
    gltTransformPoint(Vec3f(kOne, kOne, kOne), m, v);
    EXPECT_EQ(v, Vec3f(3 * kOne, -2 * kOne, 6144));
    // The pose matrix's rows are the column form's columns.
    MtxFx44 pose = identityPose();
    pose.m[3][0] = 5 * kOne;
    pose.m[0][1] = 7;
    gltGetGLMatrix(m, &pose);
    EXPECT_EQ(m[12], 5 * kOne);
    EXPECT_EQ(m[1], 7);
}

TEST_F(CaneTest, LengthsAndNormalisingWorkedByHand) {
    // (3, 4, 0): squares 25.0, length 5.0 = 20480; 2^24 / 20480 = 819;
    // 12288 x 819 and 16384 x 819 rounded: 2457 and 3276.
    Vec3f v(3 * kOne, 4 * kOne, 0);
    EXPECT_EQ(gltGetVectorLengthSqrd(v), 25 * kOne);
    EXPECT_EQ(gltGetVectorLength(v), 5 * kOne);
    gltNormalizeVector(v);
    EXPECT_EQ(v, Vec3f(2457, 3276, 0));
    // The vector's own: (component x 4096) / length, truncated.
    Vec3f w(3 * kOne, 4 * kOne, 0);
    w.normalize();
    EXPECT_EQ(w, Vec3f(2457, 3276, 0));
    Vec3f zero;
    zero.normalize();
    gltNormalizeVector(zero);
    EXPECT_EQ(zero, Vec3f());
    EXPECT_EQ(Vec3Dot(Vec3f(kOne, 2 * kOne, 3 * kOne), Vec3f(4 * kOne, -kOne, kOne / 2)), 3 * kOne + kOne / 2);
    Vec3f c;
    gltVectorCrossProduct(Vec3f(kOne, 0, 0), Vec3f(0, kOne, 0), c);
    EXPECT_EQ(c, Vec3f(0, 0, kOne));
    EXPECT_EQ(gltVectorDotProduct(c, Vec3f(0, 0, 3 * kOne)), 3 * kOne);
    gltScaleVector(c, kOne / 2);
    EXPECT_EQ(c, Vec3f(0, 0, kOne / 2));
    EXPECT_EQ(Vec3f(1, 2, 3) + Vec3f(4, 5, 6) - Vec3f(1, 1, 1), Vec3f(4, 6, 8));
    EXPECT_EQ(Vec3f(kOne, -kOne, 2) * (2 * kOne), Vec3f(2 * kOne, -2 * kOne, 4));
}

TEST_F(CaneTest, BoxOfTheRestPoseScaledAndTurnedWorkedByHand) {
    loadCanes({{kType, kSection, 0.0, 5.0}});
    ASSERT_EQ(count(), 1) << out;
    Cane& c = cane();
    const Vector3Fx at = c.mPosition;
    EXPECT_EQ(at, ground(kSection, 0, 5));
    const double x = at.x / 4096.0, y = at.y / 4096.0, z = at.z / 4096.0;
    const struct {
        fx32 rotation, scale;
        double dx, dz, halfScale;
    } cases[] = {
        {0, kOne, 0, -1, 1},          // centre (0, 1, 0) stood upright: (0, 0, -1)
        {0, 2 * kOne, 0, -2, 2},      // twice as far, twice as large
        {90 * kOne, kOne, -1, 0, 1},  // then a quarter turn about y: -z to -x
        {180 * kOne, kOne / 2, 0, 0.5, 0.5},
    };
    for (const auto& k : cases) {
        c.mRotation = k.rotation;
        c.mScale = k.scale;
        c.placeBox(identityPose(), kStickBox);
        expectPoint(c.mBox.mCenter, x + k.dx, y, z + k.dz, "centre");
        expectPoint(c.mBox.mExtents, 0.5 * k.halfScale, 1.0 * k.halfScale, 0.5 * k.halfScale, "half");
    }
    // The axes of the unturned box: x stays, y stands along -z, z along y.
    c.mRotation = 0;
    c.mScale = kOne;
    c.placeBox(identityPose(), kStickBox);
    expectPoint(c.mBox.mRot.GetRow(0), 1, 0, 0, "axis 0");
    expectPoint(c.mBox.mRot.GetRow(1), 0, 0, -1, "axis 1");
    expectPoint(c.mBox.mRot.GetRow(2), 0, 1, 0, "axis 2");
}

TEST_F(CaneTest, TheBoxFollowsThePosedBoneWhileVisibleOnly) {
    loadCanes({{kType, kSection, 0.0, 5.0, fxXml("height", "0.5") + fxXml("scale", "2.0") + fxXml("rotatey", "0")}});
    ASSERT_EQ(count(), 1) << out;
    Cane& c = cane();
    ASSERT_NE(c.mAnimation, nullptr);
    ASSERT_TRUE(c.mAnimation->isLoaded()) << out;
    const Vector3Fx ground = this->ground(kSection, 0, 5);
    EXPECT_EQ(c.mPosition, Vector3Fx(ground.x, ground.y + kOne / 2, ground.z));
    EXPECT_EQ(c.mScale, 2 * kOne);
    // Without a camera: nothing moves, and a box never placed hits nothing.
    c.update(kDt);
    EXPECT_FALSE(c.mIsVisible);
    EXPECT_FALSE(c.mBoxPlaced);
    EXPECT_FALSE(c.collide(&kartAtBox(1, kSection)).mHit);
    lookAt(c.mPosition);
    c.update(kDt);
    ASSERT_TRUE(c.mIsVisible);
    ASSERT_TRUE(c.mBoxPlaced);
    // Action 1 moves the stick by (0, 0, 1): centre (0, 1, 1), upright
    // (0, 1, -1), scaled by 2.
    const double x = c.mPosition.x / 4096.0, y = c.mPosition.y / 4096.0, z = c.mPosition.z / 4096.0;
    expectPoint(c.mBox.mCenter, x, y + 2, z - 2, "posed centre");
    expectPoint(c.mBox.mExtents, 1, 2, 1, "posed half");
    // Out of view again: the box stays where it was last seen.
    c.mAnimation->changeAction(2, Animation::kModeLoop, 1);
    CameraManager::mCurrentCamera = nullptr;
    c.update(kDt);
    expectPoint(c.mBox.mCenter, x, y + 2, z - 2, "kept centre");
    lookAt(c.mPosition);
    c.update(kDt);
    expectPoint(c.mBox.mCenter, x, y, z - 2, "rest centre");
}

TEST_F(CaneTest, KartsInTheSectionOrNextToItAreTestedOthersNot) {
    loadCanes({{kType, kSection, 0.0, 5.0}});
    ASSERT_EQ(count(), 1) << out;
    lookAt(cane().mPosition);
    cane().update(kDt);
    ASSERT_TRUE(cane().mBoxPlaced);
    for (int section : {kSection, kSection - 1, kSection + 1}) {
        Car& kart = kartAtBox(1, section);
        const CollideResult r = cane().collide(&kart);
        EXPECT_TRUE(r.mHit) << section;
        EXPECT_EQ(r.mReceiver, &cane());
        EXPECT_EQ(r.mOther, &kart);
    }
    for (int section : {kSection - 2, kSection + 2, kSection + 6})
        EXPECT_FALSE(cane().collide(&kartAtBox(1, section)).mHit) << section;
    // In the section but with its box clear of the cane's.
    Car& clear = kartAtBox(2, kSection);
    clear.mBox.mCenter = cane().mBox.mCenter + OPC::Point(0, 0, 3 * kOne);
    EXPECT_FALSE(cane().collide(&clear).mHit);
    EXPECT_FALSE(cane().collide(&cane()).mHit);
}

TEST_F(CaneTest, AHitKartTurnsOverFlungBackWithTheCueButNoInvincibility) {
    loadCanes({{kType, kSection, 0.0, 5.0}});
    ASSERT_EQ(count(), 1) << out;
    Car& moving = race->kart(1);
    moving.mBehavior.mSpeed = 5 * kOne;
    moving.mBehavior.mVelocityDir = Vector3Fx(0, 0, kOne);
    moving.mBehavior.mCarDir = Vector3Fx(kOne, 0, 0);
    Car& standing = race->kart(2);
    standing.mBehavior.mSpeed = 0;
    standing.mBehavior.mVelocityDir = Vector3Fx(0, 0, kOne);
    standing.mBehavior.mCarDir = Vector3Fx(kOne, 0, 0);
    const struct {
        Car* kart;
        Vector3Fx fling;
    } cases[] = {{&moving, Vector3Fx(0, 0, -kOne)}, {&standing, Vector3Fx(-kOne, 0, 0)}};
    int cues = 0;
    for (const auto& k : cases) {
        CollideInfo info;
        info.mCollideObject = k.kart;
        cane().onCollide(info);
        VORCarBehavior& b = k.kart->mBehavior;
        EXPECT_NE(b.mStatus & VORCarBehavior::CBS_TURNOVER, 0u);
        EXPECT_EQ(b.mPendingState, VORCarBehavior::BS_TURNOVER);
        EXPECT_EQ(b.mRollDir, ECarRollDirection(7));
        EXPECT_EQ(b.mVelocityDir, k.fling);
        EXPECT_EQ(b.mSpeed, 61440);
        EXPECT_NE(b.mIncomingAction.mAction & 0x80, 0);
        EXPECT_EQ(k.kart->mInvincibleTime, 0);
        EXPECT_EQ(started("turnover.wav"), ++cues);
    }
    // Turning over already: untouched, silent.
    moving.mBehavior.mSpeed = 3 * kOne;
    moving.mBehavior.mVelocityDir = Vector3Fx(kOne, 0, 0);
    CollideInfo again;
    again.mCollideObject = &moving;
    cane().onCollide(again);
    EXPECT_EQ(moving.mBehavior.mSpeed, 3 * kOne);
    EXPECT_EQ(moving.mBehavior.mVelocityDir, Vector3Fx(kOne, 0, 0));
    EXPECT_EQ(started("turnover.wav"), cues);
}

// A computer kart the cane threw back lands facing it at a standstill and
// its driver keeps its line: when it comes back (landed) the cane lets it
// through, until the kart has driven 30.0 clear of where it was thrown;
// then the cane throws it again. The player's kart is thrown each time it
// meets the cane.
TEST_F(CaneTest, AComputerKartThrownBackPassesItOnItsWayInAgain) {
    loadCanes({{kType, kSection, 0.0, 5.0}});
    ASSERT_EQ(count(), 1) << out;
    ASSERT_EQ(race->kart(0).mType, Car::TYPE_PLAYER);
    ASSERT_EQ(race->kart(1).mType, Car::TYPE_CPU);
    // Kart k, on the ground again, drives into the cane at 5.0 a second:
    // whether it is thrown (turned over, flung back at 15.0, the cue).
    const auto meets = [&](int k) {
        const bool thrown = drivesInto(0, k);
        const VORCarBehavior& b = race->kart(k).mBehavior;
        EXPECT_EQ(b.mSpeed, thrown ? 61440 : 5 * kOne) << k;
        EXPECT_EQ(b.mVelocityDir, Vector3Fx(0, 0, thrown ? -kOne : kOne)) << k;
        EXPECT_EQ((b.mStatus & VORCarBehavior::CBS_TURNOVER) != 0, thrown) << k;
        return thrown;
    };
    // A quarter of the ring on it is still near; across the ring it is not.
    expectAThrownBackComputerKartPasses(meets, kSection + 1, kSection + 4, kSection + 7, kDt);
}

// Two canes 10.0 apart on one line: a computer kart thrown back by the
// first drives in through it to the second, which throws it back towards
// the first. Both are remembered, so it passes each of them on its way in
// again and is not passed back and forth between them; the player's kart
// is thrown by each every time.
TEST_F(CaneTest, AComputerKartThrownByTwoCanesInTurnPassesBoth) {
    loadCanes({{kType, kSection, 0.0, 5.0}, {kType, kSection + 1, 0.0, 5.0}});
    ASSERT_EQ(count(), 2) << out;
    const double apart = cane(0).mPosition.distance(cane(1).mPosition) / 4096.0;
    ASSERT_NEAR(apart, 10.0, 0.5);
    // Kart k beside cane c (3.0 to its side, a frame run), on the ground
    // again and driving into it at 5.0 a second: whether it is thrown.
    const auto meets = [&](int c, int k) {
        race->placeKart(k, kSection + c, 5.0, k == 0 ? -3.0 : 3.0, 0);
        race->frame(kDt);
        return drivesInto(c, k);
    };
    const struct {
        int cane;
        bool thrown;  // the computer kart
    } meetings[] = {{0, true}, {1, true}, {0, false}, {1, false}, {0, false}};
    for (const auto& m : meetings) {
        EXPECT_EQ(meets(m.cane, 1), m.thrown) << "cane " << m.cane;
        EXPECT_TRUE(meets(m.cane, 0)) << "cane " << m.cane;
    }
}

TEST_F(CaneTest, WithoutItsConfigurationItStandsAndHitsNothing) {
    const std::string load = loadWith({{kType, kSection, 0.0, 5.0}});
    ASSERT_EQ(count(), 1);
    EXPECT_NE(load.find("no \"animationres\" configuration"), std::string::npos) << load;
    lookAt(cane().mPosition);
    cane().update(kDt);
    cane().render();
    EXPECT_FALSE(cane().mBoxPlaced);
    EXPECT_FALSE(cane().collide(&kartAtBox(1, kSection)).mHit);
}

}  // namespace cane_test
