// GLDynamicRender: immediate-mode style drawing over GL buffers. Vertices
// given one by one between Begin and End go into a ring of 64 vertices per
// attribute, drawn in chunks of 32 so that a chunk is written while the one
// before may still be drawn; strips, fans and line strips carry on across
// chunks.
#pragma once
#include <GLES/gl.h>

#include <memory>

class GLDynamicRender {
public:
    // Vertex format bits.
    static constexpr unsigned kPosition2 = 1;
    static constexpr unsigned kPosition3 = 2;  // used when kPosition2 is not set
    static constexpr unsigned kNormal = 4;
    static constexpr unsigned kByteColor = 8;
    static constexpr unsigned kFixedColor = 0x10;  // used when kByteColor is not set
    static constexpr unsigned kTexCoord = 0x20;

    static constexpr int kCapacity = 64;
    static constexpr int kChunkSize = 32;

    // Bytes per vertex of each attribute array.
    static constexpr int kPositionBytes = 16;
    static constexpr int kNormalBytes = 12;
    static constexpr int kFixedColorBytes = 16;
    static constexpr int kByteColorBytes = 4;
    static constexpr int kTexCoordBytes = 8;

    // One vertex: each pointer is read when the format asks for its kind.
    struct VertexRef {
        const GLfixed* position = nullptr;
        const GLfixed* normal = nullptr;
        const GLfixed* fixedColor = nullptr;
        const GLfixed* texCoord = nullptr;
        const void* unused = nullptr;
        const GLubyte* byteColor = nullptr;
    };

    GLDynamicRender() = default;
    ~GLDynamicRender();
    GLDynamicRender(const GLDynamicRender&) = delete;
    GLDynamicRender& operator=(const GLDynamicRender&) = delete;

    // Allocates the arrays and creates the buffers; needs a current GL context.
    void Init();
    // False when already open or when the format has no position.
    bool Begin(unsigned int primitive, unsigned int format);
    void Transmit(const VertexRef* vertex);
    // Draws what is left when the primitive can use it, then closes.
    void End();
    // Frees the arrays and deletes the buffers.
    void ShutDown();

    static int GetMinRequireNum(unsigned int primitive);
    static int GetPrimitiveNum(unsigned int primitive, unsigned int vertices);

    bool isOpen() const { return mOpen != 0; }
    int chunkStart() const { return mChunkStart; }
    int chunkSize() const { return mChunkSize; }
    int count() const { return mCount; }

private:
    struct Vertex {
        GLfixed position[4] = {};
        GLfixed normal[3] = {};
        GLfixed fixedColor[4] = {};
        GLfixed texCoord[2] = {};
        GLubyte byteColor[4] = {};
    };
    enum Attribute { kPos, kNorm, kFixCol, kByteCol, kTex, kAttributeCount };

    bool uses(Attribute a) const;
    void CopyToBuf(const Vertex& v);
    void CopyToTempBuf(const VertexRef* ref, Vertex& out) const;
    void CopyTempBufToBuf(const Vertex& v) { CopyToBuf(v); }
    void drawChunk();
    void advanceChunk();

    int mOpen = 0;
    unsigned mFormat = 0;
    int mChunkStart = 0;
    int mCapacityVertices = kCapacity;
    int mChunkSize = kChunkSize;
    int mCount = 0;
    unsigned mPrimitive = 0;
    int mMinimum = 0;
    Vertex mSaved;
    GLuint mBuffers[kAttributeCount] = {};
    std::unique_ptr<unsigned char[]> mArrays[kAttributeCount];
};
