// CollideObject: the base of everything that collides on the track: its
// class id, the links of the three sub-space lists, the index of the
// sub-space that holds it, an optional track position, the hit test and the
// hit reaction.
#pragma once
#include <cstdint>

#include "General/Math/Boolean.h"
#include "General/Math/FxTypes.h"
#include "RacingEngine/Physics/Contact/CollideResult.h"

class CarOnTrack;

// Class ids of collide objects; the kart is 8.
enum ECollideObjectType : int32_t {
    ECO_Car = 8,
};

class CollideObject {
public:
    CollideObject() : CollideObject(False, 0) {}
    // With hasTrackPosition the object owns a fresh track position.
    CollideObject(Boolean hasTrackPosition, char kind);
    virtual ~CollideObject();
    CollideObject(const CollideObject&) = delete;
    CollideObject& operator=(const CollideObject&) = delete;

    // Hit test of this object against other; an empty result when no hit.
    virtual CollideResult collide(CollideObject* other) = 0;
    // Reaction to a hit that this object's collide reported.
    virtual void onCollide(CollideInfo& info) = 0;
    // Moves the object to another sub-space when its track position entered
    // a section of another one.
    virtual void updatePosition(fx32 dt);
    virtual ECollideObjectType getClass() const = 0;
    virtual int getTrackSectionIndex() const = 0;
    virtual void updateVisibility() {}

    static Boolean sIsClass(const CollideObject* object, ECollideObjectType type) {
        return Boolean(object->getClass() == type);
    }

    CarOnTrack* getTrackPosition() const { return mTrackPosition; }

    Boolean mIsVisible = False;
    uint8_t mHasTrackPosition = 0;
    char mKind = 0;
    CarOnTrack* mTrackPosition = nullptr;
    CollideObject* mNextObject = nullptr;
    CollideObject* mNextCar = nullptr;
    CollideObject* mNextMoving = nullptr;
    int32_t mSubSpaceIndex = -1;
};
