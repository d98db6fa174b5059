// TrackObjectFactory: the table of the racing engine's kinds by type, the
// word-game types through their registered creators, and the shared
// resources.
#include "RacingEngine/GamePlay/TrackObject/TrackObjectFactory.h"

#include <cstring>

#include "General/Debug/Trace.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/GamePlay/TrackObject/Coin.h"
#include "RacingEngine/GamePlay/TrackObject/ExtraCoin.h"
#include "RacingEngine/GamePlay/TrackObject/ExtraCoinBox.h"
#include "RacingEngine/GamePlay/TrackObject/KartContact/VOR_HippoBelly.h"
#include "RacingEngine/GamePlay/TrackObject/KartContact/VOR_Ramp.h"
#include "RacingEngine/GamePlay/TrackObject/Path/VOR_AIPathCrocodiles.h"
#include "RacingEngine/GamePlay/TrackObject/Path/VOR_Giraffe.h"
#include "RacingEngine/GamePlay/TrackObject/Path/VOR_Shark.h"
#include "RacingEngine/GamePlay/TrackObject/Path/VOR_SlidingCrate.h"
#include "RacingEngine/GamePlay/TrackObject/Path/VOR_VendorCart.h"
#include "RacingEngine/GamePlay/TrackObject/StaticObstacle.h"
#include "RacingEngine/GamePlay/TrackObject/TrackObjectCreator.h"
#include "RacingEngine/GamePlay/TrackObject/Trigger/Trigger.h"
#include "RacingEngine/GamePlay/TrackObject/VOR_BoostArea.h"
#include "RacingEngine/GamePlay/TrackObject/VOR_BoundingCylinder.h"
#include "RacingEngine/GamePlay/TrackObject/VOR_BoundingVolume.h"
#include "RacingEngine/GamePlay/TrackObject/VOR_Crate.h"
#include "RacingEngine/GamePlay/TrackObject/VOR_FallingObjectArea.h"
#include "RacingEngine/GamePlay/TrackObject/VOR_Mango.h"
#include "RacingEngine/GamePlay/TrackObject/VOR_OneWayLine.h"
#include "RacingEngine/GamePlay/TrackObject/VOR_PicnicTable.h"
#include "RacingEngine/GamePlay/TrackObject/VOR_PushArea.h"
#include "RacingEngine/GamePlay/TrackObject/VOR_SoundPlayer.h"

namespace {

// The resource is only constructed here; resourceFor() calls its init right afterwards.
template <class R>
TOCommonRes* makeResource() {
    return new R();
}

template <class T>
TrackObject* make(Scene*, TOCommonRes*) {
    return new T();
}

// The static_cast assumes the resource is of type R or null; null is passed when no texture
// manager was given.
template <class T, class R>
TrackObject* makeWith(Scene*, TOCommonRes* resource) {
    return new T(static_cast<R*>(resource));
}

template <class T, class R>
TrackObject* makeInScene(Scene* scene, TOCommonRes* resource) {
    return new T(scene, static_cast<R*>(resource));
}

// Pairs the kind with a shared resource of type R, made once per type.
template <class T, class R>
constexpr TrackObjectCreator withResource() {
    return {&makeResource<R>, &makeWith<T, R>};
}

// Like withResource, but the object also receives the scene.
template <class T, class R>
constexpr TrackObjectCreator inScene() {
    return {&makeResource<R>, &makeInScene<T, R>};
}

// No resource maker, so resourceFor() hands the kind null.
template <class T>
constexpr TrackObjectCreator plain() {
    return {nullptr, &make<T>};
}

// The racing engine's kinds by type; the word-game types and the types
// that name no kind stay empty here.
const TrackObjectCreator kEngineKinds[TOT_COUNT] = {
    withResource<VOR_Mango, MangoResources>(),                // 0
    withResource<VOR_Crate, CrateResources>(),                // 1
    withResource<VOR_BoostArea, BoostAreaResources>(),        // 2
    plain<VOR_Ramp>(),                                        // 3
    withResource<VOR_VendorCart, VendorCartResource>(),       // 4
    withResource<VOR_PicnicTable, PicnicTableResources>(),    // 5
    withResource<VOR_SlidingCrate, SlidingCrateResources>(),  // 6
    withResource<VOR_Shark, SharkResources>(),                // 7
    plain<VOR_FallingObjectArea>(),                           // 8
    plain<VOR_PushArea>(),                                    // 9
    plain<VOR_BoundingVolume>(),                              // 10
    {},
    {},
    {},
    {},                                                               // 11 to 14
    withResource<VOR_HippoBelly, HippoBellyResources>(),              // 15
    withResource<VOR_AIPathCrocodiles, AIPathCrocodilesResources>(),  // 16
    plain<VOR_BoundingCylinder>(),                                    // 17
    withResource<VOR_Giraffe, GiraffeResources>(),                    // 18
    {},                                                               // 19
    plain<VOR_SoundPlayer>(),                                         // 20
    plain<VOR_OneWayLine>(),                                          // 21
    {},                                                               // 22
    {},                                                               // 23, word games
    inScene<Coin, CoinResource>(),                                    // 24
    inScene<ExtraCoin, CoinResource>(),                               // 25
    inScene<ExtraCoinBox, ExtraCoinBoxResource>(),                    // 26
    {},                                                               // 27, word games
    inScene<StaticObstacle, CrateResources>(),                        // 28
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},  // 29 to 36, word games
    {},  // 37, by function
    {},  // 38, word games
};

