// CollisionProcessor: sub-space membership, the frame pass and dispatch.
#include "RacingEngine/Track/CollisionProcessor.h"

#include <algorithm>

#include "General/Debug/Trace.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/CollisionKarts.h"
#include "RacingEngine/Track/Layout/TrackSection.h"
#include "RacingEngine/Track/SubSpace.h"
#include "RacingEngine/Track/TrackInfo.h"
#include "RacingEngine/Track/TrackObject.h"

// Made by sGetInstance on first use and deleted by sRelease; the collide object destructor tests
// it for null, so objects that outlive the release skip leaving their sub-space.
CollisionProcessor* CollisionProcessor::sInstance = nullptr;

// mResults keeps its size between frames; mResultCount says how many slots the current frame has
// filled.
CollisionProcessor::CollisionProcessor() : mResults(kResultSlots) {}

CollisionProcessor* CollisionProcessor::sGetInstance() {
    if (sInstance == nullptr) sInstance = new CollisionProcessor();
    return sInstance;
}

void CollisionProcessor::sRelease() {
    delete sInstance;
    sInstance = nullptr;
}

// Call after the track is loaded and before objects are added; a negative count becomes 0 and a
// null table sets the count to 0, so the loops over mSubSpaceCount never read outside the table.
void CollisionProcessor::initSubSpace() {
    if (gTrackInfo == nullptr) {
        TRACE("CollisionProcessor: no track loaded, no sub-spaces\n");
        mSubSpaceCount = 0;
        mSubSpaceTable = nullptr;
        return;
    }
    mSubSpaceCount = std::max(0, static_cast<int>(gTrackInfo->getSubSpaceCount()));
    mSubSpaceTable = gTrackInfo->getSubSpaceTable();
    if (mSubSpaceTable == nullptr) mSubSpaceCount = 0;
}

// With 4 sub-spaces, indexes -1 and 4 are refused; what names the caller in the trace.
SubSpace* CollisionProcessor::subSpaceAt(int index, const char* what) const {
    if (index < 0 || index >= mSubSpaceCount) {
        TRACE("CollisionProcessor: %s: sub-space %d is not one of the %d of the track\n", what, index, mSubSpaceCount);
        return nullptr;
    }
    SubSpace* s = mSubSpaceTable[index];
    if (s == nullptr) TRACE("CollisionProcessor: %s: sub-space %d is missing from the table\n", what, index);
    return s;
}

// Table entries that are null are skipped.
void CollisionProcessor::resetCollideObject() {
    for (int i = 0; i < mSubSpaceCount; ++i)
        if (mSubSpaceTable[i] != nullptr) mSubSpaceTable[i]->deleteAllObject();
}

// The index is written only after the add succeeds, so a refused object keeps its old index.
void CollisionProcessor::addObject(int index, CollideObject* object) {
    SubSpace* s = subSpaceAt(index, "add");
    if (s == nullptr) return;
    s->addObject(object);
    object->mSubSpaceIndex = index;
}

void CollisionProcessor::addObject(const TrackSection* section, CollideObject* object) {
    if (section == nullptr) {
        TRACE("CollisionProcessor: add: the object stands in no section\n");
        return;
    }
    addObject(section->mSubSpaceIndex, object);
}

// The index becomes -1 even when the sub-space is refused, so the destructor does not try again.
void CollisionProcessor::deleteObject(CollideObject* object) {
    SubSpace* s = subSpaceAt(object->mSubSpaceIndex, "delete");
    if (s != nullptr) s->deleteObject(object);
    object->mSubSpaceIndex = -1;
}

namespace {
const TrackSection* sectionOf(const CollideObject* object) {
    const CarOnTrack* track = object->getTrackPosition();
    return track != nullptr ? track->mLane.mSection : nullptr;
}
}  // namespace

// An object with no track position or no section is never moved between sub-spaces.
Boolean CollisionProcessor::isNeedToChangeSubSpace(CollideObject* object) {
    const TrackSection* section = sectionOf(object);
    if (section == nullptr) return False;
    return Boolean(object->mSubSpaceIndex != section->mSubSpaceIndex);
}

void CollisionProcessor::changeToNextSubSpace(CollideObject* object) {
    const TrackSection* section = sectionOf(object);
    if (section == nullptr) return;
    // Refuse a bad target before leaving the current sub-space, so that the
    // object is never lost from every list.
    SubSpace* target = subSpaceAt(section->mSubSpaceIndex, "change");
    if (target == nullptr) return;
    // deleteObject sets the index to -1, and it is then set to the target's index.
    if (object->mSubSpaceIndex != -1) deleteObject(object);
    target->addObject(object);
    object->mSubSpaceIndex = section->mSubSpaceIndex;
}

void CollisionProcessor::registerBigObject(CollideObject* object) {
    // checkBigObjects reads each big object's position through a static cast to TrackObject, so
    // only track objects are taken.
    if (dynamic_cast<TrackObject*>(object) == nullptr) {
        TRACE("CollisionProcessor: a big object must be a track object\n");
        return;
    }
    // Registering the same object twice keeps one entry; each registration past the limit traces
    // the warning again.
    if (std::find(mBigObject.begin(), mBigObject.end(), object) != mBigObject.end()) return;
    mBigObject.push_back(object);
    if (mBigObject.size() > kBigObjectLimit)
        TRACE("CollisionProcessor: warning: %d big objects, more than the %d the track data is made for\n",
              static_cast<int>(mBigObject.size()), static_cast<int>(kBigObjectLimit));
}

