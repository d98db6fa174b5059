// CollideObject: construction and the sub-space migration. The kart's
// footprint capsule reads the kart, so it is defined with the kart
// (RacingEngine/Car/CarWorldCapsule.cpp).
#include "RacingEngine/Track/CollideObject.h"

#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/CollisionProcessor.h"

CollideObject::CollideObject(Boolean hasTrackPosition, char kind)
    : mHasTrackPosition(hasTrackPosition ? 1 : 0), mKind(kind) {
    if (mHasTrackPosition) mTrackPosition = new CarOnTrack();
}

CollideObject::~CollideObject() {
    if (mSubSpaceIndex != -1 && CollisionProcessor::sInstance != nullptr)
        CollisionProcessor::sInstance->deleteObject(this);
    delete mTrackPosition;
}

void CollideObject::updatePosition(fx32) {
    if (mTrackPosition == nullptr || !mTrackPosition->mLane.mSectionChanged) return;
    CollisionProcessor* processor = CollisionProcessor::sGetInstance();
    if (processor->isNeedToChangeSubSpace(this)) processor->changeToNextSubSpace(this);
}
