// AIPathInfo: path selection and target advancing.
#include "RacingEngine/Track/Layout/AIPathInfo.h"

#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Track/Layout/TrackSection.h"

bool AIPathInfo::hasPath(uint32_t pathId) const {
    for (uint32_t i = 0; i < mWayPointCount; ++i)
        if (mWayPoints[i].mPathId == pathId) return true;
    return false;
}

void AIPathInfo::selectPathRange(uint32_t pathId) {
    if (mWayPointCount == 0) return;
    if (pathId == 0) {
        mPathFirst = mTarget = mWayPoints;
        return;
    }
    const WayPoint* end = mWayPoints + mWayPointCount;
    for (const WayPoint* w = mWayPoints; w != end; ++w) {
        if (w->mPathId != pathId) continue;
        mPathFirst = w;
        mPathLast = w;
        while (mPathLast + 1 != end && (mPathLast + 1)->mPathId == pathId) ++mPathLast;
        break;
    }
    mTarget = mPathFirst;
}

void AIPathInfo::init(uint32_t count, const WayPoint* points, uint32_t pathId) {
    mWayPointCount = points != nullptr ? count : 0;
    mWayPoints = points;
    mPathLast = mWayPointCount > 0 ? points + count - 1 : nullptr;
    // The search stops at 0, which stands for all way points.
    while (pathId != 0 && !hasPath(pathId)) --pathId;
    mDefaultPathId = mPathId = mWayPointCount > 0 ? pathId : 0;
    selectPathRange(mPathId);
}

void AIPathInfo::changeAIPath(uint32_t pathId, uint32_t sectionId) {
    mPathId = pathId;
    selectPathRange(pathId);
    if (pathId == 0 || mPathFirst == nullptr) return;
    const WayPoint* end = mWayPoints + mWayPointCount;
    for (const WayPoint* w = mPathFirst; w != end && w->mPathId == pathId; ++w)
        if (static_cast<uint32_t>(w->mSectionId) == sectionId) {
            mTarget = w;
            return;
        }
}

void AIPathInfo::locateNextTargetWayPoint(uint32_t sectionId, const VecFx32&, SpeedLimitState& state, fx32& value) {
    if (mPathId == 0 || mTarget == nullptr) return;
    const WayPoint* candidate;
    if (gIsRaceReversed()) candidate = mTarget == mPathFirst ? mPathLast : mTarget - 1;
    else candidate = mTarget == mPathLast ? mPathFirst : mTarget + 1;
    state = SLS_None;
    value = -4096;
    if (static_cast<uint32_t>(candidate->mSectionId) != sectionId) return;
    mTarget = candidate;
    if (candidate->mSpeedLimitState == SLS_Set) {
        state = SLS_Set;
        value = candidate->mSpeedLimit;
    } else if (candidate->mSpeedLimitState == SLS_Clear) {
        state = SLS_Clear;
    }
}

void AIPathInfo::setTargetWayPointByTrackSection(const TrackSection* section) {
    mTarget = nullptr;
    int limit = static_cast<int>(mWayPointCount) + 1;
    for (const TrackSection* s = section; s != nullptr && mTarget == nullptr && limit-- > 0;) {
        for (uint32_t i = 0; i < mWayPointCount; ++i)
            if (mWayPoints[i].mPathId == mPathId && mWayPoints[i].mSectionId == s->mId) {
                mTarget = &mWayPoints[i];
                break;
            }
        const TrackSection* next = s->getNext();
        if (next == nullptr && s->mCrossRoadPair != nullptr) next = s->mCrossRoadPair->getNext();
        s = next;
    }
}

void AIPathInfo::setCurrentAIPath(uint32_t pathId) {
    mPathId = pathId;
    selectPathRange(pathId);
}
