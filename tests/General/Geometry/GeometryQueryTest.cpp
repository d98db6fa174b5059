// Ray, line, segment, sphere and triangle queries, the point-to-line
// distance, the pick ray and the parabola launch velocity: worked examples
// with exact raw values, and sweeps against double-precision geometry.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "General/Geometry/Math3DGeometry.h"
#include "General/Math/Constants.h"
#include "tests/General/Geometry/GeometryTestValues.h"
#include "tests/General/Math/MathRef.h"

using namespace Math3D;
using namespace geomtest;

namespace {
// Turns doubles into a raw vector by rounding each coordinate times 4096, so U(1, 0, 0) is (4096,
// 0, 0).
vec3 U(double x, double y, double z) { return V(std::lround(x * 4096), std::lround(y * 4096), std::lround(z * 4096)); }
// The plane z = 0: raw unit normal (0, 0, 1) at distance 0.
plane zPlane() { return plane{V(0, 0, 4096), R(0)}; }
}  // namespace

// The cases give the classes. All three vertices within one raw unit of the plane gives 0, all at
// least 2 raw above gives 1, and all at least 2 raw below gives 2. Any other mix gives 3,
// including {2, 0, 0} and {2, 1, 3}, where one vertex sits inside the one-unit band.
TEST(GeometryQuery, ClassifyTrianglePlane) {
    plane pl = zPlane();
    struct Case { int32_t z0, z1, z2; int expected; } cases[] = {
        {1, 1, 1, 0}, {-1, 0, 1, 0}, {2, 2, 2, 1}, {-2, -2, -2, 2}, {5 * 4096, -5 * 4096, 0, 3}, {2, 0, 0, 3}, {2, 1, 3, 3},
    };
    for (const Case& c : cases) {
        triangle3 tri{V(0, 0, c.z0), V(4096, 0, c.z1), V(0, 4096, c.z2)};
        EXPECT_EQ(classify_triangle_plane(tri, pl), c.expected) << c.z0 << " " << c.z1 << " " << c.z2;
    }
}

TEST(GeometryQuery, RayAndPlane) {
    plane pl = zPlane();
    vec3 point(R(7), R(7), R(7));
    EXPECT_TRUE(ray_intersect_plane(U(0, 0, 10), V(0, 0, -4096), pl, &point));
    EXPECT_EQ(point, V(0, 0, 0));
    // The direction (0.6, 0, −0.8) rounds to raw (2458, 0, −3277).
    EXPECT_TRUE(ray_intersect_plane(U(1, 2, 10), U(0.6, 0, -0.8), pl, &point));
    // t = 10 / 0.8 = 12.5 (den 3277 raw: 40960 * 4096 / 3277 = 51197 raw).
    EXPECT_EQ(point.x, R(4096 + static_cast<int32_t>((2458LL * 51197 + 2048) >> 12)));
    // A ray pointing away from the plane fails.
    EXPECT_FALSE(ray_intersect_plane(U(0, 0, 10), V(0, 0, 4096), pl, &point));
    // A direction with no z part runs parallel to the plane and fails.
    EXPECT_FALSE(ray_intersect_plane(U(0, 0, 10), V(4096, 0, 0), pl, &point));
    EXPECT_TRUE(ray_intersect_plane(U(0, 0, 10), V(0, 0, -4096), pl, nullptr));
    // A ray starting behind the plane reports the point behind its origin.
    EXPECT_TRUE(ray_intersect_plane(U(0, 0, -3), V(0, 0, -4096), pl, &point));
    EXPECT_EQ(point, V(0, 0, 0));
}

