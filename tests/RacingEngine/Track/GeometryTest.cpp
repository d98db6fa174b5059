// Section geometry: lane points, positions, ground height, road normal,
// borders, the space test, the link test and the section history.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "RacingEngine/Track/Layout/TrackSectionHistory.h"
#include "TrackFixture.h"

using namespace trk;

namespace {
// A cross-section of one segment a side: centre c, right vertex c + r, left c - r.
TrackShape shapeOf(Vector3Fx c, Vector3Fx r, Vector3Fx rightRaise = Vector3Fx()) {
    fx32 w = r.getNorm();
    return TrackShape(1, 1, {c - r, c, c + r + rightRaise}, {Vector3Fx(0, ONE, 0), Vector3Fx(0, ONE, 0), Vector3Fx(0, ONE, 0)},
                      {w, w});
}

UnitFace face(UnitFace::Corner a, UnitFace::Corner b, UnitFace::Corner c, uint32_t side) {
    return UnitFace{{a, b, c}, {0, ONE, 0}, 3, side};
}
}  // namespace

TEST(TrackShapeGeometry, UnlimitedLanePointsRunAlongTheOuterVertex) {
    LoadedTrack t(generate(trackgen::Options{}));
    const TrackShape* s = t.section(1)->mStartShape;
    Vector3Fx p;
    s->computeUnlimitLanePoint(TrackShape::ES_Right, 0, p);
    EXPECT_EQ(p, s->getCenterVertex());
    // The most negative distance is the largest one, on either sign.
    Vector3Fx big, most;
    s->computeUnlimitLanePoint(TrackShape::ES_Left, INT32_MAX, big);
    s->computeUnlimitLanePoint(TrackShape::ES_Left, INT32_MIN, most);
    EXPECT_EQ(most, big);
    // Beyond the road width the point keeps going along the same line:
    // reference in double precision from the stored vertices.
    const Vector3Fx& c = s->getCenterVertex();
    const Vector3Fx& o = s->getVertex(TrackShape::ES_Right, 2);
    double ux = o.x - c.x, uz = o.z - c.z, len = std::hypot(ux, uz);
    s->computeUnlimitLanePoint(TrackShape::ES_Right, -20 * ONE, p);
    EXPECT_NEAR(p.x, c.x + 20 * ONE * ux / len, 8);
    EXPECT_NEAR(p.z, c.z + 20 * ONE * uz / len, 8);
    EXPECT_EQ(p.y, c.y);
}

TEST(TrackShapeGeometry, SegmentSearchClampsToTheSideWidth) {
    // Two segments a side of widths 2 and 3: table 2.0, 5.0.
    TrackShape s(2, 2, std::vector<Vector3Fx>(5, Vector3Fx(ONE, 0, ONE)), std::vector<Vector3Fx>(5), {5 * ONE, 2 * ONE, 2 * ONE, 5 * ONE});
    struct Case {
        fx32 d;
        int segment;
        fx32 offset;
    } cases[] = {{0, 0, 0}, {2 * ONE, 0, 2 * ONE}, {2 * ONE + 1, 1, 1}, {-4 * ONE, 1, 2 * ONE}, {9 * ONE, 1, 3 * ONE}, {INT32_MIN, 1, 3 * ONE}};
    for (const Case& c : cases) {
        for (TrackShape::ESide side : {TrackShape::ES_Left, TrackShape::ES_Right}) {
            int segment = -1;
            fx32 offset = -1;
            s.getNearVertexIndex(side, c.d, &segment, &offset);
            EXPECT_EQ(segment, c.segment) << c.d;
            EXPECT_EQ(offset, c.offset) << c.d;
        }
    }
    EXPECT_EQ(s.getMaxSideDistance(TrackShape::ES_Left), 5 * ONE);
    EXPECT_EQ(s.getSegmentLength(TrackShape::ES_Right, 1), 3 * ONE);
    EXPECT_EQ(s.getSegmentLength(TrackShape::ES_Undefine, 1), 0);
}

