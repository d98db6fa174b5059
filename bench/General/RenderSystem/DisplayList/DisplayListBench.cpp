// Costs of the display lists on the headless Mesa context (llvmpipe): a
// frame of 300 textured nodes (30k triangles), a frame of a skinned
// 1,500-vertex, 30-bone model through the matrix palette, the CPU side of
// that skinned draw with nothing rasterised, and loading 20k vertices.
#include <benchmark/benchmark.h>

#include <GLES/gl.h>

#include <memory>
#include <string>
#include <vector>

#include "General/RenderSystem/DSPLGen/DSPLGen.h"
#include "General/RenderSystem/DisplayList/DisplayListForGL.h"
#include "General/RenderSystem/DisplayList/DrawCallNode.h"
#include "General/RenderSystem/GL/GLPort.h"
#include "Platform/OpenGLConfig.h"
#include "bench/Support/OrthoContext.h"

using namespace DisplayListForGL;

namespace {

// A grid of w x h vertices over the screen as `ranges` list ranges of
// un-indexed triangles; bones (when not 0) spread along x, two per vertex.
DSPLGen::OriDrawCallGData gridMesh(int w, int h, int ranges, int bones) {
    DSPLGen::OriDrawCallGData m;
    // Appends one vertex for grid corner (x, y): x maps 0..w-1 onto 10..310 pixels, y maps 0..h-1
    // onto 10..230, and the texture coordinates run 0..1, so w and h must each be at least 2
    // because the scale divides by w - 1 and h - 1.
    auto corner = [&](int x, int y) {
        m.positions.push_back({x * 300.0f / (w - 1) + 10, y * 220.0f / (h - 1) + 10, 0.0f});
        m.texCoords.push_back({x / float(w - 1), y / float(h - 1)});
        if (bones != 0) {
            // The bone is x * bones / w and its partner is the next bone, wrapping through the
            // modulo; for w = 50 and bones = 30, corner x = 49 gets bone 29 and partner 0, each
            // weighted by half.
            const int b = x * bones / w;
            m.boneIndices.push_back({uint8_t(b), uint8_t((b + 1) % bones), 0, 0});
            m.boneWeights.push_back({0.5f, 0.5f, 0, 0});
        }
    };
    // Each grid cell adds two triangles of three unshared corners, so 151 x 101 gives 150 * 100 *
    // 2 = 30,000 triangles.
    for (int y = 0; y + 1 < h; ++y)
        for (int x = 0; x + 1 < w; ++x) {
            corner(x, y), corner(x + 1, y), corner(x, y + 1);
            corner(x, y + 1), corner(x + 1, y), corner(x + 1, y + 1);
        }
    // per rounds up so the ranges cover every triangle, and std::min clips the last range; 30,000
    // triangles in 300 ranges gives per = 100, while 10 triangles in 6 ranges gives per = 2 and
    // only 5 ranges.
    const uint32_t total = uint32_t(m.positions.size()) / 3, per = (total + ranges - 1) / ranges;
    for (uint32_t first = 0; first < total; first += per) {
        DSPLGen::AttributeRange r;
        // Each range gets its own material number, equal to its index in the list.
        r.material = uint32_t(m.ranges.size());
        r.firstVertex = first * 3;
        r.vertexCount = std::min(per, total - first) * 3;
        m.ranges.push_back(r);
    }
    return m;
}

// Sizes the buffer with blobSize, trims it to the length writeToMemory returns, and drops the
// blob's first four bytes.
std::string bodyOf(const DSPLGen::DrawCallGData& d) {
    std::string blob(d.blobSize(), '\0');
    blob.resize(d.writeToMemory(blob.data()));
    return blob.substr(4);
}

std::string texturedBody(int w, int h, int ranges) {
    DSPLGen::DrawCallGData d;
    DSPLGen::generateDrawCall(gridMesh(w, h, ranges, 0), d, false);
    return bodyOf(d);
}

std::string skinnedBody() {
    DSPLGen::DrawCallGData d;
    DSPLGen::generateDrawCall(gridMesh(50, 30, 1, 30), d, false);
    // The skinned body is the 50 x 30 grid with 30 bones in one range, run through the skinning
    // optimiser after generation.
    DSPLGen::optimizeSkinningMeshDrawCall(d, false, 0);
    return bodyOf(d);
}

// Screen pixels, z within 1, a 2 x 2 texture bound.
struct Context : qzk_bench::OrthoContext {
    GLuint texture = 0;
    Context() : OrthoContext(1) {
        const uint8_t texels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        // GL_NEAREST is needed for minifying because the default filter samples mipmaps, which
        // this single-level texture lacks, leaving it incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
        glEnable(GL_TEXTURE_2D);
        GLPort::GGLState = GLPort::GLStateBlock(0);
    }
    ~Context() { glDeleteTextures(1, &texture); }
};

// Returns a GraphicData that the caller must free with DeleteGraphicData; rtInit runs only when
// loading produced one.
GraphicData* loadPrepared(const std::string& body) {
    GraphicData* d = nullptr;
    LoadGraphicDataFromMemory(body.data(), unsigned(body.size()), &d);
    if (d != nullptr) d->drawCall.rtInit(*d);
    return d;
}

void BM_Frame300Nodes(benchmark::State& state) {
    Context gl;
    // 300 ranges of 100 triangles: a 151 x 101 grid has 30,000 triangles.
    GraphicData* d = loadPrepared(texturedBody(151, 101, 300));
    std::vector<DrawCallNode> nodes;
    // One node per attribute range, all sharing the loaded data and the 2 x 2 texture.
    for (uint32_t r = 0; r < d->attributeNum; ++r) nodes.emplace_back(d, &d->ranges[r], gl.texture);
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT);
        GraphicData::draw_begin();
        for (const DrawCallNode& n : nodes) DrawCallExecute()(n);
        GraphicData::draw_end();
        // glFinish makes the timed frame include llvmpipe's rasterisation, not just the queuing of
        // commands.
        glFinish();
    }
    state.counters["nodes"] = double(nodes.size());
    DeleteGraphicData(d);
}
BENCHMARK(BM_Frame300Nodes)->Unit(benchmark::kMillisecond);

