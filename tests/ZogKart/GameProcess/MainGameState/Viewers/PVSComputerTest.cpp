// The visibility-set computation's faces and test points on hand-made
// sections: shared corners stored once (within a section and across
// sections), face normals, the seven test points of a face in order, and
// a degenerate face that keeps its unnormalised normal. Expected numbers
// are worked by hand from the corners.
#include <gtest/gtest.h>

#include <vector>

#include "RacingEngine/Track/Layout/TrackSection.h"
#include "RacingEngine/Track/Layout/TrackShape.h"
#include "ZogKart/GameProcess/MainGameState/Viewers/PVSComputer.h"

namespace {

constexpr fx32 kUnit = 4096;

// A cross-section of one segment a side at depth z: left (-3, 0, z),
// centre (0, 0, z), right (3, 0, z).
TrackShape shapeAt(int z) {
    std::vector<Vector3Fx> vertices = {Vector3Fx(-3 * kUnit, 0, z * kUnit), Vector3Fx(0, 0, z * kUnit),
                                       Vector3Fx(3 * kUnit, 0, z * kUnit)};
    std::vector<Vector3Fx> normals(3, Vector3Fx(0, kUnit, 0));
    return TrackShape(1, 1, vertices, normals, {0, 3 * kUnit, 3 * kUnit});
}

// Corners: start (1) or end (0) shape, right side (0), vertex index.
UnitFace face(UnitFace::Corner a, UnitFace::Corner b, UnitFace::Corner c) {
    UnitFace f{};
    f.mCorners[0] = a;
    f.mCorners[1] = b;
    f.mCorners[2] = c;
    return f;
}
constexpr UnitFace::Corner kStartCentre{1, 0, 0}, kStartRight{1, 0, 1}, kEndCentre{0, 0, 0}, kEndRight{0, 0, 1};

struct V {
    fx32 x, y, z;
    bool operator==(const V&) const = default;
};
std::ostream& operator<<(std::ostream& out, const V& v) { return out << "(" << v.x << "," << v.y << "," << v.z << ")"; }
V raw(const Math3D::vec3& v) { return {v.x.raw(), v.y.raw(), v.z.raw()}; }

class PVSFacesTest : public ::testing::Test {
protected:
    void SetUp() override {
        shapes = {shapeAt(0), shapeAt(3), shapeAt(6)};
        // Section 0 from z 0 to 3: two triangles sharing the diagonal.
        faces0 = {face(kStartCentre, kStartRight, kEndCentre), face(kStartRight, kEndRight, kEndCentre)};
        // Section 1 from z 3 to 6 shares section 0's end shape; its second
        // face repeats a corner.
        faces1 = {face(kStartCentre, kStartRight, kEndCentre), face(kStartCentre, kStartCentre, kEndCentre)};
        sections[0].mStartShape = &shapes[0];
        sections[0].mEndShape = &shapes[1];
        sections[0].mFaces = faces0.data();
        sections[0].mFaceCount = 2;
        sections[1].mStartShape = &shapes[1];
        sections[1].mEndShape = &shapes[2];
        sections[1].mFaces = faces1.data();
        sections[1].mFaceCount = 2;
    }
    std::vector<TrackShape> shapes;
    std::vector<UnitFace> faces0, faces1;
    TrackSection sections[2];
    PVS::PVSComputer computer;
};

}  // namespace

