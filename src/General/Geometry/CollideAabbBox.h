// Contact of two 2D boxes with a contact point chosen from how their
// intervals overlap on each axis.
#pragma once
#include <cstdint>

#include "General/Geometry/Math3DShapes.h"

// A movement direction code of the callers; 4 selects the second set of
// contact rules.
typedef int32_t eDirection;

// Whether the boxes overlap or touch; on contact, and when contact is not
// null, a contact point.
bool CollideAabbBox(const Math3D::aabb2& a, const Math3D::aabb2& b, eDirection direction, Math3D::vec2* contact);
