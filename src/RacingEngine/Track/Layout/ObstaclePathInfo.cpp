// ObstaclePathInfo: advancing along an obstacle path; RoadSurface lookup.
#include "RacingEngine/Track/Layout/ObstaclePathInfo.h"

ObstaclePathInfo::ObstaclePathInfo(int pathId, int count, const ObstaclePathPoint* first)
    : mPathId(pathId), mPointCount(count), mFirst(first), mTarget(first), mLast(first + count - 1) {}

// The following point if the target is not mLast and that point carries the same path id;
// otherwise the cursor wraps to mFirst.
const ObstaclePathPoint* ObstaclePathInfo::next() const {
    if (mTarget != mLast && (mTarget + 1)->mPathId == mPathId) return mTarget + 1;
    return mFirst;
}

void ObstaclePathInfo::locateNextTargetPointForce() { mTarget = next(); }

void ObstaclePathInfo::locateNextTargetPointByDistance(uint32_t sectionId, Vector2Fx& position) {
    if (static_cast<uint32_t>(mTarget->mSectionId) != sectionId) return;
    Vector2Fx target(mTarget->mSideDistance, mTarget->mForwardDistance);
    // The distance must be strictly below 4096, which is 1.0.
    if (position.distance(target) < 4096) mTarget = next();
}

void ObstaclePathInfo::locateNextTargetPointBySection(uint32_t sectionId) {
    const ObstaclePathPoint* n = next();
    if (static_cast<uint32_t>(n->mSectionId) == sectionId) mTarget = n;
}

// Kind 0 gives 0 and kind 1 always gives B. Kind 2 gives A below threshold 1, else B. Kind 3 and
// above also give C above threshold 2. Threshold 1 is tested first, so A wins where the two ranges
// overlap.
int RoadSurface::getSurfaceType(fx32 side) const {
    if (mKind == 0) return 0;
    if (mKind == 1) return mSurfaceB;
    if (side < mThreshold1) return mSurfaceA;
    if (mKind >= 3 && side > mThreshold2) return mSurfaceC;
    return mSurfaceB;
}
