// The timed lug-nut bonus round, garage scene 1. So far it keeps what the
// garage round hands over before it is pushed: the coins earned and the
// round's time limit, raised by extra time; it shows a plain screen with its
// name that B leaves.
#pragma once
#include "General/Math/Fixed.h"
#include "ZogKart/GameProcess/MainGameState/MenuPlaceholder.h"

class RovadararBonusScene : public MenuPlaceholder {
public:
    // The bonus round's own time limit, 20.0 s.
    static constexpr fx32 TIMELIMIT = 81920;

    explicit RovadararBonusScene(GameState* owner);

    // The garage coins, kept for a restart.
    void SetOriginalCoinNum(int coins);
    // Raises the time limit by seconds, kept for a restart.
    void AddTime(Fixed seconds);

    int GetOriginalCoinNum() const { return mGarageCoins; }
    Fixed GetTimeLimit() const { return mTimeLimit; }
    int GetKeptCoinNum() const { return mGarageCoinsKept; }
    Fixed GetKeptTimeLimit() const { return mTimeLimitKept; }

private:
    int mGarageCoins = 0;
    int mGarageCoinsKept = 0;
    Fixed mTimeLimit;
    Fixed mTimeLimitKept;
};
