// A straight road for the collision tests and benchmarks: a chain of
// equal sections along +z (right is -x), grouped into sub-spaces, built by
// the track generator and published as the loaded track; probe objects that record what the collision
// processor asks of them; and a race scene holding karts.
#pragma once
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "RacingEngine/Track/Layout/TrackSection.h"
#include "RacingEngine/Track/SubSpace.h"
#include "RacingEngine/Track/TrackInfo.h"
#include "RacingEngine/Track/TrackObject.h"

namespace road {

constexpr fx32 kOne = 4096;

// What the probes saw, in order ("collide <name> <other>", "hit <name> ...").
std::vector<std::string>& events();

class StraightRoad {
public:
    // sections sections of length (fx32) each, perSubSpace of them per
    // sub-space; half-width 8.0.
    StraightRoad(int sections, int perSubSpace, fx32 length = 10 * kOne);
    ~StraightRoad();
    StraightRoad(const StraightRoad&) = delete;
    StraightRoad& operator=(const StraightRoad&) = delete;

    TrackSection* section(int i) { return const_cast<TrackSection*>(mInfo.getTrackSection(i)); }
    SubSpace* subSpace(int i) { return mTable[static_cast<size_t>(i)]; }
    int subSpaceCount() const { return static_cast<int>(mTable.size()); }

    TrackInfo mInfo;
    // The loaded track's sub-space table.
    std::span<SubSpace*> mTable;
};

// A computer kart that records the hit tests asked of it.
class ProbeCar : public Car {
public:
    explicit ProbeCar(std::string name) : mName(std::move(name)) { mType = TYPE_CPU; }
    CollideResult collide(CollideObject* other) override;
    // Places the kart (and both capsules, facing along the road) at (f, s) of section.
    void place(const TrackSection* section, fx32 f, fx32 s);
    // Takes the kart out of its sub-space and files it in its section's.
    void file();
    void updatePosition(fx32 dt) override;

    std::string mName;
    int mUpdates = 0;
};

// A track object that reports a hit against every kart it is asked about
// (when mHits), with a data block of mDataSize bytes holding its own
// address; its reaction checks and frees the block.
class ProbeObject : public TrackObject {
public:
    ProbeObject(std::string name, bool hasTrackPosition = false, int kind = 20)
        : TrackObject(Boolean(hasTrackPosition), 0), mName(std::move(name)), mClassId(kind) {}
    CollideResult collide(CollideObject* other) override;
    void onCollide(CollideInfo& info) override;
    ECollideObjectType getClass() const override { return static_cast<ECollideObjectType>(mClassId); }
    void updatePosition(fx32 dt) override;
    // With a track position: placed at (f, s) of section.
    void place(const TrackSection* section, fx32 f, fx32 s);

    std::string mName;
    int mClassId;
    bool mHits = true;
    int mDataSize = 8;
    int mUpdates = 0;
    int mReactions = 0;
    bool mDataSeenIntact = true;
};

const std::string& nameOf(const CollideObject* o);

// A race scene published as gScene for the life of the object.
class RaceScene {
public:
    RaceScene();
    ~RaceScene();
    RaceScene(const RaceScene&) = delete;
    RaceScene& operator=(const RaceScene&) = delete;

    Race mRace;
    Scene mScene;
};

}  // namespace road
