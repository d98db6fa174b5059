// Areas on the straight road: the fixture.
#include "tests/RacingEngine/GamePlay/TrackObject/Area/AreaFixture.h"

#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/CollisionProcessor.h"
#include "tests/RacingEngine/Common/ResourceTree/TreeFixture.h"

namespace areafix {

// Builds one placement entry as a resource element. Each fx32 value is pasted in as text, so it
// reaches the tree exactly as written: "0.000732421875" is 3 raw units at 4096 a unit. Int values
// go through std::to_string.
std::string entry(const Placement& p) {
    auto fx = [](const char* name, const char* v) {
        return "<fx32 name=\"" + std::string(name) + "\">" + v + "</fx32>";
    };
    auto i32 = [](const char* name, int v) {
        return "<int32 name=\"" + std::string(name) + "\">" + std::to_string(v) + "</int32>";
    };
    return "<resource>" + i32("tracksectionindex", p.section) + fx("sidedistance", p.side) +
           fx("fowarddistance", p.forward) + fx("width", p.width) + fx("length", p.length) +
           i32("direction", p.direction) + fx("speed", p.speed) + "</resource>";
}

void AreaTest::SetUp() {
    // The tree loadTree makes, the logic data, the road and its scene, and
    // the processor the areas use, deleted in reverse at the end.
    life.clearResourceTreeAtEnd();
    // Output printed while the game logic data is created is captured, so it does not reach the
    // test log.
    qzk_test::captureStdout([&] { life.gameLogicData(); });
    // The scene is reset before the track because it was created after it.
    life.atEnd([this] {
        scene.reset();
        track.reset();
    });
    life.collisionProcessor();
    // Every test starts from engine class 0 on a forward track; tests that need another class or a
    // reversed track set it after SetUp.
    GameLogicData::sm_instance->getRaceSettings().mEngineClass = 0;
    GameLogicData::sm_instance->getRaceSettings().mReverse = 0;
    track = std::make_unique<road::StraightRoad>(6, 2);
    // Sub-spaces are initialised only once the road exists, because the processor files objects by
    // the road's sections.
    CollisionProcessor::sGetInstance()->initSubSpace();
    scene = std::make_unique<road::RaceScene>();
}

void AreaTest::TearDown() {
    // Karts are destroyed while the services they were made under are still running.
    karts.clear();
    life.stopAll();
}

bool AreaTest::loadTree(const std::string& config, const std::string& entries) {
    // The configuration members sit under "tracks" > "trackobjectconfig", and the entries form the
    // resource array "areas" beside it.
    const std::string source =
        "<?xml version=\"1.0\" ?>\n<resource><resource name=\"tracks\"><resource "
        "name=\"trackobjectconfig\">" +
        config + "</resource></resource><array name=\"areas\" type=\"resource\">" + entries + "</array></resource>\n";
    const std::string path = folder.file("tree.xml");
    // The XML is compiled with buildWaf and then loaded from the folder. A failed write or build
    // stops before loading.
    if (!qzk_test::writeFile(path, source) || !buildWaf(path, folder.path())) return false;
    createIn(folder.path());
    return SResources::sResource != nullptr;
}

const SResource* AreaTest::area(int i) const {
    // Nothing checks the index, so i must be below the number of entries passed to loadTree.
    return SResources::sResource->getRoot()->getResourceArray(MemberName("areas"))[i];
}

Car& AreaTest::kart(fx32 x, fx32 z, fx32 radius) {
    // Each kart is owned by a unique_ptr, so the returned reference stays valid when the vector
    // grows.
    karts.push_back(std::make_unique<Car>());
    Car& k = *karts.back();
    k.mType = Car::TYPE_CPU;
    k.mPosition = Vector3Fx(x, 0, z);
    k.getTrackPosition()->mCapsule.mRadius = radius;
    k.mBehavior.mOnGround = True;
    return k;
}

}  // namespace areafix
