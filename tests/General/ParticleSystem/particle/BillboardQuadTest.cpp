// The 144 bytes of one billboard, computed without GL: its centre through
// the system's placement and the view, its axes by type, its size and its
// colour, against hand-worked 20.12 and 16.16 values.
#include <gtest/gtest.h>

#include <cstring>

#include "General/ParticleSystem/particle/Render/OgreBillboardQuad.h"

namespace billboard_quad_test {

using Ogre::BBT_ORIENTED_SELF;
using Ogre::BBT_PERPENDICULAR_COMMON;
using Ogre::Billboard;
using Ogre::billboardCentre;
using Ogre::BillboardFacing;
using Ogre::BillboardPlacement;
using Ogre::BillboardQuad;
using Ogre::BillboardType;
using Ogre::makeBillboardQuad;

constexpr int32_t k1 = 4096;
constexpr int32_t kUV1 = 0x10000;

MtxFx44 identity44() { return MtxFx44{{{k1, 0, 0, 0}, {0, k1, 0, 0}, {0, 0, k1, 0}, {0, 0, 0, k1}}}; }

BillboardPlacement identityPlacement() {
    BillboardPlacement place;
    place.view = identity44();
    return place;
}

Billboard billboard(Vector3Fx position, fx32 width, fx32 height, Vector3Fx direction = Vector3Fx::ZERO) {
    Billboard b;
    b.mPosition = position;
    b.mWidth = width;
    b.mHeight = height;
    b.mDirection = direction;
    return b;
}

// A vertex position back in 20.12 (the 16.16 value over 16).
Vector3Fx corner(const BillboardQuad& q, int i) {
    return Vector3Fx(q.vertices[i].x / 16, q.vertices[i].y / 16, q.vertices[i].z / 16);
}

TEST(BillboardQuadTest, PointQuadSpansWidthByHeightAroundItsCentre) {
    const Billboard b = billboard(Vector3Fx(0, 0, -10 * k1), k1, 2 * k1);
    const BillboardQuad q = makeBillboardQuad(b, BillboardFacing{}, identityPlacement());
    // X = (-0.5, 0, 0) x 1.0, Y = (0, 0.5, 0) x 2.0: C0 = P - X + Y is the upper right corner.
    const Vector3Fx c0(2048, 4096, -40960), c1(2048, -4096, -40960), c2(-2048, -4096, -40960), c3(-2048, 4096, -40960);
    const Vector3Fx want[6] = {c0, c1, c2, c0, c2, c3};
    const int32_t wantU[6] = {0, 0, kUV1, 0, kUV1, kUV1};
    const int32_t wantV[6] = {0, kUV1, kUV1, 0, kUV1, 0};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(corner(q, i), want[i]) << "vertex " << i;
        EXPECT_EQ(q.vertices[i].u, wantU[i]) << "vertex " << i;
        EXPECT_EQ(q.vertices[i].v, wantV[i]) << "vertex " << i;
    }
    // The buffer's bytes: C0's x is 2048 << 4 = 0x8000, little-endian, z is -40960 << 4.
    unsigned char bytes[144];
    std::memcpy(bytes, &q, sizeof bytes);
    const unsigned char x0[4] = {0x00, 0x80, 0x00, 0x00};
    EXPECT_EQ(std::memcmp(bytes, x0, 4), 0);
    const unsigned char z0[4] = {0x00, 0x00, 0xF6, 0xFF};  // -655360 = 0xFFF60000
    EXPECT_EQ(std::memcmp(bytes + 8, z0, 4), 0);
    const unsigned char v1[4] = {0x00, 0x00, 0x01, 0x00};  // the second vertex's v, 0x10000
    EXPECT_EQ(std::memcmp(bytes + 24 + 16, v1, 4), 0);
}

TEST(BillboardQuadTest, VertexColourBytesAreRedGreenBlueAlpha) {
    Billboard b = billboard(Vector3Fx::ZERO, k1, k1);
    b.mColour = Color(255, 0, 0, 128);
    const BillboardQuad q = makeBillboardQuad(b, BillboardFacing{}, identityPlacement());
    unsigned char bytes[144];
    std::memcpy(bytes, &q, sizeof bytes);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(bytes[24 * i + 20], 255) << i;
        EXPECT_EQ(bytes[24 * i + 21], 0) << i;
        EXPECT_EQ(bytes[24 * i + 22], 0) << i;
        EXPECT_EQ(bytes[24 * i + 23], 128) << i;
    }
}

TEST(BillboardQuadTest, CentreGoesThroughOffsetRotationPositionAndView) {
    // (position + offset) x R + world position, then x V with w = 1.
    Billboard b = billboard(Vector3Fx(k1, 0, 3), k1, k1);
    BillboardPlacement place;
    place.localOffset = Vector3Fx(0, k1, 0);
    // A quarter turn of row vectors about z: (1, 0, 0) -> (0, 1, 0), (0, 1, 0) -> (-1, 0, 0).
    place.worldRotation = Matrix33Fx(MtxFx33{{{0, k1, 0}, {-k1, 0, 0}, {0, 0, k1}}});
    place.worldPosition = Vector3Fx(2 * k1, 0, 0);
    // The view halves and moves 10 units away.
    place.view = MtxFx44{{{2048, 0, 0, 0}, {0, 2048, 0, 0}, {0, 0, 2048, 0}, {0, 0, -10 * k1, k1}}};
    // (1, 1, 3 raw) x R = (-1, 1, 3 raw); + (2, 0, 0) = (1, 1, 3 raw); halved: (0.5, 0.5, 1.5 raw -> 1 raw),
    // then z - 10.
    EXPECT_EQ(billboardCentre(b, place), Vector3Fx(2048, 2048, -10 * k1 + 1));
    const BillboardQuad q = makeBillboardQuad(b, BillboardFacing{}, place);
    EXPECT_EQ(corner(q, 0), Vector3Fx(2048 + 2048, 2048 + 2048, -10 * k1 + 1)) << "point axes ignore the view";
}

