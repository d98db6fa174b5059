// The race's coins, and the shielded karts' lifts, as the driver sees them.
#include "tests/ZogKart/GameProcess/MainGameState/Race/CoinsAndFloats.h"

#include <cmath>

#include "RacingEngine/Car/Car.h"
#include "RacingEngine/GamePlay/TrackObject/Coin.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Track/TrackObject.h"

namespace racedrive {

CoinCount countCoins(const Race& race) {
    CoinCount count;
    for (int i = 0; i < race.getTrackObjectNum(); ++i) {
        const TrackObject* object = race.getTrackObject(i);
        if (object->getClass() != ECO_Coin && object->getClass() != ECO_ExtraCoin) continue;
        const auto* coin = static_cast<const Coin*>(object);
        ++count.all;
        if (coin->mState != Coin::Ready && coin->mState != Coin::Collecting) ++count.gone;
    }
    return count;
}

std::vector<double> shieldLifts(const Race& race) {
    std::vector<double> lifts;
    for (int i = 0; i < race.getLoadedCarNum(); ++i) {
        const Car& kart = *race.getCarByIndex(i);
        if (!kart.mBehavior.haveBubbleShield() || kart.mBehavior.getCurrentState() == VORCarBehavior::BS_TURNAROUND)
            continue;
        // A shield raised by a power-up fired after the kart's own step in
        // the frame (its clock not yet run) lifts the kart from the next.
        if (kart.mBehavior.mBubbleTime == 0) continue;
        const double dx = (kart.mPosition.x - kart.mSphere.mCenter.x) / 4096.0;
        const double dy = (kart.mPosition.y - kart.mSphere.mCenter.y) / 4096.0;
        const double dz = (kart.mPosition.z - kart.mSphere.mCenter.z) / 4096.0;
        lifts.push_back(std::sqrt(dx * dx + dy * dy + dz * dz));
    }
    return lifts;
}

}  // namespace racedrive
