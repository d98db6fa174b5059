// CollideObject: construction, the sub-space migration and the kart's
// footprint capsule.
#include "RacingEngine/GamePlay/TrackObject/Core/CollideObject.h"

#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Physics/Collision/CollisionProcessor.h"
#include "RacingEngine/Physics/Shapes/Capsule2D.h"
#include "RacingEngine/Track/CarOnTrack.h"

// mHasTrackPosition is stored as 0 or 1, and the body tests it to decide whether to create the
// track position.
CollideObject::CollideObject(Boolean hasTrackPosition, char kind)
    : mHasTrackPosition(hasTrackPosition ? 1 : 0), mKind(kind) {
    if (mHasTrackPosition) mTrackPosition = new CarOnTrack();
}

// An object still filed in a sub-space (index other than -1) is removed while a processor exists,
// so the sub-space lists never keep a pointer to a destroyed object.
CollideObject::~CollideObject() {
    if (mSubSpaceIndex != -1 && CollisionProcessor::sInstance != nullptr)
        CollisionProcessor::sInstance->deleteObject(this);
    delete mTrackPosition;
}

// dt is unused. The move is only tried on the update in which the lane reports a section change.
void CollideObject::updatePosition(fx32) {
    if (mTrackPosition == nullptr || !mTrackPosition->mLane.mSectionChanged) return;
    CollisionProcessor* processor = CollisionProcessor::sGetInstance();
    if (processor->isNeedToChangeSubSpace(this)) processor->changeToNextSubSpace(this);
}

// Builds a fresh capsule from the shape's front length, back length and radius. It places the
// capsule at the kart's ground position (x, z), pointing along the x and z of the body frame's
// third row, normalised so that only the direction counts.
Capsule2D CollideObject::getWorldCapsule(const Capsule2D& shape, const Car& kart) const {
    Capsule2D out;
    out.init(shape.mFrontLength, shape.mBackLength, shape.mRadius, False);
    Vector2Fx direction(kart.mBodyFrame.m[2][0], kart.mBodyFrame.m[2][2]);
    direction.normalize();
    out.update(Vector2Fx(kart.mPosition.x, kart.mPosition.z), direction);
    return out;
}
