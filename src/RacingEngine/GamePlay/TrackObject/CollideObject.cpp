// CollideObject: construction and the sub-space migration.
#include "RacingEngine/GamePlay/TrackObject/CollideObject.h"

#include "RacingEngine/Physics/Collision/CollisionProcessor.h"
#include "RacingEngine/Track/CarOnTrack.h"

// The track position exists only when asked for; the destructor deletes it.
CollideObject::CollideObject(Boolean hasTrackPosition, char kind)
    : mHasTrackPosition(hasTrackPosition ? 1 : 0), mKind(kind) {
    if (mHasTrackPosition) mTrackPosition = new CarOnTrack();
}

CollideObject::~CollideObject() { delete mTrackPosition; }

// Only objects whose track position has just entered another section are checked. The processor
// decides whether that section belongs to another sub-space and moves the object. dt is unused.
void CollideObject::updatePosition(fx32) {
    if (mTrackPosition == nullptr || !mTrackPosition->mLane.mSectionChanged) return;
    CollisionProcessor* processor = CollisionProcessor::sGetInstance();
    if (processor->isNeedToChangeSubSpace(this)) processor->changeToNextSubSpace(this);
}
