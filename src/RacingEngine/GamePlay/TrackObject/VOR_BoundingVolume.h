// VOR_BoundingVolume: the closed outline karts cannot drive through (class
// 24), up to 100 points along the track. A kart that runs into an edge is
// slid back along it with its speed clamped, and a computer kart learns
// which way to steer away from the outline (the lane hint and side value
// that its controller reads).
#pragma once
#include "RacingEngine/Common/Vector2Fx.h"
#include "RacingEngine/GamePlay/TrackObject/PlacedTrackObject.h"
#include "RacingEngine/Physics/Shapes/VORPolygon.h"

class Car;

class VOR_BoundingVolume : public PlacedTrackObject<ECO_BoundingVolume> {
public:
    // Side values of the steering hint.
    enum ESide : int32_t { SIDE_0 = 0, SIDE_1 = 1, SIDE_NONE = 2 };

    VOR_BoundingVolume() : PlacedTrackObject(False, 2) {}
    // "tracksectionindex", then one ground point per element of "sectionid"
    // at "sidedistance", "forwarddistance" of that section. Refused (traced)
    // for fewer than 2 or more than kMaxPoints points, an array shorter than
    // "sectionid" or a section outside the track; then filed in its section.
    Boolean init(const SResource* entry, TextureManager*) override;

    // Karts only: the kart's step (or, standing, its body direction)
    // against the outline; the hit data is the x, z correction.
    CollideResult collide(CollideObject* other) override;
    // Speed clamped, the kart moved by the correction and put back on the
    // road's height, the steering hint for a computer kart; frees the data.
    void onCollide(CollideInfo& info) override;

    // The side value for a kart at position heading along direction (x, z of
    // its body direction): the edges of the outline's first n - 1 points
    // crossed by that line, the side that turns the kart towards the nearer
    // edge's direction, or away from that edge when the kart heads nearly
    // along it; SIDE_NONE without a crossing.
    int32_t steeringSide(const Vector3Fx& position, const Vector3Fx& direction) const;

    static constexpr int kMaxPoints = 100;
    VORPolygon mPolygon;

private:
    void writeSteeringHint(Car& car) const;
    // The unit normal of the edge from `from` along e, on the side of its
    // line where at lies (the left one for a point on the line).
    static Vector3Fx awayFromEdge(const Vector2Fx& from, const Vector3Fx& e, const Vector2Fx& at);
};
