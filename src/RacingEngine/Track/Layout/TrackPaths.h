// The path records of a track's graphics image: AI way points, obstacle-path
// points and jellyfish paths, in the layout of the image.
#pragma once
#include <cstdint>
#include <vector>

#include "General/Math/FxTypes.h"

struct WayPoint {
    uint32_t mPathId;
    int32_t mSectionId;
    fx32 mSideDistance;
    fx32 mForwardDistance;
    uint32_t mReserved0;
    int32_t mSpeedLimitState;
    fx32 mSpeedLimit;
    uint32_t mReserved1;
};
static_assert(sizeof(WayPoint) == 32, "a way point is 32 bytes");

struct ObstaclePathPoint {
    int32_t mPathId;
    uint32_t mValue0;
    int32_t mSectionId;
    fx32 mValue1;
    fx32 mSideDistance;
    fx32 mForwardDistance;
    uint32_t mReserved;
};
static_assert(sizeof(ObstaclePathPoint) == 28, "an obstacle-path point is 28 bytes");

struct JellyFishPathPoint {
    int32_t mSectionId;
    fx32 mTarget[3];
};

struct JellyFishPathPointGroup {
    int32_t mPathId;
    int32_t mSectionId;
    int32_t mPointsNum;  // the point count the image gives
    std::vector<JellyFishPathPoint> mPoints;
};

struct JellyFishPath {
    int32_t mPathId;
    std::vector<JellyFishPathPointGroup> mGroups;
};
