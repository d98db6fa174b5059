// What the tests of ground quads (the boost pad, the oil slick) share: a
// unit square model, a fixed model-view that puts the world on screen at a
// scale of 10, and the quad service's first quad read back, with the corners
// expected of it worked by hand in doubles.
#pragma once
#include <GLES/gl.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Platform/Control/GLObserve.h"
#include "RacingEngine/Display/QuadRenderService.h"

namespace quadfix {

// A unit square on the ground (the model's x and z) as one 4-vertex strip,
// and its corners in strip order.
inline const char* const kUnitSquareMesh =
    "mesh\n"
    "vertex -0.5 0 -0.5 uv 0 0\n"
    "vertex 0.5 0 -0.5 uv 1 0\n"
    "vertex -0.5 0 0.5 uv 0 1\n"
    "vertex 0.5 0 0.5 uv 1 1\n"
    "range strip 0 0 4\n"
    "material 0\n";
inline constexpr double kUnitSquareCorners[4][3] = {{-0.5, 0, -0.5}, {0.5, 0, -0.5}, {-0.5, 0, 0.5}, {0.5, 0, 0.5}};

// The model-view (row-vector order; GL's column-major array is the same):
// x scaled by 10 to the right, z by 10 downward, y away from the viewer;
// the point (0, 0.2, 15) lands on (160, 120).
inline constexpr double kModelView[4][4] = {{10, 0, 0, 0}, {0, 0, -1, 0}, {0, 10, 0, 0}, {160, -30, 0.25, 1}};

// Makes kModelView GL's model-view matrix.
inline void loadModelView() {
    GLfixed gl[16];
    for (int i = 0; i < 16; ++i) gl[i] = GLfixed(std::lround(kModelView[i / 4][i % 4] * 65536));
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixx(gl);
}

// A corner at world (wx, wy, wz) through the model-view, as the GL 16.16 of
// its 20.12 value: x, y, z appended to out.
inline void pushView(std::vector<int32_t>& out, double wx, double wy, double wz) {
    const double world[4] = {wx, wy, wz, 1};
    for (int c = 0; c < 3; ++c) {
        double view = 0;
        for (int k = 0; k < 4; ++k) view += world[k] * kModelView[k][c];
        out.push_back(int32_t(std::lround(view * 4096)) * 16);
    }
}

// The x, y, z (16.16) of each corner of the first quad of the service's
// vertex buffer after Render (zeros where the buffer holds none).
inline std::vector<int32_t> renderedCorners(QuadRenderService& quads) {
    quads.Render();
    const std::vector<uint8_t> bytes = Platform::GLObserve::bufferBytes(quads.vertexBufferName());
    std::vector<int32_t> words(20, 0);
    if (bytes.size() >= 80) std::memcpy(words.data(), bytes.data(), 80);
    std::vector<int32_t> xyz;
    for (int v = 0; v < 4; ++v)
        for (int c = 0; c < 3; ++c) xyz.push_back(words[size_t(v * 5 + c)]);
    return xyz;
}

}  // namespace quadfix
