// Record 2: the player's coin bank, with a per-race transaction that reaches
// the balance only when the race finishes. The bank reports at most 9999.
#pragma once
#include <cstdint>

#include "ZogKart/GameObjects/PlayerProfile/ISerializable.h"
#include "ZogKart/GameObjects/PlayerProfile/ProfileData.h"

class CoinMan : public ISerializable, public ProfileData<2> {
public:
    static constexpr int32_t kMaxCoins = 9999;
    static constexpr int32_t kBadgeTotal = 1000;

    int32_t current(bool withRace) const;
    void collect(int32_t n);
    bool use(int32_t n);
    bool tryuse(int32_t n) const { return n > 0 && mBalance >= n; }
    void raceStart();
    void raceCollect(int32_t n);
    void raceCommit();
    void checkCoinBadge();

    int32_t totalGained() const { return mTotal; }
    int32_t balance() const { return mBalance; }

    void serialize(ProfileDataWriter& writer) override;
    bool deserialize(ProfileDataReader& reader) override;

private:
    int32_t mBalance = 0;
    int32_t mRaceCoins = 0;
    int32_t mTotal = 0;
    bool mInRace = false;
};
