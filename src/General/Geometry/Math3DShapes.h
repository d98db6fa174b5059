// The framework's Fixed bounding volumes and 2D primitives: the boxes aabb
// and aabb2 (defined in General/Math/Math3DBox.h), the oriented box obbox (a
// local box whose corners are carried through a matrix), the circle and the
// 2D segment lineSeg2, each with its overlap tests.
#pragma once
#include <cstdint>

#include "General/Math/Math3D.h"
#include "General/Math/Math3DBox.h"

namespace Math3D {

// Corner numbering shared by both box kinds ('-' min, '+' max, x y z):
// 0 (-,-,-) 1 (-,+,-) 2 (+,+,-) 3 (+,-,-) 4 (+,+,+) 5 (-,+,+) 6 (-,-,+) 7 (+,-,+).
// Twelve triangles: min-z, max-z, max-y, min-y, min-x, max-x faces, two each.
extern const uint16_t kBoxFacesIndices[36];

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
