// The coin bank and its race transaction.
#include "ZogKart/GameObjects/PlayerProfile/CoinMan.h"

#include <algorithm>
#include <cstdio>

#include "General/Debug/Trace.h"
#include "ZogKart/GameObjects/PlayerProfile/BadgeRecord.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameObjects/PlayerProfile/ProfileDataReader.h"
#include "ZogKart/GameObjects/PlayerProfile/ProfileDataWriter.h"

namespace {

// Sums in 64 bits and kept within 32 bits, so that loaded extreme values
// cannot wrap.
int32_t addSaturated(int32_t a, int64_t b) {
    int64_t s = static_cast<int64_t>(a) + b;
    return static_cast<int32_t>(std::clamp<int64_t>(s, INT32_MIN, INT32_MAX));
}

// No save the game writes holds a negative count: one edited by hand reads
// as 0, said with the save file's name. Counts above the 9999 shown stay as
// they are.
int32_t countReadFrom(const ProfileDataReader& reader, const char* what, int32_t count) {
    if (count >= 0) return count;
    const char* name = reader.Name().empty() ? "(given directly)" : reader.Name().c_str();
    std::printf("[CoinMan] The save data %s holds a coin %s of %d; it reads as 0.\n", name, what, count);
    return 0;
}

}  // namespace

int32_t CoinMan::current(bool withRace) const {
    int64_t coins = mBalance;
    if (withRace && mInRace) coins += mRaceCoins;
    return static_cast<int32_t>(std::min<int64_t>(coins, kMaxCoins));
}

void CoinMan::collect(int32_t n) {
    if (n <= 0) return;
    mTotal = addSaturated(mTotal, n);
    mBalance = std::min(addSaturated(mBalance, n), kMaxCoins);
    checkCoinBadge();
}

bool CoinMan::use(int32_t n) {
    if (n <= 0 || mBalance < n) return false;
    mBalance -= n;
    return true;
}

void CoinMan::raceStart() {
    if (mInRace) std::puts("[CoinMan] Transaction: Previous race data rollback.");
    mRaceCoins = 0;
    mInRace = true;
}

void CoinMan::raceCollect(int32_t n) {
    if (!mInRace) {
        std::puts("[CoinMan] Transaction: Not in a race.");
        return;
    }
    mRaceCoins = addSaturated(mRaceCoins, n);
}

// The race's coins reach the balance without the 9999 cap.
void CoinMan::raceCommit() {
    if (!mInRace) {
        std::puts("[CoinMan] Transaction: Cannot commit - not in a race.");
        return;
    }
    mTotal = addSaturated(mTotal, mRaceCoins);
    mBalance = addSaturated(mBalance, mRaceCoins);
    checkCoinBadge();
    mInRace = false;
    mRaceCoins = 0;
}

void CoinMan::checkCoinBadge() {
    BadgeRecord* badges = getRecord<BadgeRecord>();
    if (badges == nullptr) return;
    if (!badges->isBadgeIssued(BADGE_COINS1000) && mTotal >= kBadgeTotal) badges->issueBadge(BADGE_COINS1000);
}

void CoinMan::serialize(ProfileDataWriter& writer) {
    writer.Write(int32_t{2});
    writer.Write(mBalance);
    writer.Write(mTotal);
}

bool CoinMan::deserialize(ProfileDataReader& reader) {
    int32_t key = 0;
    if (!reader.Read(key) || key != 2) return false;
    reader.Read(mBalance);
    reader.Read(mTotal);
    mBalance = countReadFrom(reader, "balance", mBalance);
    mTotal = countReadFrom(reader, "total", mTotal);
    TRACE("Total coins: %d", mTotal);
    return true;
}
