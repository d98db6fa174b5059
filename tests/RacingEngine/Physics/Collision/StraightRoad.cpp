// The straight-road fixture of the collision tests and benchmarks.
#include "StraightRoad.h"

#include <cassert>
#include <cstring>

#include "RacingEngine/System/SR_AllocAndFree.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/CollisionProcessor.h"
#include "tools/trackgen/TrackGen.h"

namespace road {

// A function-local static, so the log lives for the whole program and keeps its order of pushes;
// nothing here clears it, so entries pile up across fixtures until a caller clears them.
std::vector<std::string>& events() {
    static std::vector<std::string> log;
    return log;
}

StraightRoad::StraightRoad(int sections, int perSubSpace, fx32 length) {
    trackgen::Options o;
    o.ring = false;
    o.sections = sections;
    // The length arrives in fixed point with 4096 per unit, and the generator takes units: the
    // default 10 * kOne becomes 10.0.
    o.length = length / 4096.0;
    o.halfWidth = 8.0;
    o.segmentsPerSide = 1;
    o.perSubSpace = perSubSpace;
    o.respawnEvery = 0;
    o.leftSurface = o.rightSurface = 0;  // plain road under the whole width
    trackgen::Images images = trackgen::build(o);
    // The generator's images are copied into byte vectors because prepare takes its data as moved
    // vectors.
    std::vector<uint8_t> collision(images.collision.begin(), images.collision.end());
    std::vector<uint8_t> graphics(images.graphics.begin(), images.graphics.end());
    bool loaded = mInfo.prepare(std::move(collision), std::move(graphics));
    // The cast after this line keeps builds without asserts from warning about an unused value.
    assert(loaded && "the generated straight road loads");
    (void)loaded;
    // The span views the track info's own table, so it stays valid only while mInfo lives and is
    // not prepared again.
    mTable = std::span<SubSpace*>(mInfo.getSubSpaceTable(), static_cast<size_t>(mInfo.getSubSpaceCount()));
    gTrackInfo = &mInfo;
}

StraightRoad::~StraightRoad() {
    // Only clears the global if it still points here, so a road built later and published over
    // this one keeps its registration.
    if (gTrackInfo == &mInfo) gTrackInfo = nullptr;
}

// Tries the probe car first, then the probe object; any other collide object, and null, give "?".
const std::string& nameOf(const CollideObject* o) {
    static const std::string none = "?";
    if (auto c = dynamic_cast<const ProbeCar*>(o)) return c->mName;
    if (auto p = dynamic_cast<const ProbeObject*>(o)) return p->mName;
    return none;
}

// Logs the query and returns a default-constructed result.
CollideResult ProbeCar::collide(CollideObject* other) {
    events().push_back("collide " + mName + " " + nameOf(other));
    return CollideResult();
}

namespace {
// Places a track position and points its capsules along the road.
void placeAlongRoad(CarOnTrack* track, const TrackSection* section, fx32 f, fx32 s) {
    track->init(section, f, s);
    // Re-centres the capsule on its own centre but turned to the Y axis, and the copy below makes
    // the last capsule equal to it, so the first frame sees no sweep from an older pose.
    track->mCapsule.update(track->mCapsule.mCenter, Vector2Fx::Y_AXIS);
    track->mLastCapsule = track->mCapsule;
}
}  // namespace

void ProbeCar::place(const TrackSection* section, fx32 f, fx32 s) { placeAlongRoad(mTrackPosition, section, f, s); }

void ProbeCar::file() {
    CollisionProcessor* processor = CollisionProcessor::sGetInstance();
    // An object already in a sub-space (index not -1) is removed first, so filing twice never
    // lists it in two sub-spaces.
    if (mSubSpaceIndex != -1) processor->deleteObject(this);
    processor->addObject(mTrackPosition->mLane.mSection, this);
}

void ProbeCar::updatePosition(fx32 dt) {
    ++mUpdates;
    Car::updatePosition(dt);
}

CollideResult ProbeObject::collide(CollideObject* other) {
    events().push_back("collide " + mName + " " + nameOf(other));
    CollideResult r;
    // With mHits off the query is still logged, but the default result goes back.
    if (!mHits) return r;
    r.mReceiver = this;
    r.mOther = other;
    r.mHit = True;
    // The block is zeroed, then its first min(pointer size, mDataSize) bytes hold this object's
    // address; with 8 bytes on a 64-bit build the whole pointer fits, with 4 only half of it. A
    // size of 0 or less attaches no block.
    if (mDataSize > 0) {
        r.mData = _gMemAlloc(static_cast<size_t>(mDataSize));
        std::memset(r.mData, 0, static_cast<size_t>(mDataSize));
        ProbeObject* self = this;
        std::memcpy(r.mData, &self, std::min(sizeof self, static_cast<size_t>(mDataSize)));
        r.mDataSize = mDataSize;
    }
    return r;
}

void ProbeObject::onCollide(CollideInfo& info) {
    ++mReactions;
    events().push_back("hit " + mName + " " + nameOf(info.mCollideObject));
    if (info.mData != nullptr) {
        ProbeObject* self = nullptr;
        // A block whose size differs from mDataSize, or that is large enough to hold a whole
        // pointer but names another object, marks the data damaged; the block is freed either way.
        std::memcpy(&self, info.mData, std::min(sizeof self, static_cast<size_t>(info.mDataSize)));
        if (info.mDataSize != mDataSize || (info.mDataSize >= static_cast<int>(sizeof self) && self != this))
            mDataSeenIntact = false;
        gMemFree(info.mData);
    } else if (mDataSize > 0) {
        mDataSeenIntact = false;
    }
}

void ProbeObject::updatePosition(fx32 dt) {
    ++mUpdates;
    CollideObject::updatePosition(dt);
}

void ProbeObject::place(const TrackSection* section, fx32 f, fx32 s) {
    if (mTrackPosition != nullptr) placeAlongRoad(mTrackPosition, section, f, s);
    // The section index is recorded even without a track position.
    mTrackSectionIndex = section->mId;
}

RaceScene::RaceScene() {
    mScene.mRace = &mRace;
    // Publishes the scene globally; the destructor clears it only if it is still this one.
    gScene = &mScene;
}

RaceScene::~RaceScene() {
    if (gScene == &mScene) gScene = nullptr;
}

}  // namespace road
