// The chunked vertex ring of GLDynamicRender.
#include "General/RenderSystem/GL/GLDynamicRender.h"

#include <cstring>

namespace {

// The strides must follow the order of the Attribute enum, because both uses() and the arrays are
// indexed by it. A position takes four GLfixed even when only 2 or 3 are used.
constexpr int kBytes[] = {GLDynamicRender::kPositionBytes, GLDynamicRender::kNormalBytes,
                          GLDynamicRender::kFixedColorBytes, GLDynamicRender::kByteColorBytes,
                          GLDynamicRender::kTexCoordBytes};

}  // namespace

GLDynamicRender::~GLDynamicRender() { ShutDown(); }

void GLDynamicRender::Init() {
    // Freeing first lets Init run again without leaking the previous arrays and buffers. Each
    // buffer is sized for the whole ring and is later filled one chunk at a time.
    ShutDown();
    for (int a = 0; a < kAttributeCount; ++a) {
        mArrays[a].reset(new unsigned char[size_t(kBytes[a]) * mCapacityVertices]());
        glGenBuffers(1, &mBuffers[a]);
        glBindBuffer(GL_ARRAY_BUFFER, mBuffers[a]);
        glBufferData(GL_ARRAY_BUFFER, kBytes[a] * mCapacityVertices, nullptr, GL_DYNAMIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void GLDynamicRender::ShutDown() {
    for (int a = 0; a < kAttributeCount; ++a) {
        mArrays[a].reset();
        if (mBuffers[a] != 0) glDeleteBuffers(1, &mBuffers[a]);
        mBuffers[a] = 0;
    }
    // Clearing the open flag, together with the freed position array, makes Begin fail until Init
    // runs again.
    mOpen = 0;
}

// Unknown primitives need 0, so End draws any non-empty remainder.
int GLDynamicRender::GetMinRequireNum(unsigned int primitive) {
    switch (primitive) {
        case GL_POINTS: return 1;
        case GL_LINES:
        case GL_LINE_STRIP: return 2;
        case GL_TRIANGLES:
        case GL_TRIANGLE_STRIP:
        case GL_TRIANGLE_FAN: return 3;
        default: return 0;
    }
}

// Example: a triangle strip of 5 vertices gives 3 triangles.
int GLDynamicRender::GetPrimitiveNum(unsigned int primitive, unsigned int vertices) {
    const int v = static_cast<int>(vertices);
    switch (primitive) {
        case GL_POINTS: return v;
        case GL_LINES: return v / 2;
        case GL_LINE_STRIP: return v - 1;
        case GL_TRIANGLES: return v / 3;
        case GL_TRIANGLE_STRIP:
        case GL_TRIANGLE_FAN: return v - 2;
        default: return 0;
    }
}

bool GLDynamicRender::uses(Attribute a) const {
    switch (a) {
        case kPos: return (mFormat & (kPosition2 | kPosition3)) != 0;
        case kNorm: return (mFormat & kNormal) != 0;
        case kByteCol: return (mFormat & kByteColor) != 0;
        // Byte colour takes precedence, so at most one colour array is ever used.
        case kFixCol: return (mFormat & kByteColor) == 0 && (mFormat & kFixedColor) != 0;
        case kTex: return (mFormat & kTexCoord) != 0;
        default: return false;
    }
}

// With the default sizes, the start alternates 32, 0, 32. For triangles, Begin rounds the size to
// 33, and 33 + 33 > 64, so every chunk then starts at 0.
void GLDynamicRender::advanceChunk() {
    mChunkStart += mChunkSize;
    // A chunk that would run past the ring starts it again.
    if (mChunkStart + mChunkSize > mCapacityVertices) mChunkStart = 0;
    mCount = 0;
}

bool GLDynamicRender::Begin(unsigned int primitive, unsigned int format) {
    if (mOpen != 0 || (format & (kPosition2 | kPosition3)) == 0 || !mArrays[kPos]) return false;
    mPrimitive = primitive;
    mFormat = format;
    // Rounding to a multiple of 3 keeps any triangle from being split across chunks. The rounded
    // size stays in place for later Begins.
    if (primitive == GL_TRIANGLES && mChunkSize % 3 != 0) mChunkSize += 3 - mChunkSize % 3;
    mMinimum = GetMinRequireNum(primitive);
    // Moves past the chunk the previous End drew before writing new vertices.
    advanceChunk();
    glEnableClientState(GL_VERTEX_ARRAY);
    mOpen = 1;
    return true;
}

void GLDynamicRender::CopyToTempBuf(const VertexRef* ref, Vertex& out) const {
    const int components = (mFormat & kPosition2) ? 2 : 3;
    // The position is copied without a uses() check because Begin requires one. Pointers that are
    // null leave the zeros of the fresh Vertex.
    if (ref->position) std::memcpy(out.position, ref->position, sizeof(GLfixed) * components);
    if (uses(kNorm) && ref->normal) std::memcpy(out.normal, ref->normal, sizeof out.normal);
    if (uses(kFixCol) && ref->fixedColor) std::memcpy(out.fixedColor, ref->fixedColor, sizeof out.fixedColor);
    if (uses(kByteCol) && ref->byteColor) std::memcpy(out.byteColor, ref->byteColor, sizeof out.byteColor);
    if (uses(kTex) && ref->texCoord) std::memcpy(out.texCoord, ref->texCoord, sizeof out.texCoord);
}

void GLDynamicRender::CopyToBuf(const Vertex& v) {
    const size_t at = static_cast<size_t>(mChunkStart + mCount);
    const void* from[kAttributeCount] = {v.position, v.normal, v.fixedColor, v.byteColor, v.texCoord};
    for (int a = 0; a < kAttributeCount; ++a)
        if (uses(static_cast<Attribute>(a))) std::memcpy(mArrays[a].get() + at * kBytes[a], from[a], kBytes[a]);
    ++mCount;
}

// Uploads only this chunk's range. With a buffer bound, the null pointers act as offset 0, which
// is why glDrawArrays starts at mChunkStart. The position stride is 16 bytes; the other arrays are
// tightly packed.
void GLDynamicRender::drawChunk() {
    for (int a = 0; a < kAttributeCount; ++a) {
        if (!uses(static_cast<Attribute>(a))) continue;
        glBindBuffer(GL_ARRAY_BUFFER, mBuffers[a]);
        glBufferSubData(GL_ARRAY_BUFFER, mChunkStart * kBytes[a], mCount * kBytes[a],
                        mArrays[a].get() + size_t(mChunkStart) * kBytes[a]);
        switch (a) {
            case kPos:
                glEnableClientState(GL_VERTEX_ARRAY);
                glVertexPointer((mFormat & kPosition2) ? 2 : 3, GL_FIXED, kPositionBytes, nullptr);
                break;
            case kNorm:
                glEnableClientState(GL_NORMAL_ARRAY);
                glNormalPointer(GL_FIXED, 0, nullptr);
                break;
            case kFixCol:
                glEnableClientState(GL_COLOR_ARRAY);
                glColorPointer(4, GL_FIXED, 0, nullptr);
                break;
            case kByteCol:
                glEnableClientState(GL_COLOR_ARRAY);
                glColorPointer(4, GL_UNSIGNED_BYTE, 0, nullptr);
                break;
            case kTex:
                glEnableClientState(GL_TEXTURE_COORD_ARRAY);
                glTexCoordPointer(2, GL_FIXED, 0, nullptr);
                break;
        }
    }
    glDrawArrays(mPrimitive, mChunkStart, mCount);
}

void GLDynamicRender::Transmit(const VertexRef* ref) {
    if (mOpen == 0 || ref == nullptr) return;
    Vertex v;
    CopyToTempBuf(ref, v);
    const bool fan = mPrimitive == GL_TRIANGLE_FAN;
    // Remembers the fan's centre, the first vertex of the fan, and for a strip the second-to-last
    // vertex of the chunk. After the first chunk, mCount starts at 2, so the fan centre is never
    // replaced.
    if ((fan && mCount == 0) || (mPrimitive == GL_TRIANGLE_STRIP && mCount == mChunkSize - 2)) mSaved = v;
    CopyToBuf(v);
    if (mCount < mChunkSize) return;
    drawChunk();
    advanceChunk();
    // Continues the shape in the new chunk. A line strip repeats the last vertex, and a strip or
    // fan puts the saved vertex and then the last one first. Example: a full strip chunk of 32
    // starts the next chunk with its vertices 30 and 31.
    if (mPrimitive == GL_LINE_STRIP) {
        CopyToBuf(v);
    } else if (mPrimitive == GL_TRIANGLE_STRIP || fan) {
        CopyTempBufToBuf(mSaved);
        CopyToBuf(v);
    }
}

void GLDynamicRender::End() {
    if (mOpen == 0) return;
    // A remainder too small for one primitive is skipped; for example, a strip chunk holding only
    // its two carried vertices draws nothing.
    if (mCount >= mMinimum && mCount > 0) drawChunk();
    // Unbinding means later vertex pointers into client memory are not read as buffer offsets.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    mOpen = 0;
}