void fillPalette() {
    for (int b = 0; b < 30; ++b) {
        // Each bone matrix is identity except element 12, set to a raw value of (b % 5) << 12, so
        // the two bones blended at a vertex usually differ.
        GMatrixPaletten[b] = Math3D::mat4::identity();
        GMatrixPaletten[b][12] = Fixed::fromRaw((b % 5) << 12);
    }
}

void skinnedFrames(benchmark::State& state, bool rasterise) {
    Context gl;
    glDisable(GL_TEXTURE_2D);
    fillPalette();
    GraphicData* d = loadPrepared(skinnedBody());
    // Software skinning is switched on once, before the timed frames.
    d->software_skinning();
    if (!rasterise) {
        // An enabled scissor box of zero size discards every fragment, leaving only the per-vertex
        // and skinning work in the timing.
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 0, 0);
    }
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT);
        d->debug_draw_begin();
        for (uint32_t r = 0; r < d->attributeNum; ++r) d->drawSubset(r, VF_ALL);
        GraphicData::draw_end();
        glFinish();
    }
    state.counters["vertices"] = double(d->drawCall.vertexCount);
    state.counters["bones"] = double(d->maxPaletteSize);
    DeleteGraphicData(d);
}

void BM_FrameSkinnedModel(benchmark::State& state) { skinnedFrames(state, true); }
BENCHMARK(BM_FrameSkinnedModel)->Unit(benchmark::kMillisecond);

void BM_SkinningCpuNothingRasterised(benchmark::State& state) { skinnedFrames(state, false); }
BENCHMARK(BM_SkinningCpuNothingRasterised)->Unit(benchmark::kMicrosecond);

void BM_Load20kVertices(benchmark::State& state) {
    // 20,000 distinct vertices: 200 x 100 grid corners.
    const std::string body = texturedBody(200, 100, 1);
    for (auto _ : state) {
        GraphicData g;
        // Loads into a stack GraphicData without rtInit or any GL context, and releases it each
        // iteration, so only parsing is timed.
        benchmark::DoNotOptimize(LoadGraphicDataFromMemory(body.data(), unsigned(body.size()), g, nullptr));
        g.release();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(body.size()));
}
BENCHMARK(BM_Load20kVertices)->Unit(benchmark::kMicrosecond);

void BM_Load20kVerticesAndUpload(benchmark::State& state) {
    Context gl;
    const std::string body = texturedBody(200, 100, 1);
    for (auto _ : state) {
        GraphicData* d = loadPrepared(body);
        // glFinish waits for the GL work that rtInit started before the data is deleted.
        glFinish();
        DeleteGraphicData(d);
    }
}
BENCHMARK(BM_Load20kVerticesAndUpload)->Unit(benchmark::kMicrosecond);

}  // namespace
