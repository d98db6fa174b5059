// CarBodyRenderInfo: checking a kart body file and reading its tables.
#include "RacingEngine/Display/CarPart/CarBodyRenderInfo.h"

#include <cstring>

#include "General/Debug/Assert.h"
#include "General/Debug/Trace.h"

namespace {
// A position is three 4-byte fx32 values.
constexpr uint32_t kPositionSize = 12;
}  // namespace

// memcpy reads four bytes at any alignment in native byte order; at + 4 must lie inside the file.
uint32_t CarBodyRenderInfo::word(uint32_t at) const {
    uint32_t v;
    std::memcpy(&v, mFile.data() + at, 4);
    return v;
}

// An empty file reads as 0, so the counts are zero after a refused load or a release.
int32_t CarBodyRenderInfo::header(uint32_t at) const { return mFile.empty() ? 0 : int32_t(word(at)); }

// table is a header slot that holds the byte offset of a position array, and entry idx starts 12 *
// idx bytes into it. An empty file gives the zero vector.
VecFx32 CarBodyRenderInfo::position(uint32_t table, int idx) const {
    VecFx32 p{};
    if (!mFile.empty()) std::memcpy(&p, mFile.data() + word(table) + kPositionSize * uint32_t(idx), kPositionSize);
    return p;
}

// The result is the name of the first part that fails, or nullptr when the whole file passes.
const char* CarBodyRenderInfo::check() {
    const uint64_t length = mFile.size();
    if (length < kHeaderSize) return "header";
    // The bound is worked out in 64 bits, so an offset plus count * size cannot wrap. For example,
    // offset 100 with 3 positions needs 136 bytes.
    auto fits = [&](uint32_t table, uint64_t count, uint64_t size) {
        return uint64_t(word(table)) + count * size <= length;
    };
    struct Table {
        uint32_t countAt, offsetAt;
        const char* name;
    };
    static constexpr Table kCounted[] = {{0, kListTable, "list table"},
                                         {4, kSmoke, "smoke positions"},
                                         {8, kSplash, "splash positions"},
                                         {16, kRims, "rim positions"},
                                         {20, kParts, "part positions"}};
    // Counts are read as signed first and a negative one is refused; the list table (count slot 0)
    // has 4-byte entries, the others 12-byte positions.
    for (const Table& t : kCounted) {
        if (int32_t(word(t.countAt)) < 0) return t.name;
        if (!fits(t.offsetAt, word(t.countAt), t.countAt == 0 ? 4 : kPositionSize)) return t.name;
    }
    if (!fits(kDriver, 1, kPositionSize)) return "driver position";
    const uint32_t n = word(0), table = word(kListTable);
    // The entries of the list table are read only after its size was checked above. A list is kept
    // only with a nonzero offset, a header inside the file, its tag and a position index whose
    // entry fits.
    for (uint32_t k = 0; k < n; ++k) {
        const uint32_t off = word(table + 4 * k);
        if (off == 0) return "zero list entry";
        if (uint64_t(off) + DisplayList::kHeaderSize > length) return "list offset";
        auto list = std::make_unique<DisplayList>(mFile.data() + off, uint32_t(length - off));
        if (!list->hasTag()) return "list tag";
        const int16_t index = list->getIndex();
        if (index < 0 || !fits(kListPositions, uint64_t(index) + 1, kPositionSize)) return "list position index";
        mLists.push_back(std::move(list));
    }
    return nullptr;
}

// Anything held before is released first. On a refusal the lists and file are emptied, so every
// getter sees an empty body, and mLoadError keeps the reason.
bool CarBodyRenderInfo::prepare(std::vector<uint8_t> file) {
    release();
    mFile = std::move(file);
    mLoadError = check();
    if (mLoadError == nullptr) return true;
    TRACE("Car body refused: %s\n", mLoadError);
    mLists.clear();
    mFile.clear();
    return false;
}

// Each list is released before the owning pointers are dropped.
void CarBodyRenderInfo::release() {
    for (auto& list : mLists) list->release();
    mLists.clear();
    mFile.clear();
}

// An index outside the loaded lists gives nullptr.
DisplayList* CarBodyRenderInfo::getDisplayList(int idx) const {
    return idx >= 0 && idx < int(mLists.size()) ? mLists[size_t(idx)].get() : nullptr;
}

// The position index comes from the list's own header and selects an entry of the list position
// table; a bad idx gives the zero vector.
VecFx32 CarBodyRenderInfo::getPositionInCarBody(int idx) const {
    const DisplayList* list = getDisplayList(idx);
    return list != nullptr ? position(kListPositions, list->getIndex()) : VecFx32{};
}

VecFx32 CarBodyRenderInfo::getSmokePosition(int idx) const {
    // Only the assert checks idx; position itself reads without a bound.
    QZK_ASSERT(idx >= 0 && idx < getNumSmokePosition());
    return position(kSmoke, idx);
}

VecFx32 CarBodyRenderInfo::getSplashPosition(int idx) const {
    QZK_ASSERT(idx >= 0 && idx < getNumSplashPosition());
    return position(kSplash, idx);
}

VecFx32 CarBodyRenderInfo::getRimPosition(int idx) const {
    QZK_ASSERT_MSG(idx >= 0 && idx < getNumRimPosition(), "idx >= 0 && idx < mNumRimPosition");
    return position(kRims, idx);
}

VecFx32 CarBodyRenderInfo::getPartPosition(int idx) const {
    QZK_ASSERT_MSG(idx >= 0 && idx < getNumPartsPosition(), "idx >= 0 && idx < mNumPartsPosition");
    return position(kParts, idx);
}
