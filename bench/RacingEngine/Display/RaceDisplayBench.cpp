// Costs of the race textures and models on the headless Mesa context
// (llvmpipe), over an archive made with the tools: a shared creation and its
// release with 512 entries in the table, and one frame of a kart-sized model
// file (four lists, 600 textured triangles each) drawn and rasterised, and
// with nothing rasterised (the CPU side of the same frame).
#include <benchmark/benchmark.h>

#include <GLES/gl.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "General/ConfigSystem/GameConfig.h"
#include "General/RenderSystem/DisplayList/DisplayListForGL.h"
#include "General/RenderSystem/GL/GLPort.h"
#include "Platform/OpenGLConfig.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Display/BillboardService.h"
#include "RacingEngine/Display/Camera/Camera.h"
#include "RacingEngine/Display/Camera/CameraManager.h"
#include "RacingEngine/Display/ModelData.h"
#include "RacingEngine/Display/TextureAnimator.h"
#include "RacingEngine/Display/TextureManager.h"
#include "RacingEngine/System/ArcFileManager.h"
#include "bench/Support/MainArchive.h"
#include "bench/Support/OrthoContext.h"
#include "bench/Support/TinyTexture.h"
#include "bench/Support/ToolRun.h"

namespace fs = std::filesystem;

namespace {

// The texture copies take file ids 0..511, so kTextures (512) is also the model file's id, which
// modelFrames reads.
constexpr int kTextures = 512;
constexpr int kLists = 4;

using qzk_bench::packAndMountMain;
using qzk_bench::runTool;
using qzk_bench::unmountMain;
using qzk_bench::writeTinyTexture;

// The temporary stream is closed at the end of the statement, before any tool reads the file.
void writeText(const fs::path& p, const std::string& s) { std::ofstream(p, std::ios::binary) << s; }

// A 20 x 15 grid of quads over the screen, one material.
std::string kartMesh(int list) {
    std::ostringstream s;
    s << "mesh\n";
    const int w = 20, h = 15;
    auto v = [&](int x, int y) {
        // The list index is used both as the z of every vertex and as the material, so the four
        // lists differ only in depth and material.
        s << "vertex " << 10 + x * 15 << " " << 10 + y * 15 << " " << list << " uv " << x / float(w) << " "
          << y / float(h) << "\n";
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            v(x, y), v(x + 1, y), v(x, y + 1);
            v(x, y + 1), v(x + 1, y), v(x + 1, y + 1);
        }
    s << "range list 0 0 " << w * h * 6 << "\nmaterial " << list << "\n";
    return s.str();
}

// Textures t000..t511 (ids 0..511), the model file (id 512) and the tree.
struct Archive {
    fs::path dir, old = fs::current_path();
    bool ok = false;
    qzk_test::Services services;  // the engine archive and the resource tree
    Archive() {
        // mkdtemp rewrites the XXXXXX in place, so the name has to be a writable array.
        char name[] = "/tmp/qzk_race_bench_XXXXXX";
        dir = mkdtemp(name);
        fs::create_directories(dir / "t");
        fs::create_directories(dir / "Data");
        if (!writeTinyTexture(dir, "a")) return;
        // The names run t000.tga..t511.tga; 16 bytes hold "t511.tga" with room to spare. The
        // folder is fresh, so copy_file never finds a target already there.
        for (int k = 0; k < kTextures; ++k) {
            char n[16];
            std::snprintf(n, sizeof n, "t%03d.tga", k);
            fs::copy_file(dir / "a.tga", dir / "t" / n);
        }
        // The command gains one --list/--mtly pair per list, and qzk_model runs once after all
        // four lists are made.
        std::string model = "-o " + (dir / "kart.bin").string();
        for (int l = 0; l < kLists; ++l) {
            const fs::path text = dir / ("l" + std::to_string(l) + ".txt");
            writeText(text, kartMesh(l));
            const std::string base = (dir / ("l" + std::to_string(l))).string();
            // Any tool failure returns early with ok still false.
            if (!runTool("qzk_dspl", text.string() + " --body " + base + ".body --mtly " + base + ".mtly")) return;
            model += " --list " + base + ".body --mtly " + base + ".mtly";
        }
        if (!runTool("qzk_model", model)) return;
        std::string tree = "<?xml version=\"1.0\" ?>\n<resource><resource name=\"tex\"><array name=\"texture\" type=\"resource\">";
        // Entry l names file id l × 3, giving textures 0, 3, 6 and 9 for the four lists.
        for (int l = 0; l < kLists; ++l)
            tree += "<resource><array name=\"name\" type=\"fileid\"><item>" + std::to_string(l * 3) + "</item></array></resource>";
        writeText(dir / "tree.xml", tree + "</array></resource></resource>\n");
        // The whole t folder is passed first and kart.bin after it, matching the ids in the
        // struct's comment.
        ok = packAndMountMain(services, dir, (dir / "t").string() + " --file kart.bin=" + (dir / "kart.bin").string(),
                              (dir / "tree.xml"));
    }
    ~Archive() { unmountMain(services, dir, old); }
};

// Screen pixels, z within 16.
struct Context : qzk_bench::OrthoContext {
    Context() : OrthoContext(16) {}
};

void BM_CreateTextureWith512Entries(benchmark::State& state) {
    Context gl;
    Archive archive;
    if (!archive.ok) {
        state.SkipWithError("archive");
        return;
    }
    TextureAnimator animator;
    TextureManager manager(&animator);
    // The table is filled with all 512 entries before timing starts, so each timed create works on
    // a full table.
    for (int k = 0; k < kTextures; ++k) manager.createTexture(k, nullptr, 0);
    for (auto _ : state) {
        // The last entry: the search walks the whole table.
        benchmark::DoNotOptimize(manager.createTexture(kTextures - 1, nullptr, 0));
        // Releasing right after creating keeps the table's contents the same from one iteration to
        // the next.
        manager.releaseTexture(kTextures - 1);
    }
    // This reports how many entries are in the table after the loop.
    state.counters["entries"] = manager.getNumTextureInfo();
}
BENCHMARK(BM_CreateTextureWith512Entries);

void modelFrames(benchmark::State& state, bool rasterise) {
    Context gl;
    Archive archive;
    if (!archive.ok) {
        state.SkipWithError("archive");
        return;
    }
    // The buffer is sized from the archive's entry for id 512 and then filled from it.
    std::vector<uint8_t> file(size_t(ArcFileManager::size(kTextures)));
    ArcFileManager::read(kTextures, file.data());
    TextureAnimator animator;
    TextureManager manager(&animator);
    ModelData model;
    // If prepare fails the benchmark skips. The archive and context are still released as the
    // function returns.
    if (!model.prepare(file.data(), uint32_t(file.size()))) {
        state.SkipWithError("model");
        return;
    }
    // The "tex" resource comes from the mounted tree, and every list loads its textures from it.
    const SResource* tex = SResources::sResource->getRoot()->getResource(MemberName("tex"));
    uint32_t triangles = 0;
    for (int l = 0; l < model.getNumDisplayLists(); ++l) {
        model.getDisplayList(l)->loadAllTextures(tex, &manager, 0);
        // Only lists that report loaded are counted. A list of 1800 indices adds 1800 / 3 = 600
        // triangles.
        if (model.getDisplayList(l)->isLoaded()) triangles += model.getDisplayList(l)->mGraphicData->drawCall.indexCount / 3;
    }
    if (!rasterise) {
        // A zero-size scissor box makes the GPU discard every fragment, glClear's included, while
        // the draw calls are still issued.
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 0, 0);
    }
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT);
        for (int l = 0; l < model.getNumDisplayLists(); ++l) model.getDisplayList(l)->execute();
        glFinish();
    }
    // The counter is the triangle total of the loaded lists from one frame, not summed over
    // iterations.
    state.counters["triangles"] = triangles;
    model.release();
}

