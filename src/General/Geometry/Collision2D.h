// Swept contact of two moving 2D shapes over the last time step: boxes and
// segments given at the end of the step, with the step's displacements. On
// contact the output tells how far back in time (toi) and by how much each
// shape must move to undo the overlap.
#pragma once
#include "General/Geometry/Math3DShapes.h"

struct Collision2DInput {
    Math3D::vec2 firstMove;   // displacement of the first shape during the step
    Math3D::vec2 secondMove;  // displacement of the second shape during the step
    Fixed duration;           // length of the step; 0 means no test
};

struct Collision2DOutput {
    Math3D::vec2 extra0;         // not written by the contact tests; free for the caller
    Math3D::vec2 firstBackOff;   // share of the first displacement within the last toi
    Math3D::vec2 secondBackOff;  // the same for the second shape
    Math3D::vec2 extra1, extra2; // not written by the contact tests; free for the caller
    Fixed toi;                   // time before the end of the step when the shapes part, plus one raw unit; 0 when none
};

// Each returns whether the shapes overlap at some moment of the step;
// output may be null. Shapes that only touch do not collide.
bool collision_AABB_AABB(const Math3D::aabb2& first, const Math3D::aabb2& second, const Collision2DInput& input,
                         Collision2DOutput* output);
bool collision_Line_AABB(const Math3D::lineSeg2& first, const Math3D::aabb2& second, const Collision2DInput& input,
                         Collision2DOutput* output);
bool collision_AABB_Line(const Math3D::aabb2& first, const Math3D::lineSeg2& second, const Collision2DInput& input,
                         Collision2DOutput* output);
// Two segments on the axes of their two unit normals. Each axis gives the
// open interval of step times during which the projections overlap; the
// segments collide when the intervals of both axes and the step share a
// moment, so a pass-through within the step is caught and two axes that
// overlap only at different moments are not taken for contact.
bool collision_Line_Line(const Math3D::lineSeg2& first, const Math3D::lineSeg2& second, const Collision2DInput& input,
                         Collision2DOutput* output);
