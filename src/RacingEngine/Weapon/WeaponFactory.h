// WeaponFactory: makes the weapons of the six power-up types (through the
// creators the game registers) and owns one shared resource per type, made
// once and released when the factory goes.
#pragma once
#include "RacingEngine/GamePlay/WeaponType.h"

class Car;
class TextureManager;
class Weapon;
class WeaponCommonRes;

class WeaponFactory {
public:
    static constexpr int kTypes = 6;

    WeaponFactory() = default;
    // Releases and deletes the resources, type 0 first.
    ~WeaponFactory();
    WeaponFactory(const WeaponFactory&) = delete;
    WeaponFactory& operator=(const WeaponFactory&) = delete;

    // The resource of each listed type 0 to 5 that has none yet, made and
    // initialised with textures; other values and filled types are passed over.
    void createCommonData(const EWeaponType* types, int count, TextureManager* textures);
    // A new weapon of type 0 to 5 (its resource made first when missing);
    // any other type, or one without a creator, is traced and gives null.
    Weapon* createWeapon(Car* owner, TextureManager* textures, EWeaponType type, int id, EWeaponUseType use);

    // The shared resource of type, or null.
    WeaponCommonRes* getResource(EWeaponType type) const;

private:
    // The resource of type 0 to 5, made when missing; null without a creator.
    WeaponCommonRes* ensureResource(EWeaponType type, TextureManager* textures);

    WeaponCommonRes* mResources[kTypes] = {};
};
