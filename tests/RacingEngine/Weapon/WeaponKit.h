// Power-ups for the weapon tests: creators registered for types 0 to 5 that
// make recording resources and weapons. Every resource init and release,
// weapon update, render, effect and deletion is logged as a line.
#pragma once
#include <string>
#include <vector>

#include "RacingEngine/Weapon/Weapon.h"
#include "RacingEngine/Weapon/WeaponCommonRes.h"
#include "RacingEngine/Weapon/WeaponCreators.h"

namespace weaponkit {

std::vector<std::string>& log();

class LoggedRes : public WeaponCommonRes {
public:
    explicit LoggedRes(int type) : mType(type) {}
    ~LoggedRes() override;
    void init(TextureManager* textures) override;
    void release() override;
    int mType;
};

class LoggedWeapon : public Weapon {
public:
    LoggedWeapon(int id, Car* owner, int type) : Weapon(id, owner) { mType = EWeaponType(type); }
    ~LoggedWeapon() override;
    void applyEffect(Car&, void*) override;
    void discardEffect(Car&, void*) override;
    void update(fx32, const WeaponUpdateData&) override;
    void render() override;
};

// Registers the six creators for the test's life and clears the log.
class Registered {
public:
    Registered();
    ~Registered();
    Registered(const Registered&) = delete;
    Registered& operator=(const Registered&) = delete;
};

}  // namespace weaponkit
