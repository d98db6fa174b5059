// The textured particle renderer's buffers and its default vertex program.
#include "General/RenderSystem/Particle/ParticleRender.h"

#include "General/RenderSystem/Particle/ParticleSystem.h"

#include <algorithm>
#include <vector>

namespace TPS {

// The particle and the output cursors are set by render before each vertex program call and
// advanced after it. A program reads and writes only through this object.
__vs_registers g_vs_registers;

namespace {

// The target is unbound afterwards, so the new buffer is not left bound for later calls.
GLuint makeBuffer(GLenum target, GLsizeiptr bytes, const void* data, GLenum usage) {
    GLuint name = 0;
    glGenBuffers(1, &name);
    glBindBuffer(target, name);
    glBufferData(target, bytes, data, usage);
    glBindBuffer(target, 0);
    return name;
}

void deleteBuffer(GLuint& name) {
    // Name 0 is skipped and the name is zeroed, so release can run more than once.
    if (name != 0) glDeleteBuffers(1, &name);
    name = 0;
}

}  // namespace

void vs_particle_main_default() {
    __vs_registers& r = g_vs_registers;
    const Particle& p = *r.particle;
    // Particle values carry 12 fraction bits (4096 is one in ParticleSystem), and a shift by 4
    // gives GLfixed's 16; for example, raw 4096 becomes 65536.
    const GLfixed l = (p.x - p.halfWidth).raw() << 4, t = (p.y - p.halfHeight).raw() << 4;
    const GLfixed rt = (p.x + p.halfWidth).raw() << 4, b = (p.y + p.halfHeight).raw() << 4;
    const GLfixed one = 1 << 16;
    // The corners run left-top, right-top, right-bottom, left-bottom, matching the index pattern
    // 0, 1, 2, 2, 3, 0.
    const GLfixed xy[8] = {l, t, rt, t, rt, b, l, b};
    const GLfixed uv[8] = {0, 0, one, 0, one, one, 0, one};
    for (int i = 0; i < 8; ++i) {
        r.position[i] = xy[i];
        r.texCoord[i] = uv[i];
    }
    // All four corners get the same colour: four GLfixed values each, 16 per quad.
    for (int corner = 0; corner < 4; ++corner) {
        r.color[corner * 4 + 0] = p.r.raw() << 4;
        r.color[corner * 4 + 1] = p.g.raw() << 4;
        r.color[corner * 4 + 2] = p.b.raw() << 4;
        r.color[corner * 4 + 3] = p.a.raw() << 4;
    }
}

void vs_ribbon_main_default() {}

ParticleRender::ParticleRender() { initialize(kDefaultParticles); }

ParticleRender::~ParticleRender() { release(); }

bool ParticleRender::initialize(unsigned int n) {
    release();
    // For example, initialize(50) reserves room for 128 particles.
    mCapacity = n < kMinCapacity ? kMinCapacity : n;
    // The client arrays hold exactly one batch: 8 position, 8 texture and 16 colour values per
    // quad, zeroed.
    mPositions.reset(new GLfixed[mCapacity * 8]());
    mTexCoords.reset(new GLfixed[mCapacity * 8]());
    mColors.reset(new GLfixed[mCapacity * 16]());
    // The GL buffers get the same sizes with no contents; drawBatch fills them.
    mPositionBuffer = makeBuffer(GL_ARRAY_BUFFER, mCapacity * kQuadPositionBytes, nullptr, GL_DYNAMIC_DRAW);
    mTexCoordBuffer = makeBuffer(GL_ARRAY_BUFFER, mCapacity * kQuadTexCoordBytes, nullptr, GL_DYNAMIC_DRAW);
    mColorBuffer = makeBuffer(GL_ARRAY_BUFFER, mCapacity * kQuadColorBytes, nullptr, GL_DYNAMIC_DRAW);
    // One index list for every quad a full batch can hold.
    std::vector<GLushort> indices(mCapacity * 6);
    // Quad q uses vertices 4q to 4q+3 as two triangles; for example, quad 2 gives 8, 9, 10, 10,
    // 11, 8.
    for (unsigned q = 0; q < mCapacity; ++q) {
        const GLushort v = static_cast<GLushort>(4 * q);
        const GLushort quad[6] = {v, static_cast<GLushort>(v + 1), static_cast<GLushort>(v + 2),
                                  static_cast<GLushort>(v + 2), static_cast<GLushort>(v + 3), v};
        std::copy(quad, quad + 6, indices.begin() + q * 6);
    }
    mIndexBuffer = makeBuffer(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)),
                              indices.data(), GL_STATIC_DRAW);
    return true;
}

void ParticleRender::render(ParticleSystem* system, void (*program)()) {
    // When any of these holds, nothing is drawn and no GL state is touched.
    if (program == nullptr || system == nullptr || system->newest() == nullptr || mCapacity == 0) return;
    __vs_registers& r = g_vs_registers;
    r.position = mPositions.get();
    r.texCoord = mTexCoords.get();
    r.color = mColors.get();
    // The vertex array stays enabled afterwards, while the texture and colour arrays are switched
    // off at the end.
    glDisableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    // The index list stays bound for every batch, because glDrawElements reads it from offset 0.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndexBuffer);
    glBindTexture(GL_TEXTURE_2D, mTexture);
    int quads = 0;
    for (const Particle* p = system->newest(); p != nullptr; p = ParticleSystem::older(p)) {
        r.particle = p;
        program();
        // The cursors advance one quad: 8 positions, 8 texture values and 16 colours.
        r.position += 8;
        r.texCoord += 8;
        r.color += 16;
        // A full batch is drawn and the cursors rewind; for example, 300 particles at capacity 256
        // draw 256 quads, then 44.
        if (++quads == static_cast<int>(mCapacity)) {
            drawBatch(quads);
            quads = 0;
            r.position = mPositions.get();
            r.texCoord = mTexCoords.get();
            r.color = mColors.get();
        }
    }
    // Whatever is left from the last partial batch is drawn here.
    if (quads > 0) drawBatch(quads);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void ParticleRender::drawBatch(int quads) {
    glBindBuffer(GL_ARRAY_BUFFER, mPositionBuffer);
    // Only the bytes of the quads in this batch are uploaded. Each pointer call takes offset 0 in
    // the buffer just bound, so it must follow its bind.
    glBufferSubData(GL_ARRAY_BUFFER, 0, quads * kQuadPositionBytes, mPositions.get());
    glVertexPointer(2, GL_FIXED, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, mTexCoordBuffer);
    glBufferSubData(GL_ARRAY_BUFFER, 0, quads * kQuadTexCoordBytes, mTexCoords.get());
    glTexCoordPointer(2, GL_FIXED, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, mColorBuffer);
    glBufferSubData(GL_ARRAY_BUFFER, 0, quads * kQuadColorBytes, mColors.get());
    glColorPointer(4, GL_FIXED, 0, nullptr);
    // Six indices are used per quad, always from the start of the static list.
    glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_SHORT, nullptr);
}

void ParticleRender::release() {
    mPositions.reset();
    mTexCoords.reset();
    mColors.reset();
    deleteBuffer(mPositionBuffer);
    deleteBuffer(mTexCoordBuffer);
    deleteBuffer(mColorBuffer);
    deleteBuffer(mIndexBuffer);
    // A capacity of 0 makes render return at once until initialize runs again.
    mCapacity = 0;
}

}  // namespace TPS
