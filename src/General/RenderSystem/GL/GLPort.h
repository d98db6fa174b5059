// GLPort: wrappers for buffer and texture binding and the four client arrays
// that remember what they last set and skip a GL call that would change
// nothing. They see only the calls made through them: after a direct GL call
// the record may differ from GL. The 2D batch renderer binds its textures
// directly and then sets the recorded texture itself.
#pragma once
#include <cstdint>

namespace GLPort {

// What the port last set. Zero (nothing bound, every array disabled) is also
// the state of a fresh GL context.
struct GLStateBlock {
    explicit GLStateBlock(int);
    uint32_t vertexArray;
    uint32_t normalArray;
    uint32_t texCoordArray;
    uint32_t colorArray;
    uint32_t vertexBuffer;
    uint32_t indexBuffer;
    uint32_t texture;
};

// The port's one record, for the whole process.
extern GLStateBlock GGLState;

// Each returns 1 when it made the GL call, 0 when it skipped it.
int tglBindVertexBuffer(unsigned int buffer);
int tglBindIndexBuffer(unsigned int buffer);
// Only the name is compared; the target is not recorded.
int tglBindTexture(unsigned int target, unsigned int texture);
int tglEnableClientState_VertexArray();
int tglEnableClientState_NormalArray();
int tglEnableClientState_TextureCoordArray();
int tglEnableClientState_ColorArray();
int tglDisableClientState_VertexArray();
int tglDisableClientState_NormalArray();
int tglDisableClientState_TextureCoordArray();
int tglDisableClientState_ColorArray();

// Has the registered application object show the frame drawn so far (swap
// the display buffers); nothing when no application is registered.
void tglSwapBuffers();

// out = v x m for a point v of three 16.16 values and a 16.16 matrix in the
// row-vector convention (translation in row 3), without division by w: each
// product is rounded ((v[i] x m[i][j] + 0x8000) >> 16, in 64 bits) and the
// sums wrap to 32 bits.
void tglVector3TransformCoord_4x4(int* out, const int* v, const int m[4][4]);

}  // namespace GLPort