TEST(GeometryQuery, LineAndSegmentAgainstPlane) {
    plane pl = zPlane();
    vec3 point(R(9), R(9), R(9));
    Fixed t = R(-9);
    // Segment and line share the two points, and t is measured from a in units of b − a. From z =
    // 10 to z = 5 the plane lies at t = 10 / (10 − 5) = 2.0 (8192), beyond the segment's end. So
    // segment_intersect_plane fails and leaves point and t unchanged, while the line reports the
    // crossing. From 10 to −10 it lies at t = 0.5 (2048).
    EXPECT_FALSE(segment_intersect_plane(U(0, 0, 10), U(0, 0, 5), pl, &point, &t));
    EXPECT_EQ(t, R(-9));
    EXPECT_EQ(point, V(9, 9, 9));
    EXPECT_TRUE(line_intersect_plane(U(0, 0, 10), U(0, 0, 5), pl, &point, &t));
    EXPECT_EQ(t, R(8192));
    EXPECT_EQ(point, V(0, 0, 0));
    EXPECT_TRUE(segment_intersect_plane(U(0, 0, 10), U(0, 0, -10), pl, &point, &t));
    EXPECT_EQ(t, R(2048));
    EXPECT_EQ(point, V(0, 0, 0));
    // From back to front, or parallel, fails.
    EXPECT_FALSE(line_intersect_plane(U(0, 0, -10), U(0, 0, 5), pl, nullptr, nullptr));
    EXPECT_FALSE(line_intersect_plane(U(0, 0, 1), U(5, 0, 1), pl, nullptr, nullptr));
    // A segment ending exactly on the plane (t = ONE) counts, nulls allowed.
    EXPECT_TRUE(segment_intersect_plane(U(0, 0, 3), U(0, 0, 0), pl, nullptr, nullptr));
}

TEST(GeometryQuery, RayAndSphere) {
    const vec3 c = U(0, 0, 5);
    const Fixed r = R(4096);
    // A unit sphere centred at (0, 0, 5.0). A ray counts when the sphere lies ahead of or around
    // its origin: origins inside hit in any direction, a tangent ray at x = 1.0 (discriminant 0)
    // hits, and x = 1.01 misses. A tangent point behind the origin also misses.
    EXPECT_TRUE(ray_intersect_sphere(U(0, 0, 0), V(0, 0, 4096), c, r));    // ahead
    EXPECT_FALSE(ray_intersect_sphere(U(0, 0, 0), V(0, 0, -4096), c, r));  // wholly behind
    for (const vec3& d : {V(4096, 0, 0), V(0, -4096, 0), V(0, 0, -4096)})  // inside: any direction
        EXPECT_TRUE(ray_intersect_sphere(U(0, 0.5, 5), d, c, r));
    EXPECT_TRUE(ray_intersect_sphere(U(1, 0, 0), V(0, 0, 4096), c, r));  // grazes: disc = 0
    EXPECT_FALSE(ray_intersect_sphere(U(1.01, 0, 0), V(0, 0, 4096), c, r));
    EXPECT_FALSE(ray_intersect_sphere(U(1, 0, 10), V(0, 0, 4096), c, r));  // grazes behind

    // Against double precision away from the boundary.
    std::mt19937 rng(7);
    // Draws random origins, radii from 0.5 to 2.5, and unit directions built from two angles, with
    // b up to π.
    std::uniform_real_distribution<double> pos(-6, 6), ang(0, 6.283185307179586);
    int hits = 0;
    for (int i = 0; i < 3000; ++i) {
        const double ox = pos(rng), oy = pos(rng), oz = pos(rng), rad = 0.5 + std::abs(pos(rng)) / 3;
        const double a = ang(rng), b = ang(rng) / 2;
        const double dx = std::cos(a) * std::sin(b), dy = std::sin(a) * std::sin(b), dz = std::cos(b);
        // l is the origin relative to the centre; with a unit direction, the roots of |l + s·d|² =
        // r² are −bb ± √disc.
        const double lx = ox, ly = oy, lz = oz - 5;
        const double bb = dx * lx + dy * ly + dz * lz, cc = lx * lx + ly * ly + lz * lz - rad * rad;
        const double disc = bb * bb - cc;
        bool expected = false;
        // A hit needs real roots with the far root at or ahead of the origin, so a sphere wholly
        // behind misses while an origin inside hits.
        if (disc >= 0) expected = (-bb + std::sqrt(disc)) >= 0;
        // Cases close to either boundary are skipped, because rounding the inputs to raw units
        // could flip them.
        const double margin = disc >= 0 ? std::min(std::abs(disc), std::abs(-bb + std::sqrt(disc))) : -disc;
        if (margin < 0.05) continue;
        hits += expected;
        // The radius also goes through U, so it gets the same raw rounding.
        EXPECT_EQ(ray_intersect_sphere(U(ox, oy, oz), U(dx, dy, dz), c, U(rad, 0, 0).x), expected) << i;
    }
    EXPECT_GT(hits, 50);
}

