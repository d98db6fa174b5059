// WeaponFactory: the shared resources and the weapons of the six types.
#include "RacingEngine/Weapon/WeaponFactory.h"

#include "General/Debug/Trace.h"
#include "RacingEngine/Weapon/WeaponCommonRes.h"
#include "RacingEngine/Weapon/WeaponCreators.h"

namespace {
// True only for 0 to kTypes-1 (0 to 5). Callers test it before indexing mResources, so type 9 or
// any value past 5 never reaches the array.
bool isPowerUp(EWeaponType type) { return type >= 0 && type < WeaponFactory::kTypes; }
}  // namespace

// Each resource is released before it is deleted, which undoes what init set up. Empty slots are
// skipped: these are types whose creator never produced a resource.
WeaponFactory::~WeaponFactory() {
    for (WeaponCommonRes*& resource : mResources) {
        if (resource == nullptr) continue;
        resource->release();
        delete resource;
        resource = nullptr;
    }
}

// The caller must pass 0 to 5, since the slot is read unchecked. A new resource is stored before
// init runs and is kept from then on. A creator that returns null stores nothing, so the next call
// asks it again.
WeaponCommonRes* WeaponFactory::ensureResource(EWeaponType type, TextureManager* textures) {
    if (mResources[type] != nullptr) return mResources[type];
    const WeaponCreator* creator = WeaponCreators::Get(type);
    if (creator == nullptr || creator->createResource == nullptr) return nullptr;
    WeaponCommonRes* resource = creator->createResource();
    if (resource == nullptr) return nullptr;
    mResources[type] = resource;
    resource->init(textures);
    return resource;
}

void WeaponFactory::createCommonData(const EWeaponType* types, int count, TextureManager* textures) {
    for (int i = 0; types != nullptr && i < count; ++i)
        if (isPowerUp(types[i])) ensureResource(types[i], textures);
}

// The resource is found or made first because the creator takes it by reference. Having no
// creator, no resource or no createWeapon gives the trace and null.
Weapon* WeaponFactory::createWeapon(Car* owner, TextureManager* textures, EWeaponType type, int id, EWeaponUseType) {
    const WeaponCreator* creator = isPowerUp(type) ? WeaponCreators::Get(type) : nullptr;
    WeaponCommonRes* resource = creator != nullptr ? ensureResource(type, textures) : nullptr;
    if (resource == nullptr || creator->createWeapon == nullptr) {
        TRACE("ERROR: this weapon type is not implemented\n");
        return nullptr;
    }
    return creator->createWeapon(id, owner, *resource);
}

WeaponCommonRes* WeaponFactory::getResource(EWeaponType type) const {
    return isPowerUp(type) ? mResources[type] : nullptr;
}