// Triggers are not in the table; the entry's "function" string chooses one of these two.
constexpr TrackObjectCreator kCameraFix = plain<TriggerCameraFix>();
constexpr TrackObjectCreator kAudioPlaySound = plain<TriggerAudioPlaySound>();

bool namesNoKind(int type) {
    // Out-of-range types and the gaps 11 to 14, 19 and 22 name no kind.
    return type < 0 || type >= TOT_COUNT || (type >= 11 && type <= 14) || type == 19 || type == 22;
}

}  // namespace

// Checks in a fixed order: invalid types, then triggers by function, then the engine table, then
// the registry; a registration for a type that has an engine kind is never used.
const TrackObjectCreator* TrackObjectFactory::creatorOf(int type, const SResource* entry, int index) {
    if (namesNoKind(type)) {
        TRACE("ERROR: wrong pickup type in TrackObjectFactory::createTrackObject(): entry %d has type %d; nothing made",
              index, type);
        return nullptr;
    }
    if (type == TOT_TRIGGER) {
        const char* function = entry->getString(MemberName("function"));
        // Exact, case-sensitive matches; a missing function is treated as unknown.
        if (function != nullptr && std::strcmp(function, "CameraFix") == 0) return &kCameraFix;
        if (function != nullptr && std::strcmp(function, "AudioPlaySound") == 0) return &kAudioPlaySound;
        TRACE("ERROR: trigger function \"%s\" of entry %d is not known; nothing made",
              function != nullptr ? function : "", index);
        return nullptr;
    }
    if (kEngineKinds[type].make != nullptr) return &kEngineKinds[type];
    const TrackObjectCreator* registered = TrackObjectCreators::Get(type);
    // A registration whose make is null counts as none, is traced, and makes nothing.
    if (registered == nullptr || registered->make == nullptr)
        TRACE("TrackObjectFactory: no kind is registered for type %d of entry %d; nothing made", type, index);
    return registered != nullptr && registered->make != nullptr ? registered : nullptr;
}

TOCommonRes* TrackObjectFactory::resourceFor(int type, const TrackObjectCreator& creator, TextureManager* textures) {
    if (creator.makeResource == nullptr) return nullptr;
    // One resource per type, shared by every object of that type; without a texture manager
    // nothing is made, and each object of that kind gets null.
    if (mResources[type] == nullptr && textures != nullptr) {
        // Crate (1) and static obstacle (28) both use CrateResources, but each type gets its own
        // slot and record.
        mResources[type] = creator.makeResource();
        mResources[type]->init(textures);
    }
    return mResources[type];
}

TrackObject* TrackObjectFactory::createTrackObject(Scene* scene, const SResource* entry, TextureManager* textures,
                                                   int index) {
    if (entry == nullptr) {
        TRACE("TrackObjectFactory: entry %d is empty; nothing made", index);
        return nullptr;
    }
    // The type is read before anything else, and creatorOf decides whether anything is made.
    const int type = entry->getInt32(MemberName("type"));
    const TrackObjectCreator* creator = creatorOf(type, entry, index);
    if (creator == nullptr) return nullptr;
    // The shared resource is made on this first use, before the object is built.
    TrackObject* object = creator->make(scene, resourceFor(type, *creator, textures));
    // A refused object is deleted, but a resource made for it stays cached for later entries.
    if (!object->init(entry, textures)) {
        TRACE("TrackObjectFactory: entry %d (type %d) refused by its placement data; nothing made", index, type);
        delete object;
        return nullptr;
    }
    // The entry's index becomes the object's id only once the object is accepted.
    object->mObjectId = index;
    return object;
}

void TrackObjectFactory::release() {
    // Each resource is released, deleted and its slot cleared, so a second release() does nothing
    // and a later request makes a fresh one.
    for (TOCommonRes*& resource : mResources) {
        if (resource == nullptr) continue;
        resource->release();
        delete resource;
        resource = nullptr;
    }
}

// Unlike resourceFor(), this makes and initialises the crate record even when textures is null.
template <>
CrateResources& TrackObjectFactory::getTrackObjectRes<VOR_Crate>(TextureManager* textures) {
    if (mResources[TOT_CRATE] == nullptr) {
        mResources[TOT_CRATE] = new CrateResources();
        mResources[TOT_CRATE]->init(textures);
    }
    return *static_cast<CrateResources*>(mResources[TOT_CRATE]);
}

TOCommonRes* TrackObjectFactory::getResource(int type) const {
    // Out-of-range types give null; an in-range type with no resource made yet does too.
    return type >= 0 && type < TOT_COUNT ? mResources[type] : nullptr;
}