TEST(GeometryQuery, RayAndTriangleExamples) {
    const vec3 v0 = V(0, 0, 0), v1 = V(4096, 0, 0), v2 = V(0, 4096, 0);
    Fixed t = R(5), u = R(5), v = R(5);
    // The triangle is (0,0,0), (1,0,0), (0,1,0) in z = 0. Straight down from (0.25, 0.25, 1) gives
    // t = 1.0 and barycentrics u = v = 0.25 (1024).
    EXPECT_TRUE(ray_intersect_triangle(U(0.25, 0.25, 1), V(0, 0, -4096), v0, v1, v2, &t, &u, &v));
    EXPECT_EQ(t, R(4096));
    EXPECT_EQ(u, R(1024));
    EXPECT_EQ(v, R(1024));
    // Straight up along the same line hits at t = −1.0 and still returns true; the sign of t is
    // not checked.
    EXPECT_TRUE(ray_intersect_triangle(U(0.25, 0.25, 1), V(0, 0, 4096), v0, v1, v2, &t, &u, &v));
    EXPECT_EQ(t, R(-4096));
    t = u = v = R(5);
    // A direction parallel to the triangle fails and writes none of the outputs.
    EXPECT_FALSE(ray_intersect_triangle(U(0.25, 0.25, 1), V(4096, 0, 0), v0, v1, v2, &t, &u, &v));
    EXPECT_EQ(t, R(5));
    EXPECT_EQ(u, R(5));
    EXPECT_EQ(v, R(5));
    // Outside the triangle: u and v keep their unscaled values.
    EXPECT_FALSE(ray_intersect_triangle(U(0.75, 0.75, 1), V(0, 0, -4096), v0, v1, v2, &t, &u, &v));
    // At (0.75, 0.75), u + v = 1.5 lies outside, and t is not written.
    EXPECT_EQ(t, R(5));

    triangle3 tri{v0, v1, v2};
    vec3 hit(R(1), R(1), R(1));
    // The overload taking triangle3 also returns the hit point, origin + t·dir: from (0.25, 0.5,
    // 3) down by 3.0 it reaches (1024, 2048, 0).
    EXPECT_TRUE(ray_intersect_triangle(U(0.25, 0.5, 3), V(0, 0, -4096), tri, &hit, &t, &u, &v));
    EXPECT_EQ(hit, V(1024, 2048, 0));
    EXPECT_EQ(t, R(3 * 4096));
    // All four outputs may be null.
    EXPECT_TRUE(ray_intersect_triangle(U(0.25, 0.5, 3), V(0, 0, -4096), tri, nullptr, nullptr, nullptr, nullptr));
    hit = V(1, 1, 1);
    EXPECT_FALSE(ray_intersect_triangle(U(2, 2, 3), V(0, 0, -4096), tri, &hit, nullptr, nullptr, nullptr));
    // A miss leaves the hit point untouched.
    EXPECT_EQ(hit, V(1, 1, 1));
}

