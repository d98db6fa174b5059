// WeaponManager: the chances and the bag of power-up types, one bag for the
// whole program run (it carries on from race to race).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "General/ConfigSystem/GameConfig.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Weapon/WeaponManager.h"

int WeaponManager::_PowerUpPossibility[kChanceNum] = {kStartChance, kStartChance, kStartChance, kStartChance,
                                                      kStartChance};

namespace {

struct WeaponPossibility {
    EWeaponType type;
    int count;
};

EWeaponType rand_weapon_table[WeaponManager::kBagSize];
EWeaponType* const weapon_end = rand_weapon_table + WeaponManager::kBagSize;
EWeaponType* current = weapon_end;
// Fill order; the counts are copied from the chances at the first draw.
WeaponPossibility weapon_possibility[6] = {{WEAPON_ROCKET_BOOST, 0},  {WEAPON_LIFE_RING, 0}, {WEAPON_OIL_SLICK, 0},
                                           {WEAPON_BUBBLE_SHIELD, 0}, {WEAPON_SCEPTER, 0},   {WEAPON_ANCHOR_DRAG, 0}};
bool gCountsCopied = false;

// What a computer kart gets instead of a Scepter.
constexpr EWeaponType kScepterStandIns[5] = {WEAPON_ROCKET_BOOST, WEAPON_LIFE_RING, WEAPON_OIL_SLICK,
                                             WEAPON_BUBBLE_SHIELD, WEAPON_ANCHOR_DRAG};

void copyCounts() {
    for (int i = 0; i < WeaponManager::kChanceNum; ++i)
        weapon_possibility[i + 1].count = WeaponManager::_PowerUpPossibility[i];
    gCountsCopied = true;
}

// Blocks of each type in fill order, RocketBoost after them, then shuffled
// with the C library's rand. Never writes past the table.
void refill() {
    std::fill(rand_weapon_table, weapon_end, WEAPON_ROCKET_BOOST);
    EWeaponType* out = rand_weapon_table;
    for (const WeaponPossibility& p : weapon_possibility)
        for (int n = 0; n < p.count && out != weapon_end; ++n) *out++ = p.type;
    for (int i = 1; i < WeaponManager::kBagSize; ++i)
        std::swap(rand_weapon_table[i], rand_weapon_table[rand() % (i + 1)]);
    current = rand_weapon_table;
}

}  // namespace

void WeaponManager::readChances() {
    static const char* const kNames[kChanceNum] = {"LifeRing", "OilSlick", "BubbleShield", "Scepter", "AnchorDrag"};
    ConfigFile* config = GetGlobalConfig();
    const std::string saved = config->getCurrentPath();
    config->setCurrentPath("Module.PowerUp");
    int total = 0;
    for (int i = 0; i < kChanceNum; ++i) {
        int value = _PowerUpPossibility[i];
        if (config->getProperty_Int(kNames[i], value)) _PowerUpPossibility[i] = std::clamp(value, 0, kBagSize);
        total += _PowerUpPossibility[i];
    }
    config->setCurrentPath(saved.c_str());
    if (total <= kBagSize) return;
    std::puts("[Power Up] Total possibility exceeds 100.");
    std::fill(_PowerUpPossibility, _PowerUpPossibility + kChanceNum, kStartChance);
}

EWeaponType WeaponManager::generateWeapon(Car* kart) {
    if (!gCountsCopied) copyCounts();
    if (current == weapon_end) refill();
    const EWeaponType t = *current;
    if (t == WEAPON_SCEPTER && (kart == nullptr || kart->mType != Car::TYPE_PLAYER))
        return kScepterStandIns[rand() % 5];
    ++current;
    return t;
}

void WeaponManager::resetBag() {
    current = weapon_end;
    gCountsCopied = false;
}