TEST(TrackShapeGeometryDeathTest, VertexIndicesAreCheckedAgainstTheAddressedSide) {
    // Three segments on the left, one on the right: stored from the left's
    // outer vertex to the right's, the centre fourth. Each vertex and normal
    // is told apart by its x.
    std::vector<Vector3Fx> vertices, normals;
    for (int i = 0; i < 5; ++i) {
        vertices.push_back(Vector3Fx((i + 1) * ONE, 0, ONE));
        normals.push_back(Vector3Fx(-(i + 1), ONE, 0));
    }
    TrackShape s(3, 1, vertices, normals, {3, 2, 1, 1});
    // Index k of a side is the k-th vertex out from the centre: on the left,
    // index 3 is the fourth (the outer one, stored first).
    const struct {
        TrackShape::ESide side;
        int index, stored;
    } cases[] = {{TrackShape::ES_Left, 0, 3}, {TrackShape::ES_Left, 1, 2},  {TrackShape::ES_Left, 2, 1},
                 {TrackShape::ES_Left, 3, 0}, {TrackShape::ES_Right, 0, 3}, {TrackShape::ES_Right, 1, 4}};
    for (const auto& c : cases) {
        EXPECT_EQ(s.getVertex(c.side, c.index), vertices[c.stored]) << c.side << " " << c.index;
        EXPECT_EQ(s.getNormal(c.side, c.index), normals[c.stored]) << c.side << " " << c.index;
    }
    EXPECT_DEATH(s.getVertex(TrackShape::ES_Right, 2), "0 <= index && index <= getNumSegmentsEachSide\\(side\\)");
    EXPECT_DEATH(s.getNormal(TrackShape::ES_Left, 4), "0 <= index && index <= getNumSegmentsEachSide\\(side\\)");
}

TEST(SectionGeometry, GroundHeightFromTheFaceUnderThePointOrTheLastFace) {
    // A section along +z from z = 10 to 20, half width 4; the right outer
    // vertex of the end shape raised by 4.0, so the right faces slope.
    TrackShape start = shapeOf(Vector3Fx(0, 0, 10 * ONE), Vector3Fx(-4 * ONE, 0, 0));
    TrackShape end = shapeOf(Vector3Fx(0, 0, 20 * ONE), Vector3Fx(-4 * ONE, 0, 0), Vector3Fx(0, 4 * ONE, 0));
    const UnitFace faces[] = {
        // left half, flat: (S0, S1, E0) and (E1, E0, S1) on the left side
        face({1, 1, 0}, {1, 1, 1}, {0, 1, 0}, 1),
        face({0, 1, 1}, {0, 1, 0}, {1, 1, 1}, 1),
        // right half: (S0, S1, E0) flat, then (E1, E0, S1) which rises towards E1
        face({1, 0, 0}, {1, 0, 1}, {0, 0, 0}, 0),
        face({0, 0, 1}, {0, 0, 0}, {1, 0, 1}, 0),
    };
    TrackSection s;
    s.mLength = 10 * ONE;
    s.mDirection = Vector3Fx(0, 0, ONE);
    s.mStartShapeAngle = s.mEndShapeAngle = 6434;
    s.mStartShape = &start;
    s.mEndShape = &end;
    s.mFaces = faces;
    s.mFaceCount = 4;
    Vector3Fx out;
    // On the left half: flat.
    EXPECT_EQ(s.computeGroundPosition(-ONE, 3 * ONE, out), 0);
    // Near E1 on the sloped triangle: plane through (-4,0,10), (0,0,20), (-4,4,20).
    // Reference: the plane's height at x = -3.5, z = 19.5 is 4 (z - 10)/10 ... solved in double.
    auto planeY = [](double x, double z) {
        // Corners E1 (-4, 4, 20), E0 (0, 0, 20), S1 (-4, 0, 10): y = a x + b z + c.
        double a = -1.0, b = 0.4, c = -8.0;  // fits all three corners
        return a * x + b * z + c;
    };
    ASSERT_NEAR(planeY(-4, 20), 4, 1e-12);
    ASSERT_NEAR(planeY(0, 20), 0, 1e-12);
    ASSERT_NEAR(planeY(-4, 10), 0, 1e-12);
    fx32 h = s.computeGroundPosition(3 * ONE + ONE / 2, 9 * ONE + ONE / 2, out);
    EXPECT_NEAR(h / 4096.0, planeY(-3.5, 19.5), 2.0 / 4096);
    EXPECT_EQ(out.y, h);
    EXPECT_EQ(out.x, -3 * ONE - ONE / 2);
    // Outside every face (beyond the right edge) the last face's plane still gives the height.
    h = s.computeGroundPosition(6 * ONE, 9 * ONE, out);
    EXPECT_NEAR(h / 4096.0, planeY(-6, 19), 2.0 / 4096);
    EXPECT_GT(h, 0);
    // Without faces the height is 0.
    s.mFaceCount = 0;
    s.mFaces = nullptr;
    EXPECT_EQ(s.computeGroundPosition(6 * ONE, 9 * ONE, out), 0);
}

