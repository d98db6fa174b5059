// SpeedCoefficient: the three factors of a kart's top speed: the weapon
// factor, the surface factor (anchor drag and road surface) and the catch-up
// factor. The normal drive multiplies the top speed by the least.
#pragma once
#include <algorithm>

#include "General/Math/FxTypes.h"

struct SpeedCoefficient {
    static constexpr fx32 kOne = 4096;

    void reset() { mWeapon = mSurface = mCatchUp = kOne; }
    fx32 getMinCoefficient() const { return std::min({mWeapon, mSurface, mCatchUp}); }
    fx32 getWeaponCoefficient() const { return mWeapon; }

    fx32 mWeapon = kOne;
    fx32 mSurface = kOne;
    fx32 mCatchUp = kOne;
};
