// The swept-sphere hit test.
#include "RacingEngine/GamePlay/TrackObject/KartContact/SweptHit.h"

#include <cstdint>

#include "General/Math/FxArith.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Physics/Contact/CollideResult.h"

namespace SweptHit {

// The result of fxa::mul gets 2048 added before 12 bits are dropped, rounding half up: 6144
// becomes (6144 + 2048) >> 12 = 2. The result is then clamped to the int32 range.
fx32 mulSaturated(fx32 a, fx32 b) {
    const int64_t p = (fxa::mul(a, b) + 2048) >> 12;
    if (p > INT32_MAX) return INT32_MAX;
    if (p < INT32_MIN) return INT32_MIN;
    return static_cast<fx32>(p);
}

Boolean sweepHits(const VecFx32& c, fx32 r, const VecFx32& p, const VecFx32& q) {
    VecFx32 v, move, d, toEnd;
    // v runs from the start of the step to the centre, and move is the whole step.
    VEC_Subtract(&c, &p, &v);
    VEC_Subtract(&q, &p, &move);
    VEC_Normalize(&move, &d);
    // t is the length of v along the step's direction: how far along the step the centre's foot
    // lies.
    const fx32 t = VEC_DotProduct(&v, &d);
    // Centre behind the start: the distance from p decides.
    if (t < 0) return VEC_Mag(&v) < r;
    // Foot beyond the step's length: the distance from q decides.
    if (VEC_Mag(&move) < t) {
        VEC_Subtract(&c, &q, &toEnd);
        return VEC_Mag(&toEnd) < r;
    }
    const fx32 m = VEC_Mag(&v);
    // r² + t² − |v|² ≥ 0 means the distance from the line, √(|v|² − t²), is at most r, so touching
    // counts here, while the end cases need strictly less. For example, r = 3, t = 4 and |v| = 5
    // give 9 + 16 − 25 = 0, a hit.
    return fxa::sub64(fxa::add64(mulSaturated(r, r), fxa::mulRound(t, t)), fxa::mulRound(m, m)) >= 0;
}

Boolean kartSweepHits(const Car& kart, const VecFx32& centre, fx32 radius) {
    const Vector3Fx& p = kart.mBehavior.getPrevPosition();
    const Vector3Fx& q = kart.mBehavior.getPosition();
    // Adding the kart's sphere radius to the object's lets the kart's centre path alone be tested.
    return sweepHits(centre, fxa::add32(radius, kart.mSphere.mRadius), VecFx32{p.x, p.y, p.z}, VecFx32{q.x, q.y, q.z});
}

CollideResult sectionKartHit(CollideObject* receiver, CollideObject* other, int section, const VecFx32& centre,
                             fx32 radius) {
    CollideResult r;
    // Only cars are tested; null or any other class gives the empty result.
    if (other == nullptr || other->getClass() != ECO_Car) return r;
    const Car* kart = static_cast<const Car*>(other);
    // A kart filed in another section misses even when its path crosses the sphere.
    if (kart->getTrackSectionIndex() != section) return r;
    if (!kartSweepHits(*kart, centre, radius)) return r;
    r.mReceiver = receiver;
    r.mOther = other;
    r.mHit = True;
    return r;
}

}  // namespace SweptHit
