// VOR_Shark: the wait, surfacing, swimming, turning and diving, the hit.
#include "RacingEngine/GamePlay/TrackObject/Path/VOR_Shark.h"

#include "General/Math/FxArith.h"
#include "RacingEngine/Common/SR_Read.h"
#include "RacingEngine/GamePlay/TrackObject/KartContact/SweptHit.h"
#include "RacingEngine/GamePlay/TrackObject/Path/PathAnimal.h"
#include "RacingEngine/Track/CarOnTrack.h"

namespace {

// Unlike the crocodile's test, this distance is three-dimensional, so height counts towards
// arrival.
constexpr fx32 kArrived = 12288;  // 3.0
constexpr int kSwimAction = 1, kSurfaceAction = 2, kIdleAction = 3;
constexpr int kIdleMode = 1024;

}  // namespace

SharkResources& VOR_Shark::emptyResource() {
    static SharkResources empty;
    return empty;
}

VOR_Shark::VOR_Shark(SharkResources* resource)
    : VOR_AIPathTrackObject(True, 0), mRes(resource != nullptr ? *resource : emptyResource()) {}

Boolean VOR_Shark::init(const SResource* entry, TextureManager* textures) {
    if (!VOR_AIPathTrackObject::init(entry, textures)) return False;
    mSize = srFx32(entry, "size");
    const SResource* root = SResources::sResource != nullptr ? SResources::sResource->getRoot() : nullptr;
    mAnimation.init(textures, srChild(srChild(srChild(root, "tracks"), "trackobjectconfig"), "sharkani"), True);
    reset();
    return True;
}

// Without a track position, the heading is the zero vector.
Vector3Fx VOR_Shark::sideHeading() const {
    const CarOnTrack* position = getTrackPosition();
    if (position == nullptr) return Vector3Fx();
    Vector3Fx h = position->mLane.mLaneDirection.crossProduct(position->mLane.mGroundNormal);
    h.normalize();
    return h;
}

// Unlike the crocodile, the target is not advanced here; update advances it when the wait ends.
void VOR_Shark::reset() {
    PathAnimal::place(*this, mRes.mFrontLength, mRes.mBackLength, mRes.mRadius);
    mAnimation.changeAction(kIdleAction, kIdleMode, 1);
    mState = Idle;
    mIdleTimer = 0;
    mTurnedAngle = 0;
    mHeading = sideHeading();
    mTargetPosition = mPosition;
    VOR_AIPathTrackObject::reset();
}

void VOR_Shark::findNextPathPoint() { PathAnimal::advanceTarget(*this, mTargetPosition); }

// Near the target, only a full-turn or half-turn marker changes the state; any other point leaves
// the target as it is. The heading is re-aimed only while swimming.
void VOR_Shark::swim() {
    if (mPosition.distance(mTargetPosition) < kArrived) {
        const fx32 marker = PathAnimal::targetMarker(*this);
        if (marker == PathAnimal::kFullTurn) {
            mState = Diving;
            mAnimation.changeAction(kSurfaceAction, Animation::kModeNormal, 1);
        } else if (marker == PathAnimal::kHalfTurn) {
            mState = Turning;
            mTurnedAngle = 0;
        }
    }
    if (mState == Swimming) {
        mHeading = mTargetPosition - mPosition;
        mHeading.normalize();
    }
}

void VOR_Shark::turnAbout(fx32 dt) {
    if (mTurnedAngle >= PathAnimal::kHalfTurn) {
        mState = Swimming;
        findNextPathPoint();
        return;
    }
    // The turn step scales with dt, as the crocodile's does.
    PathAnimal::turn(*this, mHeading, mTurnedAngle, SweptHit::mulSaturated(dt, mRes.mTurningSpeed));
}

void VOR_Shark::tuneLaneByPathPoint(fx32 dt) {
    switch (mState) {
        case Swimming:
            swim();
            // A turn that swim has just entered starts in the same update.
            if (mState == Turning) turnAbout(dt);
            break;
        case Turning: turnAbout(dt); break;
        case Surfacing:
            // The surfacing action plays once; when it finishes, the swim loop starts.
            if (mAnimation.isFinished()) {
                mAnimation.changeAction(kSwimAction, Animation::kModeLoop, 1);
                mState = Swimming;
            }
            break;
        case Diving:
            if (mAnimation.isFinished()) {
                mAnimation.changeAction(kIdleAction, kIdleMode, 1);
                mState = Idle;
                mIdleTimer = 0;
                // After the dive, the shark goes back to its start point facing opposite to its
                // reset heading, and waits again.
                PathAnimal::place(*this, mRes.mFrontLength, mRes.mBackLength, mRes.mRadius);
                mHeading = -sideHeading();
            }
            break;
        default: break;
    }
}

void VOR_Shark::updatePosition(fx32 dt) {
    tuneLaneByPathPoint(dt);
    // Idle and turning sharks hold their position.
    if (mState == Swimming || mState == Surfacing || mState == Diving)
        PathAnimal::glide(mPosition, mHeading, dt, mRes.mSpeed);
}

void VOR_Shark::update(fx32 dt) {
    // Without a path it keeps waiting where it was placed.
    if (mState == Idle && mPathInfo != nullptr) {
        // The timer counts up to the idle time. For example, idle time 2.0 and dt 0.5 give four
        // additions, and the fifth update surfaces. With the empty resource (idle time 0), the
        // shark surfaces on its first update with a path.
        if (mIdleTimer < mRes.mIdleTime) {
            mIdleTimer = fxa::add32(mIdleTimer, dt);
        } else {
            mAnimation.changeAction(kSurfaceAction, Animation::kModeNormal, 1);
            mState = Surfacing;
            findNextPathPoint();
            mHeading = mTargetPosition - mPosition;
            mHeading.normalize();
        }
    }
    mAnimation.update(dt, True);
    updateVisibility();
}

CollideResult VOR_Shark::collide(CollideObject* other) {
    // No state or height filter is applied here, unlike the crocodile's collide.
    return PathAnimal::hit(*this, mPosition, other, mRes.mRadius);
}

void VOR_Shark::onCollide(CollideInfo& info) { PathAnimal::throwKart(*this, mHeading, mRes.mRadius, info); }
