// Karts for the kart tests: a resource tree built with the tools (common
// kart parameters, AI quotas, one full car with engine levels 5, 1, 3, 4 and
// computer top speed 24.5, and one with only its capsule and middle engine),
// the grid offsets of the configuration, a loaded generated track bound to
// the collision processor, and a race scene with a general collision world.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "General/Collision/CollisionManager.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Display/CarPart/CarRenderInfoMgr.h"
#include "RacingEngine/GamePlay/KartGameServices.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "tests/RacingEngine/Track/TrackFixture.h"
#include "tests/Support/Services.h"
#include "tests/Support/TestSupport.h"

namespace kartfix {

// Car ids of the tree: a full car, one with only its capsule and engine, and cars
// whose capsule breaks a rule (front length at the radius, back length below it).
enum CarIds { FullCar = 0, BareCar = 1, ShortFrontCar = 2, ShortBackCar = 3 };

// The tree source; ai quotas clever, normal, stupid for 50cc. The full
// car's resource gains carExtra, its behaviour behaviorExtra and the "ai"
// node aiExtra (members in the tree's source form).
std::string treeSource(int clever, int normal, int stupid, const std::string& carExtra = "",
                       const std::string& behaviorExtra = "", const std::string& aiExtra = "");
// Its root members, with carsMembers (the karts' looks) added to "cars".
std::string treeMembers(int clever, int normal, int stupid, const std::string& carsMembers = "",
                        const std::string& carExtra = "", const std::string& behaviorExtra = "",
                        const std::string& aiExtra = "");

// "Module.Car" with the three grid offsets (a missing value is left out).
struct GridOffsets {
    const char* forward = "2.0";
    const char* side = "1.5";
    const char* origin = "-3.0";
};
bool useGridOffsets(const GridOffsets& offsets);

// Services that record what the karts ask of the game.
class RecordingServices : public KartGameServices {
public:
    void setTutorialPlayed(TutorialID id) override { log.push_back("tutorial " + std::to_string(id)); }
    bool isJellyFishAnswerable(const JellyFish*) override { return answerable; }
    bool isJellyFishAnswerRight(const JellyFish*) override { return right; }
    void answerJellyFish(JellyFish*) override { log.push_back("answer"); }
    void freeJellyFishAway(JellyFish*, bool stop) override { log.push_back(stop ? "free stop" : "free"); }
    void stopAnchorHitSFX(Car* car) override { log.push_back("anchor stop " + std::to_string(car->mCarIndex)); }

    std::vector<std::string> log;
    bool answerable = false;
    bool right = false;
};

class KartTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Builds and loads the tree, reads the common parameters; false on a
    // tool failure.
    bool loadTree(int clever = 1, int normal = 2, int stupid = 2, const GridOffsets& offsets = {});
    // loadTree(5, 0, 0) for a race of six karts: every car id drives the
    // full car, and the five computer karts take the car ids cpuIds.
    bool loadRaceTree(const int (&cpuIds)[5]);
    // Loads a generated track and binds the collision processor to it.
    void loadTrack(const trackgen::Options& options);
    // The options of a square ring of 10.0-long sections.
    static trackgen::Options squareRing();
    // A new kart set up as car carId of type type with index index.
    Car& kart(int index, Car::EType type, int carId = FullCar, CarRenderInfoMgr* infos = nullptr);

    // Members loadTree adds to the full car's resource and its behaviour
    // (the chase camera's resources, say), and to the "ai" node (the
    // computer karts' tuning).
    std::string fullCarExtra, fullBehaviorExtra, aiExtra;
    qzk_test::TempFolder folder;
    std::unique_ptr<trk::LoadedTrack> track;
    CollisionManager world;
    Race race;
    Scene scene;
    std::vector<std::unique_ptr<Car>> karts;
    qzk_test::Services life;
};

}  // namespace kartfix
