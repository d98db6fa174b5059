// The framework's Fixed bounding volumes and 2D primitives: the 3D box
// aabb, the oriented box obbox (a local box whose corners are carried
// through a matrix), the 2D box aabb2, the circle and the 2D segment
// lineSeg2, each with its overlap tests.
#pragma once
#include <cstdint>

#include "General/Math/Math3D.h"

namespace Math3D {

// Corner numbering shared by both box kinds ('-' min, '+' max, x y z):
// 0 (-,-,-) 1 (-,+,-) 2 (+,+,-) 3 (+,-,-) 4 (+,+,+) 5 (-,+,+) 6 (-,-,+) 7 (+,-,+).
// Twelve triangles: min-z, max-z, max-y, min-y, min-x, max-x faces, two each.
extern const uint16_t kBoxFacesIndices[36];

struct aabb {
    vec3 min, max;

    static const uint16_t* const Faces_indices;

    // Orders each pair: min gets the smaller, max the larger value.
    void set(const Fixed& x0, const Fixed& y0, const Fixed& x1, const Fixed& y1, const Fixed& z0, const Fixed& z1);
    // Same centre, half-extents times k (a negative k stays a valid box).
    aabb scaling(Fixed k) const;
    // The box enclosing all n boxes; with n = 0 min is REAL_MIN and max REAL_MAX.
    static aabb coumputeAabb(const aabb* boxes, unsigned n);
};

struct lineSeg2;

struct aabb2 {
    vec2 min, max;

    // Inclusive overlap: boxes that share an edge overlap.
    bool intersectFast(const aabb2& other) const;
    bool intersectDetail(const aabb2& other, Fixed* dx, Fixed* dy, unsigned* flags) const;
    bool intersectFast(const lineSeg2& seg) const;
    bool intersectDetail(const lineSeg2& seg, vec2* normal, vec2* axis, Fixed* depthN,
                         Fixed* depthAxis) const;
};

struct circle {
    vec2 centre;
    Fixed radius;

    // Strict: a circle that only touches the box does not intersect it.
    bool intersectFast(const aabb2& box) const;
};

struct lineSeg2 {
    vec2 p0, p1;

    void getBoudingBox(aabb2& out) const;
};

class obbox {
public:
    obbox();
    virtual ~obbox() = default;
    obbox(const obbox& other) = default;
    obbox& operator=(const obbox& other);

    static const uint16_t* const Faces_indices;

    // Builds the local box from two corner points (any order per axis).
    void create(const vec3& p0, const vec3& p1);
    // Carries the local corners through m; only the first update after a
    // create takes effect.
    void update(const mat4& m);
    // The first of the twelve triangles (in table order) that the ray's line
    // meets; face is the triangle's first index position in the table.
    bool rayIntersect(const vec3& origin, const vec3& dir, vec3* hit, Fixed* t, Fixed* u, Fixed* v,
                      uint16_t* face) const;
    // The box enclosing the current corners of all n boxes.
    static aabb coumputeAabb(const obbox* boxes, unsigned n);

    vec3 min, max;
    vec3 size;
    vec3 corners[8];
    vec3 localCorners[8];
    int32_t empty;
    mat4 matrix;
    int32_t dirty;
};

// Overlap code (0 to 7) of [b0, b1] against [a0, a1]; depth when not null.
int intersectDetail_AABB_1D(const Fixed& a0, const Fixed& a1, const Fixed& b0, const Fixed& b1, Fixed* depth);

bool intersectFast(const aabb2& a, const aabb2& b);
// True when both axes overlap; dx, dy and flags (x code + 16 y code) are
// written whatever the result.
bool intersectDetail(const aabb2& a, const aabb2& b, Fixed* dx, Fixed* dy, unsigned* flags);
bool intersectFast(const aabb2& box, const lineSeg2& seg);
bool intersectDetail(const aabb2& box, const lineSeg2& seg, vec2* normal, vec2* axis, Fixed* depthN,
                     Fixed* depthAxis);

}  // namespace Math3D
