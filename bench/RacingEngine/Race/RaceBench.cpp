// Speed of the race rules: one go-stage frame of the multi-player race with
// six karts spread along a straight road (sorting, the karts' frame steps,
// the collision pass with ranks, the collision processor, the finish rule
// and the race time); and the race scene's frame with six test karts on a
// ring built with the tools, drawn by llvmpipe.
#include <benchmark/benchmark.h>

#include <GLES/gl.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "General/Collision/CollisionManager.h"
#include "General/ConfigSystem/GameConfig.h"
#include "Platform/OpenGLConfig.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Display/Camera/RaceCamera.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/GamePlay/RaceMode/MultiPlayerRace.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/CollisionProcessor.h"
#include "RacingEngine/Track/Track.h"
#include "RacingEngine/Track/TrackInfo.h"
#include "bench/Support/MainArchive.h"
#include "bench/Support/ToolRun.h"
#include "tests/RacingEngine/Physics/Collision/StraightRoad.h"
#include "tests/RacingEngine/Race/RaceKit.h"
#include "tests/Support/Services.h"

namespace {

constexpr fx32 ONE = 4096;

void BM_RaceGoStage6Karts(benchmark::State& state) {
    road::StraightRoad road(6, 2);
    road::RaceScene scene;
    CollisionManager world;
    MultiPlayerRace race;
    scene.mScene.mRace = &race;
    scene.mScene.mCollideWorld = &world;
    qzk_test::Services life;
    life.collisionProcessor();
    CollisionProcessor::sGetInstance()->initSubSpace();
    std::vector<std::unique_ptr<road::ProbeCar>> karts;
    for (int i = 0; i < 6; ++i) {
        karts.push_back(std::make_unique<road::ProbeCar>("k"));
        road::ProbeCar& k = *karts.back();
        k.getTrackPosition()->setCapsuleParameters(ONE, ONE, ONE / 2, False);
        // Two karts a section, apart enough that no pair touches.
        k.place(road.section(i / 2), (i % 2) * 5 * ONE + ONE, (i % 2 - 1) * 3 * ONE);
        k.file();
        k.mType = i == 0 ? Car::TYPE_PLAYER : Car::TYPE_CPU;
        world.RegisterCEntity(&k);
        race.mCars.push_back(&k);
    }
    race.mPlayerCar = race.mCars[0];
    for (auto _ : state) {
        race.UpdateRaceGoStage(ONE / 60);
        benchmark::DoNotOptimize(race.mCars[0]->mRank);
    }
    race.mCars.clear();
    race.mPlayerCar = nullptr;
    life.stopAll();
}
BENCHMARK(BM_RaceGoStage6Karts);

}  // namespace

