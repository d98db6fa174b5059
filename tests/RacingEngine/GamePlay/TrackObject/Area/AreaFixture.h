// Areas on the straight road of the collision tests (sections of 10.0 along
// +z, normal up): a resource tree built with qzk_rdfc holding the areas'
// configuration ("tracks" > "trackobjectconfig") and a list of placement
// entries, the race settings, the collision processor bound to the road and
// karts with a capsule radius.
#pragma once
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "tests/RacingEngine/Physics/Collision/StraightRoad.h"
#include "tests/Support/Services.h"
#include "tests/Support/TestSupport.h"

namespace areafix {

constexpr fx32 kOne = 4096;

// One placement entry: section, side and forward distance, width, length,
// and for a push area its direction and speed.
struct Placement {
    int section = 1;
    const char* side = "0";
    const char* forward = "5";
    const char* width = "4";
    const char* length = "10";
    int direction = 0;
    const char* speed = "2";
};

std::string entry(const Placement& p);

class AreaTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Loads a tree of the configuration members config (inside
    // "trackobjectconfig") and the entries (array "areas"); false on a tool
    // failure.
    bool loadTree(const std::string& config, const std::string& entries);
    // Entry i of the tree's "areas".
    const SResource* area(int i) const;
    // A computer kart of capsule radius radius at (x, z), on the ground.
    Car& kart(fx32 x, fx32 z, fx32 radius = kOne);

    qzk_test::TempFolder folder;
    std::unique_ptr<road::StraightRoad> track;
    std::unique_ptr<road::RaceScene> scene;
    std::vector<std::unique_ptr<Car>> karts;
    qzk_test::Services life;
};

}  // namespace areafix
