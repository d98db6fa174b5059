// PathAnimal: the steps that crocodiles and sharks share as they follow
// their obstacle path: placing the track position on the start point,
// the position of a path point, the turn on the spot about the start
// point's road normal, and the hit on a kart with the throw that flips it
// over and slides it sideways away from the animal.
#pragma once
#include "General/Math/Boolean.h"
#include "General/Math/FxTypes.h"
#include "RacingEngine/Common/Vector3Fx.h"
#include "RacingEngine/Physics/Contact/CollideResult.h"

class CollideObject;
class VOR_AIPathTrackObject;
struct ObstaclePathPoint;

namespace PathAnimal {

constexpr fx32 kHalfTurn = 737280;   // 180.0: a point where the animal turns about
constexpr fx32 kFullTurn = 1474560;  // 360.0: a point where the shark dives

// The track position on the start point (section, forward, side; the
// capsule set) and the object's position at that point.
void place(VOR_AIPathTrackObject& animal, fx32 front, fx32 back, fx32 radius);
// The world point of a path point in its section; the origin for a
// section the loaded track lacks.
Vector3Fx pointPosition(const ObstaclePathPoint& point);
// Advances the cursor to the next point and sets target to its position;
// False (target kept) without a cursor.
Boolean advanceTarget(VOR_AIPathTrackObject& animal, Vector3Fx& target);
// The turn marker of the cursor's target point; 0 without a cursor.
fx32 targetMarker(const VOR_AIPathTrackObject& animal);
// to - from with y dropped, made unit length (zero stays zero).
Vector3Fx flatDirection(const Vector3Fx& from, const Vector3Fx& to);
// heading turned by step degrees about the road normal of the start point
// (row vector times the rotation), made unit length; turned += step.
void turn(const VOR_AIPathTrackObject& animal, Vector3Fx& heading, fx32& turned, fx32 step);
// position += heading x (dt x speed), each a rounded, saturating product.
void glide(Vector3Fx& position, const Vector3Fx& heading, fx32 dt, fx32 speed);

// A kart whose capsule on its current section meets the circle of radius
// at the animal's (x, z): a hit naming the animal and the kart, carrying a
// 12-byte block with the nearest point of the kart's axis (x, z) and its
// place along the axis.
CollideResult hit(CollideObject& animal, const Vector3Fx& position, CollideObject* other, fx32 radius);
// The hit's reaction on the kart: a kart with a crate only loses the
// crate; otherwise it is turned over (roll 5 or 7) and thrown at 10.0
// away from the animal's side, whichever way it drove. Frees the block;
// True when the kart was thrown.
Boolean throwKart(const VOR_AIPathTrackObject& animal, const Vector3Fx& heading, fx32 radius, CollideInfo& info);

}  // namespace PathAnimal