TEST(SectionGeometry, RoadNormalAndDirectionOnAFlatRing) {
    LoadedTrack t(generate(trackgen::Options{}));
    for (int i = 0; i < t.info.getNumSections(); ++i) {
        const TrackSection* s = t.section(i);
        for (fx32 side : {-7 * ONE, -ONE, 0, 3 * ONE}) {
            Vector3Fx n, d;
            s->computeCurrentShapeNormal(side, s->mLength / 2, n);
            EXPECT_EQ(n, Vector3Fx(0, ONE, 0)) << i << " " << side;
            s->computeCurrentShapeDir(side, s->mLength / 2, d);
            // n x direction: the section's right.
            EXPECT_EQ(d, Vector3Fx(0, ONE, 0).crossProduct(s->mDirection));
        }
    }
}

TEST(SectionGeometry, SpaceTestBetweenStartPlanes) {
    LoadedTrack t(generate(trackgen::Options{}));
    const TrackSection* s = t.section(2);
    Vector3Fx inside, before, after;
    s->computePosition(0, s->mLength / 2, inside);
    s->computePosition(0, -ONE, before);
    s->computePosition(0, s->mLength + ONE, after);
    EXPECT_TRUE(s->isInSectionSpace(inside));
    EXPECT_FALSE(s->isInSectionSpace(before));
    EXPECT_FALSE(s->isInSectionSpace(after));
    // A section with neither next link nor pair fails with a trace.
    TrackSection lone = *s;
    lone.mNextLeft = lone.mNextRight = nullptr;
    EXPECT_FALSE(lone.isInSectionSpace(inside));
}

TEST(SectionGeometry, BordersAndSideEdges) {
    trackgen::Options o;
    o.ring = false;
    o.sections = 2;
    o.borders = true;
    LoadedTrack t(generate(o));
    const TrackSection* s = t.section(0);
    Segment2D b;
    s->getBorder2D(TrackShape::ES_Right, b);
    EXPECT_EQ(b.mStart, Vector2Fx(8 * ONE, 0));
    EXPECT_EQ(b.mEnd, Vector2Fx(8 * ONE, 10 * ONE));
    s->getBorder2D(TrackShape::ES_Left, b);
    EXPECT_EQ(b.mStart, Vector2Fx(-8 * ONE, 0));
    EXPECT_EQ(b.mEnd, Vector2Fx(-8 * ONE, 10 * ONE));
    EXPECT_EQ(s->getSideVector(TrackShape::ES_Right), Vector3Fx(0, 0, ONE));
    Segment2D edge = s->getSideSegment2D(TrackShape::ES_Right);
    EXPECT_EQ(edge.mStart, Vector2Fx(-8 * ONE, 0));  // right is -x
    EXPECT_EQ(edge.mEnd, Vector2Fx(-8 * ONE, 10 * ONE));
}

TEST(SectionGeometry, LinkTestWalksThreeSectionsOfOneBranch) {
    trackgen::Options o;
    o.crossRoad = true;  // an extra section 8 pairs with section 4
    LoadedTrack t(generate(o));
    const TrackSection* crossing = t.section(8);
    ASSERT_TRUE(crossing->hasFlag(TrackSection::EF_CrossRoad));
    ASSERT_EQ(t.section(4)->mCrossRoadPair, crossing);
    struct Case {
        const TrackSection* a;
        const TrackSection* b;
        bool linked;
    } cases[] = {
        {t.section(2), t.section(2), true},  {t.section(3), t.section(2), true},   {t.section(4), t.section(2), true},
        {t.section(5), t.section(2), false}, {t.section(1), t.section(2), false}, {crossing, t.section(3), true},
        {crossing, t.section(4), true},      {crossing, t.section(1), false},     {nullptr, t.section(1), false},
        {t.section(1), nullptr, false},
    };
    for (const Case& c : cases)
        for (TrackShape::ESide side : {TrackShape::ES_Left, TrackShape::ES_Right})
            EXPECT_EQ(static_cast<bool>(TrackSection::sIsLinked(c.a, c.b, side)), c.linked)
                << (c.a ? c.a->mId : -1) << " " << (c.b ? c.b->mId : -1);
    // No fallback to the other branch.
    TrackSection onlyLeft = *t.section(2);
    onlyLeft.mNextRight = nullptr;
    EXPECT_TRUE(TrackSection::sIsLinked(t.section(3), &onlyLeft, TrackShape::ES_Left));
    EXPECT_FALSE(TrackSection::sIsLinked(t.section(3), &onlyLeft, TrackShape::ES_Right));
}

