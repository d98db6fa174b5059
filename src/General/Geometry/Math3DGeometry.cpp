// Ray, line, segment, sphere and triangle queries, point-to-line distance,
// the screen pick ray and the parabola launch velocity. Every product is a
// rounded Fixed product and every sum wraps, as the Math3D types do.
#include "General/Geometry/Math3DGeometry.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "General/Math/Constants.h"
#include "General/Math/FxSqrt.h"

namespace Math3D {

namespace {

// dot(normal, p) - d: positive in front of the plane.
Fixed signedDistance(const plane& pl, const vec3& p) { return dot(pl.normal, p) - pl.d; }

// Determinant of the 3x3 matrix (a b c / d e f / g h i), inner pairs first.
Fixed det3(Fixed a, Fixed b, Fixed c, Fixed d, Fixed e, Fixed f, Fixed g, Fixed h, Fixed i) {
    // Cofactor expansion along the first row, each 2x2 minor built from rounded products before
    // its outer product.
    return a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
}

// Determinant of m without row r and column c, rows and columns kept in order.
Fixed minor4(const mat4& m, int r, int c) {
    // Fills the nine entries of the 3x3 minor in row-major order, skipping row r and column c, so
    // det3 sees them in the order its expansion expects.
    Fixed v[9];
    int n = 0;
    for (int rr = 0; rr < 4; ++rr) {
        if (rr == r) continue;
        for (int cc = 0; cc < 4; ++cc)
            if (cc != c) v[n++] = m(rr, cc);
    }
    return det3(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
}

}  // namespace

// A vertex counts as on the plane when its signed distance lies within plus or minus EPSILON. Only
// all three on, all three in front or all three behind give 0, 1 or 2; any mix gives 3, even two
// in front with one on the plane.
int classify_triangle_plane(const triangle3& tri, plane& pl) {
    int front = 0, behind = 0;
    for (const vec3* p : {&tri.V0, &tri.V1, &tri.V2}) {
        const Fixed s = signedDistance(pl, *p);
        if (s > EPSILON)
            ++front;
        else if (s < -EPSILON)
            ++behind;
    }
    const int on = 3 - front - behind;
    if (on == 3) return 0;
    if (front == 3) return 1;
    if (behind == 3) return 2;
    return 3;
}

// den is positive only when dir points against the normal by more than EPSILON, so rays parallel
// to the plane or leaving its back are rejected. For example, normal (0,1,0), d 0, origin (0,5,0)
// and dir (0,-1,0) give den 1, distance 5, t 5 and the point (0,0,0).
bool ray_intersect_plane(const vec3& origin, const vec3& dir, plane& pl, vec3* point) {
    const Fixed den = -dot(dir, pl.normal);
    if (den < EPSILON) return false;
    if (point == nullptr) return true;
    const Fixed t = signedDistance(pl, origin) / den;
    *point = origin + dir * t;
    return true;
}

namespace {
// e runs from p1 to p0, so den is at least EPSILON only when p0 lies farther in front than p1. tt
// is the fraction of the way from p0 toward p1. For example, distances 4 and -4 give den 8 and tt
// 0.5, the midpoint, since p0 - e*tt equals p0 + (p1 - p0)*tt.
bool lineOrSegment(const vec3& p0, const vec3& p1, plane& pl, vec3* point, Fixed* t, bool segment) {
    const vec3 e = p0 - p1;
    const Fixed den = dot(pl.normal, e);
    if (den < EPSILON) return false;
    const Fixed tt = signedDistance(pl, p0) / den;
    if (segment && (tt < REAL_ZERO || tt > REAL_ONE)) return false;
    if (point != nullptr) *point = p0 - e * tt;
    if (t != nullptr) *t = tt;
    return true;
}
}  // namespace

bool line_intersect_plane(const vec3& p0, const vec3& p1, plane& pl, vec3* point, Fixed* t) {
    return lineOrSegment(p0, p1, pl, point, t, false);
}

bool segment_intersect_plane(const vec3& p0, const vec3& p1, plane& pl, vec3* point, Fixed* t) {
    return lineOrSegment(p0, p1, pl, point, t, true);
}

// Solves t^2 + B t + c = 0 with B = 2 dot(dir, L), which needs a unit dir. The 4c term is a raw
// integer multiply, not a Fixed product. An origin inside the sphere makes c negative, so t0 is
// positive.
bool ray_intersect_sphere(const vec3& origin, const vec3& dir, const vec3& centre, Fixed radius) {
    const vec3 L = origin - centre;
    const Fixed b = dot(dir, L);
    const Fixed c = dot(L, L) - radius * radius;
    const Fixed B = b + b;
    const Fixed disc = B * B - Fixed::fromRaw(fxa::mul32(c.raw(), 4));
    if (disc < REAL_ZERO) return false;
    const Fixed s = sqrt_trunc(disc);
    const Fixed t0 = (s - B) / REAL_TWO;
    const Fixed t1 = (-B - s) / REAL_TWO;
    return t0 >= REAL_ZERO || t1 >= REAL_ZERO;
}

// When det is negative, T and det are both negated, so the bounds 0 <= u, 0 <= v and u + v <= det
// hold on either face. u and v are stored unscaled before each early return. t is written only on
// a hit, and its sign is never checked.
bool ray_intersect_triangle(const vec3& origin, const vec3& dir, const vec3& V0, const vec3& V1, const vec3& V2,
                            Fixed* t, Fixed* u, Fixed* v) {
    const vec3 E1 = V1 - V0, E2 = V2 - V0;
    const vec3 P = cross(dir, E2);
    Fixed det = dot(E1, P);
    vec3 T;
    if (det > REAL_ZERO) {
        T = origin - V0;
    } else {
        T = V0 - origin;
        det = -det;
    }
    if (det < EPSILON) return false;
    const Fixed uu = dot(T, P);
    *u = uu;
    if (uu < REAL_ZERO || uu > det) return false;
    const vec3 Q = cross(T, E1);
    const Fixed vv = dot(dir, Q);
    *v = vv;
    if (vv < REAL_ZERO || uu + vv > det) return false;
    const Fixed tt = dot(E2, Q);
    const Fixed inv = REAL_ONE / det;
    *t = tt * inv;
    *u = uu * inv;
    *v = vv * inv;
    return true;
}

// The hit point is rebuilt from the barycentric u and v after they have been divided by det.
bool ray_intersect_triangle(const vec3& origin, const vec3& dir, const triangle3& tri, vec3* hit, Fixed* t,
                            Fixed* u, Fixed* v) {
    Fixed tl, ul, vl;
    const bool found = ray_intersect_triangle(origin, dir, tri.V0, tri.V1, tri.V2, &tl, &ul, &vl);
    if (found && hit != nullptr) *hit = tri.V0 + (tri.V1 - tri.V0) * ul + (tri.V2 - tri.V0) * vl;
    if (u != nullptr) *u = ul;
    if (v != nullptr) *v = vl;
    if (t != nullptr) *t = tl;
    return found;
}

// N = D x (W x D) lies in the plane of the line and p, perpendicular to D and pointing toward p.
// Projecting W on the normalized N therefore gives the perpendicular distance.
Fixed dis_point_to_line(const vec3& p, const vec3& a, const vec3& b) {
    const vec3 D = b - a, W = p - a;
    const vec3 C = cross(W, D);
    vec3 N = cross(D, C);
    N.normalize();
    return dot(W, N);
}

// The output takes cof[4*c + r], the transposed cofactor (adjugate) entries, scaled by 1/det,
// where det is the row-0 expansion.
mat4 inverse_cofactor(const mat4& m) {
    Fixed cof[16];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            const Fixed d = minor4(m, r, c);
            cof[4 * r + c] = ((r + c) & 1) ? -d : d;
        }
    Fixed det;
    for (int c = 0; c < 4; ++c) det += m(0, c) * cof[c];
    const int64_t mag = det.raw() < 0 ? -static_cast<int64_t>(det.raw()) : det.raw();
    if (mag < EPSILON.raw()) return mat4::identity();
    const Fixed P = REAL_ONE / det;
    mat4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out(r, c) = cof[4 * c + r] * P;
    return out;
}

// Screen coordinates map to normalized device coordinates: x = 2 sx / width - 1, and y is flipped.
// Each is divided by the projection scale at flat index 0 or 5. The inverse view supplies the
// direction from its first three rows and the origin from elements 12 to 14.
void get_pick_ray(Fixed width, Fixed height, const mat4& view, const mat4& proj, const vec2& screen, vec3* origin,
                  vec3* dir) {
    if (width < EPSILON) width = REAL_ONE;
    if (height < EPSILON) height = REAL_ONE;
    const Fixed qx = screen.x / width;
    const Fixed px = qx + qx;
    const Fixed py = screen.y / height;
    const Fixed vx = (px - REAL_ONE) / proj[0];
    const Fixed vy = (REAL_ONE - (py + py)) / proj[5];
    const mat4 I = inverse_cofactor(view);
    vec3 d(vx * I[0] + vy * I[4] + I[8], vx * I[1] + vy * I[5] + I[9], vx * I[2] + vy * I[6] + I[10]);
    d.normalize();
    *dir = d;
    *origin = vec3(I[12], I[13], I[14]);
}

// Computes vy = sqrt(2 g |h|) with the sign of height, and T = 2 |vy| / g as the flight time. For
// example, g 10, height 5 and distance 20 give k 100, K 409600, R 40960, vy 10, T 2 and vx 10. A
// height of 0 gives T 0, so the result is (0, 0).
vec2 get_parabola_muzzle_velocity(const Fixed& gravity, const Fixed& distance, const Fixed& height) {
    vec2 result(REAL_ZERO, REAL_ZERO);
    // A zero or negative gravity has no flight: it would divide by zero or
    // take the root of a negative number.
    if (gravity <= REAL_ZERO) return result;
    const Fixed absHeight = height < REAL_ZERO ? -height : height;
    const float k = (gravity * REAL_TWO).toFloat() * absHeight.toFloat();
    float scaled = k * 4096.0f;
    scaled = k > 0.0f ? scaled + 0.5f : scaled - 0.5f;
    const int64_t K = Fixed::truncToInt64(scaled);
    const uint64_t R = K > 0 ? fxsqrt::isqrt64(static_cast<uint64_t>(K) << 12) : 0;
    const float sign = height > REAL_ZERO ? 1.0f : (height < REAL_ZERO ? -1.0f : 0.0f);
    const Fixed vy = Fixed(sign * (static_cast<float>(R) * (1.0f / 4096.0f)));
    const Fixed absVy = vy < REAL_ZERO ? -vy : vy;
    const Fixed T = (absVy * REAL_TWO) / gravity;
    if (T == REAL_ZERO) return result;
    result.x = distance / T;
    result.y = vy;
    return result;
}

}  // namespace Math3D