void BM_DrawKartModelFrame(benchmark::State& state) { modelFrames(state, true); }
BENCHMARK(BM_DrawKartModelFrame)->Unit(benchmark::kMicrosecond);

void BM_DrawKartModelCpuNothingRasterised(benchmark::State& state) { modelFrames(state, false); }
BENCHMARK(BM_DrawKartModelCpuNothingRasterised)->Unit(benchmark::kMicrosecond);

// Every sprite has the fixed scale 4096 × 4096 and the full uv rectangle 0..4096. Only position
// and texture vary.
struct BenchSprite : IBillboardRenderInterface {
    VecFx32 position{0, 0, -10 * 4096};
    uint32_t texture = 1;
    VecFx32 GetPosition() const override { return position; }
    BillboardScale GetScale() const override { return {4096, 4096}; }
    uint32_t GetTextureId() const override { return texture; }
    BillboardUV GetTextureUV() const override { return {0, 0, 4096, 4096}; }
};

// One frame of n sprites over four textures: queued, grouped, uploaded
// 80 bytes a sprite and drawn with one call per texture (rasterised on
// llvmpipe under a perspective projection).
void BM_BillboardServiceRender(benchmark::State& state) {
    Context gl;
    const fs::path dir = fs::temp_directory_path() / "qzk_bench_billboards";
    fs::create_directories(dir);
    // The pool setting is written out and loaded into the global config before BillboardService is
    // created. The folder is removed once the file has been read.
    writeText(dir / "GameConfig.xml",
              "<Config><N name=\"Module\" nodeType=\"childNode\"><N name=\"Billboard\" nodeType=\"childNode\">"
              "<G nodeType=\"nodeProperty\"><P name=\"MinBillboardPoolSize\" type=\"unsigned int\" value=\"2048\"/>"
              "</G></N></N></Config>");
    GetGlobalConfig()->loadFromXMLFile((dir / "GameConfig.xml").string().c_str());
    fs::remove_all(dir);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // This is a perspective frustum from 1 to 100 in front of the eye, 2 wide and 1.5 high at the
    // near plane.
    glFrustumf(-1.0f, 1.0f, -0.75f, 0.75f, 1.0f, 100.0f);
    glMatrixMode(GL_MODELVIEW);
    CameraManager::init();
    // The race camera's view is set to the identity rotation with zero translation.
    CameraManager::mCameraList[CameraType_Race]->view = MtxFx43{{{4096, 0, 0}, {0, 4096, 0}, {0, 0, 4096}, {0, 0, 0}}};
    BillboardService service;
    service.Initialize();
    std::vector<BenchSprite> sprites(size_t(state.range(0)));
    for (size_t k = 0; k < sprites.size(); ++k) {
        // Textures cycle through 1..4, and positions fill a grid of 20 columns by 15 rows at z =
        // -30 × 4096. For k = 1000, k % 20 = 0 and 1000 / 20 % 15 = 5, so x = -40960 and y = 5 ×
        // 4096 - 28672 = -8192. With 1000 sprites, the 300 grid spots repeat.
        sprites[k].texture = uint32_t(1 + k % 4);
        sprites[k].position = {int32_t(k % 20) * 4096 - 40960, int32_t(k / 20 % 15) * 4096 - 28672, -30 * 4096};
    }
    for (auto _ : state) {
        // Every frame queues all the sprites again before Render, which draws the queued set.
        for (BenchSprite& s : sprites) service.RenderAsBillboard(s);
        service.Render();
        glFinish();
    }
    state.counters["sprites"] = double(sprites.size());
    service.Destroy();
    CameraManager::exit();
}
// The benchmark runs once with 100 sprites and once with 1000.
BENCHMARK(BM_BillboardServiceRender)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
