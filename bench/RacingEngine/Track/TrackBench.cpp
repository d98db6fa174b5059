// Speed of the lane locator, the border check and loading a track; the
// track's per-frame visibility and fade pass and its draw-order sort over a
// ring with many display lists built with the tools.
#include <benchmark/benchmark.h>

#include <GLES/gl.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "General/ConfigSystem/GameConfig.h"
#include "Platform/OpenGLConfig.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Display/Camera/RaceCamera.h"
#include "RacingEngine/Display/TextureAnimator.h"
#include "RacingEngine/Display/TextureManager.h"
#include "RacingEngine/System/ArcFileManager.h"
#include "RacingEngine/Track/Track.h"

#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/TrackInfo.h"
#include "bench/Support/MainArchive.h"
#include "bench/Support/ToolRun.h"
#include "tools/trackgen/TrackGen.h"

namespace {
constexpr fx32 ONE = 4096;

struct Loaded {
    explicit Loaded(const trackgen::Options& o) {
        trackgen::Images im = trackgen::build(o);
        info.prepare(std::vector<uint8_t>(im.collision.begin(), im.collision.end()),
                     std::vector<uint8_t>(im.graphics.begin(), im.graphics.end()));
        gTrackInfo = &info;
    }
    ~Loaded() { gTrackInfo = nullptr; }
    TrackInfo info;
};

// One object moving back and forth over the same ground face.
void BM_UpdateLaneOnTrackSameFace(benchmark::State& state) {
    Loaded t{trackgen::Options{}};
    LaneOnTrack lane;
    lane.init(t.info.getTrackSection(2), 10 * ONE, 2 * ONE);
    fx32 step = 16;
    for (auto _ : state) {
        lane.updateLaneOnTrack(step, 0, True, True, True);
        step = -step;
        benchmark::DoNotOptimize(lane.mGroundPosition);
    }
}
BENCHMARK(BM_UpdateLaneOnTrackSameFace);

// One object off the road: every face of its section and of the four
// neighbours is tried and none holds it.
void BM_UpdateLaneOnTrackFaceSearchMiss(benchmark::State& state) {
    Loaded t{trackgen::Options{}};
    LaneOnTrack lane;
    lane.init(t.info.getTrackSection(2), 10 * ONE, 12 * ONE);
    fx32 step = 16;
    for (auto _ : state) {
        lane.mGroundTriangle = VORTriangle3D();
        lane.updateLaneOnTrack(step, 0, True, True, True);
        step = -step;
        benchmark::DoNotOptimize(lane.mGroundPosition);
    }
}
BENCHMARK(BM_UpdateLaneOnTrackFaceSearchMiss);

// A kart near the border: the capsule is tested against the border segment.
void BM_CheckBorderCollision(benchmark::State& state) {
    trackgen::Options o;
    o.ring = false;
    o.sections = 3;
    o.borders = true;
    Loaded t{o};
    CarOnTrack kart;
    kart.setCapsuleParameters(ONE, ONE, ONE, False);
    kart.init(t.info.getTrackSection(1), 5 * ONE, fx32(6.5 * ONE));
    kart.mCapsule.update(kart.mCapsule.mCenter, Vector2Fx(0, ONE));
    Segment2D border;
    for (auto _ : state) benchmark::DoNotOptimize(kart.checkBorderCollision(border));
}
BENCHMARK(BM_CheckBorderCollision);

// Checking and taking in both images of a 500-section ring.
void BM_LoadRing500(benchmark::State& state) {
    trackgen::Options o;
    o.sections = 500;
    o.radius = 800;
    trackgen::Images im = trackgen::build(o);
    const std::vector<uint8_t> c(im.collision.begin(), im.collision.end());
    const std::vector<uint8_t> g(im.graphics.begin(), im.graphics.end());
    for (auto _ : state) {
        TrackInfo info;
        bool ok = info.prepare(c, g);
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_LoadRing500);
namespace fs = std::filesystem;

using qzk_bench::packAndMountMain;
using qzk_bench::runTool;
using qzk_bench::unmountMain;

void writeText(const fs::path& p, const std::string& s) { std::ofstream(p, std::ios::binary) << s; }
void put32(std::string& b, size_t at, uint32_t v) { std::memcpy(&b[at], &v, 4); }

// The default ring with n flat coloured road quads (one display list each,
// alternately solid and transparent, no textures) spread ahead of the eye,
// packed as the track record's images; the configuration turns fades on.
struct ListRing {
    fs::path dir, old = fs::current_path();
    bool ok = false;
    qzk_test::Services services;  // the engine archive and the resource tree
    explicit ListRing(int n) {
        char name[] = "/tmp/qzk_track_bench_XXXXXX";
        dir = mkdtemp(name);
        fs::create_directories(dir / "Data");
        fs::create_directories(dir / "files");
        std::ostringstream mesh;
        mesh << "mesh\n";
        for (const char* v :
             {"-1 0 -1 uv 0 0", "-1 0 1 uv 0 1", "1 0 -1 uv 1 0", "1 0 -1 uv 1 0", "-1 0 1 uv 0 1", "1 0 1 uv 1 1"})
            mesh << "vertex " << v << " rgba8 255 255 255 255\n";
        mesh << "range list 0 0 6\nmaterial 0\n";
        writeText(dir / "q.txt", mesh.str());
        const std::string base = (dir / "q").string();
        if (!runTool("qzk_dspl", (dir / "q.txt").string() + " --body " + base + ".body --mtly " + base + ".mtly"))
            return;
        std::string model = "-o " + (dir / "lists.bin").string();
        for (int k = 0; k < n; ++k) model += " --list " + base + ".body --mtly " + base + ".mtly --radius 2";
        if (!runTool("qzk_model", model)) return;
        std::ifstream in(dir / "lists.bin", std::ios::binary);
        const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        trackgen::Images im = trackgen::build(trackgen::Options{});
        std::string g = im.graphics;
        g.resize((g.size() + 3) & ~size_t(3), 0);
        const size_t shift = g.size();
        g += file;  // the model's own tables are unused; its lists keep their offsets + shift
        uint32_t table = 0;
        std::memcpy(&table, file.data() + 4, 4);
        const size_t at = g.size();
        g.resize(at + 20 * size_t(n), 0);
        for (int k = 0; k < n; ++k) {
            uint32_t off = 0;
            std::memcpy(&off, file.data() + table + 4 * k, 4);
            put32(g, at + 4 * k, uint32_t(shift + off));
            put32(g, at + 4 * n + 12 * k, uint32_t((k % 16 - 8) * 8192));
            put32(g, at + 4 * n + 12 * k + 8, uint32_t(-(10 + k) * 4096));
            put32(g, at + 16 * n + 4 * k, (k % 2) ? 0x544u : 0x542u);
        }
        const uint16_t count = uint16_t(n);
        std::memcpy(&g[2], &count, 2);
        put32(g, 12, uint32_t(at));
        put32(g, 16, uint32_t(at + 4 * n));
        put32(g, 60, uint32_t(n));
        put32(g, 64, uint32_t(at + 16 * n));
        writeText(dir / "files/a.col", im.collision);
        writeText(dir / "files/b.gfx", g);
        writeText(dir / "tree.xml",
                  "<?xml version=\"1.0\" ?>\n<resource><resource name=\"track\">"
                  "<array name=\"model\" type=\"fileid\"><item>0</item><item>1</item></array>"
                  "<resource name=\"textures\"><array name=\"texture\" type=\"resource\"/></resource>"
                  "</resource></resource>\n");
        writeText(dir / "GameConfig.xml",
                  "<Config><N name=\"Module\" nodeType=\"childNode\"><N name=\"Track\" nodeType=\"childNode\">"
                  "<G nodeType=\"nodeProperty\"><P name=\"FadeSpeed\" type=\"float\" value=\"100\"/>"
                  "<P name=\"EnableFadeEffect\" type=\"bool\" value=\"true\"/></G></N></N></Config>");
        GetGlobalConfig()->loadFromXMLFile((dir / "GameConfig.xml").string().c_str());
        ok = packAndMountMain(services, dir, (dir / "files").string(), dir / "tree.xml");
    }
    ~ListRing() { unmountMain(services, dir, old); }
};

// Frames alternate between a section that sees every list and the same
// with half of them gone, so fades start, run and end all the time.
void trackFrames(benchmark::State& state, bool render) {
    VeskOpenGLConfig gl(4, 12);
    const int n = int(state.range(0));
    ListRing ring(n);
    if (!ring.ok || !gl.IsValid()) {
        state.SkipWithError("ring");
        return;
    }
    TextureAnimator animator;
    TextureManager manager(&animator);
    {
        Track track(nullptr, &manager);
        if (!track.loadTrack(1, SResources::sResource->getRoot()->getResource(MemberName("track")))) {
            state.SkipWithError("load");
            return;
        }
        RaceCamera camera(False);
        camera.setAll({0, 5 * ONE, 0}, {0, 0, ONE}, {0, ONE, 0}, {ONE, 0, 0});
        camera.calculate();
        camera.section = const_cast<TrackSection*>(track.trackInfo()->getTrackSection(0));
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 0, 0);  // the CPU side: nothing rasterised
        int frame = 0;
        for (auto _ : state) {
            camera.setAll({0, 5 * ONE, (frame++ % 60 < 30) ? 0 : -(10 + n / 2) * ONE}, {0, 0, ONE}, {0, ONE, 0},
                          {ONE, 0, 0});
            camera.calculate();
            track.update(68, &camera);
            if (render) track.render(&camera);
            benchmark::DoNotOptimize(track.visibleCount());
        }
        state.counters["lists"] = n;
    }
    manager.releaseAll();
}

void BM_TrackUpdateWithFades(benchmark::State& state) { trackFrames(state, false); }
BENCHMARK(BM_TrackUpdateWithFades)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);

void BM_TrackUpdateAndRenderSort(benchmark::State& state) { trackFrames(state, true); }
BENCHMARK(BM_TrackUpdateAndRenderSort)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);

}  // namespace