TEST(SectionHistory, EnteringKeepsTheMostRecentFirst) {
    TrackSectionHistory one(1);
    EXPECT_EQ(one.getCount(), 2);
    TrackSectionHistory h(3);
    TrackSection a, b, c, d;
    h.enter(&a);
    h.enter(&a);  // already at the head: nothing changes
    EXPECT_EQ(h.get(0), &a);
    EXPECT_EQ(h.get(1), nullptr);
    h.enter(&b);
    h.enter(&c);
    h.enter(&d);
    EXPECT_EQ(h.get(0), &d);
    EXPECT_EQ(h.get(1), &c);
    EXPECT_EQ(h.get(2), &b);
    h.reset();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(h.get(i), nullptr);
}

// A straight road along +z (its right towards -x) banked 20 degrees, its
// right side down, with one side of no segments: that side runs on from
// the centre vertex opposite to the other, so a side distance there names a
// point off the road on the road's plane, and the road normal holds on
// both sides of the centre line. Hand values: the right axis
// (-cos 20, -sin 20, 0), the normal (-sin 20, cos 20, 0).
TEST(SectionGeometry, ARoadWithASideOfNoSegments) {
    const double c = std::cos(20 * M_PI / 180), s = std::sin(20 * M_PI / 180);
    for (bool leftless : {true, false}) {
        SCOPED_TRACE(leftless ? "no left segments" : "no right segments");
        trackgen::Options o = straight(3);
        o.bank = 20;
        (leftless ? o.leftSegments : o.rightSegments) = 0;
        LoadedTrack t(generate(o));
        ASSERT_TRUE(t.loaded) << t.info.getLoadError();
        const TrackSection* section = t.section(0);
        const TrackShape* shape = section->mStartShape;
        const TrackShape::ESide bare = leftless ? TrackShape::ES_Left : TrackShape::ES_Right;
        EXPECT_EQ(shape->getNumSegmentsEachSide(bare), 0);
        const Vector3Fx right = shape->getShapeDir(TrackShape::ES_Right);
        EXPECT_NEAR(right.x, -c * ONE, 2);
        EXPECT_NEAR(right.y, -s * ONE, 2);
        EXPECT_EQ(shape->getShapeDir(TrackShape::ES_Left), -right);
        // Three off the centre line on the side of no road, five along.
        const fx32 across = leftless ? -3 * ONE : 3 * ONE;
        const double sign = leftless ? 1 : -1;  // left lies towards +x
        Vector3Fx p;
        section->computePosition(across, 5 * ONE, p);
        EXPECT_NEAR(p.x, sign * 3 * c * ONE, 4);
        EXPECT_NEAR(p.y, sign * 3 * s * ONE, 4);
        EXPECT_NEAR(p.z, 5 * ONE, 4);
        for (fx32 side : {-2 * ONE, -1, 0, 2 * ONE}) {
            Vector3Fx n;
            section->computeCurrentShapeNormal(side, 5 * ONE, n);
            EXPECT_NEAR(n.x, -s * ONE, 3) << side;
            EXPECT_NEAR(n.y, c * ONE, 3) << side;
            EXPECT_EQ(n.z, 0) << side;
        }
        // The ground under a point off the road is the road's plane run on.
        Vector3Fx ground;
        const fx32 h = section->computeGroundPosition(leftless ? -2 * ONE : 2 * ONE, 5 * ONE, ground);
        EXPECT_NEAR(h, sign * 2 * s * ONE, 4);
    }
}
