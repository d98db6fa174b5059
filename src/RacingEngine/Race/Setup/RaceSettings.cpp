// RaceSettings: filling the race set-up and the cup table.
#include "RacingEngine/Race/Setup/RaceSettings.h"

#include "General/Debug/Assert.h"
#include <cstdlib>
#include <utility>

#include "RacingEngine/Race/Setup/MenuInfo.h"

// Five cups of three tracks each, read at cup * 3 + race. For example, cup 1, race 2 reads index
// 5, which holds 9.
const int32_t RaceSettings::TournamentTrackIDS[15] = {0, 2, 1, 10, 3, 9, 8, 5, 4, 11, 13, 4, 6, 7, 4};

void RaceSettings::init(const MenuInfo& info) {
    mRaceMode = 0;
    mTrackId = info.mTrackId;
    mEngineClass = 0;
    mPlayerDriver = CarDriverInfo::DriverType(info.mDriverType);
    mCpuCarPart = 0;
    mCpuCarNum = kCpuCarSlots;
    mLapNum = 3;
    mReverse = info.mReverse ? 1 : 0;
    // getPlayerCarId asserts that the driver index lies in the driver table.
    const ECarID player = getPlayerCarId();
    int ids[CarDriverInfo::kDriverCount];
    for (int k = 0; k < CarDriverInfo::kDriverCount; ++k) ids[k] = k;
    // Each ids[k] is swapped with a random entry at or before k, which shuffles the driver indices
    // with rand().
    for (int k = 1; k < CarDriverInfo::kDriverCount; ++k) std::swap(ids[k], ids[rand() % (k + 1)]);
    int n = 0;
    // Keeps the first five shuffled indices that differ from the player's car id, in shuffled
    // order.
    for (int k = 0; k < CarDriverInfo::kDriverCount && n < kCpuCarSlots; ++k)
        if (ids[k] != player) mCpuCarIds[n++] = ECarID(ids[k]);
}

void RaceSettings::defaultSet() {
    MenuInfo info;
    info.mTrackId = 0;
    info.mDriverType = 5;
    info.mReverse = False;
    init(info);
}

// The mode bytes, the player driver and the CPU car ids keep their values.
void RaceSettings::reset() {
    mEngineClass = 255;
    mCpuCarNum = 0;
    mUnused3 = mUnused4 = -1;
    mLapNum = 255;
    mTrackId = 0;
    mReverse = 0;
}

ECarID RaceSettings::getPlayerCarId() const {
    int d = mPlayerDriver;
    QZK_ASSERT(d >= 0 && d < CarDriverInfo::kDriverCount);
    return CarDriverInfo::mDriverInfo[d].mCarId;
}

ECarID RaceSettings::getCpuCarId(int index) const {
    // mCpuCarNum is 0 after reset, so every index fails this assertion until init runs.
    QZK_ASSERT(index >= 0 && index < mCpuCarNum);
    return mCpuCarIds[index];
}

int RaceSettings::getCpuCarLevel(int index) const {
    QZK_ASSERT(index >= 0 && index < mCpuCarNum);
    return mCpuCarLevels[index];
}

int RaceSettings::getTournamentTrackID(int cup, int race) {
    QZK_ASSERT(cup >= 0 && cup < getCupNum() && race >= 0 && race < getCupTrackNum());
    return TournamentTrackIDS[cup * getCupTrackNum() + race];
}
