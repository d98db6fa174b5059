// The heads-up display's batch renderer: objects grouped by texture, drawn
// one batch per texture (ascending texture name, then registration order)
// through one dynamic vertex buffer of 50 quads and a fixed index buffer,
// over the finished 3D frame with one unit per screen pixel.
#pragma once
#include <cstdint>
#include <list>
#include <map>

#include "General/Math/FxTypes.h"

class HudObject;

class HudRender {
public:
    static constexpr int kMaxQuads = 50;
    static constexpr int kVertexBytes = 24;
    static constexpr int kQuadBytes = 4 * kVertexBytes;
    static constexpr int kVertexImageBytes = kMaxQuads * kQuadBytes;
    static constexpr int kIndexCount = 6 * kMaxQuads + 6;

    HudRender();
    ~HudRender();
    HudRender(const HudRender&) = delete;
    HudRender& operator=(const HudRender&) = delete;

    // Makes the two buffers (both stay bound).
    void init();
    // Empties the registry (the objects are not deleted) and frees the buffers.
    void unInit();
    void registerHudObject(HudObject* object);
    void unRegisterHudObject(HudObject* object);
    void update(fx32 elapsed);
    // Screen projection (y downwards) and identity model-view, both pushed.
    void beginRender();
    void endRender();
    // Draws the batches; the client arrays are left as they were found.
    void render();

    // The objects filed under a texture, in registration order (tests).
    const std::list<HudObject*>* objectsOf(uint32_t textureId) const;
    uint32_t vertexBuffer() const { return mVertexBuffer; }
    uint32_t indexBuffer() const { return mIndexBuffer; }

private:
    void drawTexture(uint32_t textureId, const std::list<HudObject*>& objects);
    void uploadQuad(const HudObject& object, int offset);

    std::map<uint32_t, std::list<HudObject*>> mObjects;
    uint8_t mVertexImage[kVertexImageBytes];
    uint16_t mIndexImage[kIndexCount];
    uint32_t mVertexBuffer = 0;
    uint32_t mIndexBuffer = 0;
};