void CollisionProcessor::removeBigObject(CollideObject* object) {
    auto it = std::find(mBigObject.begin(), mBigObject.end(), object);
    if (it != mBigObject.end()) mBigObject.erase(it);
}

// Positions come first, so the tests see this frame's sub-spaces; the reactions run only after all
// tests, so no onCollide runs while the lists are being walked.
void CollisionProcessor::update(int32_t dt) {
    updatePosition(dt);
    checkCollision();
    processCollisionResult();
}

void CollisionProcessor::updatePosition(int32_t dt) {
    // Every mover present at the start of the pass gets exactly one update,
    // even when its update moves it to another sub-space. An object that
    // changes sub-space is pushed at the front of the new one's lists, so
    // each sub-space is walked from the heads its lists had at the start:
    // an object that arrived during the pass (already updated) lies before
    // them.
    mPassHeads.clear();
    // One entry for each table index, with null heads for a missing sub-space, so every sub-space
    // is walked in table order.
    for (int i = 0; i < mSubSpaceCount; ++i) {
        const SubSpace* s = mSubSpaceTable[i];
        mPassHeads.push_back({s != nullptr ? s->mTrackObjects : nullptr, s != nullptr ? s->mCars : nullptr});
    }
    for (const PassHeads& heads : mPassHeads) SubSpace::updatePosition(dt, heads.movers, heads.karts);
}

void CollisionProcessor::store(const CollideResult& result) {
    // Full storage doubles: 50 slots become 100, then 200; the grown size is kept for later
    // frames.
    if (static_cast<size_t>(mResultCount) == mResults.size()) mResults.resize(mResults.size() * 2);
    mResults[static_cast<size_t>(mResultCount++)] = result;
}

void CollisionProcessor::checkCollisionInSubSpace(SubSpace* s) {
    for (CollideObject* kart = s->mCars; kart != nullptr; kart = kart->mNextCar) {
        for (CollideObject* o = s->mObjects; o != nullptr; o = o->mNextObject) {
            // Karts are not tested against each other here; only the non-kart objects of the
            // sub-space test a kart.
            if (o == kart || CollideObject::sIsClass(o, ECO_Car)) continue;
            CollideResult r = o->collide(kart);
            if (r.mHit) store(r);
        }
    }
}

// A sub-space with no kart is skipped, since only karts are tested.
void CollisionProcessor::checkCollision(SubSpace** table) {
    if (table == nullptr) return;
    for (int i = 0; i < mSubSpaceCount; ++i)
        if (table[i] != nullptr && table[i]->mCars != nullptr) checkCollisionInSubSpace(table[i]);
}

// With no registered karts, big objects test nothing; a kart 20.0 away gives 400.0 (1638400),
// within 3211264, while one 30.0 away gives 900.0 (3686400) and is skipped.
void CollisionProcessor::checkBigObjects() {
    const CollisionKarts* karts = CollisionKarts::get();
    if (karts == nullptr) return;
    for (int k = 0; k < karts->getLoadedCarNum(); ++k) {
        CollideObject* car = karts->getCarByIndex(k);
        for (CollideObject* big : mBigObject) {
            // Big objects are track objects: their world position is theirs.
            Vector3Fx d = static_cast<TrackObject*>(big)->mPosition - karts->getCarPosition(k);
            if (d.dotProduct(d) > kBigObjectReachSquare) continue;
            CollideResult r = big->collide(car);
            if (r.mHit) store(r);
        }
    }
}

void CollisionProcessor::checkCollision() {
    // The count starts at zero each pass, so results from earlier frames are never dispatched
    // again.
    mResultCount = 0;
    checkCollision(mSubSpaceTable);
    checkBigObjects();
}

void CollisionProcessor::checkCollisionBetweenSubSpace(SubSpace* s1, SubSpace* s2) {
    // Each pair is tested in both directions, so two objects that report each other give two
    // results.
    for (CollideObject* a = s1->mObjects; a != nullptr; a = a->mNextObject) {
        for (CollideObject* b = s2->mObjects; b != nullptr; b = b->mNextObject) {
            if (b == a) continue;
            CollideResult r = a->collide(b);
            if (r.mHit) store(r);
            r = b->collide(a);
            if (r.mHit) store(r);
        }
    }
}

void CollisionProcessor::processCollisionResult() {
    // Results are handed out in stored order: sub-space hits first, then big-object hits; the
    // receiver gets the other object and the result's data pointer and size.
    for (int i = 0; i < mResultCount; ++i) {
        CollideResult r = mResults[static_cast<size_t>(i)];
        CollideInfo info;
        info.mCollideObject = r.mOther;
        info.mData = r.mData;
        info.mDataSize = r.mDataSize;
        r.mReceiver->onCollide(info);
    }
}

// Answers n when s is not in the table, and 0 when n is 0 or negative; a table of 3 without s
// gives 3.
int CollisionProcessor::findIndexByPointer(SubSpace* s, SubSpace** table, int n) {
    if (n <= 0) return 0;
    for (int i = 0; i < n; ++i)
        if (table[i] == s) return i;
    return n;
}
