// SectionFrame: what a shape needs of a road piece to work in its (side,
// forward) coordinates: where such a point lies in the world, on the piece's
// plane or on its ground, and the angle of the piece's side axis. The track's
// sections implement it, so the shapes stay below the track.
#pragma once
#include "General/Math/FxTypes.h"
#include "RacingEngine/Common/Vector3Fx.h"

class SectionFrame {
public:
    // World position of side distance s (positive to the right) and forward
    // distance f.
    virtual void computePosition(fx32 s, fx32 f, Vector3Fx& out) const = 0;
    // The same with y on the ground under it; returns that height.
    virtual fx32 computeGroundPosition(fx32 s, fx32 f, Vector3Fx& out) const = 0;
    // Angle between the piece's direction and its side axis at its start,
    // fx32 radians.
    virtual fx32 startShapeAngle() const = 0;

protected:
    SectionFrame() = default;
    SectionFrame(const SectionFrame&) = default;
    SectionFrame& operator=(const SectionFrame&) = default;
    ~SectionFrame() = default;
};
