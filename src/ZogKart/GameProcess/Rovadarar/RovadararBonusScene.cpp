// The bonus round's hand-over from the garage round.
#include "ZogKart/GameProcess/Rovadarar/RovadararBonusScene.h"

RovadararBonusScene::RovadararBonusScene(GameState* owner)
    : MenuPlaceholder(owner, "RovadararBonusScene"),
      mTimeLimit(Fixed::fromRaw(TIMELIMIT)),
      mTimeLimitKept(Fixed::fromRaw(TIMELIMIT)) {}

void RovadararBonusScene::SetOriginalCoinNum(int coins) {
    mGarageCoins = coins;
    mGarageCoinsKept = coins;
}

void RovadararBonusScene::AddTime(Fixed seconds) {
    mTimeLimit = mTimeLimit + seconds;
    mTimeLimitKept = mTimeLimit;
}
