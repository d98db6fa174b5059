// Geometric queries on the Math3D types: rays, lines and segments against
// planes, rays against spheres and triangles, the distance of a point from
// a line, the side of a plane a triangle lies on, the world-space ray under
// a screen point and the launch velocity of a parabolic flight.
#pragma once
#include "General/Math/Math3D.h"

namespace Math3D {

// 0 on the plane, 1 in front, 2 behind, 3 spanning (one raw unit of tolerance).
int classify_triangle_plane(const triangle3& tri, plane& pl);

// Only rays pointing against the normal count; point may be null.
bool ray_intersect_plane(const vec3& origin, const vec3& dir, plane& pl, vec3* point);
// The line must run from the front toward the back; point and t may be null.
bool line_intersect_plane(const vec3& p0, const vec3& p1, plane& pl, vec3* point, Fixed* t);
// As the line test, limited to 0 <= t <= ONE.
bool segment_intersect_plane(const vec3& p0, const vec3& p1, plane& pl, vec3* point, Fixed* t);

// dir is taken as a unit vector; true when the sphere lies ahead or holds the origin.
bool ray_intersect_sphere(const vec3& origin, const vec3& dir, const vec3& centre, Fixed radius);

// Two-sided; the whole line through the ray counts. t, u and v must not be null.
bool ray_intersect_triangle(const vec3& origin, const vec3& dir, const vec3& V0, const vec3& V1, const vec3& V2,
                            Fixed* t, Fixed* u, Fixed* v);
// Triangle form with the hit point; every output may be null. On a miss the
// outputs receive the values the vertex form left (unscaled u and v, t 0)
// and hit is not written.
bool ray_intersect_triangle(const vec3& origin, const vec3& dir, const triangle3& tri, vec3* hit, Fixed* t,
                            Fixed* u, Fixed* v);

Fixed dis_point_to_line(const vec3& p, const vec3& a, const vec3& b);

// Cofactor inverse; the identity when the determinant is below one raw unit.
mat4 inverse_cofactor(const mat4& m);

void get_pick_ray(Fixed width, Fixed height, const mat4& view, const mat4& proj, const vec2& screen, vec3* origin,
                  vec3* dir);

// (horizontal, vertical) launch speed rising to height and landing at
// distance; (0, 0) when the gravity is not positive.
vec2 get_parabola_muzzle_velocity(const Fixed& gravity, const Fixed& distance, const Fixed& height);

}  // namespace Math3D
