// VOR_SlidingCrate: placement, sliding along the road and the kart's hit.
#include "RacingEngine/GamePlay/TrackObject/Path/VOR_SlidingCrate.h"

#include "General/Math/FxArith.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Common/Angle.h"
#include "RacingEngine/Common/SR_Read.h"
#include "RacingEngine/GamePlay/TrackObject/KartContact/SweptHit.h"
#include "RacingEngine/GamePlay/TrackObject/Path/PathBox.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/Layout/ObstaclePathInfo.h"
#include "RacingEngine/Track/Layout/TrackSection.h"
#include "RacingEngine/Track/TrackInfo.h"

// Binds mRes to the given resource or, when there is none, to one shared empty record, so mRes is
// a reference that is never null; the base is built with True and 0.
VOR_SlidingCrate::VOR_SlidingCrate(SlidingCrateResources* resource)
    : VOR_AIPathTrackObject(True, 0), mRes(resource != nullptr ? *resource : emptyResource()) {}

// A function-local static, so it is made on first use and every crate built without a resource
// shares this one record.
SlidingCrateResources& VOR_SlidingCrate::emptyResource() {
    static SlidingCrateResources empty;
    return empty;
}

Boolean VOR_SlidingCrate::init(const SResource* entry, TextureManager* textures) {
    if (!VOR_AIPathTrackObject::init(entry, textures)) return False;
    // Read only after the base placement has succeeded; a refused placement returns False before
    // any field of this crate is set.
    mSpeed = srFx32(entry, "speed");
    // Start height plus the kind's offset: a start height of 2.0 (8192) and an offset of 0.5
    // (2048) give 10240, the height the crate keeps while it moves.
    mTravelHeight = fxa::add32(mStartHeight, mRes.mHeightOffset);
    mBoxType = srInt32(entry, "boxtype");
    // The frame is taken once, from the start section at the start distances; neither reset() nor
    // updatePosition() recomputes it, so the footprint keeps this turn for good.
    mOrientation = PathBox::orientation(*gTrackInfo->getTrackSection(mTrackSectionIndex), mStartSideDistance,
                                        mStartForwardDistance);
    // Must come after mTravelHeight and mOrientation are set, because reset() places the position
    // at that height and builds the footprint with that frame.
    reset();
    return True;
}

// Turns the resource's four corners by mOrientation, moves them to mPosition and splits them into
// the two footprint triangles; reset() passes false and updatePosition() passes true.
void VOR_SlidingCrate::placeFootprint(bool withNormals) {
    Vector3Fx w[4];
    PathBox::worldCorners(mRes.mCorners, mOrientation, mPosition, w);
    if (withNormals) PathBox::setFootprint(w, mTriangleA, mTriangleB);
    else PathBox::writeFootprint(w, mTriangleA, mTriangleB);
}

void VOR_SlidingCrate::reset() {
    // With no track or no start section, reset() returns at once and leaves the position, cursor
    // and footprint as they were.
    const TrackSection* own = gTrackInfo != nullptr ? gTrackInfo->getTrackSection(mTrackSectionIndex) : nullptr;
    if (own == nullptr) return;
    // Puts the crate's own track cursor on its start section; the position is then copied from the
    // lane's ground point and only its height replaced.
    getTrackPosition()->setPosition(own, mStartForwardDistance, mStartSideDistance, True, False);
    mPosition = getTrackPosition()->mLane.mGroundPosition;
    mPosition.y = mTravelHeight;
    // The base reset runs after the position is set and before the target is read, so the target
    // is taken from the cursor that reset leaves.
    VOR_AIPathTrackObject::reset();
    PathBox::targetPosition(mPathInfo, mTargetPosition);
    placeFootprint(false);
}

// Writes mDirection from the current position toward the target; dt is not used.
void VOR_SlidingCrate::tuneLaneByPathPoint(fx32) { PathBox::steer(mPathInfo, mPosition, mTargetPosition, mDirection); }

void VOR_SlidingCrate::findNextPathPoint() {
    if (mPathInfo == nullptr) return;
    // Moves the cursor on to its next point even when the current one has not been reached, then
    // copies that point into mTargetPosition.
    mPathInfo->locateNextTargetPointForce();
    PathBox::targetPosition(mPathInfo, mTargetPosition);
}

void VOR_SlidingCrate::updatePosition(fx32 dt) {
    // Without a path the crate stays at its placement.
    if (mPathInfo == nullptr) return;
    // Steering first makes mDirection current before the heading is derived from it.
    tuneLaneByPathPoint(dt);
    CarOnTrack* track = getTrackPosition();
    // The heading is the signed turn between the steering direction and the lane's direction, so
    // the crate turns relative to the road rather than the world.
    mCounter = PathBox::signedTurn(mDirection, track->mLane.mLaneDirection);
    Angle heading(mCounter);
    // The frame's step is dt times speed through the saturating product, so a long frame or a high
    // speed cannot wrap the distance.
    track->updateCarOnTrack(SweptHit::mulSaturated(dt, mSpeed), heading, True, True);
    VOR_AIPathTrackObject::updatePosition(dt);
    // The position follows the moved cursor's ground point, but its height is forced back to
    // mTravelHeight, so slopes never lift or lower the crate.
    mPosition = track->mLane.mGroundPosition;
    mPosition.y = mTravelHeight;
    placeFootprint(true);
}

CollideResult VOR_SlidingCrate::collide(CollideObject* other) {
    // The kart test uses the kind's bounding size and both footprint triangles; the final False is
    // where the vendor cart passes True.
    return PathBox::kartHit(this, other, mRes.mBoundingSize, mTriangleA, mTriangleB, False);
}

void VOR_SlidingCrate::onCollide(CollideInfo& info) {
    // Only cars react; a null object or any other class is ignored.
    if (info.mCollideObject == nullptr || info.mCollideObject->getClass() != ECO_Car) return;
    // The kart is knocked over first and only then pushed out of the footprint.
    PathBox::knockOver(*this, *static_cast<Car*>(info.mCollideObject));
    processCollisionPositon(info);
}

void VOR_SlidingCrate::processCollisionPositon(CollideInfo& info) {
    // The same guard is repeated because this public method can also be called on its own.
    if (info.mCollideObject == nullptr || info.mCollideObject->getClass() != ECO_Car) return;
    PathBox::pushOut(*static_cast<Car*>(info.mCollideObject), mTriangleA, mTriangleB);
}
