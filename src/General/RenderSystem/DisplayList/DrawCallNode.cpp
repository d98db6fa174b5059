// Drawing of draw-call nodes: textured with the material's scroll through the
// texture matrix, in identifier colour for visibility computation, and the
// functors' other modes.
#include "General/RenderSystem/DisplayList/DrawCallNode.h"

#include <GLES/gl.h>

#include "General/Debug/Assert.h"
#include "General/RenderSystem/GL/GLPort.h"

namespace DisplayListForGL {

namespace {

// Null when the material array is missing or the range's index is past its end; a material may
// also carry a null texture.
const MaterialTexture* textureObjectOf(const DrawCallNode& node) {
    const GraphicData& d = *node.graphicData;
    const uint16_t m = node.attribute->materialIndex;
    if (d.materials == nullptr || m >= d.materialCount) return nullptr;
    return d.materials[m].texture;
}

}  // namespace

// The scroll becomes a texture-matrix translation, pushed and popped so it does not reach later
// draws. The mode is set back to modelview afterwards, so callers are expected to be in modelview.
// With no texture object or a zero scroll, the range draws with the matrix untouched.
void DrawCallNode::render() const {
    if (texture == 0) return;
    graphicData->setElementType(VF_ALL);
    GLPort::tglBindTexture(GL_TEXTURE_2D, texture);
    const MaterialTexture* t = textureObjectOf(*this);
    const Fixed u = t != nullptr ? t->uOffset : Fixed();
    const Fixed v = t != nullptr ? t->vOffset : Fixed();
    if (u == Fixed() && v == Fixed()) {
        graphicData->drawSubset(*attribute, VF_ALL);
        return;
    }
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    glTranslatex(static_cast<GLfixed>(static_cast<uint32_t>(u.raw()) << 4),
                 static_cast<GLfixed>(static_cast<uint32_t>(v.raw()) << 4), 0);
    graphicData->drawSubset(*attribute, VF_ALL);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

void DrawCallNode::renderForPvs() const {
    if (texture == 0) return;
    const uint32_t id = graphicData->drawCallID;
    // Red, green and blue carry bits 0-7, 8-15 and 16-23 of the identifier, e.g. 0x012345 gives
    // 0x45, 0x23, 0x01; bits above 23 do not show.
    glColor4ub(GLubyte(id & 255), GLubyte((id >> 8) & 255), GLubyte((id >> 16) & 255), 255);
    graphicData->setElementType(VF_POSITION);
    graphicData->drawSubset(*attribute, VF_POSITION);
}

// Like render, but binds no texture and applies no scroll; the int is ignored.
void IdentityColorDrawMode_DrawCallExecute::operator()(const DrawCallNode& node, int) const {
    node.graphicData->setElementType(VF_ALL);
    node.graphicData->drawSubset(*node.attribute, VF_ALL);
}

void IdentityColorDrawMode_DrawCallExecute::operator()(const DrawCallNode&) const { QZK_ASSERT_MSG(false, "0"); }

// Positions only, in whatever colour is current.
void PixelReDrawMode_DrawCallExecute::operator()(const DrawCallNode& node) const {
    node.graphicData->setElementType(VF_POSITION);
    node.graphicData->drawSubset(*node.attribute, VF_POSITION);
}

bool DrawCallSortFuntor::operator()(const DrawCallNode& a, const DrawCallNode& b) const {
    // The key is the texture name in the upper 16 bits plus the format, e.g. texture 3 with format
    // 7 gives 0x30007, so the descending order groups nodes by texture. Names of 65536 or more
    // lose their high bits in the shift.
    const uint32_t ka = (a.texture << 16) + a.graphicData->drawCall.vertexFormat;
    const uint32_t kb = (b.texture << 16) + b.graphicData->drawCall.vertexFormat;
    return ka > kb;
}

// Nodes point into data->ranges, so they must not outlive the ranges array that
// GraphicData::release frees.
void AppendDrawCalls(const GraphicData* data, std::vector<DrawCallNode>& calls) {
    for (uint32_t r = 0; r < data->attributeNum; ++r) {
        const AttributeRange& range = data->ranges[r];
        uint32_t name = 0;
        if (data->materials != nullptr && range.materialIndex < data->materialCount &&
            data->materials[range.materialIndex].texture != nullptr)
            name = data->materials[range.materialIndex].texture->glName();
        calls.emplace_back(data, &range, name);
    }
}

}  // namespace DisplayListForGL
