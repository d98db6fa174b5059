// CarBodyRenderInfo: a kart body file read whole: a 52-byte header (counts,
// the ground position and seven offsets from the start of the file), the
// display-list table and the position tables (three fx32 each). The file
// keeps its 32-bit layout; prepare checks every count, offset, table entry
// and "DSPL" tag against the file, and the accessors resolve offsets
// against it. A refused file keeps nothing.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "General/Math/FxTypes.h"
#include "General/Math/FxVec.h"
#include "RacingEngine/Display/DisplayList.h"

class CarBodyRenderInfo {
public:
    static constexpr uint32_t kHeaderSize = 52;

    CarBodyRenderInfo() = default;
    ~CarBodyRenderInfo() { release(); }
    CarBodyRenderInfo(const CarBodyRenderInfo&) = delete;
    CarBodyRenderInfo& operator=(const CarBodyRenderInfo&) = delete;

    // Takes the file's bytes and checks them; a bad file is traced with the
    // check it failed and leaves the body empty.
    bool prepare(std::vector<uint8_t> file);
    // Releases every loaded list and frees the file.
    void release();
    bool isPrepared() const { return !mFile.empty(); }
    // Why the last prepare refused the file, null when it was accepted.
    const char* getLoadError() const { return mLoadError; }

    int getNumDisplayList() const { return int(mLists.size()); }
    // Null outside the table.
    DisplayList* getDisplayList(int idx) const;
    // The entry of the list position table at the list's own position index.
    VecFx32 getPositionInCarBody(int idx) const;
    int32_t getNumSmokePosition() const { return header(4); }
    VecFx32 getSmokePosition(int idx) const;
    int32_t getNumSplashPosition() const { return header(8); }
    VecFx32 getSplashPosition(int idx) const;
    fx32 getGroundPos() const { return header(12); }
    VecFx32 getCarDriverPosition() const { return position(kDriver, 0); }
    int32_t getNumRimPosition() const { return header(16); }
    VecFx32 getRimPosition(int idx) const;
    int32_t getNumPartsPosition() const { return header(20); }
    VecFx32 getPartPosition(int idx) const;

private:
    // Header words holding the offsets of the tables.
    static constexpr uint32_t kListTable = 24, kListPositions = 28, kSmoke = 32, kSplash = 36, kDriver = 40, kRims = 44,
                              kParts = 48;

    const char* check();
    int32_t header(uint32_t at) const;
    uint32_t word(uint32_t at) const;
    // Entry idx of the position table whose offset is at header word table.
    VecFx32 position(uint32_t table, int idx) const;

    std::vector<uint8_t> mFile;
    std::vector<std::unique_ptr<DisplayList>> mLists;
    const char* mLoadError = nullptr;
};
