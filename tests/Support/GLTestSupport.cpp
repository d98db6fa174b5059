// The GL test kit (see GLTestSupport.h).
#include "tests/Support/GLTestSupport.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <type_traits>

#include "Platform/OpenGLConfig.h"

namespace qzk_test {

std::ostream& operator<<(std::ostream& out, const Rgba& c) {
    return out << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}

// The context keeps Mesa's driver modules loaded (see Platform/OpenGLConfig.cpp),
// so its allocations stay reachable and any other leak is still reported.
GLContextTest::GLContextTest() : mConfig(new VeskOpenGLConfig(4, 12)) {}
GLContextTest::~GLContextTest() = default;

void GLContextTest::SetUp() {
    ASSERT_TRUE(mConfig->IsValid()) << "no headless GL context";
    useScreenProjection();
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glColor4ub(255, 255, 255, 255);
    clearScreen({0, 0, 0, 255});
    ASSERT_EQ(takeGLError(), static_cast<GLenum>(GL_NO_ERROR));
}

void useScreenProjection() {
    glViewport(0, 0, kScreenWidth, kScreenHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrthox(0, kScreenWidth << 16, kScreenHeight << 16, 0, -(1 << 16), 1 << 16);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void clearScreen(Rgba c) {
    glClearColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

// The pixels are read straight into the block returned, whose rows are then
// put top first: a whole screen is larger than the sanitizer's allocator
// serves from its pools, so every block of that size is fresh memory mapped
// for it, and one block per read instead of two halves what the many
// screen reads of the tests cost.
static_assert(sizeof(Rgba) == 4 && std::is_trivially_copyable_v<Rgba>, "Rgba is the 4 bytes GL_RGBA reads");

std::vector<Rgba> readRegion(int x, int y, int width, int height) {
    std::vector<Rgba> out(static_cast<size_t>(width) * height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL counts rows from the bottom of the surface.
    glReadPixels(x, kScreenHeight - y - height, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    // Rows are swapped whole through one spare row (block copies).
    std::vector<Rgba> spare(static_cast<size_t>(width));
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        Rgba* upper = out.data() + static_cast<std::ptrdiff_t>(top) * width;
        Rgba* lower = out.data() + static_cast<std::ptrdiff_t>(bottom) * width;
        std::copy_n(upper, width, spare.data());
        std::copy_n(lower, width, upper);
        std::copy_n(spare.data(), width, lower);
    }
    return out;
}

Rgba readPixel(int x, int y) { return readRegion(x, y, 1, 1)[0]; }

std::vector<Rgba> screenShot(const std::function<void()>& draw, Rgba background) {
    clearScreen(background);
    draw();
    return readRegion(0, 0, kScreenWidth, kScreenHeight);
}

std::pair<int, int> drawnSpan(int y) {
    const std::vector<Rgba> row = readRegion(0, y, kScreenWidth, 1);
    int first = -1, last = -1;
    for (int x = 0; x < kScreenWidth; ++x)
        if (!(row[x] == kBlack)) {
            if (first < 0) first = x;
            last = x;
        }
    return {first, last};
}

GLenum takeGLError() { return glGetError(); }

::testing::AssertionResult alphaBlending() {
    GLint src = 0, dst = 0;
    glGetIntegerv(GL_BLEND_SRC, &src);
    glGetIntegerv(GL_BLEND_DST, &dst);
    const bool on = glIsEnabled(GL_BLEND) == GL_TRUE;
    if (on && src == GL_SRC_ALPHA && dst == GL_ONE_MINUS_SRC_ALPHA) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "blending " << (on ? "on" : "off") << ", source factor 0x" << std::hex
                                         << src << ", destination factor 0x" << dst;
}

::testing::AssertionResult currentColourIsWhite() {
    GLfloat c[4] = {};
    glGetFloatv(GL_CURRENT_COLOR, c);
    if (c[0] == 1.0f && c[1] == 1.0f && c[2] == 1.0f && c[3] == 1.0f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "current colour (" << c[0] << ", " << c[1] << ", " << c[2] << ", " << c[3]
                                         << ")";
}

}  // namespace qzk_test

namespace qzk_test {

std::vector<Rgba> drawAndReadTexture(GLuint texture, int width, int height) {
    const GLfixed w = width << 16, h = height << 16, one = 1 << 16;
    const GLfixed corners[8] = {0, 0, w, 0, w, h, 0, h};
    const GLfixed texCoords[8] = {0, 0, one, 0, one, one, 0, one};
    glDisable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexEnvx(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(2, GL_FIXED, 0, corners);
    glTexCoordPointer(2, GL_FIXED, 0, texCoords);
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexEnvx(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    return readRegion(0, 0, width, height);
}

}  // namespace qzk_test
