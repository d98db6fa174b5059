// The straight-road fixture of the collision tests and benchmarks.
#include "StraightRoad.h"

#include <cstring>

#include "RacingEngine/System/SR_AllocAndFree.h"
#include "RacingEngine/Track/CarOnTrack.h"

namespace road {

std::vector<std::string>& events() {
    static std::vector<std::string> log;
    return log;
}

StraightRoad::StraightRoad(int sections, int perSubSpace, fx32 length)
    : mSections(static_cast<size_t>(sections)), mSubSpaces(static_cast<size_t>((sections + perSubSpace - 1) / perSubSpace)) {
    for (int i = 0; i < sections; ++i) {
        TrackSection& s = mSections[static_cast<size_t>(i)];
        fx32 z = i * length;
        s.mId = i;
        s.mLength = length;
        s.mStartShapeAngle = 6434;  // pi / 2: square cross-sections
        s.mDirection = Vector3Fx(0, 0, kOne);
        s.mStartShape.mCenterVertex = Vector3Fx(0, 0, z);
        s.mStartShape.mOuterVertex[TrackShape::ES_Right] = Vector3Fx(-8 * kOne, 0, z);
        s.mStartShape.mOuterVertex[TrackShape::ES_Left] = Vector3Fx(8 * kOne, 0, z);
        s.mSubSpaceIndex = i / perSubSpace;
        if (i > 0) {
            s.mPrevLeft = s.mPrevRight = &mSections[static_cast<size_t>(i - 1)];
            mSections[static_cast<size_t>(i - 1)].mNextLeft = mSections[static_cast<size_t>(i - 1)].mNextRight = &s;
        }
    }
    for (size_t k = 0; k < mSubSpaces.size(); ++k) {
        SubSpace& sub = mSubSpaces[k];
        sub.mFirstSection = &mSections[k * static_cast<size_t>(perSubSpace)];
        sub.mFirstSectionId = static_cast<int32_t>(k) * perSubSpace;
        sub.mSectionCount = std::min(perSubSpace, sections - sub.mFirstSectionId);
        mTable.push_back(&sub);
    }
    mInfo.mSubSpaceCount = static_cast<int32_t>(mTable.size());
    mInfo.mSubSpaceTable = mTable.data();
    gTrackInfo = &mInfo;
}

StraightRoad::~StraightRoad() {
    if (gTrackInfo == &mInfo) gTrackInfo = nullptr;
}

const std::string& nameOf(const CollideObject* o) {
    static const std::string none = "?";
    if (auto c = dynamic_cast<const ProbeCar*>(o)) return c->mName;
    if (auto p = dynamic_cast<const ProbeObject*>(o)) return p->mName;
    return none;
}

CollideResult ProbeCar::collide(CollideObject* other) {
    events().push_back("collide " + mName + " " + nameOf(other));
    return CollideResult();
}

namespace {
// Places a track position and points its capsules along the road.
void placeAlongRoad(CarOnTrack* track, const TrackSection* section, fx32 f, fx32 s) {
    track->init(section, f, s);
    track->mCapsule.update(track->mCapsule.mCenter, Vector2Fx::Y_AXIS);
    track->mLastCapsule = track->mCapsule;
}
}  // namespace

void ProbeCar::place(const TrackSection* section, fx32 f, fx32 s) { placeAlongRoad(mTrackPosition, section, f, s); }

void ProbeCar::updatePosition(fx32 dt) {
    ++mUpdates;
    Car::updatePosition(dt);
}

CollideResult ProbeObject::collide(CollideObject* other) {
    events().push_back("collide " + mName + " " + nameOf(other));
    CollideResult r;
    if (!mHits) return r;
    r.mReceiver = this;
    r.mOther = other;
    r.mHit = True;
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
    mTrackSectionIndex = section->mId;
}

RaceScene::RaceScene() {
    mScene.mRace = &mRace;
    gScene = &mScene;
}

RaceScene::~RaceScene() {
    if (gScene == &mScene) gScene = nullptr;
}

}  // namespace road