TEST(GeometryQuery, RayAndTriangleAgainstDoublePrecision) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> pos(-4, 4);
    int hits = 0, checked = 0;
    // Random triangles, origins and directions, snapped to the raw grid, are checked against the
    // same edge-and-determinant solution in double precision.
    for (int i = 0; i < 4000; ++i) {
        double P[3][3], o[3], d[3];
        for (auto& p : P)
            for (double& x : p) x = pos(rng);
        for (double& x : o) x = pos(rng);
        for (double& x : d) x = pos(rng) / 4;
        // Snap the inputs to the raw grid so both sides see the same numbers.
        auto snap = [](double x) { return std::lround(x * 4096) / 4096.0; };
        for (auto& p : P)
            for (double& x : p) x = snap(x);
        for (double& x : o) x = snap(x);
        for (double& x : d) x = snap(x);
        const double e1[3] = {P[1][0] - P[0][0], P[1][1] - P[0][1], P[1][2] - P[0][2]};
        const double e2[3] = {P[2][0] - P[0][0], P[2][1] - P[0][1], P[2][2] - P[0][2]};
        // p = d × e2 and det = e1 · p; a small |det| means the ray runs almost along the
        // triangle's plane, so cases below 0.5 are skipped.
        const double p[3] = {d[1] * e2[2] - d[2] * e2[1], d[2] * e2[0] - d[0] * e2[2], d[0] * e2[1] - d[1] * e2[0]};
        const double det = e1[0] * p[0] + e1[1] * p[1] + e1[2] * p[2];
        if (std::abs(det) < 0.5) continue;
        const double tv[3] = {o[0] - P[0][0], o[1] - P[0][1], o[2] - P[0][2]};
        const double q[3] = {tv[1] * e1[2] - tv[2] * e1[1], tv[2] * e1[0] - tv[0] * e1[2], tv[0] * e1[1] - tv[1] * e1[0]};
        const double uu = (tv[0] * p[0] + tv[1] * p[1] + tv[2] * p[2]) / det;
        // u, v and t come from p and from q = tv × e1, each divided by det.
        const double vv = (d[0] * q[0] + d[1] * q[1] + d[2] * q[2]) / det;
        const double tt = (e2[0] * q[0] + e2[1] * q[1] + e2[2] * q[2]) / det;
        // Rays passing within 0.02 of an edge are skipped, since rounding could change the answer
        // there.
        const double margin = std::min({std::abs(uu), std::abs(vv), std::abs(1 - uu - vv)});
        if (margin < 0.02) continue;
        // Only a strictly interior point counts as a hit; as in the examples, t may be negative.
        const bool expected = uu > 0 && vv > 0 && uu + vv < 1;
        Fixed t, u, v;
        const vec3 a = U(P[0][0], P[0][1], P[0][2]), b = U(P[1][0], P[1][1], P[1][2]), c = U(P[2][0], P[2][1], P[2][2]);
        ASSERT_EQ(ray_intersect_triangle(U(o[0], o[1], o[2]), U(d[0], d[1], d[2]), a, b, c, &t, &u, &v), expected) << i;
        ++checked;
        if (!expected) continue;
        ++hits;
        EXPECT_NEAR(u.toFloat(), uu, 0.01);
        EXPECT_NEAR(v.toFloat(), vv, 0.01);
        // t gets a 2% relative tolerance because its error grows with its size.
        EXPECT_NEAR(t.toFloat(), tt, 0.02 * (1 + std::abs(tt)));
    }
    EXPECT_GT(hits, 100);
    EXPECT_GT(checked, 1000);
}

TEST(GeometryQuery, DistanceFromLine) {
    // For point (0, 3, 0) and the x axis the exact answer, 3.0, is 12288 raw. With the second
    // point at (1, 0, 0) the result is 12285, and at (5, 0, 0) it is 12150, so the result depends
    // on where the second point lies, not only on the line.
    EXPECT_EQ(dis_point_to_line(U(0, 3, 0), U(0, 0, 0), U(1, 0, 0)), R(12285));
    EXPECT_EQ(dis_point_to_line(U(0, 3, 0), U(0, 0, 0), U(5, 0, 0)), R(12150));
    // A point on the line gives 0, and so does a line whose two points coincide.
    EXPECT_EQ(dis_point_to_line(U(2, 0, 0), U(0, 0, 0), U(1, 0, 0)), R(0));
    EXPECT_EQ(dis_point_to_line(U(0, 3, 0), U(1, 1, 1), U(1, 1, 1)), R(0));
    // Against double precision for short lines, where the normalisation keeps its precision.
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> pos(-3, 3);
    for (int i = 0; i < 500; ++i) {
        const double p[3] = {pos(rng), pos(rng), pos(rng)}, a[3] = {pos(rng), pos(rng), pos(rng)};
        double d[3] = {pos(rng) / 3, pos(rng) / 3, pos(rng) / 3};
        const double dl = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        // Directions shorter than 0.3 and distances under 0.3 are skipped; the double-precision
        // distance is |w × d| / |d|.
        if (dl < 0.3) continue;
        const double w[3] = {p[0] - a[0], p[1] - a[1], p[2] - a[2]};
        const double c[3] = {w[1] * d[2] - w[2] * d[1], w[2] * d[0] - w[0] * d[2], w[0] * d[1] - w[1] * d[0]};
        const double dist = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]) / dl;
        if (dist < 0.3) continue;
        const Fixed got = dis_point_to_line(U(p[0], p[1], p[2]), U(a[0], a[1], a[2]),
                                            U(a[0] + d[0], a[1] + d[1], a[2] + d[2]));
        EXPECT_NEAR(got.toFloat(), dist, 0.02 * dist + 0.01) << i;
    }
}

