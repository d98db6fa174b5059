// One frame of the player kart's four particle effects as the sample title
// defines them ("speedline", "DriveDust_LX", "splash", "splash_L", copied
// from the templates of the sample's particle script): their update, and
// their drawing as billboards on the headless Mesa context (llvmpipe), once
// rasterised and once with nothing rasterised (the set's quads and the GL
// calls alone). The textures are the sample's, made into an engine archive
// with the project's tools and named under "sfx".
#include <benchmark/benchmark.h>

#include <GLES/gl.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "General/Math/FxMtx.h"
#include "General/ParticleSystem/particle/Base/OgreDataStream.h"
#include "General/ParticleSystem/particle/OgreParticleSystem.h"
#include "General/ParticleSystem/particle/OgreParticleSystemManager.h"
#include "General/ParticleSystem/particle/Render/OgreParticleTextures.h"
#include "General/RenderSystem/GL/GLPort.h"
#include "Platform/OpenGLConfig.h"
#include "RacingEngine/Common/SR_Random.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Display/Camera/Camera.h"
#include "RacingEngine/Display/Camera/CameraManager.h"
#include "RacingEngine/Display/TextureAnimator.h"
#include "RacingEngine/Display/TextureManager.h"
#include "RacingEngine/System/ArcFileManager.h"
#include "bench/Support/MainArchive.h"
#include "bench/Support/ToolRun.h"
#include "tests/Support/Services.h"

namespace fs = std::filesystem;
using namespace Ogre;
using qzk_bench::packAndMountMain;
using qzk_bench::runTool;
using qzk_bench::unmountMain;

namespace {

constexpr fx32 kFrame = 137;  // 1/30 s
const char* const kEffects[] = {"speedline", "DriveDust_LX", "splash", "splash_L"};
const fs::path kSample = fs::path(QZK_BENCH_SOURCE_DIR) / "data" / "sample";

// The sample's particle textures as engine files 0 to 2, named under "sfx".
struct EffectArchive {
    fs::path dir, old = fs::current_path();
    bool ok = false;
    qzk_test::Services services;  // the engine archive and the resource tree
    EffectArchive() {
        char name[] = "/tmp/qzk_particle_bench_XXXXXX";
        dir = mkdtemp(name);
        fs::create_directories(dir / "files");
        fs::create_directories(dir / "Data");
        std::string tree = "<resource><resource name=\"sfx\">";
        std::string files;
        int id = 0;
        for (const char* texture : {"dust", "speedline", "splash"}) {
            const fs::path tga = dir / "files" / (std::string(texture) + ".tga");
            if (!runTool("qzk_picture",
                         (kSample / "particle" / (std::string(texture) + ".png")).string() + " " + tga.string()))
                return;
            tree += "<fileid name=\"" + std::string(texture) + ".tga\">" + std::to_string(id++) + "</fileid>";
        }
        std::ofstream(dir / "tree.xml") << tree << "</resource></resource>\n";
        ok = packAndMountMain(services, dir, (dir / "files").string(), dir / "tree.xml");
    }
    ~EffectArchive() { unmountMain(services, dir, old); }
};

// A 320 x 240 perspective view down -z from the origin, with a race camera
// of the identity view in use.
struct View {
    VeskOpenGLConfig config{4, 12};
    ::Camera camera;
    View() {
        glViewport(0, 0, 320, 240);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glFrustumf(-0.55f, 0.55f, -0.41f, 0.41f, 1.0f, 512.0f);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glEnable(GL_DEPTH_TEST);
        GLPort::GGLState = GLPort::GLStateBlock(0);
        MTX_Identity43_(&camera.view);
        CameraManager::mCurrentCamera = &camera;
    }
    ~View() { CameraManager::mCurrentCamera = nullptr; }
};

// The four kart systems copied from the sample script, side by side in
// front of the camera, run for three seconds so that their pools are full.
struct KartEffects {
    TextureAnimator animator;
    ::TextureManager textures{&animator};
    std::vector<ParticleSystem*> systems;
    qzk_test::Services life;  // the particle systems' manager
    bool ok = false;
    KartEffects() {
        Random::sSeed(1);
        setParticleTextureManager(&textures);
        ParticleSystemManager* manager = life.make<ParticleSystemManager>();
        std::fstream file(kSample / "particle" / "particles.particle", std::ios::in | std::ios::binary);
        if (!file.is_open()) return;
        DataStream* stream = new FileStreamDataStream(&file, false);
        manager->parseScript(stream);
        delete stream;
        fx32 x = -6 * 4096;
        for (const char* name : kEffects) {
            ParticleSystem* s = manager->createSystemImpl(name);
            if (s == nullptr) return;
            s->mPosition = Vector3Fx(x, -2 * 4096, -12 * 4096);
            x += 4 * 4096;
            systems.push_back(s);
        }
        for (int frame = 0; frame < 90; ++frame) update();
        ok = true;
    }
    ~KartEffects() {
        for (ParticleSystem* s : systems) ParticleSystemManager::instance()->destroySystemImpl(s);
        life.stopAll();
        setParticleTextureManager(nullptr);
    }
    void update() {
        for (ParticleSystem* s : systems) s->_update(kFrame);
    }
    void render() {
        for (ParticleSystem* s : systems) s->render();
    }
    double live() const {
        uint32_t n = 0;
        for (const ParticleSystem* s : systems) n += s->getNumParticles();
        return n;
    }
};

void BM_KartEffectsUpdate(benchmark::State& state) {
    View view;
    EffectArchive archive;
    KartEffects effects;
    if (!archive.ok || !effects.ok) {
        state.SkipWithError("sample script or textures");
        return;
    }
    for (auto _ : state) effects.update();
    state.counters["live_particles"] = effects.live();
}
BENCHMARK(BM_KartEffectsUpdate)->Unit(benchmark::kMicrosecond);

// The pixels of the last frame that are not black: that the effects drew.
double litPixels() {
    std::vector<uint8_t> rgba(320 * 240 * 4);
    glReadPixels(0, 0, 320, 240, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    int lit = 0;
    for (size_t i = 0; i < rgba.size(); i += 4) lit += (rgba[i] | rgba[i + 1] | rgba[i + 2]) != 0;
    return lit;
}

void drawFrames(benchmark::State& state, bool rasterise) {
    View view;
    EffectArchive archive;
    KartEffects effects;
    if (!archive.ok || !effects.ok) {
        state.SkipWithError("sample script or textures");
        return;
    }
    if (!rasterise) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 0, 0);
    }
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        effects.render();
        glFinish();
    }
    state.counters["live_particles"] = effects.live();
    if (rasterise) state.counters["lit_pixels"] = litPixels();
}

void BM_KartEffectsDraw(benchmark::State& state) { drawFrames(state, true); }
BENCHMARK(BM_KartEffectsDraw)->Unit(benchmark::kMicrosecond);

void BM_KartEffectsDrawNothingRasterised(benchmark::State& state) { drawFrames(state, false); }
BENCHMARK(BM_KartEffectsDrawNothingRasterised)->Unit(benchmark::kMicrosecond);

// Both, as the kart renderer does every frame.
void BM_KartEffectsFrame(benchmark::State& state) {
    View view;
    EffectArchive archive;
    KartEffects effects;
    if (!archive.ok || !effects.ok) {
        state.SkipWithError("sample script or textures");
        return;
    }
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        effects.update();
        effects.render();
        glFinish();
    }
    state.counters["live_particles"] = effects.live();
}
BENCHMARK(BM_KartEffectsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
