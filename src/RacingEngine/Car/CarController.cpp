// CarController: frame ids, the writes into the behaviour's action and the
// nearest karts ahead and behind.
#include "RacingEngine/Car/CarController.h"

#include <algorithm>
#include <cstdint>

#include "RacingEngine/Car/Behavior/VORCarBehavior.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Car/Parts/KartRace.h"
#include "RacingEngine/Track/CarOnTrack.h"

// Shared by all controllers. Each construction takes the current value and raises it, so ids
// follow construction order.
int32_t CarController::sFrameIdCount = 0;

CarController::CarController(VORCarBehavior* behavior, Car* car)
    : mFrameId(sFrameIdCount++), mBehavior(behavior), mCar(car) {}

// Bits are ORed in, so several writes in one frame add up. Nothing here clears them.
void CarController::addAction(int32_t bits) { mBehavior->mIncomingAction.mAction |= bits; }

void CarController::setSteering(int32_t steering, Boolean alsoCurrent) {
    mBehavior->mIncomingAction.mSteering = steering;
    if (alsoCurrent) mBehavior->mCurrentAction.mSteering = steering;
}

Car* CarController::getAheadCar(fx32& range) const {
    const KartRace& race = KartRace::get();
    Car* found = nullptr;
    for (int i = 0; i < race.getCarNum(); ++i) {
        Car* other = race.getCarByIndex(i);
        if (other == mCar) continue;
        const fx32 d = race.getTargetDistance(mCar, other);
        // Only positive distances count, and range shrinks to each nearer hit. For example, range
        // 50 with karts at 30 and 10 ends with range 10 and the kart at 10.
        if (d > 0 && d < range) {
            range = d;
            found = other;
        }
    }
    return found;
}

Car* CarController::getBehindCar(fx32& range) const {
    const KartRace& race = KartRace::get();
    Car* found = nullptr;
    for (int i = 0; i < race.getCarNum(); ++i) {
        Car* other = race.getCarByIndex(i);
        if (other == mCar) continue;
        const fx32 d = race.getTargetDistance(mCar, other);
        // This mirrors getAheadCar with negative distances, so range rises towards zero. For
        // example, range -50 with karts at -30 and -10 leaves -10.
        if (d < 0 && d > range) {
            range = d;
            found = other;
        }
    }
    return found;
}

fx32 CarController::gapRule(fx32 other, fx32 own, fx32 laneGap, Boolean byDivision) {
    // 100 in fixed point, where 4096 is 1.0.
    constexpr int64_t kHundred = 100 * 4096;
    const int64_t o = other;
    int64_t sum;
    // With laneGap 10 and other at -95: -95 < -90, so sum is 5 and the result is 2.5. With other
    // 30 and own 10, the kart is away from the borders and above own, so sum is -70 and the result
    // is -35.
    if (o < laneGap - kHundred) sum = o + kHundred;
    else if (o > kHundred - laneGap) sum = o - kHundred;
    else if (other <= own) sum = o + kHundred;
    else sum = o - kHundred;
    // The two halvings differ only for odd negative sums. For example, -7 raw units give -4 by
    // shift and -3 by division.
    return static_cast<fx32>(byDivision ? sum / 2 : sum >> 1);
}

fx32 CarController::ownFactor() const { return sideFactorOf(*mCar); }

fx32 CarController::sideFactorOf(const Car& car) {
    // Widened to 64 bits before the multiply so a large ratio cannot overflow. The clamp then
    // brings the product back into fx32.
    const int64_t f = static_cast<int64_t>(car.getTrackPosition()->mLane.mSideFactor) * 100;
    return static_cast<fx32>(std::clamp<int64_t>(f, INT32_MIN, INT32_MAX));
}
