// VOR_FallingObjectEmitter: making, releasing, ending and recycling the
// objects of one area.
#include "RacingEngine/GamePlay/TrackObject/VOR_FallingObjectEmitter.h"

#include "General/Debug/Trace.h"
#include "General/Math/FxArith.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Display/BillboardRenderer.h"
#include "RacingEngine/GamePlay/TrackObject/VOR_FallingObject.h"
#include "RacingEngine/GamePlay/TrackObject/VOR_FallingObjectArea.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "RacingEngine/Track/CollisionProcessor.h"

namespace {

// Objects farther than this from the player's car are not marked near, and render draws only the
// near ones.
constexpr fx32 kNearDistance = 409600;  // 100.0
constexpr int32_t kOpaque = 31;

// Returns null when there is no scene, no race or no player car, and then no object counts as
// near.
const Car* playerKart() {
    const Race* race = gScene != nullptr ? gScene->getRace() : nullptr;
    return race != nullptr ? race->mPlayerCar : nullptr;
}

}  // namespace

// The emitter owns its objects: each slot is deleted and cleared here.
VOR_FallingObjectEmitter::~VOR_FallingObjectEmitter() {
    for (VOR_FallingObject*& object : mObjects) {
        delete object;
        object = nullptr;
    }
}

void VOR_FallingObjectEmitter::init(const Vector3Fx& areaPosition, const SResource*, int subSpaceIndex, fx32 dropHeight,
                                    fx32 interval) {
    mDropPoint = areaPosition;
    // The drop point sits dropHeight above the area's position. The curve argument is not stored.
    mDropPoint.y = fxa::add32(mDropPoint.y, dropHeight);
    mSubSpaceIndex = subSpaceIndex;
    mInterval = interval;
}

void VOR_FallingObjectEmitter::spinLimits(const VOR_FallingObjectArea* area, fx32& minSpin, fx32& maxSpin) {
    minSpin = area != nullptr ? area->mMinSpinSpeed : 0;
    maxSpin = area != nullptr ? area->mMaxSpinSpeed : 0;
}

// mObjectCount doubles as the next slot index, so slots fill from 0 without gaps. An object that
// is already filed in a sub-space is taken out before it is added to the emitter's sub-space.
void VOR_FallingObjectEmitter::generate(const Vector3Fx& target, fx32 speed, FallingObjectInfo& kind,
                                        const VOR_FallingObjectArea* area) {
    if (mObjectCount < 0 || mObjectCount >= kSlots) {
        TRACE("Falling objects: all %d slots are taken, no object made\n", kSlots);
        return;
    }
    VOR_FallingObject* object = new VOR_FallingObject();
    mObjects[mObjectCount] = object;
    object->mInfo = &kind;
    object->mArea = area;
    fx32 minSpin = 0, maxSpin = 0;
    spinLimits(area, minSpin, maxSpin);
    object->prepare(mDropPoint, target, speed, minSpin, maxSpin);
    CollisionProcessor* processor = CollisionProcessor::sGetInstance();
    if (object->mSubSpaceIndex != -1) processor->deleteObject(object);
    processor->addObject(mSubSpaceIndex, object);
    ++mObjectCount;
}

void VOR_FallingObjectEmitter::update(fx32 dt) {
    // The clock gathers dt until it reaches the interval. Then one inactive object is released and
    // the interval is subtracted, keeping the remainder. Example: interval 2.0 and clock 2.3
    // release one object and leave 0.3. With no inactive object the clock stays as it is, and the
    // release is tried again next frame. The frame that releases adds no dt.
    if (mClock < mInterval) {
        mClock = fxa::add32(mClock, dt);
    } else {
        const int index = getInactiveObjectIndex();
        if (index != -1) {
            mObjects[index]->mIsActive = 1;
            mClock = fxa::sub32(mClock, mInterval);
        }
    }
    const Car* player = playerKart();
    for (VOR_FallingObject* object : mObjects) {
        if (object == nullptr) continue;
        if (object->mIsActive != 0 && object->mIsDead == 0) {
            object->mIsNear = player != nullptr && player->mPosition.distance(object->mPosition) < kNearDistance;
            // An object that arrived becomes dead here. The area's update then finds it through
            // getDeadObjectIndex and recycles it.
            if (object->mIsArrived != 0) {
                object->mIsArrived = 0;
                object->mIsDead = 1;
            }
        }
        // Visibility is refreshed for every object, including inactive and dead ones.
        object->updateVisibility();
    }
}

void VOR_FallingObjectEmitter::render() {
    for (VOR_FallingObject* object : mObjects) {
        // Only near, active, live, visible objects in sprite mode that have not arrived are drawn,
        // each turned by its spin angle.
        if (object == nullptr || !object->mIsVisible || object->mIsActive == 0 || object->mIsDead != 0 ||
            object->mIsNear == 0 || object->mIsArrived != 0 || object->mRenderMode != VOR_FallingObject::RENDER_SPRITE)
            continue;
        BillboardRenderer::mAlpha = kOpaque;
        BillboardRenderer::mTexture = object->mTexture;
        BillboardRenderer::renderRotate(object->mWidth / 2, object->mLength / 2,
                                        VecFx32{object->mPosition.x, object->mPosition.y, object->mPosition.z},
                                        object->spinAngleIndex());
    }
}

void VOR_FallingObjectEmitter::resetDeadObjectByIndex(int index, const Vector3Fx& target, fx32 speed) {
    if (index < 0 || index >= kSlots || mObjects[index] == nullptr) return;
    VOR_FallingObject* object = mObjects[index];
    fx32 minSpin = 0, maxSpin = 0;
    // The spin limits come from the object's own area, and the object is prepared again from the
    // drop point.
    spinLimits(object->mArea, minSpin, maxSpin);
    object->prepare(mDropPoint, target, speed, minSpin, maxSpin);
}

int VOR_FallingObjectEmitter::getDeadObjectIndex() const {
    // Slots are scanned in order, so the lowest dead slot is always served first.
    for (int i = 0; i < kSlots; ++i)
        if (mObjects[i] != nullptr && mObjects[i]->mIsDead != 0) return i;
    return -1;
}

int VOR_FallingObjectEmitter::getInactiveObjectIndex() const {
    for (int i = 0; i < kSlots; ++i)
        if (mObjects[i] != nullptr && mObjects[i]->isInactive()) return i;
    return -1;
}
