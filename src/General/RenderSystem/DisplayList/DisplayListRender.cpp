// Drawing of loaded graphic data: client-array state, one glDrawElements per
// attribute range, and the bone matrices of skinned ranges loaded into the
// OES_matrix_palette palette.
#include <GLES/gl.h>
// Must come before glext.h so the OES palette functions called below are declared as prototypes.
#define GL_GLEXT_PROTOTYPES 1
#include <GLES/glext.h>

#include <cstdint>

#include "General/Debug/Assert.h"
#include "General/RenderSystem/DisplayList/DisplayListForGL.h"
#include "General/RenderSystem/GL/GLPort.h"

namespace DisplayListForGL {

// Bone matrices indexed by a range's palette bytes. loadPalette reads them at each skinned draw,
// so they must be set before it.
Math3D::mat4 GMatrixPaletten[64];

namespace {

// The palette holds 64 matrices; a slot that names no table entry (the 255
// fill included) gets the identity.
void loadPalette(const GraphicData& d, const AttributeRange& range) {
    // 65536 is 1.0 in 16.16. Each slot is filled by loading a matrix into the current matrix and
    // copying the modelview into palette slot k, which relies on the modelview being current; the
    // push and pop keep the caller's matrix. For example, palette byte 3 loads table matrix 3 and
    // 255 loads the identity.
    static const GLfixed kIdentity[16] = {65536, 0, 0, 0, 0, 65536, 0, 0, 0, 0, 65536, 0, 0, 0, 0, 65536};
    glPushMatrix();
    const unsigned slots = d.maxPaletteSize < 64 ? d.maxPaletteSize : 64;
    for (unsigned k = 0; k < slots; ++k) {
        const unsigned bone = range.palette != nullptr ? range.palette[k] : 255;
        if (bone < 64) {
            GLfixed m[16];
            for (int e = 0; e < 16; ++e)
                m[e] = static_cast<GLfixed>(static_cast<uint32_t>(GMatrixPaletten[bone][e].raw()) << 4);
            glLoadMatrixx(m);
        } else {
            glLoadMatrixx(kIdentity);
        }
        glCurrentPaletteMatrixOES(k);
        glLoadPaletteFromModelViewMatrixOES();
    }
    glPopMatrix();
}

// While a buffer is bound, GL takes pointer arguments as byte offsets into it; this turns an
// offset into that form.
const void* at(uint32_t offset) { return reinterpret_cast<const void*>(static_cast<uintptr_t>(offset)); }

}  // namespace

void GraphicData::draw_begin() {
    GLPort::tglEnableClientState_VertexArray();
    GLPort::tglEnableClientState_TextureCoordArray();
}

// Leaves the vertex array enabled. The element buffer is also unbound directly, besides through
// the port.
void GraphicData::draw_end() {
    GLPort::tglDisableClientState_ColorArray();
    GLPort::tglDisableClientState_NormalArray();
    GLPort::tglDisableClientState_TextureCoordArray();
    GLPort::tglBindVertexBuffer(0);
    GLPort::tglBindIndexBuffer(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    GLPort::tglBindTexture(GL_TEXTURE_2D, 0);
}

void GraphicData::debug_draw_begin() const {
    const uint32_t f = drawCall.vertexFormat;
    if (f & VF_COLOR) GLPort::tglEnableClientState_ColorArray();
    if (f & VF_NORMAL) GLPort::tglEnableClientState_NormalArray();
    if (f & VF_TEXCOORD) GLPort::tglEnableClientState_TextureCoordArray();
    GLPort::tglEnableClientState_VertexArray();
}

// For the four combined values in the cases, only the arrays named there are enabled, without the
// vertex array. Any other value gets one enable per bit below. Arrays are only enabled here, never
// disabled.
void GraphicData::setElementType(unsigned int mask) const {
    const uint32_t m = mask & drawCall.vertexFormat;
    switch (m) {
    case 5:
        GLPort::tglEnableClientState_TextureCoordArray();
        return;
    case 7:
        GLPort::tglEnableClientState_NormalArray();
        GLPort::tglEnableClientState_TextureCoordArray();
        return;
    case 13:
        GLPort::tglEnableClientState_TextureCoordArray();
        GLPort::tglEnableClientState_ColorArray();
        return;
    case 15:
        GLPort::tglEnableClientState_TextureCoordArray();
        GLPort::tglEnableClientState_NormalArray();
        GLPort::tglEnableClientState_ColorArray();
        return;
    default:
        break;
    }
    if (m & VF_POSITION) GLPort::tglEnableClientState_VertexArray();
    if (m & VF_COLOR) GLPort::tglEnableClientState_ColorArray();
    if (m & VF_NORMAL) GLPort::tglEnableClientState_NormalArray();
    if (m & VF_TEXCOORD) GLPort::tglEnableClientState_TextureCoordArray();
}

// A nonzero skip returns 0 with no GL calls. The palette path needs bone weights in the mask and
// hardwareSkinning equal to 1. Its state is switched off after the draw, so later unskinned draws
// ignore it.
int GraphicData::drawSubset(const AttributeRange& range, unsigned int mask) const {
    if (skip != 0) return 0;
    const DrawCallGData& dc = drawCall;
    const uint32_t m = mask & dc.vertexFormat;
    GLPort::tglBindIndexBuffer(dc.indexBuffer);
    // Without a secondary buffer of skinned vertices (none is ever made), a
    // skinned range off the palette path draws unskinned from the vertex buffer.
    const bool palette = (m & VF_BONE_WEIGHT) && hardwareSkinning == 1;
    GLPort::tglBindVertexBuffer(dc.vertexBuffer);
    if (palette) {
        glEnable(GL_MATRIX_PALETTE_OES);
        glEnableClientState(GL_MATRIX_INDEX_ARRAY_OES);
        glEnableClientState(GL_WEIGHT_ARRAY_OES);
        // Weights are GL_FIXED because rtInit cooked them to 16.16; there are four index bytes per
        // vertex.
        glWeightPointerOES(4, GL_FIXED, GLsizei(dc.stride), at(dc.boneWeightOffset));
        glMatrixIndexPointerOES(4, GL_UNSIGNED_BYTE, GLsizei(dc.stride), at(dc.boneIndexOffset));
        loadPalette(*this, range);
    }
    if (m & VF_POSITION) glVertexPointer(3, GL_FIXED, GLsizei(dc.stride), at(dc.positionOffset));
    if (m & VF_NORMAL) glNormalPointer(GL_FIXED, GLsizei(dc.stride), at(dc.normalOffset));
    if (m & VF_TEXCOORD) glTexCoordPointer(2, GL_FIXED, GLsizei(dc.stride), at(dc.texCoordOffset));
    if (m & VF_COLOR) glColorPointer(4, GL_UNSIGNED_BYTE, GLsizei(dc.stride), at(dc.colorOffset));
    // A nonzero primitive type draws a strip. The index offset is in bytes, e.g. firstIndex 300
    // with indexSize 2 starts at byte 600.
    glDrawElements(range.primitiveType != 0 ? GL_TRIANGLE_STRIP : GL_TRIANGLES, range.indexCount, GL_UNSIGNED_SHORT,
                   at(uint32_t(range.firstIndex) * dc.indexSize));
    if (palette) {
        glDisable(GL_MATRIX_PALETTE_OES);
        glDisableClientState(GL_MATRIX_INDEX_ARRAY_OES);
        glDisableClientState(GL_WEIGHT_ARRAY_OES);
    }
    return 1;
}

// Returns 1 even when the range is skipped.
int GraphicData::drawSubset(unsigned int subsetIndex, unsigned int mask) const {
    QZK_ASSERT_MSG(subsetIndex < attributeNum, "subsetIndex < attributeNum");
    drawSubset(ranges[subsetIndex], mask);
    return 1;
}

int GraphicData::debug_draw() const {
    debug_draw_begin();
    for (uint32_t i = 0; i < attributeNum; ++i) {
        const AttributeRange& r = ranges[i];
        // With no materials every range is drawn. Otherwise only ranges are drawn whose material
        // index is in range and whose material has a name.
        const bool named = materialCount == 0 || (r.materialIndex < materialCount && materials[r.materialIndex].name != nullptr);
        if (named) drawSubset(r, VF_ALL);
    }
    draw_end();
    return 0;
}

}  // namespace DisplayListForGL
