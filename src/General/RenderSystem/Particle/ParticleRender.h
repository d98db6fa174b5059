// TPS::ParticleRender: the textured particle renderer: client arrays and GL
// buffers (positions, texture coordinates, colours and a static quad index
// list) through which a particle system's particles are drawn as quads, one
// per particle, written by a replaceable vertex program.
#pragma once
#include <GLES/gl.h>

#include <cstdint>
#include <memory>

#include "General/Base/Singleton.h"
#include "General/Math/Fixed.h"

namespace TPS {

struct Particle {
    Fixed x, y;
    int32_t reserved0 = 0, reserved1 = 0;
    Fixed r, g, b, a;
    Fixed halfWidth, halfHeight;
    Fixed life;
    int32_t reserved2 = 0;
};

// What the vertex program reads and writes: the particle being processed
// and the output cursors of one quad.
struct __vs_registers {
    const Particle* particle = nullptr;
    GLfixed* position = nullptr;
    GLfixed* texCoord = nullptr;
    GLfixed* color = nullptr;
};
extern __vs_registers g_vs_registers;

// Corners (x - w, y - h), (x + w, y - h), (x + w, y + h), (x - w, y + h) with
// texture corners (0, 0), (1, 0), (1, 1), (0, 1) and the particle's colour.
void vs_particle_main_default();
void vs_ribbon_main_default();

class ParticleSystem;
class TRibbonEmitter;

class ParticleRender : public Singleton<ParticleRender, Tag_Singleton_Manual> {
public:
    // Any user makes the renderer when it is missing.
    static constexpr bool kRecreatedOnUse = true;
    static constexpr unsigned kDefaultParticles = 256;
    static constexpr unsigned kMinCapacity = 128;
    static constexpr int kQuadPositionBytes = 4 * 2 * 4;
    static constexpr int kQuadTexCoordBytes = 4 * 2 * 4;
    static constexpr int kQuadColorBytes = 4 * 4 * 4;

    // Needs a current GL context.
    ParticleRender();
    ~ParticleRender();
    ParticleRender(const ParticleRender&) = delete;
    ParticleRender& operator=(const ParticleRender&) = delete;

    // Releases, then reserves arrays and buffers for max(n, 128) particles;
    // the index list covers every one of them.
    bool initialize(unsigned int n);
    void release();
    // Runs program once per live particle of system, newest first, and draws
    // the quads it writes in batches of at most the capacity; nothing without
    // a program, a system or a live particle. GL calls go straight to GL.
    void render(ParticleSystem* system, void (*program)());
    // Ribbons draw themselves (TRibbonEmitter::render); this does nothing.
    void render(TRibbonEmitter*, void (*)()) {}

    unsigned capacity() const { return mCapacity; }
    GLuint positionBuffer() const { return mPositionBuffer; }
    GLuint texCoordBuffer() const { return mTexCoordBuffer; }
    GLuint colorBuffer() const { return mColorBuffer; }
    GLuint indexBuffer() const { return mIndexBuffer; }
    GLuint texture() const { return mTexture; }

private:
    void drawBatch(int quads);

    GLuint mPositionBuffer = 0;
    GLuint mTexCoordBuffer = 0;
    GLuint mColorBuffer = 0;
    GLuint mIndexBuffer = 0;
    GLuint mTexture = 0;
    std::unique_ptr<GLfixed[]> mPositions;
    std::unique_ptr<GLfixed[]> mTexCoords;
    std::unique_ptr<GLfixed[]> mColors;
    unsigned mCapacity = 0;
};

}  // namespace TPS
