// GL test kit for every drawing test: a fixture that makes a real headless
// OpenGL ES 1.1 context current (the device stand-in's set-up, Mesa) with
// the 2D screen projection, and helpers that read pixels back in screen
// coordinates ((0, 0) at the top left, y growing downward).
#pragma once
#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

#include "tests/Support/Rgba.h"

class VeskOpenGLConfig;

namespace qzk_test {

std::ostream& operator<<(std::ostream& out, const Rgba& c);

// Opaque primaries, black and white.
constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255},
    kWhite{255, 255, 255, 255};

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 240;

// A context per test, new or one an earlier case used and put back to a new
// context's state (Platform/Control/Display.h): screen-sized viewport and orthographic
// projection with y downward, identity model-view, black clear, opaque white
// colour, 2D texturing on, blending and depth test off. The context goes at
// the end of the test; objects made in it must be deleted before (TearDown
// of a derived fixture runs first).
class GLContextTest : public ::testing::Test {
protected:
    GLContextTest();
    ~GLContextTest() override;
    void SetUp() override;

    VeskOpenGLConfig& config() { return *mConfig; }

private:
    std::unique_ptr<VeskOpenGLConfig> mConfig;
};

// Sets the viewport and the screen projection: (0, 0) top left, (320, 240)
// bottom right; the model-view matrix becomes current and identity.
void useScreenProjection();
// Clears the colour buffer.
void clearScreen(Rgba color);
// One pixel, in screen coordinates.
Rgba readPixel(int x, int y);
// A width x height block whose top-left pixel is (x, y), top row first.
std::vector<Rgba> readRegion(int x, int y, int width, int height);
// Clears the screen to background, runs draw and reads the whole screen
// back, top row first.
std::vector<Rgba> screenShot(const std::function<void()>& draw, Rgba background = kBlack);
// The pixel (x, y) of a whole-screen shot.
inline Rgba pixelAt(const std::vector<Rgba>& shot, int x, int y) {
    return shot[static_cast<size_t>(y) * kScreenWidth + x];
}
// The first and last column of screen row y that are not black; (-1, -1)
// when the row is all black.
std::pair<int, int> drawnSpan(int y);
// The GL error since the last call (GL_NO_ERROR when none).
GLenum takeGLError();
// Success when blending is on with source alpha over one minus source alpha;
// the failure names the state found.
::testing::AssertionResult alphaBlending();
// Success when the current colour is opaque white.
::testing::AssertionResult currentColourIsWhite();

}  // namespace qzk_test

namespace qzk_test {

// Draws the whole texture once, texel for pixel, with its top row (the first
// row uploaded) at the top-left corner of the screen, nearest sampling, no
// blending and the texture's colours unchanged; then reads the
// width x height block back. width and height fit the screen.
std::vector<Rgba> drawAndReadTexture(GLuint texture, int width, int height);

}  // namespace qzk_test
