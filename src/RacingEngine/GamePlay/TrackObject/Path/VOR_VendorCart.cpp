// VOR_VendorCart: placement, gliding, drawing and the kart's hit.
#include "RacingEngine/GamePlay/TrackObject/Path/VOR_VendorCart.h"

#include <GLES/gl.h>

#include "General/Math/FxArith.h"
#include "General/Math/GLFixed.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Common/SR_Read.h"
#include "RacingEngine/Display/DisplayList.h"
#include "RacingEngine/GamePlay/TrackObject/KartContact/SweptHit.h"
#include "RacingEngine/GamePlay/TrackObject/Path/PathBox.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/Layout/ObstaclePathInfo.h"
#include "RacingEngine/Track/Layout/TrackSection.h"
#include "RacingEngine/Track/TrackInfo.h"

// Binds mRes to the given resource or to one shared empty record, so mRes is never null even for a
// cart made without a texture manager.
VOR_VendorCart::VOR_VendorCart(VendorCartResource* resource)
    : VOR_AIPathTrackObject(True, 0), mRes(resource != nullptr ? *resource : emptyResource()) {}

VendorCartResource& VOR_VendorCart::emptyResource() {
    static VendorCartResource empty;
    return empty;
}

Boolean VOR_VendorCart::init(const SResource* entry, TextureManager* textures) {
    if (!VOR_AIPathTrackObject::init(entry, textures)) return False;
    // Unlike the sliding crate, only "speed" is read; the frame and the travel height are set in
    // reset().
    mSpeed = srFx32(entry, "speed");
    reset();
    return True;
}

void VOR_VendorCart::reset() {
    const TrackSection* own = gTrackInfo != nullptr ? gTrackInfo->getTrackSection(mTrackSectionIndex) : nullptr;
    // Without a track or a start section the cart is left untouched.
    if (own == nullptr) return;
    getTrackPosition()->setPosition(own, mStartForwardDistance, mStartSideDistance, True, False);
    mPosition = getTrackPosition()->mLane.mGroundPosition;
    Vector3Fx ground;
    // The height comes from the section's own ground at the start distances, not from the lane
    // point, and becomes the travel height with no extra offset.
    own->computeGroundPosition(mStartSideDistance, mStartForwardDistance, ground);
    mPosition.y = ground.y;
    mTravelHeight = ground.y;
    // The base reset comes before the target is read, so the target is the first point of the
    // fresh cursor.
    VOR_AIPathTrackObject::reset();
    PathBox::targetPosition(mPathInfo, mTargetPosition);
    // Facing: the section of the path's first point, at the cart's own
    // distances (its own section without a path).
    const ObstaclePathPoint* first = mPathInfo != nullptr ? mPathInfo->getTargetPoint() : nullptr;
    // If the first point's section cannot be found, the cart's own section supplies the frame
    // instead.
    const TrackSection* framed = first != nullptr ? gTrackInfo->getTrackSection(first->mSectionId) : nullptr;
    mOrientation = PathBox::orientation(framed != nullptr ? *framed : *own, mStartSideDistance, mStartForwardDistance);
    Vector3Fx w[4];
    PathBox::worldCorners(mRes.mCorners, mOrientation, mPosition, w);
    // The footprint is written only here; updatePosition() then slides these vertices instead of
    // rebuilding them, so they keep this frame.
    PathBox::writeFootprint(w, mTriangleA, mTriangleB);
}

// Only mDirection is written, from the position toward the target; dt is unused.
void VOR_VendorCart::tuneLaneByPathPoint(fx32) { PathBox::steer(mPathInfo, mPosition, mTargetPosition, mDirection); }

void VOR_VendorCart::findNextPathPoint() {
    if (mPathInfo == nullptr) return;
    // Forces the cursor to its next point and makes that point the new target.
    mPathInfo->locateNextTargetPointForce();
    PathBox::targetPosition(mPathInfo, mTargetPosition);
}

