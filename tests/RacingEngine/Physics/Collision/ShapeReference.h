// References for the collision-shape tests, written from the arithmetic
// rules with 128-bit integers, single precision where the rules use it, and
// double precision for the geometry itself.
#pragma once
#include <cmath>
#include <cstdint>

#include "tests/RacingEngine/Common/Reference.h"

namespace sref {

struct V2 {
    int32_t x, y;
};

inline int32_t mul(int32_t a, int32_t b) { return ref::mulSat(a, b); }
inline int32_t add(int32_t a, int32_t b) { return ref::add(a, b); }
inline int32_t sub(int32_t a, int32_t b) { return ref::add(a, -static_cast<int64_t>(b)); }
// Length in single precision, rounded half away from zero.
inline int32_t norm(int32_t x, int32_t y) {
    float fx = ref::toF(x), fy = ref::toF(y);
    return ref::toFx(std::sqrt(fx * fx + fy * fy));
}
inline V2 unit(int32_t x, int32_t y) {
    float fx = ref::toF(x), fy = ref::toF(y);
    float r = 1.0f / std::sqrt(fx * fx + fy * fy);
    return {ref::toFx(fx * r), ref::toFx(fy * r)};
}
// Nearest point of segment s-e to p, and its position.
inline int32_t nearest(V2 s, V2 e, V2 p, V2& out) {
    int32_t dx = sub(e.x, s.x), dy = sub(e.y, s.y);
    int32_t len = norm(dx, dy);
    int32_t len2 = mul(len, len);
    if (len2 == 0) {
        out = s;
        return 0;
    }
    int32_t n = add(mul(sub(p.x, s.x), dx), mul(sub(p.y, s.y), dy));
    if (n < 0) {
        out = s;
        return 0;
    }
    int32_t t = ref::div(n, len2);
    if (t > 4096) {
        out = e;
        return 4096;
    }
    out = {add(s.x, mul(t, dx)), add(s.y, mul(t, dy))};
    return t;
}
inline double real(int32_t v) { return v / 4096.0; }

}  // namespace sref
