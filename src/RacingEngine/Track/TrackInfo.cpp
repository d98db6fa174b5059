// TrackInfo: the accessors of the loaded track.
#include "RacingEngine/Track/TrackInfo.h"

#include "General/Debug/Assert.h"

TrackInfo* gTrackInfo = nullptr;

const TrackSection* TrackInfo::getTrackSection(int inIndex) const {
    // The bound is inclusive: index getNumSections() reaches the null entry that ends
    // mSectionTable, which clear and prepare both keep at the end.
    QZK_ASSERT(0 <= inIndex && inIndex <= getNumSections());
    return mSectionTable[static_cast<size_t>(inIndex)];
}

fx32 TrackInfo::getTrackLength() const {
    QZK_ASSERT(0 <= mStartSection && mStartSection < getNumSections());
    // The length is read as the distance stored in the start section's record; the loader has
    // already refused a start section outside 0 to count - 1.
    return mSections[static_cast<size_t>(mStartSection)].mStartDistance;
}

DisplayList* TrackInfo::getDisplayList(int inIndex) {
    QZK_ASSERT(0 <= inIndex && inIndex < getNumDisplayLists());
    // A slot left empty at load (offset 0 or a blob without its tag) holds null, which is returned
    // as is.
    return mDisplayLists[static_cast<size_t>(inIndex)].get();
}

const VecFx32* TrackInfo::getWorldPosition(int inIndex) const {
    QZK_ASSERT(0 <= inIndex && inIndex < getNumDisplayLists());
    return &mWorldPositions[static_cast<size_t>(inIndex)];
}

uint32_t TrackInfo::getRenderFlag(uint32_t InIndex) const {
    QZK_ASSERT(InIndex < mRenderFlagsNumber);
    return mRenderFlags[InIndex];
}

GXRgb TrackInfo::getAmbientColor(int inIndex) const {
    QZK_ASSERT(0 <= inIndex && inIndex < getNumSections());
    return mAmbient[static_cast<size_t>(inIndex)];
}

Boolean TrackInfo::isSpeedLane(const TrackSection* section, fx32 forwardDistance) const {
    // 0xFFFF in a section means it names no lane. The lane is half-open: with the pair (100, 200),
    // distance 150 is inside and 200 is not.
    if (!mHasSpeedLanes || section == nullptr || section->mSpeedLaneIndex == 0xFFFF) return False;
    const auto& lane = mSpeedLanes[section->mSpeedLaneIndex];
    return Boolean(lane.first <= forwardDistance && forwardDistance < lane.second);
}

void TrackInfo::release() {
    // Slots left empty at load hold null and are skipped.
    for (auto& list : mDisplayLists)
        if (list != nullptr) list->release();
}

TrackInfo::~TrackInfo() {
    for (SubSpace& s : mSubSpaces) s.deleteAllObject();
}

void TrackInfo::clear() {
    mNumSections = mNumDisplayLists = mStartSection = 0;
    mSections.clear();
    // One null entry stays, so getSectionTable still returns a null-ended table while no sections
    // are loaded.
    mSectionTable.assign(1, nullptr);
    mShapes.clear();
    mFaces.clear();
    mDisplayLists.clear();
    mWorldPositions.clear();
    mAmbient.clear();
    mHasSpeedLanes = false;
    mSpeedLanes.clear();
    mWayPoints.clear();
    mObstaclePoints.clear();
    mJellyFishPaths.clear();
    // Objects still filed in the sub-spaces forget them before they go, so
    // that a later unlink never writes into a dropped list.
    for (SubSpace& s : mSubSpaces) s.deleteAllObject();
    mSubSpaces.clear();
    mSubSpaceTable.clear();
    mRenderFlagsNumber = 0;
    mRenderFlags.clear();
    mMissingLinkTraced[0] = mMissingLinkTraced[1] = false;
}

bool TrackInfo::firstMissingLink(bool backwards) {
    // Index 0 is forward and 1 is backwards; only clear resets the flag, so each direction reports
    // once per loaded track.
    bool& traced = mMissingLinkTraced[backwards ? 1 : 0];
    if (traced) return false;
    traced = true;
    return true;
}
