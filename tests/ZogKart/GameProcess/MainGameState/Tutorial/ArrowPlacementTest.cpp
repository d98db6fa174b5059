// The word-builder overlay's arrows on a generated ring: 4.0 ahead of the
// player's kart in the driving direction and 4.0 to the side, 1.4 above
// the road, the first on the driver's left in blue, the second on the
// right in violet, on the same hands of the driver on a reversed track;
// the arrow's X axis against the driving direction, Y up, Z across. The
// tint is read from the arrow model's colour buffer (a tools-built model).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "General/RenderSystem/DisplayList/DisplayListForGL.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Display/ModelData.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/LaneOnTrack.h"
#include "RacingEngine/Track/Layout/TrackSection.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/TutorialWordBuilderScene.h"
#include "ZogKart/Race/WordBuilderRace.h"
#include "tests/RacingEngine/GamePlay/TrackObject/ObjectTextureTest.h"
#include "tests/RacingEngine/Race/ObjectKit.h"
#include "tests/Support/Services.h"

namespace {

constexpr double kOne = 4096.0;

struct V {
    double x, y, z;
    V operator-(const V& o) const { return {x - o.x, y - o.y, z - o.z}; }
    double dot(const V& o) const { return x * o.x + y * o.y + z * o.z; }
    // How far this vector points to the right of a driver facing the
    // horizontal direction d with y up (right = d x up = (-d.z, 0, d.x)).
    double rightOf(const V& d) const { return -d.z * x + d.x * z; }
};
V units(const VecFx32& v) { return {v.x / kOne, v.y / kOne, v.z / kOne}; }
V row(const MtxFx33& m, int r) { return {m.m[r][0] / kOne, m.m[r][1] / kOne, m.m[r][2] / kOne}; }

class ArrowPlacementTest : public ObjectTextureTest {
protected:
    void SetUp() override {
        ObjectTextureTest::SetUp();
        logic.gameLogicData();
        const int white = archive->addSolidTexture("white", {255, 255, 255, 255});
        racefix::Quad quad{0, 0, 4, 1, 0};
        quad.tinted = true;
        const int arrow = archive->addModel("arrow.bin", {racefix::meshText({quad}, {0})});
        archive->setTree(
            "<resource name=\"tracks\"><resource name=\"trackobjectconfig\"><resource name=\"tutorialdirection\">"
            "<fileid name=\"model\">" +
            std::to_string(arrow) +
            "</fileid><resource name=\"textures\"><array name=\"texture\" type=\"resource\"><resource><array "
            "name=\"name\" type=\"fileid\"><item>" +
            std::to_string(white) + "</item></array></resource></array></resource></resource></resource></resource>");
        ASSERT_TRUE(archive->open());
        textures = std::make_unique<TextureManager>(&animator);
        scene.mTextureManager = textures.get();
        scene.mRace = &race;
        gScene = &scene;
        qzk_test::captureStdout([&] { race.initTutorialButtonRes(); });
        ASSERT_TRUE(race.hasTutorialDirectionModel());
        race.mPlayerCar = &player;
    }
    void TearDown() override {
        race.mPlayerCar = nullptr;
        race.release();
        gScene = nullptr;
        logic.stopAll();
        ObjectTextureTest::TearDown();
    }
    // The kart at forward distance f (units) in the middle of section k.
    void seat(int k, double f) {
        CarOnTrack* t = player.getTrackPosition();
        t->mLane.mSection = ring.section(k);
        t->mLane.mForwardDistance = static_cast<fx32>(f * kOne);
        t->mLane.mSideDistance = 0;
    }
    V ground(int k, double side, double f) const {
        Vector3Fx p;
        ring.section(k)->computeGroundPosition(static_cast<fx32>(side * kOne), static_cast<fx32>(f * kOne), p);
        return units(p);
    }
    // The unit direction along the middle of section 3 at forward f (raw).
    V aheadDir(fx32 fRaw) const {
        const double fu = fRaw / kOne;
        V a = ground(3, 0, fu + 0.5) - ground(3, 0, fu - 0.5);
        const double len = std::sqrt(a.dot(a));
        return {a.x / len, a.y / len, a.z / len};
    }
    // The tint of the arrow's first vertex, bytes R, G, B, A.
    qzk_test::Rgba tint() const {
        const DisplayListForGL::DrawCallGData& d =
            race.getTutorialDirectionModel()->getDisplayList(0)->mGraphicData->drawCall;
        qzk_test::Rgba c{};
        std::memcpy(&c, d.extraColorBuffer + d.colorOffset, 4);
        return c;
    }

