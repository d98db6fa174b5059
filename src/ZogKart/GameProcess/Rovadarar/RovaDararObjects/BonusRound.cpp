// The bonus round's groups of three sub-rounds and their number of nuts.
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/BonusRound.h"

#include "General/Math/Math3DRandom.h"

namespace {
// Hits of a group that raise the number of nuts, and the most that keep it
// at two.
const int kRaiseHits = 3;
const int kKeepTwoHits = 2;
}  // namespace

BonusRound::BonusRound() { GenerateAppearInfo(); }

void BonusRound::NextRound() {
    if (++mSubRound < kGroupSize) return;
    mPreAppearNum = mAppearNum;
    if (mHitNum >= kRaiseHits) {
        if (mAppearNum < kMostNuts) ++mAppearNum;
    } else if (mAppearNum == 3) {
        mAppearNum = 2;
    } else if (mAppearNum == 2 && mHitNum < kKeepTwoHits) {
        mAppearNum = 1;
    }
    mSubRound = 0;
    GenerateAppearInfo();
    mHitNum = 0;
}

void BonusRound::GenerateAppearInfo() {
    if (mAppearNum == 1) {
        for (AppearInfo& info : mInfo) info = AppearInfo{0, 1};
        return;
    }
    if (mAppearNum == 2) {
        const int k = Math3D::Random_Int(1, 2);
        const int r = Math3D::Random_Int(0, 2);
        // One sub-round with a broken nut (k 1) or two (k 2).
        const AppearInfo odd = k == 1 ? AppearInfo{1, 1} : AppearInfo{0, 2};
        const AppearInfo rest = k == 1 ? AppearInfo{0, 2} : AppearInfo{1, 1};
        for (int i = 0; i < kGroupSize; ++i) mInfo[i] = i == r ? odd : rest;
        return;
    }
    const int r = Math3D::Random_Int(0, 2);
    for (int i = 0; i < kGroupSize; ++i) mInfo[i] = i == r ? AppearInfo{0, 3} : AppearInfo{1, 2};
}
