// Gathering textured 2D quads into per-texture batches and drawing them.
#include "General/RenderSystem/Draw2D/AnimatedModel2DRender.h"

#include <cstring>

#include "General/RenderSystem/GL/GLPort.h"

namespace {

constexpr int kValuesPerBatch = AnimatedModel2DRender::kMaxQuads * AnimatedModel2DRender::kQuadValues;

// Leaves the target unbound after the upload so creation does not disturb later binds.
void createStream(GLuint* buffer, GLenum target, GLsizeiptr bytes, const void* data, GLenum usage) {
    glGenBuffers(1, buffer);
    glBindBuffer(target, *buffer);
    glBufferData(target, bytes, data, usage);
    glBindBuffer(target, 0);
}

// Binds the stream and replaces its first bytes. The buffer's old storage is
// let go first: the previous batch's draw may still be reading it, and
// writing into it would make the driver wait for that draw to finish (every
// batch after the first of a frame would wait on the one before).
void fillStream(GLuint buffer, GLsizeiptr bytes, const GLfixed* data) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // Reallocates the whole kStreamBytes, so bytes must not exceed it.
    glBufferData(GL_ARRAY_BUFFER, AnimatedModel2DRender::kStreamBytes, nullptr, GL_DYNAMIC_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, data);
}

}  // namespace

void AnimatedModel2DRender::BatchBuffer::init() {
    positions.reset(new GLfixed[kValuesPerBatch]);
    texCoords.reset(new GLfixed[kValuesPerBatch]);
    quads = 0;
}

// The index buffer is built once: quad q uses vertices 4q to 4q+3 as triangles (n, n+1, n+2) and
// (n+2, n+3, n), e.g. quad 2 gives 8, 9, 10, 10, 11, 8. Every batch's vertices start at 0 in the
// streams, so all batches share it; 4 x kMaxQuads must fit in 16 bits.
AnimatedModel2DRender::AnimatedModel2DRender() {
    createStream(&mPositionBuffer, GL_ARRAY_BUFFER, kStreamBytes, nullptr, GL_DYNAMIC_DRAW);
    createStream(&mTexCoordBuffer, GL_ARRAY_BUFFER, kStreamBytes, nullptr, GL_DYNAMIC_DRAW);
    std::unique_ptr<GLushort[]> indices(new GLushort[kIndexCount]);
    for (int q = 0; q < kMaxQuads; ++q) {
        GLushort n = static_cast<GLushort>(4 * q);
        GLushort* i = &indices[6 * q];
        i[0] = n;
        i[1] = n + 1;
        i[2] = n + 2;
        i[3] = n + 2;
        i[4] = n + 3;
        i[5] = n;
    }
    createStream(&mIndexBuffer, GL_ELEMENT_ARRAY_BUFFER, kIndexCount * sizeof(GLushort), indices.get(),
                 GL_STATIC_DRAW);
    for (BatchBuffer& b : mBatches) b.init();
}

AnimatedModel2DRender::~AnimatedModel2DRender() {
    if (mPositionBuffer != 0) glDeleteBuffers(1, &mPositionBuffer);
    if (mTexCoordBuffer != 0) glDeleteBuffers(1, &mTexCoordBuffer);
    if (mIndexBuffer != 0) glDeleteBuffers(1, &mIndexBuffer);
}

// Flags and scroll are not cleared; claim sets them when a batch is taken.
void AnimatedModel2DRender::restart() {
    for (BatchBuffer& b : mBatches) {
        b.quads = 0;
        b.texture = 0;
        b.inUse = 0;
    }
    mCurrent = 0;
    mFrameOpen = 1;
}

// Returns false without resetting when a frame is already open.
bool AnimatedModel2DRender::begin() {
    if (mFrameOpen != 0) return false;
    restart();
    return true;
}

void AnimatedModel2DRender::claim(int index, unsigned int texture, unsigned char flags, Fixed scroll) {
    BatchBuffer& b = mBatches[index];
    b.texture = texture;
    b.inUse = 1;
    b.flags = flags;
    b.scroll = scroll;
}

