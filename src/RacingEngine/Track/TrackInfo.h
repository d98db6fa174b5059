// TrackInfo: the loaded track. It checks and takes in the two images of a
// track (the collision image with the section chain, the graphics image with
// display lists, ambient values, speed lanes, paths, sub-spaces and render
// flags) and answers for them. gTrackInfo names the loaded track, null when
// no track is loaded.
#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "General/Math/Boolean.h"
#include "RacingEngine/Display/DisplayList.h"
#include "RacingEngine/Track/Layout/TrackPaths.h"
#include "RacingEngine/Track/Layout/TrackSection.h"
#include "RacingEngine/Track/Layout/TrackShape.h"
#include "RacingEngine/Track/SubSpace.h"

// A section's ambient value as stored: a 16-bit colour word.
using GXRgb = uint16_t;

class TrackInfo {
public:
    TrackInfo() = default;
    // Objects still filed in its sub-spaces forget them first.
    ~TrackInfo();
    TrackInfo(const TrackInfo&) = delete;
    TrackInfo& operator=(const TrackInfo&) = delete;

    // Takes in both images. Every offset, count, link, shape, face corner,
    // sub-space, path and render flag is checked first; a bad image is
    // refused with a trace naming the failed check (see getLoadError) and
    // the track stays empty. Records reached twice are taken in once.
    bool prepare(std::vector<uint8_t> collisionImage, std::vector<uint8_t> graphicsImage);
    // The failed check of the last refused prepare, empty after success.
    const std::string& getLoadError() const { return mLoadError; }
    // Why the check failed, where that says more than its name (else empty).
    const std::string& getLoadReason() const { return mLoadReason; }
    // Whether the failed check is of the collision image (else the graphics one).
    bool loadErrorIsInCollisionImage() const;

    int getNumSections() const { return mNumSections; }
    int getNumDisplayLists() const { return mNumDisplayLists; }
    int getStartSectionIndex() const { return mStartSection; }
    // Section by id; the section count itself gives the null end of the table.
    const TrackSection* getTrackSection(int inIndex) const;
    // The whole section table: section count entries, then null.
    const TrackSection* const* getSectionTable() const { return mSectionTable.data(); }
    fx32 getTrackLength() const;
    // Display list of a table slot, null for an empty slot.
    DisplayList* getDisplayList(int inIndex);
    const VecFx32* getWorldPosition(int inIndex) const;
    uint32_t getRenderFlag(uint32_t InIndex) const;
    GXRgb getAmbientColor(int inIndex) const;
    // The section's speed-lane entry holds the forward distance.
    Boolean isSpeedLane(const TrackSection* section, fx32 forwardDistance) const;
    // Forgets the graphic data of every present display list.
    void release();
    // The debug drawing of every section (none in this build).
    void DebugDraw() const {
        for (const TrackSection& section : mSections) section.DebugDraw();
    }
    // True the first time it is asked for this loaded track (per direction):
    // a lane at the open end of a section chain traces the missing link
    // once, not on every frame of every object that stands there.
    bool firstMissingLink(bool backwards);

    int getWayPointCount() const { return static_cast<int>(mWayPoints.size()); }
    const WayPoint* getWayPoints() const { return mWayPoints.data(); }
    int getObstaclePointCount() const { return static_cast<int>(mObstaclePoints.size()); }
    const ObstaclePathPoint* getObstaclePoints() const { return mObstaclePoints.data(); }
    const std::vector<JellyFishPath>& getJellyFishPaths() const { return mJellyFishPaths; }

    // The sub-space table as the image gives it: an empty entry is null.
    int32_t getSubSpaceCount() const { return static_cast<int32_t>(mSubSpaceTable.size()); }
    SubSpace** getSubSpaceTable() { return mSubSpaceTable.empty() ? nullptr : mSubSpaceTable.data(); }
    // The collision image as taken in (relocation marks cleared).
    const std::vector<uint8_t>& getCollisionImage() const { return mCollision; }
    // Number of distinct cross-sections.
    int getShapeCount() const { return static_cast<int>(mShapes.size()); }

private:
    friend class TrackInfoLoader;
    void clear();
    // Traces the failed check, forgets everything but it and its reason,
    // and returns false.
    bool refuse(const char* check);

    std::vector<uint8_t> mCollision;
    std::vector<uint8_t> mGraphics;
    std::string mLoadError;
    std::string mLoadReason;
    int mNumSections = 0;
    int mNumDisplayLists = 0;
    int mStartSection = 0;
    std::vector<TrackSection> mSections;
    // Section pointers by id, ended by null.
    std::vector<const TrackSection*> mSectionTable{nullptr};
    std::deque<TrackShape> mShapes;
    std::vector<UnitFace> mFaces;
    std::vector<std::unique_ptr<DisplayList>> mDisplayLists;
    std::vector<VecFx32> mWorldPositions;
    std::vector<GXRgb> mAmbient;
    bool mHasSpeedLanes = false;
    std::vector<std::pair<int32_t, int32_t>> mSpeedLanes;
    std::vector<WayPoint> mWayPoints;
    std::vector<ObstaclePathPoint> mObstaclePoints;
    std::vector<JellyFishPath> mJellyFishPaths;
    std::vector<SubSpace> mSubSpaces;
    std::vector<SubSpace*> mSubSpaceTable;
    // The number of render-flag words as the image gives it.
    uint32_t mRenderFlagsNumber = 0;
    std::vector<uint32_t> mRenderFlags;
    bool mMissingLinkTraced[2] = {false, false};  // ahead, backwards
};

extern TrackInfo* gTrackInfo;
