// ModelData: checking a model file and building its list views.
#include "RacingEngine/Display/ModelData.h"

#include <cstring>

#include "General/Debug/Trace.h"

namespace {

// Reads four bytes in host byte order through memcpy, so `at` needs no alignment; each caller has
// already checked that the four bytes lie inside the file.
uint32_t word(const uint8_t* file, uint32_t at) {
    uint32_t v;
    std::memcpy(&v, file + at, 4);
    return v;
}

// The sum is taken in 64 bits so it cannot wrap: at 0xFFFFFFF0 with 0x20 bytes gives 0x100000010,
// which exceeds any 32-bit length instead of wrapping to 0x10.
bool inside(uint64_t at, uint64_t bytes, uint32_t length) { return at + bytes <= length; }

}  // namespace

// Returns the name of the first check that fails, or null. It appends to mLists and mPositions as
// it goes, so a failure leaves them partly filled; prepare clears them.
const char* ModelData::check(const uint8_t* file, uint32_t length) {
    if (file == nullptr || length < kHeaderSize) return "header";
    const int32_t n = int32_t(word(file, 0));
    if (n < 0) return "list count";
    const uint32_t table = word(file, 4), positions = word(file, 8);
    // For example, n = 3 with the table at 100 needs a length of at least 112.
    if (!inside(table, uint64_t(n) * 4, length)) return "list table";
    if (!inside(positions, uint64_t(n) * 12, length)) return "position table";
    for (int32_t k = 0; k < n; ++k) {
        const uint32_t off = word(file, table + 4u * uint32_t(k));
        // A zero offset keeps an empty slot, so list k and position k keep the same index.
        if (off == 0) {
            mLists.emplace_back();
        } else {
            if (!inside(off, DisplayList::kHeaderSize, length)) return "list offset";
            // A blob without its tag stays in its slot: the list neither
            // loads nor draws, and the file's other lists are not affected.
            mLists.push_back(std::make_unique<DisplayList>(file + off, length - off));
        }
        VecFx32 p;
        std::memcpy(&p, file + positions + 12u * uint32_t(k), 12);
        mPositions.push_back(p);
    }
    return nullptr;
}

// The old lists are released before they are dropped, so a second prepare on the same object gives
// back what the first one loaded.
bool ModelData::prepare(const uint8_t* file, uint32_t length) {
    release();
    mLists.clear();
    mPositions.clear();
    mLoadError = check(file, length);
    if (mLoadError == nullptr) return true;
    TRACE("Model refused: %s\n", mLoadError);
    mLists.clear();
    mPositions.clear();
    return false;
}

void ModelData::release() {
    for (auto& list : mLists)
        if (list) list->release();
}

// Returns null for a negative index, an index past the end, or an empty slot.
DisplayList* ModelData::getDisplayList(int index) const {
    return index >= 0 && index < int(mLists.size()) ? mLists[size_t(index)].get() : nullptr;
}

VecFx32 ModelData::getPosition(int index) const {
    return index >= 0 && index < int(mPositions.size()) ? mPositions[size_t(index)] : VecFx32{};
}