TEST(GeometryQuery, PickRay) {
    mat4 proj;
    // The projection scales x by 2.0 and y by 1.5 on a 320 × 240 screen. The screen centre (160,
    // 120) gives a ray from the origin along +z.
    proj[0] = R(8192);
    proj[5] = R(6144);
    const mat4 view = mat4::identity();
    vec3 origin, dir;
    get_pick_ray(R(320 * 4096), R(240 * 4096), view, proj, vec2(R(160 * 4096), R(120 * 4096)), &origin, &dir);
    EXPECT_EQ(origin, V(0, 0, 0));
    EXPECT_EQ(dir, V(0, 0, 4096));
    get_pick_ray(R(320 * 4096), R(240 * 4096), view, proj, vec2(R(0), R(0)), &origin, &dir);
    // The top-left corner maps to −1 across and +1 up before the scales, so the direction is (−1 /
    // 2.0, 1 / 1.5, 1) = (−0.5, 0.667, 1), normalised to (−1573, 2097, 3147).
    EXPECT_EQ(dir, V(-1573, 2097, 3147));
    // Same as a double-precision normalisation of (-0.5, 0.6667, 1) within a raw unit or two.
    const double n = std::sqrt(0.25 + 0.6667 * 0.6667 + 1);
    EXPECT_NEAR(dir.x.raw(), -0.5 / n * 4096, 2);
    EXPECT_NEAR(dir.y.raw(), 0.6667 / n * 4096, 2);

    mat4 moved = mat4::identity();
    // A view translated by (10, 20, 30) puts the ray origin at (−10, −20, −30), the inverse of
    // that translation, and leaves the direction unchanged.
    moved[12] = R(10 * 4096);
    moved[13] = R(20 * 4096);
    moved[14] = R(30 * 4096);
    get_pick_ray(R(320 * 4096), R(240 * 4096), moved, proj, vec2(R(160 * 4096), R(120 * 4096)), &origin, &dir);
    EXPECT_EQ(origin, U(-10, -20, -30));
    EXPECT_EQ(dir, V(0, 0, 4096));

    // A width or height of 0 behaves as 1.0.
    vec3 o2, d2;
    get_pick_ray(R(0), R(0), view, proj, vec2(R(2048), R(1024)), &origin, &dir);
    get_pick_ray(R(4096), R(4096), view, proj, vec2(R(2048), R(1024)), &o2, &d2);
    EXPECT_EQ(dir, d2);
    EXPECT_EQ(origin, o2);
    // A singular view falls back to the identity.
    get_pick_ray(R(320 * 4096), R(240 * 4096), mat4(), proj, vec2(R(160 * 4096), R(120 * 4096)), &origin, &dir);
    EXPECT_EQ(dir, V(0, 0, 4096));
}

TEST(GeometryQuery, CofactorInverseAgainstDoublePrecision) {
    // A rotation about z by 30 degrees with a translation: the inverse
    // composed with the matrix is the identity within a few raw units.
    mat4 m = mat4::identity();
    // cos 30° ≈ 0.866 is 3547 raw, and sin 30° = 0.5 is 2048.
    m[0] = R(3547); m[1] = R(2048); m[4] = R(-2048); m[5] = R(3547);
    m[12] = R(5 * 4096); m[13] = R(-3 * 4096); m[14] = R(2 * 4096);
    const mat4 inv = inverse_cofactor(m);
    const mat4 id = mul(m, inv);
    // The product must match the identity within 8 raw units per entry.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(id(r, c).raw(), r == c ? 4096 : 0, 8) << r << c;
}

