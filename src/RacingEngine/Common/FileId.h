// The number of a racing-engine data file: its index in "Data.gdt" and
// "Data.gdf". Kept apart from the file manager so that the resource tree,
// which names files by number, needs nothing of the file system.
#pragma once
#include <cstdint>

class FileId {
public:
    static constexpr int32_t INVALID_ID = -1;
    constexpr FileId() : mId(INVALID_ID) {}
    constexpr FileId(int32_t id) : mId(id) {}
    constexpr operator int32_t() const { return mId; }
    constexpr bool isValid() const { return mId != INVALID_ID; }

private:
    int32_t mId;
};
