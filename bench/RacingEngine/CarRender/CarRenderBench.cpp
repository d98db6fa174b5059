// Cost of one kart's render on the headless Mesa context (llvmpipe): the
// player's kart with a body of 300 textured quads, two wheels, dust from two
// smoke points and a splash, blinking; one frame is the renderer's update
// and its drawing, rasterised.
#include <benchmark/benchmark.h>

#include <GLES/gl.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "General/ParticleSystem/particle/Base/OgreDataStream.h"
#include "General/ParticleSystem/particle/OgreParticleSystem.h"
#include "General/ParticleSystem/particle/OgreParticleSystemManager.h"
#include "General/RenderSystem/GL/GLPort.h"
#include "Platform/OpenGLConfig.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Car/DriverFigure/CarDriver.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Display/CarPart/CarRenderInfoMgr.h"
#include "RacingEngine/Display/CarRender/CarRenderer.h"
#include "RacingEngine/Display/TextureAnimator.h"
#include "RacingEngine/Display/TextureManager.h"
#include "bench/Support/MainArchive.h"
#include "bench/Support/OrthoContext.h"
#include "bench/Support/TinyTexture.h"
#include "bench/Support/ToolRun.h"
#include "tests/Support/Services.h"

namespace fs = std::filesystem;

namespace {

using qzk_bench::packAndMountMain;
using qzk_bench::runTool;
using qzk_bench::unmountMain;
using qzk_bench::writeTinyTexture;

// The temporary stream is flushed and closed at the end of this statement, so the file is complete
// before any tool reads it.
void writeText(const fs::path& p, const std::string& s) { std::ofstream(p, std::ios::binary) << s; }

// A 20 x 15 grid of quads, one material.
std::string bodyMesh() {
    // Each of the 20 × 15 cells becomes two triangles of three vertices each, 1800 vertices in
    // all, with no sharing. Positions start at 10 with a 15-pixel pitch, so cell (19,14) spans x
    // 295..310 and y 220..235. The uv values run from 0 at x = 0 to 1.0 at x = 20.
    std::ostringstream s;
    s << "mesh\n";
    const int w = 20, h = 15;
    auto v = [&](int x, int y) {
        s << "vertex " << 10 + x * 15 << " " << 10 + y * 15 << " 0 uv " << x / float(w) << " " << y / float(h) << "\n";
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            v(x, y), v(x + 1, y), v(x, y + 1);
            v(x, y + 1), v(x + 1, y), v(x + 1, y + 1);
        }
    // One list range covers all 20 × 15 × 6 = 1800 vertices from index 0, drawn with material 0.
    s << "range list 0 0 " << w * h * 6 << "\nmaterial 0\n";
    return s.str();
}

// Four vertices in the x = 0 plane make a 20 × 20 square, drawn as a strip of two triangles.
const char* kWheelMesh =
    "mesh\nvertex 0 -10 -10 uv 0 0\nvertex 0 -10 10 uv 1 0\nvertex 0 10 -10 uv 0 1\nvertex 0 10 10 uv 1 1\n"
    "range strip 0 0 4\nmaterial 0\n";

// Four templates, each with a Box emitter. Only DriveDust_LX sets a time to live: with a life of 1
// and a rate of 30, it settles near 30 live particles, under its quota of 40.
const char* kTemplates =
    "particle_system speedline\n{\nquota 20\nemitter Box\n{\nemission_rate 24\n}\n}\n"
    "particle_system DriveDust_LX\n{\nquota 40\nemitter Box\n{\nemission_rate 30\ntime_to_live 1\n}\n}\n"
    "particle_system splash\n{\nquota 20\nemitter Box\n{\nemission_rate 20\n}\n}\n"
    "particle_system splash_L\n{\nquota 20\nemitter Box\n{\nemission_rate 20\n}\n}\n";

// There are two tool steps. qzk_dspl turns the text mesh into .body and .mtly files, then the
// given tool packs them into .bin with the extra options. The && skips the second step when the
// first fails, and either failure returns false.
bool buildModel(const fs::path& dir, const std::string& name, const std::string& mesh, const std::string& tool,
                const std::string& options) {
    const fs::path text = dir / (name + ".txt");
    writeText(text, mesh);
    // This is the output path without an extension. For "body" it gives dir/body.body,
    // dir/body.mtly and dir/body.bin.
    const std::string base = (dir / name).string();
    return runTool("qzk_dspl", text.string() + " --body " + base + ".body --mtly " + base + ".mtly") &&
           runTool(tool, "-o " + base + ".bin --list " + base + ".body --mtly " + base + ".mtly " + options);
}

// Texture (id 0), body (id 1), wheel (id 2) and the kart entry of car 0.
struct Archive {
    // The working directory is recorded before anything else happens and is handed to unmountMain
    // in the destructor.
    fs::path dir, old = fs::current_path();
    // This stays false on every early return from the constructor; the benchmark skips when it is
    // false.
    bool ok = false;
    qzk_test::Services services;  // the engine archive and the resource tree
    Archive() {
        // mkdtemp rewrites the XXXXXX in place, so the name must be a writable array, not a string
        // literal.
        char name[] = "/tmp/qzk_kart_bench_XXXXXX";
        dir = mkdtemp(name);
        fs::create_directories(dir / "Data");
        // Each step that fails returns early. Because returning from a constructor body still
        // completes construction, the destructor's unmountMain runs anyway.
        if (!writeTinyTexture(dir, "a")) return;
        // The body gets two --part points, the two --smoke points that feed the dust, and one
        // --splash point.
        if (!buildModel(dir, "body", bodyMesh(), "qzk_carbody",
                        "--part 30 200 0 --part 280 200 0 --smoke 100 50 0 --smoke 200 50 0 --splash 150 200 0")) {
            return;
        }
        if (!buildModel(dir, "wheel", kWheelMesh, "qzk_model", "")) return;
        // This fragment is one texture entry naming file id 0, the a.tga packed first. It is
        // reused for both the body and the rim.
        const std::string tex =
            "<resource name=\"textures\"><array name=\"texture\" type=\"resource\"><resource>"
            "<array name=\"name\" type=\"fileid\"><item>0</item></array></resource></array>"
            "</resource>";
        // The tree is cars/playercars[0]/carres, with a carbodylist entry for model id 1 and a
        // rimlist entry for model id 2. These ids must agree with how packAndMountMain numbers the
        // three files passed below.
        const std::string tree =
            "<?xml version=\"1.0\" ?>\n<resource><resource name=\"cars\"><array name=\"playercars\" "
            "type=\"resource\"><resource><resource name=\"carres\"><array name=\"carbodylist\" type=\"resource\">"
            "<resource><fileid name=\"model\">1</fileid>" +
            tex +
            "</resource></array><array name=\"rimlist\" type=\"resource\"><resource><fileid name=\"model\">2"
            "</fileid>" +
            tex + "</resource></array></resource></resource></array></resource></resource>\n";
        writeText(dir / "tree.xml", tree);
        // ok is true only when packing and mounting both succeed.
        ok = packAndMountMain(services, dir,
                              "--file a.tga=" + (dir / "a.tga").string() + " --file body.bin=" +
                                  (dir / "body.bin").string() + " --file wheel.bin=" + (dir / "wheel.bin").string(),
                              dir / "tree.xml");
    }
    ~Archive() { unmountMain(services, dir, old); }
};

// The kart drawn in screen pixels, z within 1024.
struct Context : qzk_bench::OrthoContext {
    Context() : OrthoContext(1024) {}
};

// gl is constructed first, so it is destroyed last. The context therefore outlives the archive,
// the textures and the particle systems.
void BM_OneKartRender(benchmark::State& state) {
    Context gl;
    Archive archive;
    if (!archive.ok) {
        state.SkipWithError("archive");
        return;
    }
    // A second Services object owns the particle system manager that make creates. It is stopped
    // at the very end.
    qzk_test::Services life;
    Ogre::ParticleSystemManager* particles = life.make<Ogre::ParticleSystemManager>();
    std::string script = kTemplates;
    // The stream reads the buffer of script, which lives for the whole function.
    Ogre::MemoryDataStream memory(script.data(), static_cast<uint32_t>(script.size()), false, true);
    Ogre::DataStream* stream = &memory;
    // The four templates are registered here, before the renderer is initialised.
    particles->parseScript(stream);
    TextureAnimator animator;
    TextureManager textures(&animator);
    CarRenderInfoMgr infos;
    // infos must be initialised with the texture manager before createCarRenderInfo is called
    // below.
    infos.init(&textures);
    {
        // Car and its renderer live in this inner scope, so they are gone before infos.exit and
        // life.stopAll run.
        Car car;
        car.mCarId = ECarID(0);
        car.mType = Car::TYPE_PLAYER;
        // 4096 / 60 = 68.27, so 68 is that value rounded down.
        car.mDt = 68;  // 1/60 s
        car.mDriver = new CarDriver;
        SCarPart part;
        part.mCarId = ECarID(0);
        // A reference dynamic_cast throws std::bad_cast if mRenderer is not a CarRenderer.
        CarRenderer& r = dynamic_cast<CarRenderer&>(car.mRenderer);
        r.init(&car, infos.createCarRenderInfo(&part, False, False), False);
        r.mDriver = car.mDriver;
        // The speed is 12 × 4096 = 49152, and the velocity points straight along +z with length
        // 4096.
        car.mBehavior.mSpeed = 12 * 4096;
        car.mBehavior.mVelocityDir = Vector3Fx(0, 0, 4096);
        // Both requests are set once, before the timed loop.
        r.mDustRequest = True;
        r.mSplashRequest = True;
        r.mSpeedLineTime = 1 << 30;
        for (auto _ : state) {
            // Whenever the blink time reads 0 at the top of a frame it is set back to 4096, so the
            // blinking never runs out across iterations.
            if (r.mBlinkTime == 0) r.mBlinkTime = 4096;
            glClear(GL_COLOR_BUFFER_BIT);
            r.update(car.mDt);
            // Culling is turned off right before each draw, so the quads are drawn whichever way
            // they face.
            glDisable(GL_CULL_FACE);
            r.render();
            // glFinish waits for llvmpipe to finish rasterising, so each timed frame includes that
            // work.
            glFinish();
        }
        // This reports the particles alive in the dust system after the last frame, or 0 if none
        // was created.
        state.counters["particles"] = double(r.mDust != nullptr ? r.mDust->getNumParticles() : 0);
    }
    infos.exit();
    life.stopAll();  // before the textures the systems drew with
}
// Results are reported in microseconds.
BENCHMARK(BM_OneKartRender)->Unit(benchmark::kMicrosecond);

}  // namespace
