// TrackShape: a cross-section of the road at the start of a section. So far
// it holds what the position rules need: the centre vertex and the outermost
// vertex of each side; the per-segment vertices and normals come with the
// track data files.
#pragma once
#include "RacingEngine/Common/Vector3Fx.h"

class TrackShape {
public:
    enum ESide { ES_Undefine = -1, ES_Left = 0, ES_Right = 1 };

    // The point at distance |d| from the centre vertex towards the side's
    // outermost vertex, not limited to the road width.
    void computeUnlimitLanePoint(ESide side, fx32 d, Vector3Fx& out) const;
    // Unit vector from the centre vertex to the side's outermost vertex.
    Vector3Fx getShapeDir(ESide side) const;

    Vector3Fx mCenterVertex;
    Vector3Fx mOuterVertex[2];  // indexed by ESide
};
