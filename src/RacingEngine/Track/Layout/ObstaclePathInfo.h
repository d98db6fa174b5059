// ObstaclePathInfo: the cursor of a moving track object on its obstacle
// path, the run of consecutive points that carry its path id.
#pragma once
#include <cstdint>

#include "RacingEngine/Common/Vector2Fx.h"
#include "RacingEngine/Track/Layout/TrackPaths.h"

class ObstaclePathInfo {
public:
    ObstaclePathInfo(int pathId, int count, const ObstaclePathPoint* first);

    const ObstaclePathPoint* getTargetPoint() const { return mTarget; }
    // Advances to the next point of the path, wrapping to the first.
    void locateNextTargetPointForce();
    // Advances when the object stands in the target's section closer than
    // 1.0 to the target's (side, forward) point.
    void locateNextTargetPointByDistance(uint32_t sectionId, Vector2Fx& position);
    // Advances when the next point lies in the section.
    void locateNextTargetPointBySection(uint32_t sectionId);

    int mPathId;
    int mPointCount;
    const ObstaclePathPoint* mFirst;
    const ObstaclePathPoint* mTarget;
    const ObstaclePathPoint* mLast;

private:
    const ObstaclePathPoint* next() const;
};

// RoadSurface: a side-distance-to-surface-type lookup.
struct RoadSurface {
    uint16_t mKind = 0;
    uint16_t mSurfaceA = 0;
    uint16_t mSurfaceB = 0;
    uint16_t mSurfaceC = 0;
    fx32 mThreshold1 = 0;
    fx32 mThreshold2 = 0;

    int getSurfaceType(fx32 side) const;
};
