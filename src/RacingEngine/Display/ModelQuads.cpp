// A flat model's display lists drawn as quads through the quad service.
#include "RacingEngine/Display/ModelQuads.h"

#include <GLES/gl.h>

#include <cstdint>
#include <cstring>

#include "General/Debug/Trace.h"
#include "General/RenderSystem/DisplayList/DisplayListForGL.h"
#include "RacingEngine/Display/DisplayList.h"
#include "RacingEngine/Display/ModelData.h"
#include "RacingEngine/Display/QuadRenderService.h"

namespace {

// Vertices sit at stride-based offsets that need not be aligned, so the value is copied rather
// than read through a pointer.
int32_t readInt32(const uint8_t* p) {
    int32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The texture of the list's first material, 0 when it has none.
unsigned textureOf(const DisplayListForGL::GraphicData& data) {
    if (data.materialCount == 0 || data.materials == nullptr || data.materials[0].texture == nullptr) return 0;
    return data.materials[0].texture->glName();
}

}  // namespace

// GL returns 16.16 fixed point, and the shift turns it into 20.12. For example, 1.0 is 65536 >> 4
// = 4096. GL's i-th value goes to m[i / 4][i % 4].
void currentModelView(MtxFx44& out) {
    GLfixed gl[16];
    glGetFixedv(GL_MODELVIEW_MATRIX, gl);
    for (int i = 0; i < 16; ++i) out.m[i / 4][i % 4] = gl[i] >> 4;
}

void renderModelQuads(const ModelData& model, const MtxFx44& m, QuadRenderService& quads, const char* who) {
    for (int i = 0; i < model.getNumDisplayLists(); ++i) {
        const DisplayList* list = model.getDisplayList(i);
        // Slots with no list, or lists that have not loaded their graphic data, are skipped
        // without a trace.
        if (list == nullptr || list->mGraphicData == nullptr) continue;
        const DisplayListForGL::DrawCallGData& draw = list->mGraphicData->drawCall;
        if (draw.vertexCount != 4 || draw.vertices == nullptr) {
            TRACE("%s list %d holds %u vertices, not 4; skipped\n", who, i, unsigned(draw.vertexCount));
            continue;
        }
        VertexQuad quad;
        for (uint32_t v = 0; v < 4; ++v) {
            // Corner v starts v * stride bytes into the vertex data, and its x, y and z are three
            // 16.16 ints at positionOffset.
            const uint8_t* p = draw.vertices + v * draw.stride + draw.positionOffset;
            const VecFx32 corner{readInt32(p) >> 4, readInt32(p + 4) >> 4, readInt32(p + 8) >> 4};
            // Each corner goes through m, so the quad arrives in whatever space m maps to.
            MTX_MultVec44(&corner, &m, &quad.corner[v]);
        }
        quads.RenderAsQuad(quad, textureOf(*list->mGraphicData));
    }
}
