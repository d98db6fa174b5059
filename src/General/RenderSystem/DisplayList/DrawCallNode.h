// DrawCallNode: one drawable range of one graphic data with its GL texture,
// as the track renderer keeps its visible draw calls, and the functors that
// draw or sort nodes.
#pragma once
#include <cstdint>
#include <vector>

#include "General/RenderSystem/DisplayList/DisplayListForGL.h"

namespace DisplayListForGL {

class RenderAble {
public:
    virtual void renderForPvs() const {}
    virtual void render() const {}
    virtual ~RenderAble() = default;
};

class DrawCallNode : public RenderAble {
public:
    DrawCallNode() = default;
    DrawCallNode(const GraphicData* data, const AttributeRange* range, uint32_t texture)
        : graphicData(data), attribute(range), texture(texture) {}

    // Draws with the texture and its material's texture scroll; nothing
    // when the texture is 0.
    void render() const override;
    // Draws the positions in the colour of the draw-call identifier (red the
    // low byte); nothing when the texture is 0.
    void renderForPvs() const override;

    const GraphicData* graphicData = nullptr;
    const AttributeRange* attribute = nullptr;
    uint32_t texture = 0;
};

// Appends one node per drawable range of the graphic data, each with its
// material's texture (0 when the range has none).
void AppendDrawCalls(const GraphicData* data, std::vector<DrawCallNode>& calls);

struct DrawCallExecute {
    void operator()(const DrawCallNode& node) const { node.render(); }
};

struct IdentityColorDrawMode_DrawCallExecute {
    void operator()(const DrawCallNode& node, int) const;
    // Not supported.
    void operator()(const DrawCallNode& node) const;
    int unused = 0;
};

struct PixelReDrawMode_DrawCallExecute {
    void operator()(const DrawCallNode& node) const;
};

// Descending texture name, then descending vertex format.
struct DrawCallSortFuntor {
    bool operator()(const DrawCallNode& a, const DrawCallNode& b) const;
};

}  // namespace DisplayListForGL
