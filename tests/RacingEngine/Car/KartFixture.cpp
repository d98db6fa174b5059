// The kart test fixture.
#include "KartFixture.h"

#include "RacingEngine/Car/Parts/AIConfigure.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Track/CollisionProcessor.h"
#include "tests/RacingEngine/Common/ResourceTree/TreeFixture.h"
#include "tests/RacingEngine/Display/RaceDisplayConfig.h"

namespace kartfix {

namespace {

// Builds one fx32 member of the tree source from its text, so fx("capsuleradius", "0.5") gives
// <fx32 name="capsuleradius">0.5</fx32>; the value is not parsed here.
std::string fx(const char* name, const std::string& value) {
    return "<fx32 name=\"" + std::string(name) + "\">" + value + "</fx32>";
}

// The three capsule members in the order front length, back length, radius; the ShortFrontCar and
// ShortBackCar entries differ from the others only in these strings.
std::string capsule(const char* front, const char* back, const char* radius) {
    return fx("capsulefrontlength", front) + fx("capsulebacklength", back) + fx("capsuleradius", radius);
}

// The engine entry: engine levels and the computer kart's top speed.
std::string engine(const char* top, const char* accel, const char* handling, const char* strength, const char* ai) {
    // Engine levels are written as float members, not fx32 like the rest of the tree.
    auto fl = [](const char* name, const char* value) {
        return "<float name=\"" + std::string(name) + "\">" + value + "</float>";
    };
    // The enginelist holds a single record, so index 0 is the only engine entry a kart can read.
    return "<resource name=\"engine\"><array name=\"enginelist\" type=\"resource\"><resource>" + fl("topspeed", top) +
           fl("acceleration", accel) + fl("handling", handling) + fl("strength", strength) + fl("topspeedai", ai) +
           "</resource></array></resource>";
}

// The behaviour members go into a "behavior" resource, and own follows it as further members of
// "car".
std::string car(const std::string& behavior, const std::string& own) {
    return "<resource name=\"car\"><resource name=\"behavior\">" + behavior + "</resource>" + own + "</resource>";
}

}  // namespace

std::string treeSource(int clever, int normal, int stupid, const std::string& carExtra,
                       const std::string& behaviorExtra, const std::string& aiExtra) {
    return "<?xml version=\"1.0\" ?>\n<resource>\n" +
           treeMembers(clever, normal, stupid, "", carExtra, behaviorExtra, aiExtra) + "</resource>\n";
}

std::string treeMembers(int clever, int normal, int stupid, const std::string& carsMembers, const std::string& carExtra,
                        const std::string& behaviorExtra, const std::string& aiExtra) {
    // The common behaviour holds only the two wheel-steering members; every other common key is
    // absent from this tree.
    std::string s = "<resource name=\"cars\"><resource name=\"common\"><resource name=\"behavior\">" +
                    fx("wheelsteeringrotationspeed", "90") + fx("wheelmaxsteeringrotationangle", "30") +
                    "</resource></resource>" + carsMembers + "</resource>\n";
    // Only the 50cc quotas come from the arguments; clever200cc is fixed at 1, and aiExtra is
    // appended inside the "ai" node.
    s += "<resource name=\"ai\"><int32 name=\"clever50cc\">" + std::to_string(clever) +
         "</int32><int32 name=\"normal50cc\">" + std::to_string(normal) + "</int32><int32 name=\"stupid50cc\">" +
         std::to_string(stupid) + "</int32><int32 name=\"clever200cc\">1</int32>" + aiExtra + "</resource>\n";
    s += "<array name=\"karts\" type=\"resource\">";
    // karts[0] is the full car: levels 5, 1, 3, 4, computer top speed 24.5, and the only entry
    // that receives the three extras.
    s += "<resource>" +
         car(capsule("1.5", "1.25", "0.5") + fx("sphereradius", "1.75") + engine("5", "1", "3", "4", "24.5") +
                 behaviorExtra,
             fx("anchorheight", "0.75") + fx("anchorscalex", "2") + fx("anchorscaley", "3") + fx("anchorscalez", "4") +
                 carExtra) +
         "</resource>";
    // The three remaining cars share middle levels 3, 3, 3, 3 with computer top speed 20.
    const std::string middle = engine("3", "3", "3", "3", "20");
    s += "<resource>" + car(capsule("1.5", "1.25", "0.5") + middle, "") + "</resource>";
    s += "<resource>" + car(capsule("0.5", "1.25", "0.5") + middle, "") + "</resource>";
    s += "<resource>" + car(capsule("1.5", "0.25", "0.5") + middle, "") + "</resource>";
    s += "</array>\n";
    return s;
}

// Each null offset is left out of "Module.Car", so the default GridOffsets sets all three and a
// caller can drop any of them.
bool useGridOffsets(const GridOffsets& o) {
    std::vector<racedisplay_test::Property> properties;
    if (o.forward != nullptr) properties.push_back({"StartLineAlignForwardOffset", "float", o.forward});
    if (o.side != nullptr) properties.push_back({"StartLineAlignSideOffset", "float", o.side});
    if (o.origin != nullptr) properties.push_back({"StartLineOrignOffset", "float", o.origin});
    return racedisplay_test::useConfiguration({{"Car", properties}});
}

void KartTest::SetUp() {
    // The tree loadTree makes, the logic data, the track and what the track
    // and the karts make by their use, deleted in reverse at the end (the
    // computer karts' tuning goes with the tree, as at a race's end).
    life.clearResourceTreeAtEnd();
    life.gameLogicData();
    life.atEnd([this] {
        track.reset();
        gScene = nullptr;
    });
    life.collisionProcessor();
    life.aiConfigure();
    // Each test starts with engine class 0 and a forward race; tests that need a reversed race set
    // mReverse themselves.
    GameLogicData::sm_instance->getRaceSettings().mEngineClass = 0;
    GameLogicData::sm_instance->getRaceSettings().mReverse = 0;
    scene.mRace = &race;
    scene.mCollideWorld = &world;
    gScene = &scene;
    // These counts are statics of Car, so they are zeroed here rather than by a new fixture.
    Car::smCleverCarNum = Car::smNormalCarNum = Car::smStupidCarNum = 0;
}

void KartTest::TearDown() {
    // The karts are destroyed before the services stop.
    karts.clear();
    life.stopAll();
}

bool KartTest::loadRaceTree(const int (&cpuIds)[5]) {
    if (!loadTree(5, 0, 0)) return false;
    // Id 0 already holds the full car from loadTree; every later driver id is pointed at the same
    // resource.
    for (int id = 1; id < CarDriverInfo::kDriverCount; ++id)
        GameLogicData::sm_instance->mCarRes[id] = GameLogicData::sm_instance->mCarRes[FullCar];
    RaceSettings& s = GameLogicData::sm_instance->getRaceSettings();
    s.mCpuCarNum = 5;
    for (int i = 0; i < 5; ++i) s.mCpuCarIds[i] = ECarID(cpuIds[i]);
    return true;
}

// The source is written, built with the tool and loaded, then the offsets are applied. Car ids
// match positions in "karts", so FullCar is entry 0.
bool KartTest::loadTree(int clever, int normal, int stupid, const GridOffsets& offsets) {
    const std::string source = folder.file("karts.xml");
    if (!qzk_test::writeFile(source, treeSource(clever, normal, stupid, fullCarExtra, fullBehaviorExtra, aiExtra)))
        return false;
    if (!buildWaf(source, folder.path())) return false;
    createIn(folder.path());
    // False when the built tree did not load or the configuration was not accepted.
    if (SResources::sResource == nullptr || !useGridOffsets(offsets)) return false;
    SArray<SResource*> cars = SResources::sResource->getRoot()->getResourceArray(MemberName("karts"));
    for (int i = 0; i < cars.getLength(); ++i)
        GameLogicData::sm_instance->mCarRes[i] = cars[i]->getResource(MemberName("car"));
    // The common parameters are read after the tree and the offsets are in place; their output is
    // captured.
    qzk_test::captureStdout([] { Car::sInitCommonParameters(); });
    return true;
}

void KartTest::loadTrack(const trackgen::Options& options) {
    track = std::make_unique<trk::LoadedTrack>(trk::generate(options));
    // The subspace is initialised after the track is generated, so it covers the new track.
    CollisionProcessor::sGetInstance()->initSubSpace();
}

trackgen::Options KartTest::squareRing() {
    trackgen::Options o;
    o.sections = 4;
    // Four sections on a circle of radius 10 / sqrt(2) ≈ 7.07 put neighbouring corners r x sqrt(2)
    // = 10.0 apart.
    o.radius = 10.0 / std::sqrt(2.0);
    o.halfWidth = 3.0;
    o.segmentsPerSide = 1;
    return o;
}

Car& KartTest::kart(int index, Car::EType type, int carId, CarRenderInfoMgr* infos) {
    // Each Car is held by a unique_ptr, so the returned reference and the pointer in race.mCars
    // stay valid as more karts are added.
    karts.push_back(std::make_unique<Car>());
    Car& k = *karts.back();
    SCarPart part;
    part.mCarId = carId;
    k.initDriver(CarDriverInfo::DriverType(0));
    k.init(infos, index, part, type, 0);
    race.mCars.push_back(&k);
    // mCarNum is kept equal to the number of karts pushed so far.
    race.mCarNum = static_cast<int32_t>(race.mCars.size());
    return k;
}

}  // namespace kartfix
