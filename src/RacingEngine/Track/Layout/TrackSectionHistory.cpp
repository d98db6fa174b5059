// TrackSectionHistory: entering sections.
#include "RacingEngine/Track/Layout/TrackSectionHistory.h"

#include <algorithm>

// Fewer than two entries are raised to two: n = 0 or n = 1 both give two null entries.
TrackSectionHistory::TrackSectionHistory(int n) : mSections(static_cast<size_t>(std::max(n, 2)), nullptr) {}

void TrackSectionHistory::reset() { std::fill(mSections.begin(), mSections.end(), nullptr); }

void TrackSectionHistory::enter(const TrackSection* s) {
    // Only a repeat of the newest entry is skipped, so A, B, A still records A twice.
    if (mSections[0] == s) return;
    std::copy_backward(mSections.begin(), mSections.end() - 1, mSections.end());
    mSections[0] = s;
}
