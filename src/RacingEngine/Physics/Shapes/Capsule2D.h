// Capsule2D: the footprint of a kart on the track plane, an axis from back
// to front swept by a radius, usually in the (side, forward) coordinates of a
// track section; with its tests against segments, circles, other capsules
// and triangles.
#pragma once
#include "General/Math/Boolean.h"
#include "RacingEngine/Common/Angle.h"
#include "RacingEngine/Common/Vector2Fx.h"
#include "RacingEngine/Physics/Shapes/Circle.h"
#include "RacingEngine/Physics/Shapes/Line2D.h"
#include "RacingEngine/Physics/Shapes/Segment2D.h"

class SectionFrame;
class Fx32Triangle;

// The named points of a capsule.
enum ECapsulePoint { ECP_Front = 0, ECP_Center = 1, ECP_Back = 2 };

class Capsule2D {
public:
    Capsule2D() = default;

    // Shape only: lengths, radius and bounding radius; the capsule stands at
    // the origin facing (0, 1.0), or (0, -1.0) when reversed.
    void init(int32_t frontLength, int32_t backLength, int32_t radius, Boolean reversed);
    // Places the capsule at centre facing direction (made unit length).
    void update(const Vector2Fx& centre, const Vector2Fx& direction);
    void move(const Vector2Fx& delta);
    // Front and back from centre and half-axis.
    void calculate();
    // Turns the capsule to a heading given relative to the section's axes;
    // a section whose axes do not span the plane leaves it unchanged.
    void setDirectionAngle(Angle& angle, const SectionFrame* section);
    // Splits a length along a heading into the section's side and forward
    // axes (sine rule). False, outputs untouched, when the section is
    // missing or its axes are parallel.
    static Boolean calculateSideAndForwardDistance(Angle angle, int32_t length, const SectionFrame* section,
                                                   int32_t& side, int32_t& forward);

    const Vector2Fx& getPointPosition(int point) const;
    void computeFrontVector(Vector2Fx& v) const { v = mFront - mCenter; }
    void computeBackVector(Vector2Fx& v) const { v = mBack - mCenter; }
    Line2D toLine() const { return Line2D(mCenter, mDirection); }
    // Capsule point named by a position t on the axis (front, centre, back thirds).
    static int determinePoint(int32_t t);

    // Capsule against a segment: front first, then back, then centre.
    // frontOrCentre is False only when the front misses and the back touches.
    Boolean segmentIntersection(const Segment2D& segment, Boolean& frontOrCentre, int32_t& t) const;
    // Capsule in section coordinates against a circle in world x/z.
    Boolean capsuleCircleCollision(const Circle& circle, const SectionFrame* section, Vector2Fx& nearest,
                                   int32_t& t) const;
    Boolean capsuleCircleCollision(const Circle& circle, const SectionFrame* section) const;
    // Capsule and circle taken in the same coordinates.
    Boolean capsuleCircleCollisionWorld(const Circle& circle) const;
    // Which of the other capsule's points (front, centre, back) lies nearest
    // to this capsule's axis.
    void capsuleCapsuleFindNearestPoint(const Capsule2D& other, int& which) const;
    Boolean capsuleCapsuleCollision(const Capsule2D& other, int& which) const;
    static Boolean sCapsuleCapsuleCollision(const Capsule2D& c1, const Capsule2D& c2, Vector2Fx& p1, Vector2Fx& p2);
    // Capsule in section coordinates against a triangle in world x/z.
    Boolean capsuleTriangleCollision(const Fx32Triangle& t, const SectionFrame* section, Vector2Fx& onAxis,
                                     Vector2Fx& onTriangle) const;

    Segment2D axis() const { return Segment2D(mFront, mBack); }

    Vector2Fx mFront;
    Vector2Fx mBack;
    fx32 mFrontLength = 0;
    fx32 mBackLength = 0;
    Vector2Fx mDirection{0, 4096};
    Vector2Fx mHalfAxis;
    Vector2Fx mCenter;
    fx32 mRadius = 0;
    fx32 mBoundingRadius = 0;
};
