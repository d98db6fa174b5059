// The heads-up display manager per racing frame with six karts: the update
// (reel, six minimap icons, rainbow, button hints) on the CPU, and the draw
// (map, icons, reel icon, rainbow) to the headless context (llvmpipe
// without a GPU), timed by the wall clock with glFinish. The layout and its
// three 2 x 2 sheets are packed into a temporary engine archive.
#include <benchmark/benchmark.h>

#include <GLES/gl.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Display/NTTexture.h"
#include "RacingEngine/Display/TextureAnimator.h"
#include "RacingEngine/Display/TextureManager.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "ZogKart/UI/HudManager.h"
#include "ZogKart/UI/PowerUpItemShow.h"
#include "bench/Support/MainArchive.h"
#include "bench/Support/OrthoContext.h"
#include "bench/Support/TinyTexture.h"
#include "tests/Support/Services.h"

namespace fs = std::filesystem;

namespace {

constexpr int kKarts = 6;
constexpr fx32 kFrame = 68;  // 1/60 s

std::string node(const char* name, int x, int y, int w, int h) {
    return std::string("<resource name=\"") + name + "\"><int32 name=\"x\">" + std::to_string(x) +
           "</int32><int32 name=\"y\">" + std::to_string(y) + "</int32><int32 name=\"width\">" + std::to_string(w) +
           "</int32><int32 name=\"height\">" + std::to_string(h) + "</int32></resource>";
}

// Sheet a (id 0), rainbow b (id 1), strip c (id 2); track 0's bounds and
// map, the target-word race's map and reel places.
std::string tree() {
    return "<?xml version=\"1.0\" ?>\n<resource><resource name=\"hud\">"
           "<resource name=\"minimap\"><array name=\"minimap\" type=\"resource\"><resource>"
           "<fx32 name=\"minx\">-56</fx32><fx32 name=\"miny\">-56</fx32><fx32 name=\"maxx\">56</fx32>"
           "<fx32 name=\"maxy\">56</fx32></resource></array></resource>"
           "<resource name=\"resource\"><array name=\"textures\" type=\"fileid\"><item>0</item><item>0</item>"
           "<item>1</item></array><array name=\"minimap\" type=\"resource\"><resource><int32 name=\"x\">0</int32>"
           "<int32 name=\"y\">0</int32><int32 name=\"width\">64</int32><int32 name=\"height\">64</int32></resource>"
           "</array>" +
           node("playerinminimap", 0, 0, 8, 8) + node("rainbow", 0, 0, 64, 32) +
           node("starsinwordbuilder", 0, 0, 0, 0) +
           "</resource><resource name=\"powerupshow\"><fileid name=\"texture\">2</fileid><int32 name=\"numpowerup\">"
           "2</int32><int32 name=\"width\">32</int32><int32 name=\"height\">1</int32></resource>"
           "<resource name=\"targetwordhud\">" +
           node("minimap", 248, 168, 0, 0) + node("powerup", 8, 8, 0, 0) + "</resource></resource></resource>\n";
}

struct Archive {
    fs::path dir, old = fs::current_path();
    bool ok = false;
    qzk_test::Services services;  // the engine archive and the resource tree
    Archive() {
        char name[] = "/tmp/qzk_hud_bench_XXXXXX";
        dir = mkdtemp(name);
        fs::create_directories(dir / "Data");
        for (const char* t : {"a", "b", "c"})
            if (!qzk_bench::writeTinyTexture(dir, t)) return;
        std::ofstream(dir / "tree.xml", std::ios::binary) << tree();
        ok = qzk_bench::packAndMountMain(services, dir,
                                         "--file a.tga=" + (dir / "a.tga").string() + " --file b.tga=" +
                                             (dir / "b.tga").string() + " --file c.tga=" + (dir / "c.tga").string(),
                                         dir / "tree.xml");
    }
    ~Archive() { qzk_bench::unmountMain(services, dir, old); }
};

// Six karts on a ring round the map's middle, the target-word race's map
// and reel set up as its display does, the reel rolling and the rainbow on.
struct Race6 {
    qzk_bench::OrthoContext gl{1};
    Archive archive;
    qzk_test::Services life;  // the game logic data
    TextureAnimator animator;
    TextureManager textures{&animator};
    Car karts[kKarts];
    Race race;
    Scene scene;
    HudManager hud;
    NTTexture* sheet = nullptr;
    int frame = 0;

    Race6() {
        if (!archive.ok) return;
        life.gameLogicData();
        for (int i = 0; i < kKarts; ++i) {
            karts[i].mCarIndex = i;
            race.mCars.push_back(&karts[i]);
        }
        race.mPlayerCar = &karts[0];
        scene.mRace = &race;
        gScene = &scene;
        const SResource* hudNode = SResources::sResource->getRoot()->getResource(MemberName("hud"));
        const SResource* places = hudNode->getResource(MemberName("targetwordhud"));
        const SResource* pictures = hudNode->getResource(MemberName("resource"));
        hud.init(&textures);
        hud.roulette()->init(&textures, places->getResource(MemberName("powerup")));
        hud.renderer().registerHudObject(hud.roulette()->getIcon());
        sheet = textures.createTexture(0, nullptr, 0);
        hud.initMinimapPicture(places, pictures, sheet);
    }
    ~Race6() {
        hud.unInit();
        gScene = nullptr;
        scene.mRace = nullptr;
        race.mCars.clear();
        race.mPlayerCar = nullptr;
        life.stopAll();
    }
    // The karts move along the ring; the reel and the rainbow restart when
    // they end.
    void step() {
        ++frame;
        for (int i = 0; i < kKarts; ++i) {
            karts[i].mPosition.x = ((frame * 7 + i * 300) % 2000 - 1000) * 40;
            karts[i].mPosition.z = ((frame * 5 + i * 500) % 2000 - 1000) * 40;
        }
        if (!hud.roulette()->isRolling()) hud.showPowerUp(WEAPON_NONE);
        if (hud.rainbow().getState() == HudRainbow::kOff) hud.showRainbow();
        hud.update(kFrame);
    }
};

void BM_HudManagerUpdateSixKarts(benchmark::State& state) {
    Race6 r;
    if (!r.archive.ok) {
        state.SkipWithError("archive");
        return;
    }
    for (auto _ : state) r.step();
}
BENCHMARK(BM_HudManagerUpdateSixKarts)->Unit(benchmark::kMicrosecond);

void BM_HudManagerRenderSixKarts(benchmark::State& state) {
    Race6 r;
    if (!r.archive.ok) {
        state.SkipWithError("archive");
        return;
    }
    for (int i = 0; i < 10; ++i) r.step();
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT);
        r.hud.render();
        glFinish();
    }
}
BENCHMARK(BM_HudManagerRenderSixKarts)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
