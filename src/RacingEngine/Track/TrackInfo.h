// TrackInfo: the loaded track's graphics image as the collision processor
// sees it: the number of sub-spaces and their table. gTrackInfo names the
// loaded track's, null when no track is loaded.
#pragma once
#include <cstdint>

class SubSpace;

class TrackInfo {
public:
    int32_t getSubSpaceCount() const { return mSubSpaceCount; }
    SubSpace** getSubSpaceTable() const { return mSubSpaceTable; }

    int32_t mSubSpaceCount = 0;
    SubSpace** mSubSpaceTable = nullptr;
};

extern TrackInfo* gTrackInfo;
