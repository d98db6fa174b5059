// Radix sort: one counting walk (which also detects keys already in order),
// then up to four byte passes, each skipped when all keys share that byte.
#include "General/Collision/Opcode/Ice/IceRadixSort.h"

#include <cstring>
#include <new>
#include <utility>

namespace OPC {

namespace {

// The top bit of mCurrentSize marks the ranks as not yet a permutation. It is also the bound that
// key counts must stay below.
constexpr uint32_t kInvalid = 0x80000000u;

// Pass 0 is the lowest byte.
inline uint32_t byteOf(uint32_t word, int pass) { return (word >> (8 * pass)) & 0xFF; }

}  // namespace

RadixSort::~RadixSort() {
    delete[] mRanks2;
    delete[] mRanks;
}

// Multiplying by 8 wraps the flag bit away modulo 2^32, so this counts 8 bytes per entry for the
// two rank buffers, plus 20.
uint32_t RadixSort::GetUsedRam() const { return mCurrentSize * 8u + 20u; }

bool RadixSort::Resize(uint32_t nb) {
    delete[] mRanks2;
    delete[] mRanks;
    mRanks2 = nullptr;
    mRanks = new (std::nothrow) uint32_t[nb];
    if (mRanks) mRanks2 = new (std::nothrow) uint32_t[nb];
    // The buffers now hold nb entries and no permutation: recording that
    // keeps a later sort from trusting ranks that do not exist or from
    // writing past buffers smaller than the old size.
    const bool ok = mRanks && mRanks2;
    if (!ok) {
        delete[] mRanks;
        mRanks = nullptr;
    }
    mCurrentSize = (ok ? nb : 0) | kInvalid;
    return ok;
}

// This answers false when every key shares keys[0]'s byte in this pass, since such a pass would
// leave the order unchanged.
bool RadixSort::CheckPassValidity(const uint32_t* keys, const uint32_t* histograms, uint32_t nb, uint32_t pass) {
    return histograms[pass * 256 + byteOf(keys[0], static_cast<int>(pass))] != nb;
}

// Empty, null, or counts of 2^31 and up are refused. Buffers only grow: a smaller count reuses
// them. Any change of count flags the ranks invalid, while the same count keeps the last
// permutation as the starting order.
bool RadixSort::prepare(const void* keys, uint32_t nb) {
    if (nb == 0 || !keys || nb >= kInvalid) return false;
    ++mTotalCalls;
    const uint32_t cur = mCurrentSize & ~kInvalid;
    if (nb != cur) {
        if (nb > cur && !Resize(nb)) return false;
        mCurrentSize = nb | kInvalid;
    }
    return true;
}

template <class K>
bool RadixSort::CreateHistograms(const K* keys, uint32_t nb, uint32_t* histograms) {
    std::memset(histograms, 0, 4 * 256 * sizeof(uint32_t));
    // Ranks made for another number of keys are neither read nor written:
    // they would index past the keys or leave a broken permutation behind.
    const bool sized = mRanks != nullptr && nb == GetCurrentSize();
    const bool valid = RanksAreValid() && sized;
    bool sorted = true;
    for (uint32_t i = 0; i < nb; ++i) {
        const uint32_t w = static_cast<uint32_t>(keys[i]);
        for (int p = 0; p < 4; ++p) ++histograms[p * 256 + byteOf(w, p)];
        // The order is checked in rank order when the ranks are valid, otherwise in input order.
        // The first pair out of order stops the check, but counting goes on.
        if (sorted && i + 1 < nb) {
            const K a = valid ? keys[mRanks[i]] : keys[i];
            const K b = valid ? keys[mRanks[i + 1]] : keys[i + 1];
            if (b < a) sorted = false;
        }
    }
    if (!sorted) return false;
    ++mNbHits;
    // On an early exit with invalid ranks, the identity is written so callers still read a
    // permutation.
    if (!valid && sized)
        for (uint32_t i = 0; i < nb; ++i) mRanks[i] = i;
    return true;
}

template bool RadixSort::CreateHistograms<uint32_t>(const uint32_t*, uint32_t, uint32_t*);
template bool RadixSort::CreateHistograms<int32_t>(const int32_t*, uint32_t, uint32_t*);
// For long, the cast keeps only the low 32 bits for the histograms, while the order check compares
// full values.
template bool RadixSort::CreateHistograms<long>(const long*, uint32_t, uint32_t*);

// The scatter is stable, in the current rank order. With negativeDescending, sign-bit keys fill
// their buckets from the end, which reverses their order. Afterwards mRanks holds the new order
// and the flag is cleared.
void RadixSort::distribute(const uint32_t* words, uint32_t* positions, int pass, bool negativeDescending) {
    const uint32_t nb = mCurrentSize & ~kInvalid;
    const bool valid = RanksAreValid();
    for (uint32_t k = 0; k < nb; ++k) {
        const uint32_t i = valid ? mRanks[k] : k;
        const uint32_t b = byteOf(words[i], pass);
        if (negativeDescending && (words[i] & kInvalid)) mRanks2[--positions[b]] = i;
        else mRanks2[positions[b]++] = i;
    }
    mCurrentSize &= ~kInvalid;
    std::swap(mRanks, mRanks2);
}

// The current order is reversed; invalid ranks count as the identity.
void RadixSort::reverseRanks(uint32_t nb) {
    const bool valid = RanksAreValid();
    for (uint32_t k = 0; k < nb; ++k) mRanks2[k] = valid ? mRanks[nb - 1 - k] : nb - 1 - k;
    mCurrentSize &= ~kInvalid;
    std::swap(mRanks, mRanks2);
}

template <class K>
RadixSort& RadixSort::sortIntegers(const K* keys, uint32_t nb, bool isSigned) {
    if (!prepare(keys, nb)) return *this;
    uint32_t histograms[4 * 256];
    // Keys already in order return early, leaving mRanks as it was or as the identity.
    if (CreateHistograms(keys, nb, histograms)) return *this;
    const uint32_t* words = reinterpret_cast<const uint32_t*>(keys);
    uint32_t nbNeg = 0;
    // nbNeg counts keys whose sign bit is set (top byte 128 or more).
    for (int b = 128; b < 256; ++b) nbNeg += histograms[3 * 256 + b];
    for (int pass = 0; pass < 4; ++pass) {
        const uint32_t* count = histograms + pass * 256;
        if (!CheckPassValidity(words, histograms, nb, pass)) continue;
        uint32_t positions[256];
        // Negative buckets start at 0 and positive ones after nbNeg. Example: for -1 and 5, nbNeg
        // = 1, so -1 (top byte 255) lands at 0 and 5 lands at 1.
        if (pass == 3 && isSigned) {
            positions[0] = nbNeg;
            for (int b = 1; b < 128; ++b) positions[b] = positions[b - 1] + count[b - 1];
            positions[128] = 0;
            for (int b = 129; b < 256; ++b) positions[b] = positions[b - 1] + count[b - 1];
        } else {
            positions[0] = 0;
            for (int b = 1; b < 256; ++b) positions[b] = positions[b - 1] + count[b - 1];
        }
        distribute(words, positions, pass, false);
    }
    return *this;
}

RadixSort& RadixSort::Sort(const int32_t* keys, uint32_t nb) { return sortIntegers(keys, nb, true); }

// Any hint other than RADIX_UNSIGNED sorts the keys as signed.
RadixSort& RadixSort::Sort(const uint32_t* keys, uint32_t nb, RadixHint hint) {
    if (hint == RADIX_UNSIGNED) return sortIntegers(keys, nb, false);
    return sortIntegers(reinterpret_cast<const int32_t*>(keys), nb, true);
}

RadixSort& RadixSort::Sort(const float* keys, uint32_t nb) {
    // The bit patterns, read as signed integers, drive the in-order check.
    const int32_t* bits = reinterpret_cast<const int32_t*>(keys);
    if (!prepare(keys, nb)) return *this;
    uint32_t histograms[4 * 256];
    if (CreateHistograms(bits, nb, histograms)) return *this;
    const uint32_t* words = reinterpret_cast<const uint32_t*>(keys);
    uint32_t nbNeg = 0;
    for (int b = 128; b < 256; ++b) nbNeg += histograms[3 * 256 + b];
    for (int pass = 0; pass < 4; ++pass) {
        const uint32_t* count = histograms + pass * 256;
        uint32_t positions[256];
        if (pass < 3) {
            if (!CheckPassValidity(words, histograms, nb, pass)) continue;
            positions[0] = 0;
            for (int b = 1; b < 256; ++b) positions[b] = positions[b - 1] + count[b - 1];
            distribute(words, positions, pass, false);
            continue;
        }
        // The lower passes left the keys ascending by bit pattern, which for negative floats is
        // descending by value.
        if (!CheckPassValidity(words, histograms, nb, pass)) {
            // One shared top byte: all positive keys are in order already,
            // all negative ones must be reversed.
            if (byteOf(words[0], 3) >= 128) reverseRanks(nb);
            continue;
        }
        // Negative buckets are laid out from byte 255 down, and the += makes each start its
        // bucket's end. Example: for -2.0f (top byte 192), -1.0f (191) and 1.0f (63), nbNeg = 2.
        // Then -2 takes --positions[192] = 0, -1 takes --positions[191] = 1, and 1 takes
        // positions[63] = 2.
        positions[0] = nbNeg;
        for (int b = 1; b < 128; ++b) positions[b] = positions[b - 1] + count[b - 1];
        positions[255] = 0;
        for (int b = 254; b >= 128; --b) positions[b] = positions[b + 1] + count[b + 1];
        for (int b = 128; b < 256; ++b) positions[b] += count[b];
        distribute(words, positions, pass, true);
    }
    return *this;
}

}  // namespace OPC
