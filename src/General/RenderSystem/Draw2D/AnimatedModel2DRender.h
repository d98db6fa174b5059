// AnimatedModel2DRender: the one path by which textured 2D quads are drawn.
// The quads of one drawing call gather by texture into at most five batches
// in client memory; end() uploads each batch into two dynamic GL buffers and
// draws it with one indexed draw call.
#pragma once
#include <GLES/gl.h>

#include <cstdint>
#include <memory>

#include "General/Base/Singleton.h"
#include "General/Math/Fixed.h"

class AnimatedModel2DRender : public Singleton<AnimatedModel2DRender, Tag_Singleton_Manual> {
public:
    // Any user makes the renderer when it is missing.
    static constexpr bool kRecreatedOnUse = true;
    static constexpr int kBatchCount = 5;
    static constexpr int kMaxQuads = 1200;
    // One vertex: two 16.16 values; one quad: four vertices.
    static constexpr int kQuadValues = 8;
    static constexpr int kQuadBytes = kQuadValues * 4;
    static constexpr int kStreamBytes = kMaxQuads * kQuadBytes;
    static constexpr int kIndexCount = kMaxQuads * 6;
    // Flag bits of swapTexture: scroll the texture horizontally or vertically.
    static constexpr unsigned char kScrollU = 2;
    static constexpr unsigned char kScrollV = 4;

    struct BatchBuffer {
        BatchBuffer() = default;
        ~BatchBuffer() = default;
        BatchBuffer(const BatchBuffer&) = delete;
        BatchBuffer& operator=(const BatchBuffer&) = delete;
        // Takes the two arrays and puts the cursors at their starts.
        void init();

        std::unique_ptr<GLfixed[]> positions;
        std::unique_ptr<GLfixed[]> texCoords;
        // Quads written since the frame began (both streams advance together).
        int quads = 0;
        unsigned int texture = 0;
        int inUse = 0;
        unsigned char flags = 0;
        Fixed scroll;
    };

    // Needs a current GL context: creates the two dynamic buffers and the
    // static index buffer (quad q: 4q, 4q+1, 4q+2, 4q+2, 4q+3, 4q).
    AnimatedModel2DRender();
    virtual ~AnimatedModel2DRender();
    AnimatedModel2DRender(const AnimatedModel2DRender&) = delete;
    AnimatedModel2DRender& operator=(const AnimatedModel2DRender&) = delete;

    // Opens a frame: false (and nothing changes) when one is open already.
    bool begin();
    // Selects the batch of the texture for the next quads, claiming a new one
    // when needed; with all five in use they are drawn (without clamping) and
    // a fresh frame starts with this texture. Always true.
    bool swapTexture(unsigned int texture, unsigned char flags, Fixed scroll);
    // Writes one quad into the current batch: four (x, y) then four (u, v)
    // corners in 16.16, in order around the quad. A full batch is drawn
    // (without clamping) and a fresh frame starts with its texture first.
    // False, and nothing written, outside a frame or before swapTexture.
    bool writeQuad(const GLfixed xy[kQuadValues], const GLfixed uv[kQuadValues]);
    // Closes the frame and draws every claimed batch in order; clamp not 0
    // leaves GL_CLAMP_TO_EDGE wrapping on every drawn texture.
    void end(int clamp);

    bool isOpen() const { return mFrameOpen != 0; }
    int currentBatch() const { return mCurrent; }
    const BatchBuffer& batch(int index) const { return mBatches[index]; }
    unsigned int positionBuffer() const { return mPositionBuffer; }
    unsigned int texCoordBuffer() const { return mTexCoordBuffer; }
    unsigned int indexBuffer() const { return mIndexBuffer; }

private:
    void restart();
    void claim(int index, unsigned int texture, unsigned char flags, Fixed scroll);
    void drawBatch(BatchBuffer& batch, int clamp);

    unsigned int mPositionBuffer = 0;
    unsigned int mTexCoordBuffer = 0;
    unsigned int mIndexBuffer = 0;
    int mFrameOpen = 0;
    int mCurrent = 0;
    BatchBuffer mBatches[kBatchCount];
};
