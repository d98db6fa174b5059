// The computer karts' stands, from their positions and the race clock.
#include "tests/ZogKart/GameProcess/MainGameState/Race/KartStands.h"

#include <cmath>
#include <iomanip>
#include <sstream>

#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Track/CarOnTrack.h"

namespace racedrive {

namespace {
constexpr double kStandRadius = 1.0;  // a kart within one unit of a spot stands there
}  // namespace

std::string describe(const Stand& stand) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(2) << "computer kart " << stand.kart << " stood at (" << stand.x << ", "
        << stand.z << ") from race clock " << stand.from << " s for " << stand.seconds << " s";
    return out.str();
}

void StandWatch::clear() {
    mSpots.clear();
    mLongest = Stand();
}

void StandWatch::watch(const Race& race) {
    const double clock = race.mRaceTime / 4096.0;
    for (const Car* car : race.mCars) {
        const CarOnTrack* position = car->getTrackPosition();
        if (car->mType != Car::TYPE_CPU || car->mCarIndex < 0 || position == nullptr || position->mLane.mRaceEnded)
            continue;
        const auto index = static_cast<size_t>(car->mCarIndex);
        if (index >= mSpots.size()) mSpots.resize(index + 1);
        Spot& spot = mSpots[index];
        const double x = car->mPosition.x / 4096.0, z = car->mPosition.z / 4096.0;
        if (!spot.set || std::hypot(x - spot.x, z - spot.z) >= kStandRadius) {
            spot = {true, x, z, clock};
            continue;
        }
        if (clock - spot.since <= mLongest.seconds) continue;
        mLongest = {clock - spot.since, car->mCarIndex, spot.x, spot.z, spot.since};
    }
}

}  // namespace racedrive
