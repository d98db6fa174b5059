// Circle: a circle on the track plane, and the swept test of two moving
// circles that the kart-to-kart resolver builds its capsule sweep on.
#pragma once
#include "General/Math/Boolean.h"
#include "RacingEngine/Common/Vector2Fx.h"

class Circle {
public:
    Circle() : mRadius(0) {}
    Circle(const Vector2Fx& centre, int32_t radius) : mRadius(radius), mCenter(centre) {}

    Vector2Fx getCenter() const { return mCenter; }
    fx32 getRadius() const { return mRadius; }
    void setCenter(const Vector2Fx& centre) { mCenter = centre; }
    void setRadius(int32_t radius) { mRadius = radius; }

    // True when the centres are at most the sum of the radii apart.
    Boolean circleTest(const Circle& other) const;

    // First moment t (0..4096 of the interval) at which the circles, moved by
    // m1 and m2 over the interval, touch; contact is the midpoint of the two
    // centres at t. False (t and contact untouched) when they never touch
    // within the interval.
    static Boolean sTestMovingCircleCircle(const Circle& c1, const Circle& c2, const Vector2Fx& m1, const Vector2Fx& m2,
                                           int32_t& t, Vector2Fx& contact);

    // Diagnostic: sweeps two fixed circle pairs, one that meets and one
    // that does not, and traces the outcome and time of each.
    static void doUnitTest();

    fx32 mRadius;
    Vector2Fx mCenter;
};
