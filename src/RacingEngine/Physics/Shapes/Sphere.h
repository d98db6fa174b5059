// Sphere: a ball in space (coins, tables, falling objects, projectiles).
#pragma once
#include "General/Math/Boolean.h"
#include "RacingEngine/Common/Vector3Fx.h"

class Sphere {
public:
    Sphere() : mRadius(0) {}
    Sphere(const Vector3Fx& centre, int32_t radius) : mRadius(radius), mCenter(centre) {}

    // The centres are at most the sum of the radii apart.
    Boolean isCollsionWithSphere(const Sphere& other) const {
        return Boolean(mCenter.distance(other.mCenter) <= fxa::add32(mRadius, other.mRadius));
    }

    fx32 mRadius;
    Vector3Fx mCenter;
};
