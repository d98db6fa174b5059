// The heads-up display's batch per frame: 6 textures x 20 objects drawn
// through HudRender to the headless context (llvmpipe without a GPU), timed
// by the wall clock with glFinish.
#include <benchmark/benchmark.h>

#include <GLES/gl.h>

#include <vector>

#include "Platform/OpenGLConfig.h"
#include "ZogKart/UI/HudObject.h"
#include "ZogKart/UI/HudRender.h"

namespace {

constexpr int kTextures = 6;
constexpr int kPerTexture = 20;

struct Batch {
    // The config member is declared first, so it is constructed before this body issues its GL
    // calls; the members below are destroyed after the destructor body deletes the textures.
    Batch() : config(4, 12) {
        glViewport(0, 0, 320, 240);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        std::vector<uint32_t> texels(32 * 32);
        glGenTextures(kTextures, textures);
        for (int t = 0; t < kTextures; ++t) {
            // On a little-endian host, each texel's bytes are R 0xC0, G t*40 and B 0, with alpha
            // 255, so every texture gets its own green; t*40 is at most 200 and fits in a byte.
            for (uint32_t& texel : texels) texel = 0xFF000000u | static_cast<uint32_t>(t * 40) << 8 | 0xC0u;
            glBindTexture(GL_TEXTURE_2D, textures[t]);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 32, 32, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        }
        hud.init();
        // The objects form 12 columns of 10 rows, stepped 26 by 23 pixels. Sizes are 32, so
        // neighbours overlap. Each object takes texture i % 6, so successive objects alternate
        // textures. For example, i = 25 is column 1, row 2, at (26, 46). The last row starts at
        // 207 and ends at 239, inside the 240-pixel viewport.
        for (int i = 0; i < kTextures * kPerTexture; ++i) {
            HudObject& o = objects[i];
            o.mTextureId = textures[i % kTextures];
            o.mX = ((i % 12) * 26) << 12;
            o.mY = ((i / 12) * 23) << 12;
            o.mWidth = 32 << 12;
            o.mHeight = 32 << 12;
            // 4096 is 1 << 12, the same scale as the positions above, so each object spans its
            // whole texture.
            o.mRightU = 4096;
            o.mBottomV = 4096;
            o.setColor(255, 255, 255, 200);
            hud.registerHudObject(&o);
        }
    }
    ~Batch() {
        hud.unInit();
        glDeleteTextures(kTextures, textures);
    }

    VeskOpenGLConfig config;
    GLuint textures[kTextures] = {};
    HudObject objects[kTextures * kPerTexture];
    HudRender hud;
};

Batch& batch() {
    // Built on first call and shared by every run of the benchmark.
    static Batch b;
    return b;
}

void BM_HudRenderSixTexturesOfTwenty(benchmark::State& state) {
    Batch& b = batch();
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT);
        b.hud.render();
        // GL calls can return before drawing is done, so glFinish keeps the real-time measure
        // honest.
        glFinish();
    }
}
BENCHMARK(BM_HudRenderSixTexturesOfTwenty)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
