// PathBox: what vendor carts and sliding crates do alike: their frame on
// the road and the footprint it turns their corners into, steering for the
// next point of their obstacle path, the hit test of a kart standing on
// the footprint, knocking it over and pushing it back out to the edge it
// crossed. A computer kart knocked over is noted on the kart as thrown back
// by the object (Car::noteThrownBack), which lets it through until it has
// driven clear: it lands facing the object, and its driver keeps its line.
#pragma once
#include "General/Math/Boolean.h"
#include "General/Math/FxTypes.h"
#include "RacingEngine/Common/Matrix33Fx.h"
#include "RacingEngine/Common/Vector3Fx.h"
#include "RacingEngine/Physics/Contact/CollideResult.h"

class Car;
class CollideObject;
class ObstaclePathInfo;
class TrackObject;
class TrackSection;
class VORTriangle3D;

namespace PathBox {

// Rows D (along the cross-section, normalised), N (the road normal) and
// S = D x N (normalised) at (side, forward) of section.
Matrix33Fx orientation(const TrackSection& section, fx32 side, fx32 forward);
// corner x frame + position for each of the four corners.
void worldCorners(const Vector3Fx (&corners)[4], const Matrix33Fx& frame, const Vector3Fx& position,
                  Vector3Fx (&out)[4]);
// Triangles (w0, w1, w2) and (w0, w2, w3), normals zero.
void writeFootprint(const Vector3Fx (&w)[4], VORTriangle3D& a, VORTriangle3D& b);
// The same through VORTriangle3D::set, which computes the normals.
void setFootprint(const Vector3Fx (&w)[4], VORTriangle3D& a, VORTriangle3D& b);

// The world position of the cursor's current point; False without a
// cursor or for a point in a section the track lacks.
Boolean targetPosition(const ObstaclePathInfo* cursor, Vector3Fx& out);
// Within 0.5 (x/z) of the target the cursor moves on and the target is its
// new point; then direction is (target - position) on x/z, unit length.
// Nothing without a cursor.
void steer(ObstaclePathInfo* cursor, const Vector3Fx& position, Vector3Fx& target, Vector3Fx& direction);
// The x/z distance from a to b.
fx32 flatDistance(const Vector3Fx& a, const Vector3Fx& b);

// The turn from reference to v in fx32 degrees: the arc cosine of their
// clamped dot product, negative when v.z ref.x - v.x ref.z is.
fx32 signedTurn(const Vector3Fx& v, const Vector3Fx& reference);

// A kart (behaviour position within the kart capsule's radius plus size of
// self's position) standing inside either triangle; with groundOnly also on
// the ground or jumping. A kart self threw and still lets through is not
// hit. The result names self and the kart.
CollideResult kartHit(TrackObject* self, CollideObject* other, fx32 size, const VORTriangle3D& a,
                      const VORTriangle3D& b, Boolean groundOnly);
// The reaction before the push-out: the kart turns over (roll 7), thrown
// away from self's position at 10.0 and noted as thrown back by self,
// unless a carried crate takes the hit.
void knockOver(const TrackObject& self, Car& kart);
// A kart that moved at least 100 raw units since the last frame is put back
// on the footprint edge its motion line crosses (of two, the one nearer its
// position); one whose line meets no edge stays.
void pushOut(Car& kart, const VORTriangle3D& a, const VORTriangle3D& b);

}  // namespace PathBox
