// SubSpace: a run of consecutive track sections with the three intrusive
// lists of the collide objects standing in it (all objects, karts, and the
// other objects that own a track position), each pushed at the front.
#pragma once
#include <cstdint>

#include "General/Math/Boolean.h"
#include "General/Math/FxTypes.h"

class CollideObject;
class TrackSection;

class SubSpace {
public:
    // Pushes the object on the all list, then on the kart list (a kart) or
    // the moving list (another object with a track position). The caller
    // records the sub-space index in the object.
    void addObject(CollideObject* object);
    // Unlinks the object from the lists it is on and clears its links; an
    // object on no list is left alone.
    void deleteObject(CollideObject* object);
    // Empties the lists: every listed object gets index -1 and cleared links.
    void deleteAllObject();
    // Updates the position of each moving object, then of each kart. The
    // next link is read before each call, so an object that leaves during
    // its own update does not carry the walk into another list.
    void updatePosition(fx32 dt);
    // The same walk from the given list heads: the moving list from movers
    // on, then the kart list from karts on (the heads the lists had at the
    // start of a pass, see CollisionProcessor::updatePosition).
    static void updatePosition(fx32 dt, CollideObject* movers, CollideObject* karts);
    // Binds the sub-space to the first section of the null-ended table whose
    // id is mFirstSectionId; unchanged when none has it.
    void prepare(const TrackSection* const* sectionTable);
    // s is one of the sections of the run (walked by the next links).
    Boolean isCollideObjectInByTrackSection(const TrackSection* s) const;
    Boolean isNeedToChangeSubSpace(const TrackSection* s) const { return Boolean(!isCollideObjectInByTrackSection(s)); }

    const TrackSection* mFirstSection = nullptr;
    int32_t mFirstSectionId = 0;
    int32_t mSectionCount = 0;
    CollideObject* mObjects = nullptr;
    CollideObject* mCars = nullptr;
    CollideObject* mTrackObjects = nullptr;
};
