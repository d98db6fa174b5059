// Bounding volumes and 2D primitives: box construction, scaling and
// enclosing boxes, the oriented box's corners and ray test, and the 2D
// overlap tests of boxes, circles and segments.
#include "General/Geometry/Math3DShapes.h"

#include <utility>

#include "General/Geometry/Math3DGeometry.h"
#include "General/Math/Constants.h"

namespace Math3D {

// Twelve triangles of three corner indices each, in the corner numbering given in the header. aabb
// and obbox both point their Faces_indices at this one table, so the two box kinds must number
// their corners the same way.
const uint16_t kBoxFacesIndices[36] = {0, 2, 1, 0, 3, 2, 4, 7, 6, 4, 6, 5, 1, 4, 5, 1, 2, 4,
                                       0, 7, 3, 0, 6, 7, 0, 5, 6, 0, 1, 5, 4, 2, 3, 4, 3, 7};
const uint16_t* const aabb::Faces_indices = kBoxFacesIndices;
const uint16_t* const obbox::Faces_indices = kBoxFacesIndices;

namespace {

// Which corners take the max coordinate on x, y and z (corner table order).
constexpr bool kCornerMax[8][3] = {{false, false, false}, {false, true, false}, {true, true, false},
                                   {true, false, false},  {true, true, true},   {false, true, true},
                                   {false, false, true},  {true, false, true}};

// On a tie minOf returns a and maxOf returns a, so equal values come back unchanged.
Fixed minOf(Fixed a, Fixed b) { return b < a ? b : a; }
Fixed maxOf(Fixed a, Fixed b) { return a < b ? b : a; }
Fixed absOf(Fixed a) { return a < REAL_ZERO ? -a : a; }

// Lowers lo and raises hi to take in p (strict comparisons).
void widen(vec3& lo, vec3& hi, const vec3& p) {
    // Each test is an if and not an else-if. Starting from kLowStart and kHighStart, the first
    // point therefore sets both lo and hi on every axis.
    if (p.x < lo.x) lo.x = p.x;
    if (p.y < lo.y) lo.y = p.y;
    if (p.z < lo.z) lo.z = p.z;
    if (p.x > hi.x) hi.x = p.x;
    if (p.y > hi.y) hi.y = p.y;
    if (p.z > hi.z) hi.z = p.z;
}

// aabb::set takes the x and y bounds before the z bounds, so lo.z and hi.z go last.
aabb boxFrom(const vec3& lo, const vec3& hi) {
    aabb out;
    out.set(lo.x, lo.y, hi.x, hi.y, lo.z, hi.z);
    return out;
}

// Starting values for widen: any real point lowers kLowStart and raises kHighStart. When no point
// is widened in, both come back as they are.
const vec3 kLowStart(REAL_MAX, REAL_MAX, REAL_MAX);
const vec3 kHighStart(REAL_MIN, REAL_MIN, REAL_MIN);

// The corner farthest along n (g) and the one farthest against it (f),
// relative to origin, projected on n.
void projectCorners(const aabb2& box, const vec2& origin, const vec2& n, Fixed& along, Fixed& against) {
    Fixed gx, fx, gy, fy;
    // The sign of each component of n picks the box edge that lies farther along n. Example: with
    // n = (-1, 0), box x from 2 to 5 and origin 0, gx = 2 and fx = 5, so along = -2 and against =
    // -5. While min <= max, along is never below against.
    if (n.x < REAL_ZERO) {
        gx = box.min.x - origin.x;
        fx = box.max.x - origin.x;
    } else {
        gx = box.max.x - origin.x;
        fx = box.min.x - origin.x;
    }
    if (n.y < REAL_ZERO) {
        gy = box.min.y - origin.y;
        fy = box.max.y - origin.y;
    } else {
        gy = box.max.y - origin.y;
        fy = box.min.y - origin.y;
    }
    along = n.x * gx + n.y * gy;
    against = n.x * fx + n.y * fy;
}

}  // namespace

// Each axis is rebuilt around its centre c with half-extent h times k. Example: x from 2 to 6 with
// k = 2 gives c = 4 and h = 4, so x runs 0 to 8. With k = -1, h = -2 and minOf/maxOf still give 2
// to 6.
aabb aabb::scaling(Fixed k) const {
    aabb out;
    // Pointer tables let one loop serve all three axes.
    const Fixed* lo[3] = {&min.x, &min.y, &min.z};
    const Fixed* hi[3] = {&max.x, &max.y, &max.z};
    Fixed* outLo[3] = {&out.min.x, &out.min.y, &out.min.z};
    Fixed* outHi[3] = {&out.max.x, &out.max.y, &out.max.z};
    for (int i = 0; i < 3; ++i) {
        const Fixed c = REAL_0_5 * (*lo[i] + *hi[i]);
        const Fixed h = (REAL_0_5 * (*hi[i] - *lo[i])) * k;
        *outLo[i] = minOf(c - h, c + h);
        *outHi[i] = maxOf(c - h, c + h);
    }
    return out;
}

// A box's min and max are its extreme corners, so widening by those two is enough. With n == 0 the
// result keeps the start values.
aabb aabb::coumputeAabb(const aabb* boxes, unsigned n) {
    vec3 lo = kLowStart, hi = kHighStart;
    for (unsigned i = 0; i < n; ++i) {
        widen(lo, hi, boxes[i].min);
        widen(lo, hi, boxes[i].max);
    }
    return boxFrom(lo, hi);
}

// A new box is empty and dirty. rayIntersect returns false and update does nothing until create is
// called.
obbox::obbox() : empty(1), matrix(mat4::identity()), dirty(1) {}

obbox& obbox::operator=(const obbox& other) {
    if (this == &other) return *this;
    min = other.min;
    max = other.max;
    size = other.size;
    for (int i = 0; i < 8; ++i) {
        corners[i] = other.corners[i];
        localCorners[i] = other.localCorners[i];
    }
    empty = other.empty;
    matrix = other.matrix;
    dirty = other.dirty;
    return *this;
}

// Each axis is swapped into min <= max. Example: p0 = (3,0,0) and p1 = (1,2,2) give min.x = 1 and
// max.x = 3. Setting dirty lets the next update transform the corners.
void obbox::create(const vec3& p0, const vec3& p1) {
    dirty = 1;
    empty = 0;
    min = p0;
    max = p1;
    if (max.x < min.x) std::swap(min.x, max.x);
    if (max.y < min.y) std::swap(min.y, max.y);
    if (max.z < min.z) std::swap(min.z, max.z);
    size = max - min;
    for (int i = 0; i < 8; ++i) {
        // Corners follow the kCornerMax order, which the face table relies on. The world corners
        // equal the local ones until update.
        corners[i] = vec3(kCornerMax[i][0] ? max.x : min.x, kCornerMax[i][1] ? max.y : min.y,
                          kCornerMax[i][2] ? max.z : min.z);
        localCorners[i] = corners[i];
    }
}

void obbox::update(const mat4& m) {
    // After one update clears dirty, later matrices are ignored until the next create.
    if (empty != 0 || dirty == 0) return;
    matrix = m;
    dirty = 0;
    // min and max are rebuilt as the axis-aligned box of the transformed corners.
    min = kLowStart;
    max = kHighStart;
    for (int i = 0; i < 8; ++i) {
        const vec3& p = localCorners[i];
        // By this indexing, m[0..2], m[4..6] and m[8..10] carry the local x, y and z axes, and
        // m[12..14] is the translation.
        corners[i] = vec3(p.x * m[0] + p.y * m[4] + m[12] + p.z * m[8], p.x * m[1] + p.y * m[5] + m[13] + p.z * m[9],
                          p.x * m[2] + p.y * m[6] + m[14] + p.z * m[10]);
        widen(min, max, corners[i]);
    }
}

// The first triangle in table order that ray_intersect_triangle accepts wins, not the nearest one.
// The outputs are written only on a hit.
bool obbox::rayIntersect(const vec3& origin, const vec3& dir, vec3* hit, Fixed* t, Fixed* u, Fixed* v,
                         uint16_t* face) const {
    if (empty != 0) return false;
    for (int k = 0; k < 12; ++k) {
        const vec3& V0 = corners[Faces_indices[3 * k]];
        const vec3& V1 = corners[Faces_indices[3 * k + 1]];
        const vec3& V2 = corners[Faces_indices[3 * k + 2]];
        Fixed tl, ul, vl;
        if (!ray_intersect_triangle(origin, dir, V0, V1, V2, &tl, &ul, &vl)) continue;
        // For example k = 4, the first max-y triangle, gives face 12.
        if (face != nullptr) *face = static_cast<uint16_t>(3 * k);
        if (u != nullptr) *u = ul;
        if (v != nullptr) *v = vl;
        if (t != nullptr) *t = tl;
        // The hit point is rebuilt from the barycentric u and v of the triangle V0, V1, V2.
        if (hit != nullptr) *hit = V0 + (V1 - V0) * ul + (V2 - V0) * vl;
        return true;
    }
    return false;
}

// Uses the world corners, so the result reflects the last update. With n == 0 it keeps the start
// values.
aabb obbox::coumputeAabb(const obbox* boxes, unsigned n) {
    vec3 lo = kLowStart, hi = kHighStart;
    for (unsigned i = 0; i < n; ++i)
        for (const vec3& c : boxes[i].corners) widen(lo, hi, c);
    return boxFrom(lo, hi);
}

// Sums the squared distance from the centre to the box, only on axes where the centre lies
// outside. Example: centre (0,0), box x from 3 to 5, y from -1 to 1, radius 3: d2 = 9, and 9 < 9
// is false. A centre inside the box adds nothing on either axis.
bool circle::intersectFast(const aabb2& box) const {
    Fixed d2;
    if (centre.x < box.min.x) {
        const Fixed d = centre.x - box.min.x;
        d2 += d * d;
    } else if (centre.x > box.max.x) {
        const Fixed d = centre.x - box.max.x;
        d2 += d * d;
    }
    if (centre.y < box.min.y) {
        const Fixed d = centre.y - box.min.y;
        d2 += d * d;
    } else if (centre.y > box.max.y) {
        const Fixed d = centre.y - box.max.y;
        d2 += d * d;
    }
    return d2 < radius * radius;
}

void lineSeg2::getBoudingBox(aabb2& out) const {
    // Per-axis min and max of the two endpoints, so the endpoint order does not matter.
    out.min = vec2(minOf(p0.x, p1.x), minOf(p0.y, p1.y));
    out.max = vec2(maxOf(p0.x, p1.x), maxOf(p0.y, p1.y));
}

bool aabb2::intersectFast(const aabb2& other) const {
    // Inclusive: boxes sharing an edge, such as x from 0 to 2 against x from 2 to 4, count as
    // overlapping.
    return max.x >= other.min.x && other.max.x >= min.x && max.y >= other.min.y && other.max.y >= min.y;
}

bool intersectFast(const aabb2& a, const aabb2& b) { return a.intersectFast(b); }

// b entirely below or above a gives 0. b below a but touching it at a0 gives 4. b reaching into a
// from below gives 6, or 2 when it also covers a; the depth is then b1 - a0. Example: a from 0 to
// 10 and b from -3 to 4 give code 6 and depth 4. Codes 0 and 4 leave the depth
// default-constructed.
int intersectDetail_AABB_1D(const Fixed& a0, const Fixed& a1, const Fixed& b0, const Fixed& b1, Fixed* depth) {
    int code = 0;
    Fixed d;
    if (b0 < a0) {
        if (a0 < b1) {
            code = a1 < b1 ? 2 : 6;
            d = b1 - a0;
        } else if (b1 == a0) {
            code = 4;
        }
    } else if (b0 <= a1) {
        // a0 <= b0 <= a1: the depth is the smaller in magnitude of b0 - a1
        // and a0 - b1, a0 - b1 on a tie.
        if (b1 <= a1)
            code = 7;
        else if (b0 < a1)
            code = 3;
        else
            code = 1;
        // Example: a from 0 to 10 and b from 8 to 12 give code 3, up = -2 and down = -12, so the
        // depth is -2.
        const Fixed up = b0 - a1, down = a0 - b1;
        // The magnitudes are taken in 64 bits so that the most negative raw value negates without
        // overflow.
        const int64_t mu = up.raw() < 0 ? -static_cast<int64_t>(up.raw()) : up.raw();
        const int64_t md = down.raw() < 0 ? -static_cast<int64_t>(down.raw()) : down.raw();
        d = mu < md ? up : down;
    }
    if (depth != nullptr) *depth = d;
    return code;
}

bool intersectDetail(const aabb2& a, const aabb2& b, Fixed* dx, Fixed* dy, unsigned* flags) {
    Fixed ex, ey;
    const int cx = intersectDetail_AABB_1D(a.min.x, a.max.x, b.min.x, b.max.x, &ex);
    const int cy = intersectDetail_AABB_1D(a.min.y, a.max.y, b.min.y, b.max.y, &ey);
    // Codes run 0 to 7, so each fits in four bits. Example: cx = 3 and cy = 7 give 115.
    if (flags != nullptr) *flags = static_cast<unsigned>(cx + 16 * cy);
    if (dx != nullptr) *dx = ex;
    if (dy != nullptr) *dy = ey;
    // Touching codes (4 and 1) are non-zero, so boxes that only touch count as intersecting.
    return cx != 0 && cy != 0;
}

bool aabb2::intersectDetail(const aabb2& other, Fixed* dx, Fixed* dy, unsigned* flags) const {
    return Math3D::intersectDetail(*this, other, dx, dy, flags);
}

bool aabb2::intersectFast(const lineSeg2& seg) const {
    aabb2 bb;
    seg.getBoudingBox(bb);
    // Bounding-box rejection first; the line test below only settles segments whose boxes overlap.
    if (!intersectFast(bb)) return false;
    // The segment direction turned a quarter turn; it points the same way as the normal used in
    // intersectDetail.
    const vec2 n = normalize(vec2(seg.p1.y - seg.p0.y, seg.p0.x - seg.p1.x));
    Fixed r, s;
    projectCorners(*this, seg.p0, n, r, s);
    // Since along is never below against, these branches come to true exactly when along >= 0 and
    // against <= 0, that is, when the segment's line passes through or touches the box.
    if (r < REAL_ZERO) return s >= REAL_ZERO;
    if (s <= REAL_ZERO) return true;
    if (r > REAL_ZERO) return false;
    return s >= REAL_ZERO;
}

bool intersectFast(const aabb2& box, const lineSeg2& seg) { return box.intersectFast(seg); }

bool aabb2::intersectDetail(const lineSeg2& seg, vec2* normal, vec2* axis, Fixed* depthN, Fixed* depthAxis) const {
    aabb2 bb;
    seg.getBoudingBox(bb);
    Fixed ex, ey;
    const int cx = intersectDetail_AABB_1D(min.x, max.x, bb.min.x, bb.max.x, &ex);
    intersectDetail_AABB_1D(min.y, max.y, bb.min.y, bb.max.y, &ey);
    // The same inclusive y overlap test that a zero y code would signal; ey is still kept for the
    // depth below.
    if (bb.max.y < min.y || max.y < bb.min.y) return false;
    if (cx == 0) return false;
    const vec2 tdir = normalize(vec2(seg.p1.x - seg.p0.x, seg.p1.y - seg.p0.y));
    const vec2 n(tdir.y, -tdir.x);
    Fixed C, A;
    projectCorners(*this, seg.p0, n, C, A);
    // Strict: a line that only touches a corner (A or C zero) is not reported, unlike
    // intersectFast.
    const bool straddles = (A > REAL_ZERO && C < REAL_ZERO) || (A < REAL_ZERO && C > REAL_ZERO);
    if (!straddles) return false;
    if (normal != nullptr) *normal = n;
    // The smaller push along the normal. Example: C = 3 and A = -1 give -1.
    if (depthN != nullptr) *depthN = absOf(A) < absOf(C) ? A : C;
    // On equal magnitudes the x axis is chosen.
    const bool yShallower = absOf(ey) < absOf(ex);
    if (depthAxis != nullptr) *depthAxis = yShallower ? ey : ex;
    if (axis != nullptr) *axis = yShallower ? vec2(REAL_ZERO, REAL_ONE) : vec2(REAL_ONE, REAL_ZERO);
    return true;
}

bool intersectDetail(const aabb2& box, const lineSeg2& seg, vec2* normal, vec2* axis, Fixed* depthN,
                     Fixed* depthAxis) {
    return box.intersectDetail(seg, normal, axis, depthN, depthAxis);
}

}  // namespace Math3D
