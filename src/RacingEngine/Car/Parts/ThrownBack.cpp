// ThrownBack: noting throws, and forgetting each by distance.
#include "RacingEngine/Car/Parts/ThrownBack.h"

#include <cstdint>

// An older entry for the same obstacle is removed first, so an obstacle is kept at most once and
// moves to the newest end. When all kKept slots are full, the oldest entry is dropped before the
// new one is appended.
void ThrownBack::note(const TrackObject* obstacle, const Vector3Fx& position) {
    if (obstacle == nullptr) return;
    for (int i = 0; i < mCount; ++i)
        if (mThrows[i].obstacle == obstacle) {
            forget(i);
            break;
        }
    if (mCount == kKept) forget(0);
    mThrows[mCount++] = Throw{obstacle, position};
}

void ThrownBack::follow(const Vector3Fx& position) {
    // The walk goes from the newest end down. forget shifts only the entries above i, and those
    // have already been visited, so no entry is skipped.
    for (int i = mCount - 1; i >= 0; --i) {
        // The squares are taken in 64 bits because the square of a raw distance near 30.0 already
        // exceeds 32 bits.
        const int64_t dx = int64_t(position.x) - mThrows[i].at.x, dz = int64_t(position.z) - mThrows[i].at.z;
        if (dx * dx + dz * dz > int64_t(kClearDistance) * kClearDistance) forget(i);
    }
}

void ThrownBack::clear() { mCount = 0; }

bool ThrownBack::passes(const TrackObject* obstacle) const {
    if (obstacle == nullptr) return false;
    for (int i = 0; i < mCount; ++i)
        if (mThrows[i].obstacle == obstacle) return true;
    return false;
}

// Shifting the later entries down keeps the array oldest first.
void ThrownBack::forget(int i) {
    for (int j = i + 1; j < mCount; ++j) mThrows[j - 1] = mThrows[j];
    --mCount;
}
