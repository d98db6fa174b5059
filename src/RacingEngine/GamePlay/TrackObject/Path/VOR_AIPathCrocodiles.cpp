// VOR_AIPathCrocodiles: walking, turning about, the hit and the snap.
#include "RacingEngine/GamePlay/TrackObject/Path/VOR_AIPathCrocodiles.h"

#include <cstdint>

#include "General/Math/FxArith.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Common/SR_Read.h"
#include "RacingEngine/Common/Vector2Fx.h"
#include "RacingEngine/GamePlay/TrackObject/KartContact/SweptHit.h"
#include "RacingEngine/GamePlay/TrackObject/Path/PathAnimal.h"

namespace {

// Arrival is measured on the x/z plane only, so a height gap to the point never delays it.
constexpr fx32 kArrived = 2048;  // 0.5 on x/z
constexpr int kSnapAction = 1, kWalkAction = 2;

}  // namespace

// A single function-local static is shared by every crocodile built without a resource; mRes
// refers to it, so it outlives them all.
AIPathCrocodilesResources& VOR_AIPathCrocodiles::emptyResource() {
    static AIPathCrocodilesResources empty;
    return empty;
}

VOR_AIPathCrocodiles::VOR_AIPathCrocodiles(AIPathCrocodilesResources* resource)
    : VOR_AIPathTrackObject(True, 3), mRes(resource != nullptr ? *resource : emptyResource()) {}

Boolean VOR_AIPathCrocodiles::init(const SResource* entry, TextureManager* textures) {
    if (!VOR_AIPathTrackObject::init(entry, textures)) return False;
    mSize = srFx32(entry, "size");
    const SResource* root = SResources::sResource != nullptr ? SResources::sResource->getRoot() : nullptr;
    mAnimation.init(textures, srChild(srChild(srChild(root, "tracks"), "trackobjectconfig"), "aipathcrocodilesani"),
                    True);
    // The reset comes last, so placement and path use the fields just read.
    reset();
    return True;
}

void VOR_AIPathCrocodiles::reset() {
    // Placement comes before the base reset, which files the object into its section and rebuilds
    // the path cursor. The target starts at the position and is advanced afterwards; when no point
    // is found, mHeading stays the zero vector.
    PathAnimal::place(*this, mRes.mFrontLength, mRes.mBackLength, mRes.mRadius);
    mWalking = 1;
    mSnapping = False;
    mTurnedAngle = 0;
    mAnimation.changeAction(kWalkAction, Animation::kModeLoop, 1);
    VOR_AIPathTrackObject::reset();
    mTargetPosition = mPosition;
    mHeading = Vector3Fx();
    if (PathAnimal::advanceTarget(*this, mTargetPosition))
        mHeading = PathAnimal::flatDirection(mPosition, mTargetPosition);
}

void VOR_AIPathCrocodiles::findNextPathPoint() { PathAnimal::advanceTarget(*this, mTargetPosition); }

// While walking and within 0.5 of the target, a half-turn marker stops the walk and zeroes the
// turned angle, and any other point advances the target. A crocodile still walking re-aims and
// returns. Otherwise it turns, and once the turned angle reaches a half turn it walks again
// towards the next point.
void VOR_AIPathCrocodiles::tuneLaneByPathPoint(fx32 dt) {
    if (mWalking != 0) {
        const Vector2Fx here(mPosition.x, mPosition.z), there(mTargetPosition.x, mTargetPosition.z);
        if (here.distance(there) < kArrived) {
            if (PathAnimal::targetMarker(*this) == PathAnimal::kHalfTurn) {
                mWalking = 0;
                mTurnedAngle = 0;
            } else {
                findNextPathPoint();
            }
        }
        // This is checked again because the branch above may have stopped the walk; falling
        // through starts the turn in the same update.
        if (mWalking != 0) {
            mHeading = PathAnimal::flatDirection(mPosition, mTargetPosition);
            return;
        }
    }
    if (mTurnedAngle >= PathAnimal::kHalfTurn) {
        mWalking = 1;
        findNextPathPoint();
        return;
    }
    // The turn step scales with dt, so the time a half turn takes is independent of the frame
    // rate.
    PathAnimal::turn(*this, mHeading, mTurnedAngle, SweptHit::mulSaturated(dt, mRes.mTurningSpeed));
}

void VOR_AIPathCrocodiles::updatePosition(fx32 dt) {
    // Without a path it stays where it was placed.
    if (mPathInfo == nullptr) return;
    tuneLaneByPathPoint(dt);
    // While it turns, it holds its position.
    if (mWalking != 0) PathAnimal::glide(mPosition, mHeading, dt, mRes.mSpeed);
}

void VOR_AIPathCrocodiles::update(fx32 dt) {
    mAnimation.update(dt, True);
    // The snap plays once, in normal mode; when it finishes, the walk loop resumes.
    if (mSnapping && mAnimation.isFinished()) {
        mAnimation.changeAction(kWalkAction, Animation::kModeLoop, 1);
        mSnapping = False;
    }
    updateVisibility();
}

CollideResult VOR_AIPathCrocodiles::collide(CollideObject* other) {
    if (other == nullptr || other->getClass() != ECO_Car) return CollideResult();
    // The difference is taken in 64 bits, so two fx32 heights of opposite sign cannot overflow.
    const int64_t rise = static_cast<int64_t>(static_cast<const Car*>(other)->mPosition.y) - mPosition.y;
    // A height gap of at least the radius refuses the kart; with the empty resource (radius 0),
    // every kart is refused.
    if ((rise < 0 ? -rise : rise) >= mRes.mRadius) return CollideResult();
    return PathAnimal::hit(*this, mPosition, other, mRes.mRadius);
}

void VOR_AIPathCrocodiles::onCollide(CollideInfo& info) {
    // The snap starts only when throwKart reports that the kart was thrown.
    if (!PathAnimal::throwKart(*this, mHeading, mRes.mRadius, info)) return;
    mAnimation.changeAction(kSnapAction, Animation::kModeNormal, 1);
    mSnapping = True;
}