TEST(BillboardQuadTest, PerpendicularCommonSpansTwiceTheSize) {
    BillboardFacing facing;
    facing.type = BBT_PERPENDICULAR_COMMON;
    const Billboard b = billboard(Vector3Fx(0, 0, -10 * k1), k1, 2 * k1);
    // X0 = up x direction = (1, 0, 0), Y0 = direction x X0 = (0, 1, 0); unit axes scaled by 1 and 2.
    const BillboardQuad q = makeBillboardQuad(b, facing, identityPlacement());
    EXPECT_EQ(corner(q, 0), Vector3Fx(-k1, 2 * k1, -10 * k1));
    EXPECT_EQ(corner(q, 1), Vector3Fx(-k1, -2 * k1, -10 * k1));
    EXPECT_EQ(corner(q, 2), Vector3Fx(k1, -2 * k1, -10 * k1));
    EXPECT_EQ(corner(q, 5), Vector3Fx(k1, 2 * k1, -10 * k1));

    // The view turns the axes without its translation: a view turning x into -z
    // moves the X axis onto -z.
    BillboardPlacement turned = identityPlacement();
    turned.view = MtxFx44{{{0, 0, -k1, 0}, {0, k1, 0, 0}, {k1, 0, 0, 0}, {0, 0, -10 * k1, k1}}};
    const Billboard origin = billboard(Vector3Fx::ZERO, k1, k1);
    const BillboardQuad t = makeBillboardQuad(origin, facing, turned);
    EXPECT_EQ(corner(t, 0), Vector3Fx(0, k1, -10 * k1 + k1)) << "C0 = P - X + Y with X = (0, 0, -1)";
    EXPECT_EQ(corner(t, 2), Vector3Fx(0, -k1, -10 * k1 - k1));
}

TEST(BillboardQuadTest, OrientedSelfFollowsTheDirection) {
    BillboardFacing facing;
    facing.type = BBT_ORIENTED_SELF;
    // Moving up at (0, 0, -10): Y = (0, 1, 0), X = Y x P normalised = (-1, 0, 0).
    const Billboard up = billboard(Vector3Fx(0, 0, -10 * k1), k1, k1, Vector3Fx(0, 5 * k1, 0));
    const BillboardQuad q = makeBillboardQuad(up, facing, identityPlacement());
    EXPECT_EQ(corner(q, 0), Vector3Fx(k1, k1, -10 * k1)) << "twice the size: from -1 to 1";
    EXPECT_EQ(corner(q, 2), Vector3Fx(-k1, -k1, -10 * k1));

    struct Case {
        Vector3Fx direction;
        const char* why;
    };
    const Case flat[] = {{Vector3Fx::ZERO, "no direction: zero axes"},
                         {Vector3Fx(0, 0, 3 * k1), "direction along the line of sight: zero X"}};
    for (const Case& c : flat) {
        const Billboard b = billboard(Vector3Fx(0, 0, -10 * k1), k1, k1, c.direction);
        const BillboardQuad f = makeBillboardQuad(b, facing, identityPlacement());
        // No area: C0 = C3 and C1 = C2.
        EXPECT_EQ(corner(f, 0), corner(f, 5)) << c.why;
        EXPECT_EQ(corner(f, 1), corner(f, 2)) << c.why;
    }
}

TEST(BillboardQuadTest, UnknownTypeAndNegativeSizes) {
    BillboardFacing facing;
    facing.type = static_cast<BillboardType>(7);
    const Billboard b = billboard(Vector3Fx(k1, 2 * k1, -3 * k1), k1, k1);
    const BillboardQuad q = makeBillboardQuad(b, facing, identityPlacement());
    for (int i = 0; i < 6; ++i) EXPECT_EQ(corner(q, i), b.mPosition) << "every vertex on the centre, " << i;

    // A negative size turns the corners through the centre: C0 becomes the lower left.
    const Billboard neg = billboard(Vector3Fx::ZERO, -k1, -k1);
    const BillboardQuad n = makeBillboardQuad(neg, BillboardFacing{}, identityPlacement());
    EXPECT_EQ(corner(n, 0), Vector3Fx(-2048, -2048, 0));
}

TEST(BillboardQuadTest, OnlyRotateClearsTheTranslationRow) {
    const MtxFx44 m{{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}}};
    MtxFx44 r;
    MTX_OnlyRotate(&m, &r);
    const MtxFx44 want{{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {0, 0, 0, 16}}};
    EXPECT_EQ(std::memcmp(&r, &want, sizeof r), 0);
}

}  // namespace billboard_quad_test
