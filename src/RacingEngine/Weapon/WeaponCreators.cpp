// WeaponCreators: the registered creator of each power-up type.
#include "RacingEngine/Weapon/WeaponCreators.h"

namespace WeaponCreators {

namespace {
constexpr int kTypes = 6;
const WeaponCreator* gCreators[kTypes] = {};

// Only types 0 through 5 have slots. Any other value, negatives included, is refused by all three
// functions.
bool isPowerUp(EWeaponType type) { return type >= 0 && type < kTypes; }
}  // namespace

void Register(EWeaponType type, const WeaponCreator* creator) {
    // A new registration replaces any earlier creator of the type.
    if (isPowerUp(type)) gCreators[type] = creator;
}

void Withdraw(EWeaponType type, const WeaponCreator* creator) {
    // The slot is cleared only while this same creator still holds it, so a creator registered
    // later for the type stays in place.
    if (isPowerUp(type) && gCreators[type] == creator) gCreators[type] = nullptr;
}

const WeaponCreator* Get(EWeaponType type) { return isPowerUp(type) ? gCreators[type] : nullptr; }

}  // namespace WeaponCreators
