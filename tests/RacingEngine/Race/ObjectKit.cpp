// Scenario kit of the track-object tests and benchmarks: tree sources, the
// ring and the race on it.
#include "tests/RacingEngine/Race/ObjectKit.h"

#include <cmath>
#include <fstream>

#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/CollisionProcessor.h"
#include "tools/trackgen/TrackGen.h"

namespace objkit {

bool mountTree(qzk_test::Services& services, const std::filesystem::path& folder, const std::string& source,
               const ToolRunner& run) {
    namespace fs = std::filesystem;
    // Data must exist before qzk_waf writes main.waf into it.
    fs::create_directories(folder / "Data");
    const fs::path xml = folder / "objects.xml";
    {
        // The inner scope closes the stream, flushing the source before the compiler reads it; the
        // check catches a failed open or write.
        std::ofstream out(xml, std::ios::binary);
        out << source;
        if (!out) return false;
    }
    const fs::path rdf = folder / "rdf";
    // Each tool step returns false at once, so a failed compile never reaches the pack or the
    // load.
    if (!run("qzk_rdfc", xml.string() + " " + rdf.string())) return false;
    if (!run("qzk_waf", "pack " + (folder / "Data/main.waf").string() + " " + rdf.string())) return false;
    services.resourceTreeFrom(folder);
    return SResources::sResource != nullptr && SResources::sResource->isLoaded();
}

Ring::Ring(int sections, std::vector<trackgen::ObstaclePoint> obstaclePoints,
           std::vector<trackgen::JellyFishPath> jellyFishPaths) {
    trackgen::Options o;
    o.obstaclePoints = std::move(obstaclePoints);
    o.jellyFishPaths = std::move(jellyFishPaths);
    o.sections = sections;
    // A chord of 10.0 between neighbouring section starts.
    o.radius = 5.0 / std::sin(3.14159265358979323846 / sections);
    o.halfWidth = 6.0;
    o.segmentsPerSide = 1;
    o.perSubSpace = 2;
    o.respawnEvery = 0;
    o.leftSurface = o.rightSurface = 0;
    trackgen::Images images = trackgen::build(o);
    // The load result is only stored; callers read it through loaded().
    mLoaded = mInfo.prepare(std::vector<uint8_t>(images.collision.begin(), images.collision.end()),
                            std::vector<uint8_t>(images.graphics.begin(), images.graphics.end()));
    gTrackInfo = &mInfo;
    // The services start the collision processor, and its sub-spaces are set up only after the
    // ring is published as the current track.
    mServices.collisionProcessor();
    CollisionProcessor::sGetInstance()->initSubSpace();
}

Ring::~Ring() {
    // Services stop before the track is unpublished, and only if this ring is still the published
    // one.
    mServices.stopAll();
    if (gTrackInfo == &mInfo) gTrackInfo = nullptr;
}

RingRace::RingRace(const Ring& ring, std::vector<double> speeds) : mRing(ring) {
    mScene.mRace = &mRace;
    mScene.mCollideWorld = &mWorld;
    gScene = &mScene;
    CollisionProcessor* processor = CollisionProcessor::sGetInstance();
    const int sections = ring.sectionCount();
    for (size_t i = 0; i < speeds.size(); ++i) {
        mKarts.push_back(std::make_unique<racekit::TestKart>(speeds[i]));
        racekit::TestKart& k = *mKarts.back();
        k.mType = i == 0 ? Car::TYPE_PLAYER : Car::TYPE_CPU;
        k.mCarIndex = static_cast<int32_t>(i);
        // Overtaking karts pass through each other: no impact cue, so no
        // audio device is needed unless a test sets it back.
        k.mCollidable = False;
        CarOnTrack* position = k.getTrackPosition();
        position->setCapsuleParameters(kOne, kOne, kOne / 2, False);
        // i % 3 gives -3, 0 and +3 units across the road in turn; section 2*i wraps, so on 12
        // sections the six karts sit on sections 0, 2, 4, 6, 8 and 10, each 2 units in.
        const fx32 side = (static_cast<fx32>(i % 3) - 1) * 3 * kOne;
        // An empty ring leaves the karts unplaced and unfiled, but still in the world and the
        // race.
        if (sections > 0) {
            position->init(ring.section(static_cast<int>(2 * i) % sections), 2 * kOne, side);
            processor->addObject(position->mLane.mSection, &k);
        }
        mWorld.RegisterCEntity(&k);
        mRace.mCars.push_back(&k);
        // The car count is kept in step with the vector after every push.
        mRace.mCarNum = static_cast<int32_t>(mRace.mCars.size());
    }
    if (!mKarts.empty()) mRace.mPlayerCar = mKarts.front().get();
}

RingRace::~RingRace() {
    // Track objects are released while the karts they ran beside still exist.
    mRace.mTrackObjectManager.release();
    mRace.mCars.clear();
    mRace.mPlayerCar = nullptr;
    // Each kart leaves its sub-space and the scene's world as it goes.
    mKarts.clear();
    if (gScene == &mScene) gScene = nullptr;
}

void RingRace::placeKart(int i, int section, double forward, double side, double speed) {
    racekit::TestKart& k = kart(i);
    CarOnTrack* position = k.getTrackPosition();
    // Units become fixed point by rounding: forward 2.5 becomes 10240.
    position->init(mRing.section(section), static_cast<fx32>(std::lround(forward * kOne)),
                   static_cast<fx32>(std::lround(side * kOne)));
    position->mCapsule.update(position->mCapsule.mCenter, Vector2Fx::Y_AXIS);
    position->mLastCapsule = position->mCapsule;
    CollisionProcessor* processor = CollisionProcessor::sGetInstance();
    // Removing before adding keeps the kart in exactly one sub-space when it is moved between
    // sections.
    if (k.mSubSpaceIndex != -1) processor->deleteObject(&k);
    processor->addObject(position->mLane.mSection, &k);
    k.mSpeed = speed;
}

void RingRace::ready() {
    mRace.NotifyRaceReadyStageBegin();
    // Cleared after the ready-stage begin, so the karts pass through each other whatever that call
    // set.
    for (auto& k : mKarts) k->mCollidable = False;
}

void RingRace::loadObjects(int track, TextureManager* textures) {
    // The track index is narrowed to char.
    mRace.mTrackObjectManager.init(&mScene, static_cast<char>(track), textures);
}

}  // namespace objkit
