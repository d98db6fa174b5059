// CollisionProcessor: once per racing frame, moves karts and moving objects
// between sub-spaces, tests each kart against the track objects of its
// sub-space and against the big objects near it, and hands every hit to the
// object that reported it. A process-wide object bound to the loaded track.
#pragma once
#include <cstddef>
#include <vector>

#include "General/Math/Boolean.h"
#include "General/Math/FxTypes.h"
#include "RacingEngine/Physics/Contact/CollideResult.h"

class CollideObject;
class SubSpace;
class TrackSection;

class CollisionProcessor {
public:
    // Most big objects the track data is made for; more are kept with a warning.
    static constexpr std::size_t kBigObjectLimit = 5;
    // Result slots made ready up front; a busier frame grows the store.
    static constexpr std::size_t kResultSlots = 50;
    // Squared distance (28.0^2) within which a big object tests a kart.
    static constexpr fx32 kBigObjectReachSquare = 3211264;

    CollisionProcessor();
    ~CollisionProcessor() = default;
    CollisionProcessor(const CollisionProcessor&) = delete;
    CollisionProcessor& operator=(const CollisionProcessor&) = delete;

    static CollisionProcessor* sGetInstance();
    static void sRelease();

    // Binds the processor to the loaded track's sub-spaces (gTrackInfo).
    void initSubSpace();
    // Empties every sub-space; the big objects stay.
    void resetCollideObject();
    // Adds the object to a sub-space; an index outside the table is refused
    // with a trace.
    void addObject(int index, CollideObject* object);
    void addObject(const TrackSection* section, CollideObject* object);
    // Takes the object out of its sub-space (index -1); an object in none is
    // refused with a trace.
    void deleteObject(CollideObject* object);
    Boolean isNeedToChangeSubSpace(CollideObject* object);
    void changeToNextSubSpace(CollideObject* object);
    void registerBigObject(CollideObject* object);
    void removeBigObject(CollideObject* object);

    // The frame pass: positions, tests, dispatch.
    void update(int32_t dt);
    void checkCollision();
    void reset() { mResultCount = 0; }
    void updatePosition(int32_t dt);
    void processCollisionResult();
    void checkCollisionInSubSpace(SubSpace* s);
    void checkCollision(SubSpace** table);
    void checkCollisionBetweenSubSpace(SubSpace* s1, SubSpace* s2);
    static int findIndexByPointer(SubSpace* s, SubSpace** table, int n);

    int getSubSpaceCount() const { return mSubSpaceCount; }
    int getResultCount() const { return mResultCount; }
    const CollideResult& getResult(int i) const { return mResults[static_cast<std::size_t>(i)]; }
    const std::vector<CollideObject*>& getBigObjects() const { return mBigObject; }

    static CollisionProcessor* sInstance;

private:
    // The sub-space at index, or null (with a trace) when the index lies
    // outside the table or the entry is missing.
    SubSpace* subSpaceAt(int index, const char* what) const;
    void store(const CollideResult& result);
    void checkBigObjects();

    SubSpace** mSubSpaceTable = nullptr;
    std::vector<CollideObject*> mBigObject;
    int mSubSpaceCount = 0;
    int mResultCount = 0;
    std::vector<CollideResult> mResults;
    // The heads of each sub-space's moving and kart lists at the start of
    // the position pass (kept between frames so that the pass does not
    // allocate).
    struct PassHeads {
        CollideObject* movers;
        CollideObject* karts;
    };
    std::vector<PassHeads> mPassHeads;
};
