// CollisionResolver: the kart-to-kart collision of one racing frame. Two
// karts' capsules are swept from their previous to their current places in
// the frame of the second kart's section; when they touch, the impact cue
// plays, the karts are pushed apart and both collision records are filled.
#pragma once
#include "General/Math/Boolean.h"
#include "RacingEngine/Common/Vector2Fx.h"
#include "RacingEngine/Physics/Shapes/Capsule2D.h"

class Car;
class CarOnTrack;
class CollisionResult;
class SResource;

class CollisionResolver {
public:
    // Reads the parameters from the karts' common behaviour resource; a
    // missing resource leaves them all 0.
    static void sInitCommonParameters(const SResource* behavior);

    // The pair test. With keepA (keepB) the kart is neither pushed nor
    // marked near nor given the collided car. True on a hit.
    static Boolean resolveCapsule2D(Car& a, Car& b, Boolean keepA, Boolean keepB);
    // Swept capsule test; t is the first moment of contact (0..4096 of the moves).
    static Boolean sMovingCapsuleCapsuleTest(const Capsule2D& a, const Capsule2D& b, const Vector2Fx& moveA,
                                             const Vector2Fx& moveB, int32_t& t, Vector2Fx& contact);
    static void sComputeCollisionType(Car& a, Car& b, const Capsule2D& capA, const Capsule2D& capB,
                                      const Vector2Fx& direction, Boolean keepA);
    static void sComputeCollisionType(CollisionResult& a, CollisionResult& b, const Capsule2D& capA,
                                      const Capsule2D& capB, const Vector2Fx& direction, Boolean keepA);
    static void sComputeCollisionAreaAndSide(Car& x, Car& y, const Capsule2D& capX, const Capsule2D& capY);
    static void sComputeCollisionAreaAndSide(CollisionResult& x, const CollisionResult& y, const Capsule2D& capX,
                                             const Capsule2D& capY);
    static void sComputeBounceDirection(Car& a, Car& b, const Capsule2D& capA, const Capsule2D& capB,
                                        Boolean keepA);
    // An older bounce rule on the first track position's current capsule.
    static void sComputeBounceDirection(CarOnTrack& first, CarOnTrack& second, CollisionResult& firstResult,
                                        CollisionResult& secondResult, Boolean keepFirst);
    // The kart's current capsule centred on its track position.
    static void sComputeCapsule2D(Car& car, Capsule2D& out);
    static void sComputeCapsule2DLast(Car& car, Capsule2D& out);

    // Cosine of an angle given in fx32 degrees, from the sine/cosine table.
    static fx32 sCosDegrees(fx32 degrees);

    static fx32 sParamFrontRearTypeAngle;
    static fx32 sParamFrontRearAreaAngle;
    static fx32 sParamCornerAreaAngle;
    static fx32 sParamCollisionHeightDiff;
    static fx32 sParamExtraCorrectDistance;
};
