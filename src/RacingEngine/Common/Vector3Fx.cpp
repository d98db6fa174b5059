// Vector3Fx: single-precision lengths and normalisation, the perpendicular
// and the deviated direction of the particle emitters.
#include "RacingEngine/Common/Vector3Fx.h"

#include "General/Math/Constants.h"
#include "RacingEngine/Common/QuaternionFx.h"
#include "RacingEngine/Common/SR_Random.h"
#include "General/Debug/Assert.h"

fx32 Vector3Fx::distance(const Vector3Fx& o) const { return distance(static_cast<const VecFx32&>(o)); }

fx32 Vector3Fx::distance(const VecFx32& o) const { return (*this - o).getNorm(); }

fx32 Vector3Fx::distanceSQ(const Vector3Fx& o) const {
    Vector3Fx d = *this - o;
    uint64_t sum = static_cast<uint64_t>(fxa::mul(d.x, d.x)) + static_cast<uint64_t>(fxa::mul(d.y, d.y)) +
                   static_cast<uint64_t>(fxa::mul(d.z, d.z));
    return fxa::low32(static_cast<int64_t>(sum) >> 12);
}

fx32 Vector3Fx::getNorm() const {
    return gFloatToFx32(gFloatLength(gFx32ToFloat(x), gFx32ToFloat(y), gFx32ToFloat(z)));
}

void Vector3Fx::normalize() { gSafeNormalize(this, this); }

void Vector3Fx::print() const {
    TRACE("Vector is %2.4f %2.4f %2.4f\n", static_cast<double>(gFx32ToFloat(x)), static_cast<double>(gFx32ToFloat(y)),
          static_cast<double>(gFx32ToFloat(z)));
}

Vector3Fx Vector3Fx::perpendicular() const {
    Vector3Fx p;
    VEC_CrossProduct(this, &UNIT_X, &p);
    // Nearly parallel to the x axis (or very short): use the y axis instead.
    if (VEC_DotProduct(&p, &p) <= 9) VEC_CrossProduct(this, &UNIT_Y, &p);
    p.normalize();
    return p;
}

Vector3Fx Vector3Fx::deviantBySpin(const fx32& angleDegrees, const Vector3Fx& up, fx32 spin) const {
    Vector3Fx axis = (up == ZERO) ? perpendicular() : up;
    QuaternionFx q;
    FromAngleAxis(q, *this, spin);
    axis = q * axis;
    // Degrees times pi/180 as a 32.32 factor, rounded half up.
    fx32 radians = fxa::low32((static_cast<int64_t>(angleDegrees) * 74961321 + (INT64_C(1) << 31)) >> 32);
    FromAngleAxis(q, axis, radians);
    return q * *this;
}

Vector3Fx Vector3Fx::randomDeviant(const fx32& angleDegrees, const Vector3Fx& up) const {
    // A random spin from 0 to 2 pi about this vector.
    return deviantBySpin(angleDegrees, up, gMulFx32(Random::sUnitRandom(), PI2.raw()));
}

Vector3Fx Vector3Fx::operator/(fx32 fScalar) const {
    QZK_ASSERT(fScalar != 0);
    fx32 inv = gDivFx32(4096, fScalar);
    return Vector3Fx(gMulFx32(x, inv), gMulFx32(y, inv), gMulFx32(z, inv));
}
