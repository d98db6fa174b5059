// The GL set-up shared by the billboard and quad services: view-space quads
// of 20-byte vertices (x, y, z, u, v as GL 16.16 fixed point) drawn from one
// pooled vertex buffer and one index buffer. Buffers, textures and client
// arrays go through the GL port, so its record agrees with GL afterwards.
#pragma once
#include <cstdint>

namespace SpriteBatchGL {

// Bytes of one vertex and of one quad; the texture coordinates' offset.
inline constexpr int kStride = 20;
inline constexpr int kQuadBytes = 80;
inline constexpr int kTexCoordOffset = 12;
// Four vertices per quad must be reachable by 16-bit indices.
inline constexpr uint32_t kMaxQuads = 16384;

// Model-view pushed and identity; colour and normal arrays off, vertex and
// texture-coordinate arrays on from the two buffers; texturing and
// blending on (the blend function is left as it is).
void begin(uint32_t vertexBuffer, uint32_t indexBuffer);
// Binds the texture and draws count indices from the start.
void drawQuads(uint32_t texture, int indexCount);
// Arrays off, buffers unbound, model-view popped.
void end();
// A new GL buffer of target filled with bytes, usage GL_DYNAMIC_DRAW; left bound.
uint32_t createBuffer(unsigned target, const void* bytes, int size);
// Deletes the buffer (when not 0) and forgets it in the port's record; name becomes 0.
void deleteBuffer(uint32_t& name);

}  // namespace SpriteBatchGL