TEST_F(PVSFacesTest, SharedCornersAreStoredOnceInFirstSeenOrder) {
    computer.ExtractSectionInfor(sections[0]);
    ASSERT_EQ(computer.mJobs.size(), 1u);
    std::vector<V> vertices;
    for (const auto& v : computer.mUniqueVertices) vertices.push_back(raw(v));
    // Two triangles of six corners: four vertices.
    EXPECT_EQ(vertices, (std::vector<V>{{0, 0, 0}, {3 * kUnit, 0, 0}, {0, 0, 3 * kUnit}, {3 * kUnit, 0, 3 * kUnit}}));
    const auto& f = computer.mJobs[0]->mFaces;
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ((std::vector<int>{f[0].mIndex[0], f[0].mIndex[1], f[0].mIndex[2]}), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ((std::vector<int>{f[1].mIndex[0], f[1].mIndex[1], f[1].mIndex[2]}), (std::vector<int>{1, 3, 2}));

    // The next section's start corners are the ones already stored.
    computer.ExtractSectionInfor(sections[1]);
    ASSERT_EQ(computer.mJobs.size(), 2u);
    EXPECT_EQ(computer.mJobs[1]->mSection, &sections[1]);
    ASSERT_EQ(computer.mUniqueVertices.size(), 5u);
    EXPECT_EQ(raw(computer.mUniqueVertices[4]), (V{0, 0, 6 * kUnit}));
    const auto& g = computer.mJobs[1]->mFaces;
    EXPECT_EQ((std::vector<int>{g[0].mIndex[0], g[0].mIndex[1], g[0].mIndex[2]}), (std::vector<int>{2, 3, 4}));
}

// Face (0,0,0), (3,0,0), (0,0,3): edges (1,0,0) and (0,0,1) after
// normalising, normal (1,0,0) x (0,0,1) = (0,-1,0); direction corner 0 -
// corner 1 = (-3,0,0) over its ground length 3.
TEST_F(PVSFacesTest, SevenTestPointsPerFaceInOrderWithTheFaceNormalAndDirection) {
    computer.ExtractSectionInfor(sections[0]);
    const auto& points = computer.mJobs[0]->mTestPoints;
    ASSERT_EQ(points.size(), 14u);
    std::vector<V> first;
    for (int i = 0; i < 7; ++i) first.push_back(raw(points[i].mPosition));
    const fx32 half = 3 * kUnit / 2;
    const fx32 third = 3 * 4096 * 1365 / 4096;  // 3 x 0.333252 (1/3 in 20.12 is 1365/4096)
    EXPECT_EQ(first, (std::vector<V>{{0, 0, 0},
                                     {3 * kUnit, 0, 0},
                                     {0, 0, 3 * kUnit},
                                     {half, 0, 0},
                                     {half, 0, half},
                                     {0, 0, half},
                                     {third, 0, third}}));
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(raw(points[i].mNormal), (V{0, -kUnit, 0})) << i;
        EXPECT_EQ(raw(points[i].mDirection), (V{-kUnit, 0, 0})) << i;
    }
    // The second face (3,0,0), (3,0,3), (0,0,3): normal (0,0,1) x (-1,0,1)/sqrt2.
    EXPECT_EQ(raw(points[7].mPosition), (V{3 * kUnit, 0, 0}));
    EXPECT_EQ(raw(points[13].mPosition), (V{2 * third, 0, 2 * third}));
    EXPECT_EQ(raw(points[7].mDirection), (V{0, 0, -kUnit}));
    EXPECT_EQ(points[7].mNormal.x.raw(), 0);
    EXPECT_EQ(points[7].mNormal.z.raw(), 0);
    EXPECT_NEAR(points[7].mNormal.y.raw(), -kUnit, 2);
}

TEST_F(PVSFacesTest, ADegenerateFaceKeepsItsUnnormalisedNormal) {
    computer.ExtractSectionInfor(sections[0]);
    computer.ExtractSectionInfor(sections[1]);
    const PVS::TrackSectionFace& flat = computer.mJobs[1]->mFaces[1];
    EXPECT_EQ(flat.mIndex[0], flat.mIndex[1]);
    // Edge 0-1 is zero and is kept as it is; the normal is zero, not NaN
    // or a division's garbage.
    EXPECT_EQ(raw(flat.mNormal), (V{0, 0, 0}));
    const auto& points = computer.mJobs[1]->mTestPoints;
    ASSERT_EQ(points.size(), 14u);
    for (int i = 7; i < 14; ++i) {
        EXPECT_EQ(raw(points[i].mNormal), (V{0, 0, 0})) << i;
        EXPECT_EQ(raw(points[i].mDirection), (V{0, 0, 0})) << i;
    }
}
