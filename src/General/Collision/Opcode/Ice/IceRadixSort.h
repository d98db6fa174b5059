// Radix sort of 32-bit keys (signed, unsigned or single-precision floats)
// into a permutation of their indices, the ranks. The ranks are kept between
// calls: the next sort starts from them (equal keys keep their previous
// order) and keys already in order by them cost one counting pass.
#pragma once
#include <cstdint>

namespace OPC {

enum RadixHint { RADIX_SIGNED = 0, RADIX_UNSIGNED = 1 };

class RadixSort {
public:
    RadixSort() = default;
    ~RadixSort();
    RadixSort(const RadixSort&) = delete;
    RadixSort& operator=(const RadixSort&) = delete;

    RadixSort& Sort(const int32_t* keys, uint32_t nb);
    RadixSort& Sort(const uint32_t* keys, uint32_t nb, RadixHint hint = RADIX_SIGNED);
    RadixSort& Sort(const float* keys, uint32_t nb);

    // After a sort, ranks[k] is the index of the k-th smallest key. Null when
    // nothing was sorted yet or the rank buffers could not be allocated.
    const uint32_t* GetRanks() const { return mRanks; }
    uint32_t GetNbTotalCalls() const { return mTotalCalls; }
    uint32_t GetNbHits() const { return mNbHits; }
    // Size the ranks were made for, without the invalid-ranks bit.
    uint32_t GetCurrentSize() const { return mCurrentSize & 0x7FFFFFFFu; }
    bool RanksAreValid() const { return (mCurrentSize & 0x80000000u) == 0; }
    // Current size times 8, plus 20, in 32-bit arithmetic.
    uint32_t GetUsedRam() const;
    // Reallocates both rank buffers for nb entries (the size is not changed).
    bool Resize(uint32_t nb);
    // True when byte `pass` of the keys is not the same for all nb keys.
    static bool CheckPassValidity(const uint32_t* keys, const uint32_t* histograms, uint32_t nb, uint32_t pass);
    // The counting step of the sorts: clears and fills four tables of 256
    // counters (one per key byte, least significant first) and checks
    // whether the keys are already in order, by the ranks when they are
    // valid for nb keys, else in memory order (unsigned compares for
    // unsigned keys, signed ones otherwise). In order: counts a hit, makes
    // the ranks 0..nb-1 when they were not valid, and answers true. Ranks are
    // only read or written when the sorter was last sized for nb keys.
    // Instantiated for unsigned int, int and long.
    template <class K>
    bool CreateHistograms(const K* keys, uint32_t nb, uint32_t* histograms);

private:
    template <class K>
    RadixSort& sortIntegers(const K* keys, uint32_t nb, bool isSigned);
    bool prepare(const void* keys, uint32_t nb);
    void distribute(const uint32_t* words, uint32_t* positions, int pass, bool negativeDescending);
    void reverseRanks(uint32_t nb);

    uint32_t mCurrentSize = 0x80000000u;
    uint32_t* mRanks = nullptr;
    uint32_t* mRanks2 = nullptr;
    uint32_t mTotalCalls = 0;
    uint32_t mNbHits = 0;
};

}  // namespace OPC
