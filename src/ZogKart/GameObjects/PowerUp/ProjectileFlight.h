// ProjectileFlight: what the flying power-ups share: the heading of a
// direction against the track's, one frame of flight along the track with
// the border test, the mirror of a heading at a border, the sphere hit
// test against a kart and the drawing of a model above the projectile.
#pragma once
#include "General/Math/Boolean.h"
#include "General/Math/FxTypes.h"
#include "RacingEngine/Common/Angle.h"
#include "RacingEngine/Common/Vector3Fx.h"

class Car;
class CarOnTrack;
class CollideObject;
class ModelData;
class Weapon;

namespace ProjectileFlight {

// The signed angle from the track direction to direction: the arc cosine
// of their clamped dot product, negative when direction turns to the
// left of the track (direction.z * track.x - direction.x * track.z < 0).
Angle headingAgainst(const Vector3Fx& direction, const Vector3Fx& trackDirection);

// What one frame of flight met.
struct Step {
    // 0 no border, -1 the left one, 1 the right one.
    int border = 0;
    // The touched border's direction (unit, world space).
    Vector3Fx borderDirection;
};

// One frame of a projectile, weapon and filed being its two sides: its
// track position moves distance along direction (the heading against the
// lane written to heading), it moves to the sub-space of its new section,
// its position, up and side (direction x up) are taken from the track
// position, then the border test. A projectile killed at the border is
// thus already where it flew and leaves that sub-space for good.
Step fly(Weapon& weapon, CollideObject& filed, const Vector3Fx& direction, fx32 distance, Angle& heading);

// The horizontal heading forward mirrored at a border of direction
// borderDirection touched on side (-1 or 1); forward.y kept, the result
// unit length.
Vector3Fx bounce(const Vector3Fx& forward, const Vector3Fx& borderDirection, int side);

// A kart other than the owner whose collision sphere meets the sphere of
// radius at position.
Boolean hitsKart(const CollideObject* other, const Car* owner, const Vector3Fx& position, fx32 radius);

// Every display list of model at position raised by height, unturned;
// the model-view matrix is left as found. Nothing for a null model.
void drawModel(const ModelData* model, const Vector3Fx& position, fx32 height);

}  // namespace ProjectileFlight
