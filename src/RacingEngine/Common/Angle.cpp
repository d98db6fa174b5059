// Angle: conversions between fx32 degrees and the 16-bit angle index.
#include "RacingEngine/Common/Angle.h"

#include "General/Debug/Assert.h"

namespace {
// 2^32 x 65536 / 360, rounded down: degrees (12 fraction bits) to index
// (12 fraction bits) in the upper word of the product.
constexpr uint64_t kDegreesToIndex = 781874935307ull;
// 360 x 65536: index to degrees with 20 fraction bits.
constexpr int64_t kIndexToDegrees = 23592960;
}  // namespace

fx32 Angle::indexToDegrees(int index) {
    return static_cast<fx32>(static_cast<uint32_t>(static_cast<uint64_t>((index * kIndexToDegrees + 524288) >> 20)));
}

uint16_t Angle::degreesToIndex(fx32 degrees) {
    // Signed 64-bit product, wrapping; only bits 32 to 63 are used.
    int64_t product = static_cast<int64_t>(static_cast<uint64_t>(static_cast<int64_t>(degrees)) * kDegreesToIndex);
    int64_t t = static_cast<int32_t>(product >> 32);
    return static_cast<uint16_t>((t + 2048) >> 12);
}

void Angle::setAngleByIndex(int index) {
    QZK_ASSERT(index >= 0 && index <= 65535);
    mDegrees = indexToDegrees(index);
}

void Angle::addByIndex(int index) {
    QZK_ASSERT(index >= 0 && index <= 65535);
    mDegrees = fxa::add32(mDegrees, indexToDegrees(index));
}

uint16_t Angle::getIndex() const { return degreesToIndex(mDegrees); }
