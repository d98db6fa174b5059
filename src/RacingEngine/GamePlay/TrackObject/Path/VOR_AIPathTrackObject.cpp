// VOR_AIPathTrackObject: placement, the cursor over the object's obstacle
// path and the side-distance helper.
#include "RacingEngine/GamePlay/TrackObject/Path/VOR_AIPathTrackObject.h"

#include "General/Debug/Trace.h"
#include "General/Math/FxArith.h"
#include "RacingEngine/Common/SR_Read.h"
#include "RacingEngine/GamePlay/TrackObject/Core/TrackPlacement.h"
#include "RacingEngine/GamePlay/TrackObject/KartContact/SweptHit.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/Layout/ObstaclePathInfo.h"
#include "RacingEngine/Track/Layout/TrackSection.h"
#include "RacingEngine/Track/TrackInfo.h"

// The object owns the cursor, which is deleted here and at each rebuild.
VOR_AIPathTrackObject::~VOR_AIPathTrackObject() { delete mPathInfo; }

int VOR_AIPathTrackObject::getTrackSectionIndex() const {
    const CarOnTrack* position = getTrackPosition();
    // The live section of the track position wins over the placement's stored index.
    if (position != nullptr && position->mLane.mSection != nullptr) return position->mLane.mSection->mId;
    return mTrackSectionIndex;
}

Boolean VOR_AIPathTrackObject::init(const SResource* entry, TextureManager*) {
    // When the section is refused, the path id and start distances keep their previous values.
    if (!TrackPlacement::readSection(*this, entry)) return False;
    mPathId = srInt32(entry, "pathid");
    mStartSideDistance = srFx32(entry, "sidedistance");
    mStartForwardDistance = srFx32(entry, "fowarddistance");
    mStartHeight = srFx32(entry, "height");
    return True;
}

void VOR_AIPathTrackObject::reset() {
    TrackPlacement::fileInSection(*this);
    // The counter is cleared and the old cursor dropped before a new one is built from mPathId.
    mCounter = 0;
    delete mPathInfo;
    mPathInfo = nullptr;
    setObstaclePath(mPathId, gTrackInfo);
}

// The scan finds the first point carrying pathId, then counts the contiguous run after it. For
// example, ids [1, 2, 2, 3, 2] with pathId 2 give first = 1 and run = 2; the 2 at the end belongs
// to no cursor.
void VOR_AIPathTrackObject::setObstaclePath(int pathId, const TrackInfo* track) {
    delete mPathInfo;
    mPathInfo = nullptr;
    if (pathId == -1) {
        TRACE("Path-following object: path id -1; it stays at its placement\n");
        return;
    }
    // Without a track the object gets no cursor, and nothing is traced.
    if (track == nullptr) return;
    const ObstaclePathPoint* points = track->getObstaclePoints();
    const int count = track->getObstaclePointCount();
    int first = 0;
    while (first < count && points[first].mPathId != pathId) ++first;
    if (first == count) {
        TRACE("Path-following object: no obstacle path point carries path id %d; it stays at its placement\n", pathId);
        return;
    }
    int run = 1;
    while (first + run < count && points[first + run].mPathId == pathId) ++run;
    mPathInfo = new ObstaclePathInfo(pathId, run, points + first);
}

// The side factor is scaled by 100 in 64 bits before the subtraction. For example, target 204800
// (50.0) and side factor 819 give 204800 - 81900 = 122900, and dividing by 100 gives 1229. That
// value is then multiplied by half the lane width.
fx32 VOR_AIPathTrackObject::calculateSideDistanceBetweenTarget(fx32 target) const {
    const CarOnTrack* position = getTrackPosition();
    if (position == nullptr || position->mLane.mSection == nullptr) return 0;
    const fx32 half = position->mLane.getWidth() / 2;
    const fx32 percent = fxa::sub32(target, static_cast<fx32>(100 * static_cast<int64_t>(position->mLane.mSideFactor)));
    return SweptHit::mulSaturated(half, percent / 100);
}
