// TrackObjectManager: the track objects of the race's track, held by the
// race mode. It builds them from the track's placed-object list through
// its factory (a filter may skip types), and updates, draws, resets and
// finally releases them for the race; it owns the objects.
#pragma once
#include <cstddef>
#include <vector>

#include "General/Math/FxTypes.h"
#include "RacingEngine/GamePlay/TrackObject/TrackObjectFactory.h"
#include "RacingEngine/GamePlay/TrackObject/VOR_Crate.h"

class ITrackObjectFilter;
class Scene;
class TextureManager;
class TrackObject;

class TrackObjectManager {
public:
    TrackObjectManager() = default;
    // Frees the list and the factory; neither releases nor deletes the
    // objects (the race calls release first).
    ~TrackObjectManager() = default;
    TrackObjectManager(const TrackObjectManager&) = delete;
    TrackObjectManager& operator=(const TrackObjectManager&) = delete;

    // Builds the objects of track trackIndex from the resource tree
    // ("tracks" / "trackarray" / "trackobject" / "alltrackobjects"). An
    // empty or missing list keeps the earlier objects and coin groups.
    void init(Scene* scene, char trackIndex, TextureManager* textureManager);
    // Updates the enabled objects in list order.
    void update(fx32 dt);
    // Draws the objects that are enabled and visible, in list order.
    void render();
    // kind -1 resets every object, any other value the coins (class 20).
    void reset(int kind);
    void resetLapFinished(unsigned lap);
    // Releases and deletes every object, then the shared resources; a
    // second call does nothing.
    void release();

    // A crate placed by data, sharing the crates' resource, appended to the
    // list. Null, with a trace, without a texture manager or when the
    // placement is refused (the crate is then deleted).
    VOR_Crate* CreateCustomPowerupCrate(const VOR_Crate::InitData& data);

    // The i-th object in list order; callers stay below the count.
    TrackObject* getTrackObject(int i) const { return mObjects[static_cast<std::size_t>(i)]; }
    int getTrackObjectNum() const { return static_cast<int>(mObjects.size()); }
    void setFilter(ITrackObjectFilter* filter) { mFilter = filter; }
    // Pairs a new transport with the transports of its index in list: each
    // gets the other as partner, so of three the earlier two point at the
    // newest and the newest at the last earlier one.
    static void pairTransport(TrackObject* object, const std::vector<TrackObject*>& list);
    ITrackObjectFilter* getFilter() const { return mFilter; }
    const TrackObjectFactory& getFactory() const { return mFactory; }
    Scene* getScene() const { return mScene; }

private:
    // Releases and deletes the objects of the list and empties it.
    void deleteObjects();

    std::vector<TrackObject*> mObjects;
    TrackObjectFactory mFactory;
    Scene* mScene = nullptr;
    ITrackObjectFilter* mFilter = nullptr;
    TextureManager* mTextureManager = nullptr;
};
