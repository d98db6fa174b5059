// The collision library's growable array (touched lists, slot arrays, pair
// lists). Growth multiplies the capacity by a fixed-point factor; a failed
// growth leaves the container as it was and the entry is not written.
#pragma once
#include <cstdint>
#include <new>

#include "General/Collision/Opcode/Ice/IceFixed.h"
#include "General/Debug/Assert.h"

namespace OPC {

template <class T>
class Container {
public:
    // Bytes counted per container object and per unit of capacity, as the
    // device's 32-bit image lays them out.
    static constexpr uint32_t kObjectBytes = 16;
    static constexpr uint32_t kEntryBytes = 4;

    explicit Container(fx32 growthFactor = 2 * FX32_ONE) : mGrowthFactor(growthFactor) {
        ++mNbContainers;
        mUsedRam += kObjectBytes;
    }
    ~Container() {
        mUsedRam -= mMaxNbEntries * kEntryBytes + kObjectBytes;
        --mNbContainers;
        delete[] mEntries;
    }
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    // Count and capacity to 0; the storage is kept until the next growth.
    void Empty() {
        mUsedRam -= mMaxNbEntries * kEntryBytes;
        mMaxNbEntries = 0;
        mCurNbEntries = 0;
    }

    // Appends x, growing first when full; false (nothing written) when the
    // growth failed.
    bool Add(T x) {
        if (mCurNbEntries == mMaxNbEntries && !Resize(1)) return false;
        mEntries[mCurNbEntries++] = x;
        return true;
    }

    // Makes room for at least needed more entries; false when that is
    // impossible (the container is then unchanged).
    bool Resize(uint32_t needed) {
        const uint64_t wanted = static_cast<uint64_t>(mCurNbEntries) + needed;
        if (wanted > UINT32_MAX / kEntryBytes) return false;
        uint32_t capacity = 2;
        if (mMaxNbEntries != 0) {
            const float scaled = static_cast<float>(mMaxNbEntries * 4096u) + 0.5f;
            const fx32 v = fxa::low32(static_cast<int64_t>(scaled));
            capacity = static_cast<uint32_t>(FxMul(v, mGrowthFactor) / 4096);
        }
        if (capacity < wanted) capacity = static_cast<uint32_t>(wanted);
        T* entries = new (std::nothrow) T[capacity];
        if (!entries) return false;
        mUsedRam -= mMaxNbEntries * kEntryBytes;
        mMaxNbEntries = capacity;
        mUsedRam += mMaxNbEntries * kEntryBytes;
        for (uint32_t i = 0; i < mCurNbEntries; ++i) entries[i] = mEntries[i];
        delete[] mEntries;
        mEntries = entries;
        return true;
    }

    // Position of the first entry equal to x, or -1.
    int64_t Find(T x) const {
        for (uint32_t i = 0; i < mCurNbEntries; ++i)
            if (mEntries[i] == x) return i;
        return -1;
    }
    bool Contains(T x) const { return Find(x) >= 0; }
    // Removes the first entry equal to x by moving the last entry into its
    // place; false when x is absent.
    bool DeleteSwap(T x) {
        const int64_t at = Find(x);
        if (at < 0) return false;
        mEntries[at] = mEntries[--mCurNbEntries];
        return true;
    }

    T& operator[](uint32_t i) {
        QZK_ASSERT_MSG(i < mCurNbEntries, "i >= 0 && i < mCurNbEntries");
        return mEntries[i];
    }
    const T& operator[](uint32_t i) const {
        QZK_ASSERT_MSG(i < mCurNbEntries, "i >= 0 && i < mCurNbEntries");
        return mEntries[i];
    }

    uint32_t GetNbEntries() const { return mCurNbEntries; }
    uint32_t GetCapacity() const { return mMaxNbEntries; }
    fx32 GetGrowthFactor() const { return mGrowthFactor; }
    // The storage (null before the first growth); valid for GetNbEntries() entries.
    T* GetEntries() const { return mEntries; }

    static inline uint32_t mUsedRam = 0;
    static inline uint32_t mNbContainers = 0;

private:
    uint32_t mMaxNbEntries = 0;
    uint32_t mCurNbEntries = 0;
    T* mEntries = nullptr;
    fx32 mGrowthFactor;
};

typedef Container<uint32_t> Pairs;

}  // namespace OPC