void VOR_VendorCart::updatePosition(fx32 dt) {
    // Without a path the cart stays at its placement.
    if (mPathInfo == nullptr) return;
    tuneLaneByPathPoint(dt);
    // Each product saturates, so dx and dz cannot wrap: with a step of 1.0 (4096) and a direction
    // of (0.6, 0, 0.8), dx is about 2458 and dz about 3277.
    const fx32 step = SweptHit::mulSaturated(dt, mSpeed);
    fx32 dx = SweptHit::mulSaturated(mDirection.x, step);
    fx32 dz = SweptHit::mulSaturated(mDirection.z, step);
    // A step longer than the way left would carry the cart past its target
    // and back for ever: it stops on the target.
    if (step >= PathBox::flatDistance(mPosition, mTargetPosition)) {
        // With a step of 1.0 and only 0.5 left, dx and dz become exactly the remaining offsets, so
        // the cart lands on the target instead of overshooting it.
        dx = fxa::sub32(mTargetPosition.x, mPosition.x);
        dz = fxa::sub32(mTargetPosition.z, mPosition.z);
    }
    mPosition.x = fxa::add32(mPosition.x, dx);
    mPosition.z = fxa::add32(mPosition.z, dz);
    // The height stays pinned to the travel height; the track cursor is not moved here at all.
    mPosition.y = mTravelHeight;
    // Every vertex of both triangles moves by the same dx and dz and gets the travel height, so
    // the footprint keeps its reset shape and turn.
    for (VORTriangle3D* t : {&mTriangleA, &mTriangleB})
        for (Vector3Fx* v : {&t->mV0, &t->mV1, &t->mV2}) {
            v->x = fxa::add32(v->x, dx);
            v->z = fxa::add32(v->z, dz);
            v->y = mTravelHeight;
        }
}

CollideResult VOR_VendorCart::collide(CollideObject* other) {
    // Same test as the sliding crate's, except that the last argument is True.
    return PathBox::kartHit(this, other, mRes.mBoundingSize, mTriangleA, mTriangleB, True);
}

void VOR_VendorCart::onCollide(CollideInfo& info) {
    // Only cars are knocked over and pushed out; anything else is ignored.
    if (info.mCollideObject == nullptr || info.mCollideObject->getClass() != ECO_Car) return;
    PathBox::knockOver(*this, *static_cast<Car*>(info.mCollideObject));
    processCollisionPositon(info);
}

void VOR_VendorCart::processCollisionPositon(CollideInfo& info) {
    // Guarded again because this method is public and can be called without onCollide.
    if (info.mCollideObject == nullptr || info.mCollideObject->getClass() != ECO_Car) return;
    PathBox::pushOut(*static_cast<Car*>(info.mCollideObject), mTriangleA, mTriangleB);
}

// Copies the three columns of mOrientation into the first three GL columns and zeroes each fourth
// row; the translation stays 0 because applyModelTransform() applies it separately.
void VOR_VendorCart::modelMatrix(int32_t (&out)[16]) const {
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) out[column * 4 + row] = toGLFixed(mOrientation.m[column][row]);
        out[column * 4 + 3] = 0;
    }
    out[12] = out[13] = out[14] = 0;
    // 4096 is 1.0 in fx32, converted like the other entries so the matrix keeps a unit w.
    out[15] = toGLFixed(4096);
}

void VOR_VendorCart::applyModelTransform() const {
    GLfixed matrix[16];
    modelMatrix(matrix);
    // GL multiplies onto the current matrix, so the model is first turned by the frame and then
    // moved to the position.
    glTranslatex(toGLFixed(mPosition.x), toGLFixed(mPosition.y), toGLFixed(mPosition.z));
    glMultMatrixx(matrix);
}

void VOR_VendorCart::render() {
    if (!mIsVisible) return;
    // Null display lists are skipped; each drawn list gets its own push and pop, so the transforms
    // never build up from one list to the next.
    for (int i = 0; i < mRes.mModel.getNumDisplayLists(); ++i) {
        DisplayList* list = mRes.mModel.getDisplayList(i);
        if (list == nullptr) continue;
        glPushMatrix();
        // The colour is reset to opaque white before every list, so colour left over from earlier
        // drawing does not tint the cart.
        glColor4ub(255, 255, 255, 255);
        applyModelTransform();
        list->execute();
        glPopMatrix();
    }
}