TEST(GeometryQuery, CofactorInverseMatchesTheRule) {
    // The rule in 128-bit arithmetic: 3x3 minors with inner pairs first,
    // every product rounded, sums wrapping; identity below one raw unit.
    auto m = [](int64_t a, int64_t b) { return int64_t(mref::mulRound(a, b)); };
    // w keeps the low 32 bits, which models a wrapping 32-bit sum.
    auto w = [](int64_t v) { return int64_t(mref::low32(v)); };
    // Expands a 3x3 minor along its first row; each inner 2x2 difference is computed and wrapped
    // before its outer product.
    auto det3 = [&](const int64_t* v) {
        return w(m(v[0], w(m(v[4], v[8]) - m(v[5], v[7]))) - m(v[1], w(m(v[3], v[8]) - m(v[5], v[6]))) +
                 m(v[2], w(m(v[3], v[7]) - m(v[4], v[6]))));
    };
    std::mt19937 rng(31);
    std::uniform_int_distribution<int32_t> small(-3 * 4096, 3 * 4096);
    for (int trial = 0; trial < 300; ++trial) {
        mat4 M;
        int64_t raw[16];
        for (int i = 0; i < 16; ++i) {
            // Every 50th trial zeroes the last two rows, which makes the matrix singular.
            raw[i] = trial % 50 == 0 && i >= 8 ? 0 : small(rng);  // some singular ones
            M[i] = R(static_cast<int32_t>(raw[i]));
        }
        int64_t cof[16];
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) {
                // Gathers the 3x3 minor that remains after removing row r and column c.
                int64_t v[9];
                int n = 0;
                for (int rr = 0; rr < 4; ++rr)
                    for (int cc = 0; cc < 4; ++cc)
                        if (rr != r && cc != c) v[n++] = raw[4 * rr + cc];
                const int64_t d = det3(v);
                // An odd r + c negates the minor, and the negation wraps too.
                cof[4 * r + c] = (r + c) % 2 ? w(-d) : d;
            }
        int64_t det = 0;
        // Expands the determinant along the first row using the cofactors.
        for (int c = 0; c < 4; ++c) det = w(det + m(raw[c], cof[c]));
        const mat4 got = inverse_cofactor(M);
        // A determinant smaller than one raw unit in size returns the identity.
        if (det > -1 && det < 1) {
            EXPECT_EQ(got, mat4::identity()) << trial;
            continue;
        }
        // P is 1 / det in raw units: 4096² over det.
        const int64_t P = mref::quot(int64_t(4096) * 4096, det);
        // Each entry is the cofactor with row and column swapped, times P: the transposed cofactor
        // matrix over the determinant.
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) EXPECT_EQ(got(r, c).raw(), mref::mulRound(cof[4 * c + r], P)) << trial;
    }
}

TEST(GeometryQuery, ParabolaMuzzleVelocity) {
    // g is 9.8 in raw (9.8 × 4096 ≈ 40141). For a target 4.0 away and 2.0 high, vy = √(2 · 9.8 ·
    // 2) ≈ 6.26 (25645) and vx = 4 · 9.8 / (2 · 6.26) ≈ 3.13 (12824). The signs of distance and
    // height carry over to the components.
    const Fixed g = R(40141);
    EXPECT_EQ(get_parabola_muzzle_velocity(g, R(0), R(0)), vec2(R(0), R(0)));
    EXPECT_EQ(get_parabola_muzzle_velocity(g, R(4 * 4096), R(2 * 4096)), vec2(R(12824), R(25645)));
    EXPECT_EQ(get_parabola_muzzle_velocity(g, R(4 * 4096), R(-2 * 4096)), vec2(R(12824), R(-25645)));
    EXPECT_EQ(get_parabola_muzzle_velocity(g, R(-4 * 4096), R(2 * 4096)), vec2(R(-12824), R(25645)));
    // Zero or negative gravity returns the zero vector, and so do a zero distance and height.
    EXPECT_EQ(get_parabola_muzzle_velocity(R(0), R(4 * 4096), R(2 * 4096)), vec2(R(0), R(0)));
    EXPECT_EQ(get_parabola_muzzle_velocity(R(-40141), R(4 * 4096), R(2 * 4096)), vec2(R(0), R(0)));
    // Physics in double precision: vy = sqrt(2 g h), vx = d g / (2 vy).
    for (double h : {0.5, 1.0, 3.0, 7.5})
        for (double d : {1.0, 6.0, 20.0}) {
            const vec2 v = get_parabola_muzzle_velocity(g, U(d, 0, 0).x, U(h, 0, 0).x);
            const double vy = std::sqrt(2 * 9.8 * h), vx = d * 9.8 / (2 * vy);
            EXPECT_NEAR(v.y.toFloat(), vy, 0.002 * vy + 0.001) << h << " " << d;
            EXPECT_NEAR(v.x.toFloat(), vx, 0.003 * vx + 0.002) << h << " " << d;
        }
}