    qzk_test::Services logic;  // the game logic data
    objkit::Ring ring;
    Scene scene;
    WordBuilderRace race;
    Car player;
    TutorialWordBuilderScene overlay{nullptr};
};

TEST_F(ArrowPlacementTest, ArrowsStandAheadOnTheDriversHandsForwardAndReversed) {
    ASSERT_TRUE(ring.loaded());
    const int k = 3;
    const double f = 4.0;
    seat(k, f);
    const V kart = ground(k, 0, f);
    // The section's way along the road at the kart, from the road itself.
    V along = ground(k, 0, f + 0.5) - ground(k, 0, f - 0.5);
    const double len = std::sqrt(along.dot(along));
    along = {along.x / len, along.y / len, along.z / len};
    for (bool reversed : {false, true}) {
        GameLogicData::sm_instance->getRaceSettings().mReverse = reversed ? 1 : 0;
        const V drive = reversed ? V{-along.x, -along.y, -along.z} : along;
        for (bool first : {true, false}) {
            SCOPED_TRACE(std::string(reversed ? "reversed " : "forward ") + (first ? "first" : "second"));
            overlay.showTutorialDirectionInTrack(first);
            ASSERT_TRUE(race.isTutorialDirectionShown());
            const V at = units(race.getTutorialDirectionPosition());
            // In the section's frame: 4.0 further along the driving
            // direction, 4.0 to the side (the section's right is positive);
            // the engine's way back into that frame on the ring's curve is
            // good to about 0.25.
            fx32 fa = 0, sa = 0;
            TrackShape::ESide side = TrackShape::ESide(0);
            LaneOnTrack::get2DPositionOnTrack(race.getTutorialDirectionPosition(), ring.section(k), fa, sa, side);
            EXPECT_NEAR(fa / kOne, reversed ? f - 4.0 : f + 4.0, 0.3);
            EXPECT_NEAR(sa / kOne, (first != reversed) ? -4.0 : 4.0, 0.3);
            // Seen by the driver: ahead, the first on the left, the second
            // on the right, whichever way the track is driven.
            const V off = at - kart;
            EXPECT_GT(off.dot(drive), 2.5);
            EXPECT_LT(off.rightOf(drive), first ? -3.0 : 100.0);
            EXPECT_GT(off.rightOf(drive), first ? -100.0 : 3.0);
            // 1.4 (raw 5734) above the road at that spot.
            EXPECT_NEAR(at.y - ground(k, sa / kOne, fa / kOne).y, 5734 / kOne, 1e-3);
            // Y up; Z against the driving direction at the arrow, X to the
            // driver's right: the same hands forward and reversed.
            const MtxFx33& m = race.getTutorialDirectionOrientation();
            EXPECT_EQ(m.m[1][0], 0);
            EXPECT_EQ(m.m[1][1], 4096);
            EXPECT_EQ(m.m[1][2], 0);
            const V driveThere = reversed ? V{-aheadDir(fa).x, 0, -aheadDir(fa).z} : aheadDir(fa);
            EXPECT_NEAR(row(m, 2).dot(driveThere), -1.0, 0.01);
            EXPECT_NEAR(row(m, 0).rightOf(driveThere), 1.0, 0.01);
            EXPECT_EQ(tint(),
                      first ? (qzk_test::Rgba{0x21, 0x7B, 0xF2, 0xFF}) : (qzk_test::Rgba{0xD5, 0x35, 0xFF, 0xFF}));
        }
    }
}

// Without a kart on a section nothing is placed.
TEST_F(ArrowPlacementTest, WithoutASectionNoArrowIsPlaced) {
    overlay.showTutorialDirectionInTrack(true);
    EXPECT_FALSE(race.isTutorialDirectionShown());
}

}  // namespace
