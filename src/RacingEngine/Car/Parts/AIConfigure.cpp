// AIConfigure: reading the "ai" node and the lead table.
#include "RacingEngine/Car/Parts/AIConfigure.h"

#include "General/Debug/Assert.h"
#include "RacingEngine/Common/SR_Read.h"
#include "RacingEngine/Common/SR_Resources.h"

AIConfigure* AIConfigure::sInstance = nullptr;

AIConfigure* AIConfigure::getInstance() {
    if (sInstance == nullptr) {
        sInstance = new AIConfigure;
        sInstance->load();
    }
    return sInstance;
}

void AIConfigure::release() {
    delete sInstance;
    sInstance = nullptr;
}

namespace {

// Entries 0 .. count-1 of the fx32 array member name; the array's index
// check stops on a short array. Without the node or the member the entries
// stay 0, as a missing number reads.
void readEntries(const SResource* ai, const char* name, fx32* out, int count) {
    if (ai == nullptr || ai->getMember(MemberName(name)) == nullptr) return;
    const SArray<int32_t> values = ai->getFx32Array(MemberName(name));
    for (int i = 0; i < count; ++i) out[i] = values[i];
}

}  // namespace

void AIConfigure::load() {
    const SResource* root = SResources::sResource != nullptr ? SResources::sResource->getRoot() : nullptr;
    const SResource* ai = srChild(root, "ai");
    mShortcutPercent = srFx32(ai, "shortcutpercent");
    readEntries(ai, "expecteddistance", &mExpectedDistance[0][0], kRanks * kLapColumns);
    readEntries(ai, "timetoslowdown", mTimeToSlowDown, kRanks);
    readEntries(ai, "boostthreshold", mBoostThreshold, kRanks);
    readEntries(ai, "speedcoefficientahead", mSpeedCoefficientAhead, kRanks);
}

fx32 AIConfigure::getExpectedDistance(int rank, int laps) const {
    QZK_ASSERT_MSG(rank >= 0 && rank <= 5, "rank >= 0 && rank <= 5");
    if (laps < 0) laps = 0;
    if (laps > 2) laps = 2;
    // Row 5 lies beyond the table of five ranks: callers pass 0..4 only.
    if (rank >= kRanks) rank = kRanks - 1;
    return mExpectedDistance[rank][laps];
}
