// Race: the karts of a race in their current order (largest distance into
// the current lap first), the race-over flag, and the kart-to-kart collision
// test of each racing frame. Stages, laps and ranks come with the race rules.
#pragma once
#include <cstddef>
#include <vector>

#include "General/Math/Boolean.h"
#include "General/Math/FxTypes.h"

class Car;

class Race {
public:
    int getCarNum() const { return static_cast<int>(mCars.size()); }
    Car* getCar(int index) const { return mCars[static_cast<std::size_t>(index)]; }
    Boolean isRaceOver() const { return mRaceOver; }

    // Resets the records of the collidable karts, then resolves every pair
    // of collidable karts that neither has been hit yet in this frame, the
    // kart earlier in the array first.
    void testCarCollision();

    std::vector<Car*> mCars;
    Boolean mRaceOver = False;
    // The race clock in seconds; the go stage advances it.
    fx32 mRaceTime = 0;
};
