// The 2D batch renderer: the CPU cost of building a batch of quads, and
// whole frames of quads drawn through glDrawElements on the headless context
// (llvmpipe on a machine without a GPU), timed by the wall clock since the
// rasteriser works on threads of its own.
#include <benchmark/benchmark.h>

#include <GLES/gl.h>

#include <memory>
#include <vector>

#include "General/RenderSystem/Draw2D/AnimatedModel2DRender.h"
#include "General/RenderSystem/GL/GLTexture.h"
#include "Platform/OpenGLConfig.h"
#include "tests/Support/Services.h"

namespace {

// One context, renderer and five 16 x 16 textures for the whole run.
struct Scene {
    Scene() : config(4, 12) {
        glViewport(0, 0, 320, 240);
        glMatrixMode(GL_PROJECTION);
        glOrthox(0, 320 << 16, 240 << 16, 0, -(1 << 16), 1 << 16);
        glMatrixMode(GL_MODELVIEW);
        glEnable(GL_TEXTURE_2D);
        std::vector<unsigned char> argb(16 * 16 * 4);
        for (size_t i = 0; i < argb.size(); ++i) argb[i] = static_cast<unsigned char>(i * 37);
        for (auto& t : textures) {
            t.reset(new GLTexture);
            t->Load(argb.data(), 16, 16, 32, "bench");
        }
        renderer = life.make<AnimatedModel2DRender>();
    }
    ~Scene() {
        life.stopAll();
        for (auto& t : textures) t.reset();
    }
    VeskOpenGLConfig config;
    std::unique_ptr<GLTexture> textures[5];
    qzk_test::Services life;  // the batch renderer
    AnimatedModel2DRender* renderer = nullptr;
};

Scene& scene() {
    static Scene s;
    return s;
}

// Writes `quads` 8 x 8 sprites spread over the screen, cycling through
// `textures` textures.
void writeQuads(AnimatedModel2DRender* r, Scene& s, int quads, int textures) {
    const GLfixed one = 1 << 16;
    const GLfixed uv[8] = {0, 0, one, 0, one, one, 0, one};
    for (int i = 0; i < quads; ++i) {
        if (i % 40 == 0) r->swapTexture(s.textures[(i / 40) % textures]->glName(), 1, Fixed());
        GLfixed x = ((i * 8) % 312) << 16, y = (((i * 8) / 312 * 8) % 232) << 16, e = 8 << 16;
        const GLfixed xy[8] = {x, y, x + e, y, x + e, y + e, x, y + e};
        r->writeQuad(xy, uv);
    }
}

void BM_BuildBatch(benchmark::State& state) {
    Scene& s = scene();
    const int quads = static_cast<int>(state.range(0));
    for (auto _ : state) {
        s.renderer->begin();
        writeQuads(s.renderer, s, quads, 1);
        benchmark::DoNotOptimize(s.renderer->batch(0).quads);
        state.PauseTiming();
        // The flush is measured by BM_DrawFrame.
        s.renderer->end(0);
        glFinish();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * quads);
}
BENCHMARK(BM_BuildBatch)->Arg(100)->Arg(1200);

void BM_DrawFrame(benchmark::State& state) {
    Scene& s = scene();
    const int quads = static_cast<int>(state.range(0));
    const int textures = static_cast<int>(state.range(1));
    for (auto _ : state) {
        s.renderer->begin();
        writeQuads(s.renderer, s, quads, textures);
        s.renderer->end(0);
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * quads);
    state.counters["quads/frame"] = quads;
}
BENCHMARK(BM_DrawFrame)->Args({100, 1})->Args({1200, 1})->Args({1200, 5})->Args({6000, 5})->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
