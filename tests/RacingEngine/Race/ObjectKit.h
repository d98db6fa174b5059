// Scenario kit of the track-object tests and benchmarks: the placed-object
// trees (ObjectTree.h) compiled with the tools and loaded, a generated ring
// loaded as the current track, and a race on it with six test karts
// spread over the ring, driven in the race's own frame order. Free of any
// test framework, so benchmarks and fuzzers compile it directly; tests add
// the audio event log and pixel readback of their own kits.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "General/Collision/CollisionManager.h"
#include "RacingEngine/GamePlay/RaceMode/MultiPlayerRace.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "RacingEngine/Track/TrackInfo.h"
#include "tests/RacingEngine/Race/ObjectTree.h"
#include "tests/RacingEngine/Race/RaceKit.h"
#include "tests/Support/Services.h"
#include "tools/trackgen/TrackGen.h"

namespace objkit {

constexpr fx32 kOne = 4096;
constexpr fx32 kFrame = kOne / 60;

// Runs a tool of the build ("qzk_rdfc", "qzk_waf") with its arguments;
// true when it succeeded.
using ToolRunner = std::function<bool(const std::string& tool, const std::string& args)>;
// Compiles the tree source into folder/Data/main.waf and loads it as the
// resource tree through services (replacing a tree loaded before, deleted
// when services stop); false when a tool failed or the tree did not load.
bool mountTree(qzk_test::Services& services, const std::filesystem::path& folder, const std::string& source,
               const ToolRunner& run);

// A ring of sections about 10.0 long (the chord between section starts),
// half width 6.0, one sub-space for every two sections, plain road
// surface, published as the loaded track with the collision processor's
// sub-spaces set up; with the obstacle path points given (in table order)
// and the jellyfish paths given.
class Ring {
public:
    explicit Ring(int sections = 12, std::vector<trackgen::ObstaclePoint> obstaclePoints = {},
                  std::vector<trackgen::JellyFishPath> jellyFishPaths = {});
    ~Ring();
    Ring(const Ring&) = delete;
    Ring& operator=(const Ring&) = delete;

    const TrackSection* section(int i) const { return mInfo.getTrackSection(i); }
    int sectionCount() const { return mInfo.getNumSections(); }
    bool loaded() const { return mLoaded; }

    TrackInfo mInfo;

private:
    bool mLoaded = false;
    qzk_test::Services mServices;  // the collision processor over the ring
};

// The race on the ring: a scene (published as gScene, with a collision
// world) holding a multi-player race whose six test karts stand two
// sections apart, staggered across the road, the first the player's, the
// rest computer karts; speeds in units a second, as in the race kit.
class RingRace {
public:
    explicit RingRace(const Ring& ring, std::vector<double> speeds = {6, 7, 8, 9, 10, 11});
    ~RingRace();
    RingRace(const RingRace&) = delete;
    RingRace& operator=(const RingRace&) = delete;

    // The race's track objects of track index from the loaded tree.
    void loadObjects(int track, TextureManager* textures = nullptr);
    // The start of the ready stage (karts on the grid, objects and weapons
    // reset); the karts still pass through each other.
    void ready();
    // One race frame in the race's order: karts before collision, kart
    // pairs, the collision processor, the track objects, karts after
    // collision, the finish rule, the weapons.
    void frame(fx32 dt = kFrame) { mRace.UpdateRaceGoStage(dt); }
    racekit::TestKart& kart(int i) { return *mKarts[static_cast<size_t>(i)]; }
    // Scripts kart i: puts it at (forward, side) of section (units, facing
    // along the road), files it in that section's sub-space and sets its
    // speed (units a second) for the frames that follow.
    void placeKart(int i, int section, double forward, double side, double speed);
    TrackObjectManager& objects() { return mRace.mTrackObjectManager; }

    CollisionManager mWorld;
    Scene mScene;
    MultiPlayerRace mRace;

private:
    const Ring& mRing;
    std::vector<std::unique_ptr<racekit::TestKart>> mKarts;
};

}  // namespace objkit
