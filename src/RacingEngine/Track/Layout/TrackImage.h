// TrackImage: little-endian reads from a track image with bounds checks
// (no unaligned access), and the byte layout of the image records.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "General/Math/FxVec.h"

namespace TrackImage {

// Collision image records.
constexpr uint32_t kSectionSize = 120;
constexpr uint32_t kShapeSize = 16;
// Equals the asserted sizeof(UnitFace).
constexpr uint32_t kFaceSize = 56;
constexpr uint32_t kUnrelocatedSection = 0x80000000u;
constexpr uint16_t kUnrelocatedShape = 0x8000u;

// Section record fields.
enum SectionField : uint32_t {
    // Byte offsets inside a kSectionSize record. Vectors such as SF_Direction take 12 bytes (8 to
    // 20), SF_Flags and SF_SpeedLaneIndex are 16-bit, and SF_AIPathMask at 116 is the last offset
    // below 120.
    SF_Id = 0,
    SF_Length = 4,
    SF_Direction = 8,
    SF_StartDistance = 20,
    SF_RankBase = 24,
    SF_RankScale = 28,
    SF_MinimapScale = 32,
    SF_MinimapBase = 36,
    SF_Flags = 40,
    SF_SpeedLaneIndex = 42,
    SF_NextLeft = 48,
    SF_NextRight = 52,
    SF_PrevLeft = 56,
    SF_PrevRight = 60,
    SF_CrossRoadPair = 64,
    SF_StartShapeAngle = 68,
    SF_EndShapeAngle = 72,
    SF_RightBorderLength = 76,
    SF_RightBorderEnd = 80,
    SF_LeftBorderLength = 84,
    SF_LeftBorderEnd = 88,
    SF_HopMarker = 92,
    SF_StartShape = 96,
    SF_EndShape = 100,
    SF_FaceCount = 104,
    SF_Faces = 108,
    SF_SubSpaceIndex = 112,
    SF_AIPathMask = 116,
};

// Graphics image header fields.
enum HeaderField : uint32_t {
    // Byte offsets from the start of the header. The counts at 0 and 2 are 16-bit, and HF_Size,
    // 68, is where the 4-byte HF_RenderFlags field ends.
    HF_SectionCount = 0,
    HF_DisplayListCount = 2,
    HF_StartSection = 6,
    HF_SectionTable = 8,
    HF_DisplayLists = 12,
    HF_WorldPositions = 16,
    HF_Ambient = 20,
    HF_SpeedLanes = 24,
    HF_WayPointCount = 28,
    HF_WayPoints = 32,
    HF_ObstacleCount = 36,
    HF_ObstaclePoints = 40,
    HF_JellyFishCount = 44,
    HF_JellyFishPaths = 48,
    HF_SubSpaceCount = 52,
    HF_SubSpaces = 56,
    HF_RenderFlagCount = 60,
    HF_RenderFlags = 64,
    HF_Size = 68,
};
constexpr uint32_t kSubSpaceSize = 28;
// Equal to the asserted sizes of WayPoint and ObstaclePathPoint.
constexpr uint32_t kWayPointSize = 32;
constexpr uint32_t kObstaclePointSize = 28;
constexpr uint32_t kJellyFishPathSize = 12;
constexpr uint32_t kJellyFishGroupSize = 20;
// Four 4-byte fields, as in JellyFishPathPoint.
constexpr uint32_t kJellyFishPointSize = 16;
constexpr uint32_t kSpeedLaneSize = 8;

// A read-only view of an image.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : mData(data), mSize(size) {}

    // [at, at + count * width) lies inside the image (no overflow).
    bool inside(uint64_t at, uint64_t count, uint64_t width) const {
        // at is tested first, so mSize - at cannot wrap. Example: with size 100, at 96 and count
        // 1, width 4 passes and width 8 fails; at 101 fails at once.
        return at <= mSize && count * width <= mSize - at;
    }
    template <typename T>
    T get(uint64_t at) const {
        T v;
        // memcpy reads without an alignment requirement; there is no bounds check here, so inside
        // must be called first.
        std::memcpy(&v, mData + at, sizeof v);
        return v;
    }
    uint32_t u32(uint64_t at) const { return get<uint32_t>(at); }
    int32_t i32(uint64_t at) const { return get<int32_t>(at); }
    uint16_t u16(uint64_t at) const { return get<uint16_t>(at); }
    int16_t s16(uint64_t at) const { return get<int16_t>(at); }
    // Reads three 32-bit values at at, at + 4 and at + 8, so the matching check is inside(at, 3,
    // 4).
    VecFx32 vec(uint64_t at) const { return VecFx32{i32(at), i32(at + 4), i32(at + 8)}; }
    size_t size() const { return mSize; }

private:
    const uint8_t* mData;
    size_t mSize;
};

}  // namespace TrackImage
