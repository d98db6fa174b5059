// Vector2Fx: single-precision lengths and normalisation, the saturated
// squared distance and the angle between two directions.
#include "RacingEngine/Common/Vector2Fx.h"

fx32 Vector2Fx::distance(const Vector2Fx& o) const { return (*this - o).getNorm(); }

fx32 Vector2Fx::getNorm() const { return gFloatToFx32(gFloatLength(gFx32ToFloat(x), gFx32ToFloat(y))); }

void Vector2Fx::normalize() {
    float fx = gFx32ToFloat(x), fy = gFx32ToFloat(y);
    float r = 1.0f / gFloatLength(fx, fy);
    x = gFloatToFx32(fx * r);
    y = gFloatToFx32(fy * r);
}

fx32 Vector2Fx::distanceSquare(const Vector2Fx& o) const {
    Vector2Fx d = *this - o;
    // Both squares are non-negative; a sum beyond the fx32 range saturates
    // so that far points never compare as near ones.
    int64_t sum = static_cast<int64_t>(gMulFx32(d.x, d.x)) + gMulFx32(d.y, d.y);
    return sum > INT32_MAX ? INT32_MAX : static_cast<fx32>(sum);
}

uint16_t Vector2Fx::calculateAngleIndex(const Vector2Fx& o) const { return gAcosIdx(dotProduct(o)); }

void gPrintVector2Fx(const Vector2Fx& v) {
    TRACE("%2.4f %2.4f \n", static_cast<double>(gFx32ToFloat(v.x)), static_cast<double>(gFx32ToFloat(v.y)));
}
