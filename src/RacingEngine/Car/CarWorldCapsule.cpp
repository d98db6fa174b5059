// The footprint capsule a collide object tests a kart with
// (CollideObject::getWorldCapsule). It reads the kart's place and heading, so
// it lives with the kart rather than with the collide objects below it.
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Physics/Shapes/Capsule2D.h"
#include "RacingEngine/Track/CollideObject.h"

Capsule2D CollideObject::getWorldCapsule(const Capsule2D& shape, const Car& kart) const {
    Capsule2D out;
    out.init(shape.mFrontLength, shape.mBackLength, shape.mRadius, False);
    Vector2Fx direction(kart.mBodyFrame.m[2][0], kart.mBodyFrame.m[2][2]);
    direction.normalize();
    out.update(Vector2Fx(kart.mPosition.x, kart.mPosition.z), direction);
    return out;
}