// A free batch 0 is claimed first. Otherwise the current batch is kept if it has the texture, or
// any claimed batch with it is selected, keeping its original flags and scroll. Failing that, the
// first free batch from 1 is claimed, so claims fill batches from 0 without gaps, which end relies
// on. When all are taken, everything is drawn, a new frame starts and batch 0 takes the texture.
bool AnimatedModel2DRender::swapTexture(unsigned int texture, unsigned char flags, Fixed scroll) {
    if (mBatches[0].inUse == 0) {
        claim(0, texture, flags, scroll);
        return true;
    }
    if (mBatches[mCurrent].texture == texture) return true;
    for (int i = 0; i < kBatchCount; ++i) {
        if (mBatches[i].inUse != 0 && mBatches[i].texture == texture) {
            mCurrent = i;
            return true;
        }
    }
    for (int i = 1; i < kBatchCount; ++i) {
        if (mBatches[i].inUse == 0) {
            claim(i, texture, flags, scroll);
            mCurrent = i;
            return true;
        }
    }
    end(0);
    restart();
    claim(0, texture, flags, scroll);
    return true;
}

bool AnimatedModel2DRender::writeQuad(const GLfixed xy[kQuadValues], const GLfixed uv[kQuadValues]) {
    // Rejected when no frame is open or the current batch was never claimed, e.g. writeQuad before
    // any swapTexture.
    if (mFrameOpen == 0 || mBatches[mCurrent].inUse == 0) return false;
    BatchBuffer* b = &mBatches[mCurrent];
    if (b->quads == kMaxQuads) {
        // Full: draw what was gathered and go on in a fresh frame whose first
        // batch continues this texture.
        unsigned int texture = b->texture;
        unsigned char flags = b->flags;
        Fixed scroll = b->scroll;
        end(0);
        restart();
        claim(0, texture, flags, scroll);
        b = &mBatches[0];
    }
    // Quad k lands at value kQuadValues x k in both arrays.
    std::memcpy(&b->positions[b->quads * kQuadValues], xy, kQuadBytes);
    std::memcpy(&b->texCoords[b->quads * kQuadValues], uv, kQuadBytes);
    ++b->quads;
    return true;
}

// The bind is made every time, whatever the GL state port has recorded; the
// port is then told, so that its next skip decision is right.
void AnimatedModel2DRender::drawBatch(BatchBuffer& b, int clamp) {
    glBindTexture(GL_TEXTURE_2D, b.texture);
    GLPort::GGLState.texture = b.texture;
    // The clamp is set on the texture object and is not restored.
    if (clamp != 0) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    // Scrolling saves both wrap modes and forces repeat so coordinates past 1 wrap. It then
    // translates the texture matrix by the scroll along U when that flag is set, else along V. All
    // of it is undone after the draw.
    bool scrolled = (b.flags & (kScrollU | kScrollV)) != 0;
    GLint wrapS = GL_REPEAT;
    GLint wrapT = GL_REPEAT;
    if (scrolled) {
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glMatrixMode(GL_TEXTURE);
        glPushMatrix();
        glLoadIdentity();
        GLfixed offset = static_cast<GLfixed>(static_cast<uint32_t>(b.scroll.raw()) << 4);
        if ((b.flags & kScrollU) != 0)
            glTranslatex(offset, 0, 0);
        else
            glTranslatex(0, offset, 0);
    }
    // Nearest filtering is used for the draw; afterwards both filters are set to linear, whatever
    // they were before.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    GLsizeiptr bytes = static_cast<GLsizeiptr>(b.quads) * kQuadBytes;
    // Each pointer call must follow its own fillStream, since the pointer records whichever buffer
    // is bound at that moment.
    fillStream(mPositionBuffer, bytes, b.positions.get());
    glVertexPointer(2, GL_FIXED, 0, nullptr);
    fillStream(mTexCoordBuffer, bytes, b.texCoords.get());
    glTexCoordPointer(2, GL_FIXED, 0, nullptr);
    // Six indices per quad from the shared index buffer.
    glDrawElements(GL_TRIANGLES, b.quads * 6, GL_UNSIGNED_SHORT, nullptr);
    if (scrolled) {
        glPopMatrix();
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapS);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapT);
        glMatrixMode(GL_MODELVIEW);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

// The frame closes even when nothing was gathered. Batches draw in claim order, and the loop stops
// at the first unclaimed one. Vertex and texture-coordinate arrays stay enabled afterwards.
void AnimatedModel2DRender::end(int clamp) {
    mFrameOpen = 0;
    if (mBatches[0].inUse == 0) return;
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndexBuffer);
    for (BatchBuffer& b : mBatches) {
        if (b.inUse == 0) break;
        drawBatch(b, clamp);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}
