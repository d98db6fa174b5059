// The swept-sphere hit test that letter bubbles, coins and the other
// pick-up objects share: a kart's motion of this frame, from its previous
// to its current position, against a sphere of the object's radius plus
// the kart's collision-sphere radius.
#pragma once
#include "General/Math/Boolean.h"
#include "General/Math/FxTypes.h"
#include "General/Math/FxVec.h"

class Car;
class CollideObject;
struct CollideResult;

namespace SweptHit {

// The rounded fx32 product, held at the ends of the fx32 range.
fx32 mulSaturated(fx32 a, fx32 b);

// Whether the motion from p to q passes within radius of centre: behind p
// (t < 0) by the distance from p, beyond q by the distance from q, else by
// the distance from the line (rounded fx32 squares).
Boolean sweepHits(const VecFx32& centre, fx32 radius, const VecFx32& p, const VecFx32& q);

// The kart's motion of this frame against a sphere of radius at centre,
// the kart's own sphere radius added.
Boolean kartSweepHits(const Car& kart, const VecFx32& centre, fx32 radius);

// The pick-up objects' hit: other is a kart filed in section whose motion
// of this frame meets the sphere; the result names receiver and other and
// is a hit, else it is empty.
CollideResult sectionKartHit(CollideObject* receiver, CollideObject* other, int section, const VecFx32& centre,
                             fx32 radius);

}  // namespace SweptHit
