// TrackObjectManager: building, the frame passes and release.
#include "RacingEngine/GamePlay/TrackObject/TrackObjectManager.h"

#include "General/Debug/Trace.h"
#include "RacingEngine/Common/LoadingHook.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/GamePlay/TrackObject/ExtraCoinMan.h"
#include "RacingEngine/GamePlay/TrackObject/VOR_Transport.h"
#include "RacingEngine/Track/TrackObject.h"

namespace {

// The track's placed-object list; empty when the tree, the track or the
// list is missing (a track index past the array included).
SArray<SResource*> placedObjects(int trackIndex) {
    // Each step returns an empty array instead of reading through a null. A missing tree, track or
    // list therefore all look the same to init, which then keeps its earlier objects.
    if (SResources::sResource == nullptr || SResources::sResource->getRoot() == nullptr) return {};
    const SResource* tracks = SResources::sResource->getRoot()->getResource(MemberName("tracks"));
    if (tracks == nullptr) return {};
    const SArray<SResource*> trackArray = tracks->getResourceArray(MemberName("trackarray"));
    // The bounds check comes before indexing. Index 5 of a three-track array gives an empty list.
    if (trackIndex < 0 || trackIndex >= trackArray.getLength() || trackArray[trackIndex] == nullptr) return {};
    const SResource* objects = trackArray[trackIndex]->getResource(MemberName("trackobject"));
    if (objects == nullptr) return {};
    return objects->getResourceArray(MemberName("alltrackobjects"));
}

}  // namespace

// The track index is a char, so it is widened through unsigned char before lookup. A char holding
// -1 becomes 255, which placedObjects then rejects unless the array has more than 255 tracks.
void TrackObjectManager::init(Scene* scene, char trackIndex, TextureManager* textureManager) {
    mScene = scene;
    mTextureManager = textureManager;
    LoadingHook::LoadingUpdate();
    const SArray<SResource*> entries = placedObjects(static_cast<unsigned char>(trackIndex));
    if (entries.getLength() == 0) return;
    LoadingHook::LoadingUpdate();
    // Coin groups are reset only once a non-empty list has been found.
    ExtraCoinMan::theMan()->reset();
    std::vector<TrackObject*> list;
    for (int i = 0; i < entries.getLength(); ++i) {
        LoadingHook::LoadingUpdate();
        const SResource* entry = entries[i];
        // A null entry gets type -1. That skips the filter and reaches the factory with the null
        // entry as it is.
        const int type = entry != nullptr ? entry->getInt32(MemberName("type")) : -1;
        // The filter is asked only for types inside the enum's range. Other types go straight to
        // the factory.
        if (mFilter != nullptr && type >= 0 && type < TOT_COUNT && !mFilter->filter(ETrackObjectType(type))) continue;
        TrackObject* object = mFactory.createTrackObject(scene, entry, textureManager, i);
        if (object == nullptr) continue;
        // Pairing runs before push_back, so a new transport is matched only against earlier
        // entries and never against itself.
        if (object->getClass() == ECO_Transport) pairTransport(object, list);
        list.push_back(object);
    }
    // A second build replaces the list: the objects it held go with it.
    deleteObjects();
    // The old objects stay alive while the new ones are built, and are deleted only just before
    // the swap.
    mObjects.swap(list);
}

void TrackObjectManager::deleteObjects() {
    // Each object is released before it is deleted.
    for (TrackObject* object : mObjects) {
        if (object == nullptr) continue;
        object->release();
        delete object;
    }
    mObjects.clear();
}

VOR_Crate* TrackObjectManager::CreateCustomPowerupCrate(const VOR_Crate::InitData& data) {
    if (mTextureManager == nullptr) {
        TRACE("TrackObjectManager::CreateCustomPowerupCrate: no texture manager; no crate made");
        return nullptr;
    }
    // getTrackObjectRes makes and initialises the crates' shared resource on first use. A crate
    // can therefore be made even on a track that placed none.
    auto* crate = new VOR_Crate(&mFactory.getTrackObjectRes<VOR_Crate>(mTextureManager));
    if (!crate->init(data, mTextureManager)) {
        TRACE("TrackObjectManager::CreateCustomPowerupCrate: placement refused; no crate made");
        delete crate;
        return nullptr;
    }
    // Once appended, the crate is released and deleted with the placed objects by release().
    mObjects.push_back(crate);
    return crate;
}

void TrackObjectManager::pairTransport(TrackObject* object, const std::vector<TrackObject*>& list) {
    // The cast holds because init calls this only for objects whose class is ECO_Transport, and
    // the loop below checks each earlier object the same way.
    auto* transport = static_cast<VOR_Transport*>(object);
    for (TrackObject* other : list) {
        if (other->getClass() != ECO_Transport) continue;
        auto* earlier = static_cast<VOR_Transport*>(other);
        if (earlier->mTransportIndex != transport->mTransportIndex) continue;
        earlier->mPartner = transport;
        transport->mPartner = earlier;
    }
}

void TrackObjectManager::update(fx32 dt) {
    for (TrackObject* object : mObjects)
        if (object != nullptr && object->mEnabled) object->update(dt);
}

void TrackObjectManager::render() {
    for (TrackObject* object : mObjects)
        if (object != nullptr && object->mEnabled && object->mIsVisible) object->render();
}

void TrackObjectManager::reset(int kind) {
    // Any kind other than -1 resets only the coins, so reset(0) and reset(20) do the same thing.
    for (TrackObject* object : mObjects)
        if (kind == -1 || object->getClass() == ECO_Coin) object->reset();
}

void TrackObjectManager::resetLapFinished(unsigned lap) {
    // Every object is told the lap, whether or not it is enabled.
    for (TrackObject* object : mObjects) object->resetLapFinished(lap);
}

void TrackObjectManager::release() {
    // Objects go first because kinds such as the boost pad and the crocodiles keep pointers into
    // the factory's shared resources.
    deleteObjects();
    mFactory.release();
}
