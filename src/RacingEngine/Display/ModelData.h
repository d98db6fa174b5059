// ModelData: a model file read whole from the engine data archive: a count
// of display lists, the offset of the list table (one blob offset per list,
// 0 = no list) and the offset of the position table (three fx32 per list,
// the mounting position of kart parts). prepare checks every offset against
// the file and builds the list views; the file's bytes are never written. A
// list whose blob lacks its tag keeps its view, which loads and draws
// nothing.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "General/Math/FxVec.h"
#include "RacingEngine/Display/DisplayList.h"

class ModelData {
public:
    static constexpr uint32_t kHeaderSize = 12;

    // Checks the image (count, both tables, every list offset) and
    // builds the views; a bad image keeps nothing and is traced. The bytes
    // must outlive this object.
    bool prepare(const uint8_t* file, uint32_t length);
    // Releases every loaded list (empty slots are skipped).
    void release();

    int getNumDisplayLists() const { return int(mLists.size()); }
    // Null for an empty slot or an index outside the table.
    DisplayList* getDisplayList(int index) const;
    VecFx32 getPosition(int index) const;
    // Why the last prepare refused the file, null when it was accepted.
    const char* getLoadError() const { return mLoadError; }

private:
    const char* check(const uint8_t* file, uint32_t length);

    std::vector<std::unique_ptr<DisplayList>> mLists;
    std::vector<VecFx32> mPositions;
    const char* mLoadError = nullptr;
};
