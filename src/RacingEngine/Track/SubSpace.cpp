// SubSpace: the intrusive object lists.
#include "RacingEngine/Track/SubSpace.h"

#include "RacingEngine/Track/CollideObject.h"
#include "RacingEngine/Track/Layout/TrackSection.h"

namespace {
// Unlinks object from the list at head threaded through the link member;
// true when it was found.
bool unlink(CollideObject*& head, CollideObject* object, CollideObject* CollideObject::*link) {
    // The head is handled on its own because no object's link points at it, so the head pointer
    // itself must move.
    if (head == object) {
        head = object->*link;
        object->*link = nullptr;
        return true;
    }
    // The walk tests each object's successor, so that the predecessor can be relinked around the
    // object once it is found.
    for (CollideObject* o = head; o != nullptr; o = o->*link) {
        if (o->*link == object) {
            o->*link = object->*link;
            // The unlinked object's link is cleared, so it carries no stale pointer into the list
            // it leaves.
            object->*link = nullptr;
            return true;
        }
    }
    return false;
}

bool isKart(CollideObject* object) { return CollideObject::sIsClass(object, ECO_Car) == True; }
}  // namespace

// Each object goes on the all list. A kart goes only on the kart list, even when it also has a
// track position, so no object is on both the kart and the moving list.
void SubSpace::addObject(CollideObject* object) {
    object->mNextObject = mObjects;
    mObjects = object;
    if (isKart(object)) {
        object->mNextCar = mCars;
        mCars = object;
    } else if (object->mHasTrackPosition) {
        object->mNextMoving = mTrackObjects;
        mTrackObjects = object;
    }
}

void SubSpace::deleteObject(CollideObject* object) {
    // When the object is missing from the all list, nothing else is searched.
    if (!unlink(mObjects, object, &CollideObject::mNextObject)) return;
    // The moving list is searched only when the kart list lacks the object, which matches the
    // either/or choice in addObject.
    if (!unlink(mCars, object, &CollideObject::mNextCar)) unlink(mTrackObjects, object, &CollideObject::mNextMoving);
}

void SubSpace::deleteAllObject() {
    // In each of the three walks the next link is saved before it is cleared; clearing it first
    // would end the walk after one object.
    for (CollideObject* o = mCars; o != nullptr;) {
        CollideObject* next = o->mNextCar;
        o->mNextCar = nullptr;
        o = next;
    }
    for (CollideObject* o = mTrackObjects; o != nullptr;) {
        CollideObject* next = o->mNextMoving;
        o->mNextMoving = nullptr;
        o = next;
    }
    for (CollideObject* o = mObjects; o != nullptr;) {
        CollideObject* next = o->mNextObject;
        o->mNextObject = nullptr;
        o->mSubSpaceIndex = -1;
        o = next;
    }
    // The heads are cleared last, because the walks above start from them.
    mObjects = mCars = mTrackObjects = nullptr;
}

void SubSpace::updatePosition(fx32 dt) { updatePosition(dt, mTrackObjects, mCars); }

void SubSpace::updatePosition(fx32 dt, CollideObject* movers, CollideObject* karts) {
    for (CollideObject* o = movers; o != nullptr;) {
        CollideObject* next = o->mNextMoving;
        o->updatePosition(dt);
        o = next;
    }
    for (CollideObject* o = karts; o != nullptr;) {
        CollideObject* next = o->mNextCar;
        o->updatePosition(dt);
        o = next;
    }
}

void SubSpace::prepare(const TrackSection* const* sectionTable) {
    // The scan stops at the table's null end.
    for (const TrackSection* const* s = sectionTable; *s != nullptr; ++s)
        if ((*s)->mId == mFirstSectionId) {
            mFirstSection = *s;
            return;
        }
}

Boolean SubSpace::isCollideObjectInByTrackSection(const TrackSection* s) const {
    const TrackSection* x = mFirstSection;
    // At most mSectionCount sections are checked along the next links, and the walk stops early at
    // a null next. For example, a count of 3 checks the first section and its two successors.
    for (int32_t i = 0; i < mSectionCount && x != nullptr; ++i, x = x->getNext())
        if (x == s) return True;
    return False;
}