namespace scenebench {

namespace fs = std::filesystem;
using qzk_bench::runTool;

void writeText(const fs::path& p, const std::string& s) { std::ofstream(p, std::ios::binary) << s; }

// A 2 x 2 picture of one colour as an uncompressed 32-bit TGA, top row first.
void writeSolidTga(const fs::path& p, uint8_t r, uint8_t g, uint8_t b) {
    std::string t(18, '\0');
    t[2] = 2;
    t[12] = 2;
    t[14] = 2;
    t[16] = 32;
    t[17] = 0x28;
    for (int i = 0; i < 4; ++i) t += std::string{char(b), char(g), char(r), char(0xFF)};
    writeText(p, t);
}

// The packer numbers files in sorted name order: two digits first.
std::string numbered(int id, const char* name) {
    return std::string(id < 10 ? "a0" : "a") + std::to_string(id) + "_" + name;
}

std::string fx(const char* name, const char* value) {
    return "<fx32 name=\"" + std::string(name) + "\">" + value + "</fx32>";
}

std::string bodyEntry(int body, int texture) {
    return "<resource><fileid name=\"model\">" + std::to_string(body) +
           "</fileid><resource name=\"textures\"><array name=\"texture\" type=\"resource\"><resource><array "
           "name=\"name\" type=\"fileid\"><item>" +
           std::to_string(texture) + "</item></array></resource></array></resource></resource>";
}

// The race world of the ring scene test: the generated four-section ring
// (road texture file 0, collision 1, graphics 2) and seven kart looks, one
// flat square body of its own colour each (texture 3 + 2 i, body 4 + 2 i);
// every car id drives the same kart; grid offsets and the far plane in the
// configuration.
struct RingTitle {
    fs::path dir, old = fs::current_path();
    bool ok = false;
    qzk_test::Services services;  // the engine archive and the resource tree
    RingTitle() {
        char name[] = "/tmp/qzk_race_bench_XXXXXX";
        dir = mkdtemp(name);
        const fs::path files = dir / "files";
        fs::create_directories(files);
        fs::create_directories(dir / "Data");
        writeSolidTga(files / "a00_road.tga", 96, 96, 96);
        if (!runTool("qzk_trackgen", "--sections 4 --radius 7.0710678 --half-width 3 --segments 1 --display-lists " +
                                         (files / "a01_ring.col").string() + " " + (files / "a02_ring.gfx").string()))
            return;
        writeText(dir / "body.txt",
                  "mesh\nvertex -0.6 0.3 -0.6 uv 0 0\nvertex -0.6 0.3 0.6 uv 0 1\nvertex 0.6 0.3 -0.6 uv 1 0\n"
                  "vertex 0.6 0.3 -0.6 uv 1 0\nvertex -0.6 0.3 0.6 uv 0 1\nvertex 0.6 0.3 0.6 uv 1 1\n"
                  "range list 0 0 6\nmaterial 0\n");
        const std::string base = (dir / "body").string();
        if (!runTool("qzk_dspl", base + ".txt --body " + base + ".body --mtly " + base + ".mtly")) return;
        const uint8_t colours[7][3] = {{255, 0, 0},   {0, 255, 0},   {0, 0, 255},  {255, 255, 0},
                                       {255, 0, 255}, {0, 255, 255}, {255, 128, 0}};
        std::string player = "<array name=\"playercars\" type=\"resource\">";
        std::string ai = "<array name=\"aicars\" type=\"resource\">";
        for (int i = 0; i < 7; ++i) {
            writeSolidTga(files / numbered(3 + 2 * i, "kart.tga"), colours[i][0], colours[i][1], colours[i][2]);
            const std::string b = (files / numbered(4 + 2 * i, "body.bin")).string();
            if (!runTool("qzk_carbody", "-o " + b + " --list " + base + ".body --mtly " + base + ".mtly")) return;
            const std::string one = bodyEntry(4 + 2 * i, 3 + 2 * i);
            player += "<resource><resource name=\"carres\"><array name=\"carbodylist\" type=\"resource\">" + one +
                      "</array></resource></resource>";
            ai += "<resource><resource name=\"carres\"><array name=\"carbodylist\" type=\"resource\">" + one + one +
                  "</array></resource></resource>";
        }
        const std::string behavior =
            fx("capsulefrontlength", "1.5") + fx("capsulebacklength", "1.25") + fx("capsuleradius", "0.5") +
            fx("sphereradius", "1.75") +
            "<resource name=\"engine\"><array name=\"enginelist\" type=\"resource\"><resource><float "
            "name=\"topspeed\">5</float><float name=\"acceleration\">1</float><float name=\"handling\">3</float>"
            "<float name=\"strength\">4</float><float name=\"topspeedai\">24.5</float></resource></array></resource>";
        writeText(dir / "tree.xml",
                  "<?xml version=\"1.0\" ?>\n<resource><resource name=\"track\"><array name=\"model\" "
                  "type=\"fileid\"><item>1</item><item>2</item></array><resource name=\"textures\"><array "
                  "name=\"texture\" type=\"resource\"><resource><array name=\"name\" type=\"fileid\"><item>0</item>"
                  "</array></resource></array></resource></resource>"
                  "<resource name=\"cars\"><resource name=\"common\"><resource name=\"behavior\">" +
                      fx("wheelsteeringrotationspeed", "90") + fx("wheelmaxsteeringrotationangle", "30") +
                      "</resource></resource>" + player + "</array>" + ai +
                      "</array></resource><resource name=\"ai\"><int32 name=\"clever50cc\">5</int32><int32 "
                      "name=\"normal50cc\">0</int32>"
                      "<int32 name=\"stupid50cc\">0</int32><int32 name=\"clever200cc\">1</int32></resource>"
                      "<resource name=\"kart\"><resource name=\"behavior\">" +
                      behavior + "</resource></resource></resource>\n");
        writeText(dir / "GameConfig.xml",
                  "<Config><N name=\"Module\" nodeType=\"childNode\"><N name=\"Car\" nodeType=\"childNode\">"
                  "<G nodeType=\"nodeProperty\"><P name=\"StartLineAlignForwardOffset\" type=\"float\" value=\"2\"/>"
                  "<P name=\"StartLineAlignSideOffset\" type=\"float\" value=\"1.5\"/>"
                  "<P name=\"StartLineOrignOffset\" type=\"float\" value=\"-3\"/></G></N>"
                  "<N name=\"Camera\" nodeType=\"childNode\"><G nodeType=\"nodeProperty\">"
                  "<P name=\"CullFarPlane_Far\" type=\"float\" value=\"200\"/></G></N></N></Config>");
        ok = qzk_bench::packAndMountMain(services, dir, files.string(), dir / "tree.xml");
    }
    ~RingTitle() { qzk_bench::unmountMain(services, dir, old); }
};

// The scene's frame with six test karts on the ring's start grid, drawn by
// llvmpipe under the race camera 16.0 above the start (glFinish included).
void BM_SceneRender6Karts(benchmark::State& state) {
    VeskOpenGLConfig gl(4, 12);
    RingTitle title;
    if (!title.ok || !gl.IsValid()) {
        state.SkipWithError("title");
        return;
    }
    qzk_test::Services life;
    life.gameLogicData();
    life.collisionProcessor();
    RaceSettings& s = GameLogicData::sm_instance->getRaceSettings();
    s.mEngineClass = 0;
    s.mReverse = 0;
    s.mLapNum = 3;
    s.mTrackId = 0;
    s.mPlayerDriver = CarDriverInfo::DriverType(0);
    s.mCpuCarNum = 5;
    for (int i = 0; i < 5; ++i) s.mCpuCarIds[i] = ECarID(i + 1);
    const SResource* root = SResources::sResource->getRoot();
    GameLogicData::sm_instance->mTrackRes[0] = root->getResource(MemberName("track"));
    for (int id = 0; id < 7; ++id) GameLogicData::sm_instance->mCarRes[id] = root->getResource(MemberName("kart"));
    Car::smCleverCarNum = Car::smNormalCarNum = Car::smStupidCarNum = 0;
    {
        racekit::TestKartFactory factory({0, 0, 0, 0, 0, 0});
        MultiPlayerRace race;
        Scene scene;
        race.mScene = &scene;
        scene.mRace = &race;
        gScene = &scene;
        scene.Initialize();
        GetGlobalConfig()->loadFromXMLFile((title.dir / "GameConfig.xml").string().c_str());
        scene.load();
        scene.NotifySceneReadyStageBegin();
        scene.UpdateSceneReadyStage(ONE / 60);
        RaceCamera* camera = dynamic_cast<RaceCamera*>(&scene.GetCurrentCamera());
        camera->setAll({28963, 16 * ONE, 0}, {0, ONE, 0}, {0, 0, -ONE}, {ONE, 0, 0});
        // The player's chase camera sets the view angle from its speed
        // curves, which this tree lacks: the bench's view is 45 degrees.
        camera->viewAngle = 45 * ONE;
        camera->calculate();
        camera->section = const_cast<TrackSection*>(scene.mTrack->trackInfo()->getTrackSection(0));
        scene.mTrack->update(ONE / 60, camera);
        // The player's chase camera moved the race camera during the ready
        // step: the karts' visibility is decided again under the bench's view.
        for (Car* car : race.mCars) car->updateVisibility();
        glViewport(0, 0, 320, 240);
        for (auto _ : state) {
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            scene.render();
            glFinish();
        }
        // The player's kart (red) stands on the grid: its colour shows.
        int red = 0;
        std::vector<uint8_t> pixels(320 * 240 * 4);
        glReadPixels(0, 0, 320, 240, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        for (size_t i = 0; i < pixels.size(); i += 4)
            red += pixels[i] == 255 && pixels[i + 1] == 0 && pixels[i + 2] == 0;
        if (red == 0) state.SkipWithError("no kart drawn");
        state.counters["red_pixels"] = red;
        scene.Destroy();
        gScene = nullptr;
    }
    life.stopAll();
}
BENCHMARK(BM_SceneRender6Karts)->Unit(benchmark::kMicrosecond);

}  // namespace scenebench
