// AIPathInfo: path selection and target advancing.
#include "RacingEngine/Track/Layout/AIPathInfo.h"

#include <algorithm>
#include <vector>

#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Track/Layout/TrackSection.h"

uint32_t AIPathInfo::searchPath(uint32_t pathId) const {
    // The largest id not above the request that a way point carries; when
    // none does, the count-down passes 0 and wraps to the largest id of all.
    bool below = false;
    uint32_t best = 0, largest = 0;
    for (uint32_t i = 0; i < mWayPointCount; ++i) {
        const uint32_t id = mWayPoints[i].mPathId;
        if (id > largest) largest = id;
        if (id <= pathId && (!below || id > best)) {
            best = id;
            below = true;
        }
    }
    return below ? best : largest;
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
    mDefaultPathId = mPathId = mWayPointCount > 0 ? searchPath(pathId) : 0;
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

bool AIPathInfo::onPath(const WayPoint& w) const { return mPathId == 0 || w.mPathId == mPathId; }

const WayPoint* AIPathInfo::wayPointIn(const TrackSection& section) const {
    for (uint32_t i = 0; i < mWayPointCount; ++i)
        if (onPath(mWayPoints[i]) && mWayPoints[i].mSectionId == section.mId) return &mWayPoints[i];
    return nullptr;
}

void AIPathInfo::setTargetWayPointByTrackSection(const TrackSection* section) {
    mTarget = nullptr;
    // The next links lead round the track however many sections lie between
    // the kart and the path; a walk that comes back to a section it has
    // passed found no way point of the path on its round and ends there.
    std::vector<const TrackSection*> passed;
    for (const TrackSection* s = section; s != nullptr; s = nextOf(*s)) {
        if (std::find(passed.begin(), passed.end(), s) != passed.end()) return;
        mTarget = wayPointIn(*s);
        if (mTarget != nullptr) return;
        passed.push_back(s);
    }
}

const TrackSection* AIPathInfo::nextOf(const TrackSection& section) {
    const TrackSection* next = section.getNext();
    if (next == nullptr && section.mCrossRoadPair != nullptr) next = section.mCrossRoadPair->getNext();
    return next;
}

void AIPathInfo::setCurrentAIPath(uint32_t pathId) {
    mPathId = pathId;
    selectPathRange(pathId);
}
