// PolygonKartHit: the swept test of a kart against a footprint polygon that
// bounding volumes and word-builder gates share: the kart's capsule moved
// from its last to its current ground position, probed along its move (along
// its body when it stands) 0.4 beyond the capsule's radius.
#pragma once
#include "RacingEngine/Common/Vector2Fx.h"

class Car;
class CollideObject;
class VORPolygon;

struct PolygonKartHit {
    Vector2Fx current;     // the kart's ground position, flat
    Vector2Fx previous;    // where it was a step before, flat
    Vector2Fx correction;  // the polygon's push out of its footprint
};

// True when the kart's swept capsule meets the polygon; `hit` then holds
// the positions and the polygon's correction. `self` is the object whose
// world capsule of the kart is taken.
bool sPolygonKartHit(const CollideObject& self, VORPolygon& polygon, const Car& car, PolygonKartHit& hit);
