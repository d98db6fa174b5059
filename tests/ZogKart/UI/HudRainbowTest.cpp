// The rainbow reward against hand-worked timings and a double-precision fan,
// and read back from a real context: the wedge below and past the top
// corners, the picture under its star frame, and a sheet that did not load.
#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <cmath>
#include <string>
#include <vector>

#include "General/RenderSystem/GL/GLTexture.h"
#include "General/RenderSystem/GL/GLTextureManager.h"
#include "RacingEngine/Display/NTTexture.h"
#include "ZogKart/UI/HudRainbow.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/Support/Services.h"

namespace rainbow_test {

using qzk_test::kBlack;
using qzk_test::kBlue;
using qzk_test::kGreen;
using qzk_test::kRed;
using qzk_test::kWhite;
using qzk_test::pixelAt;

constexpr fx32 kTenth = 410;
constexpr fx32 kSx = 160 * 4096;  // kart point: the picture spans x 96..224, y 136..200
constexpr fx32 kSy = 200 * 4096;
constexpr double kPi = 3.14159265358979323846;

// A 256 x 256 sheet: the rainbow (0, 0, 128, 64) red; star frames of
// 128 x 64 from (0, 64): frame 0 transparent but for its top-left quarter
// green, frame 1 blue, frame 2 white, frame 3 transparent.
std::vector<uint8_t> sheetPixels() {
    std::vector<uint8_t> argb(256 * 256 * 4, 0);
    auto set = [&](int x, int y, uint8_t r, uint8_t g, uint8_t b) {
        uint8_t* p = &argb[(static_cast<size_t>(y) * 256 + x) * 4];
        p[0] = 255, p[1] = r, p[2] = g, p[3] = b;
    };
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 256; ++x) {
            if (y < 64 && x < 128) set(x, y, 255, 0, 0);
            if (y >= 64 && y < 96 && x < 64) set(x, y, 0, 255, 0);
            if (y >= 64 && y < 128 && x >= 128) set(x, y, 0, 0, 255);
            if (y >= 128 && x < 128) set(x, y, 255, 255, 255);
        }
    return argb;
}

class RainbowTest : public qzk_test::GLContextTest {
protected:
    void SetUp() override {
        qzk_test::GLContextTest::SetUp();
        life.clearAtEnd<GLTextureManager>();  // made by the sheet's upload
        const std::vector<uint8_t> pixels = sheetPixels();
        ASSERT_EQ(picture.Load(pixels.data(), 256, 256, 32, "rainbow"), 0);
        sheet.mCurrentTexture = &picture;
        sheet.mWidth = 256;
        sheet.mHeight = 256;
        rainbow.setPicture(&sheet, 0, 0, 128, 64, 0, 64);
    }
    void TearDown() override {
        rainbow.unInit();
        sheet.mCurrentTexture = nullptr;
    }

    void tenths(int n) {
        for (int i = 0; i < n; ++i) rainbow.update(kTenth, kSx, kSy);
    }
    std::vector<qzk_test::Rgba> draw() {
        return qzk_test::screenShot([&] { rainbow.render(); });
    }

    GLTexture picture;
    NTTexture sheet;
    HudRainbow rainbow;
    qzk_test::Services life;  // deleted first, before the members above
};

// Steps of 0.1 s: the sweep gains 3280 angle units (73800 fx32 degrees) a
// step and passes 90 degrees at the 5th; the picture's timer exceeds 0.2 s
// at its 2nd step (0.7 s), the stars' 0.6 s at their 6th (1.3 s). The star
// frame moves on every step of states 2 and 3.
TEST_F(RainbowTest, StatesChangeAtHalfSevententhsAndOnePointThreeSeconds) {
    const struct {
        int updates, state, starFrame;
    } table[] = {{1, 1, 0}, {4, 1, 0}, {5, 2, 0},  {6, 2, 1},  {7, 3, 2},
                 {8, 3, 3}, {9, 3, 0}, {12, 3, 3}, {13, 0, 0}, {20, 0, 0}};
    rainbow.show();
    int done = 0;
    for (const auto& row : table) {
        tenths(row.updates - done);
        done = row.updates;
        EXPECT_EQ(rainbow.getState(), row.state) << row.updates;
        EXPECT_EQ(rainbow.getStarFrame(), row.starFrame) << row.updates;
        if (row.updates == 1) EXPECT_EQ(rainbow.getAngle(), 73800);
        if (row.updates == 4) EXPECT_EQ(rainbow.getAngle(), 4 * 73800);
    }
    EXPECT_EQ(rainbow.getAngle(), 0);
}

// At 60 frames a second (68/4096 s a frame): the sweep gains 544 units
// (12240 fx32 degrees) a frame and passes 90 degrees at frame 31; the
// picture's timer exceeds 818 at its 13th frame (884), the stars' 2457 at
// their 37th (2516): off at frame 81, 1.345 s. Each state ends on the frame
// its timer exceeds the bound, so every change falls up to a frame after the
// whole-time figure.
TEST_F(RainbowTest, SixtyHertzChangesFallOnTheFrameTheBoundIsExceeded) {
    rainbow.show();
    int frame = 0;
    int changes[3] = {0, 0, 0};
    int last = rainbow.getState();
    while (frame < 200 && (frame == 0 || rainbow.getState() != HudRainbow::kOff)) {
        rainbow.update(68, kSx, kSy);
        ++frame;
        if (rainbow.getState() != last) {
            if (last >= 1 && last <= 3) changes[last - 1] = frame;
            last = rainbow.getState();
        }
    }
    EXPECT_EQ(changes[0], 31);
    EXPECT_EQ(changes[1], 31 + 13);
    EXPECT_EQ(changes[2], 31 + 13 + 37);
}

TEST_F(RainbowTest, ShowKeepsASweepAndRestartsAFinishedOne) {
    rainbow.show();
    tenths(2);
    rainbow.show();
    EXPECT_EQ(rainbow.getAngle(), 2 * 73800);  // keeps sweeping
    tenths(4);                                 // state 2
    rainbow.show();
    EXPECT_EQ(rainbow.getState(), HudRainbow::kSweep);
    tenths(1);
    EXPECT_EQ(rainbow.getAngle(), 73800);  // from nothing again
    rainbow.reset();
    EXPECT_EQ(rainbow.getState(), HudRainbow::kOff);
    EXPECT_EQ(rainbow.getAngle(), 73800);  // reset keeps the angle
    EXPECT_EQ(pixelAt(draw(), 160, 190), kBlack);
}

// The fan against a double-precision reference: the picture is twice as
// wide as high (ratio 1), so the wedge meets the top edge up to 45 degrees
// (3 vertices) and the sides after (5 vertices).
TEST_F(RainbowTest, FanMeetsTheTopEdgeUpToFortyFiveDegreesThenTheSides) {
    rainbow.show();
    rainbow.update(68, kSx, kSy);  // the first frame at 60 Hz: 544 units, 2.988 degrees
    ASSERT_EQ(rainbow.getVertexCount(), 3);
    fx32 x, y, u, v;
    rainbow.getVertex(0, x, y, u, v);
    EXPECT_EQ(x, kSx);
    EXPECT_EQ(y, kSy);
    EXPECT_EQ(u, 1024);  // middle of the rainbow's 2048 width
    EXPECT_EQ(v, 1024);  // its bottom (64 / 256)
    const double thin = std::tan(12240 / 4096.0 * kPi / 180) * 64;
    rainbow.getVertex(1, x, y, u, v);
    EXPECT_NEAR(x / 4096.0, 160 - thin, 0.1);
    EXPECT_EQ(y, 136 * 4096);
    EXPECT_EQ(v, 0);

    const struct {
        int tenths;
        int vertices;
    } steps[] = {{2, 3}, {3, 5}, {4, 5}};
    for (const auto& s : steps) {
        rainbow.reset();
        HudRainbow fresh;
        fresh.setPicture(&sheet, 0, 0, 128, 64, 0, 64);
        fresh.show();
        for (int i = 0; i < s.tenths; ++i) fresh.update(kTenth, kSx, kSy);
        const double t = std::tan(s.tenths * 73800 / 4096.0 * kPi / 180);
        ASSERT_EQ(fresh.getVertexCount(), s.vertices) << s.tenths;
        if (s.vertices == 3) {
            const double d = t * 64;
            fresh.getVertex(2, x, y, u, v);
            EXPECT_NEAR(x / 4096.0, 160 + d, 0.25) << s.tenths;
            EXPECT_NEAR(u, 1024 + d / 128 * 2048, 4) << s.tenths;
        } else {
            const double k = 64 / t;
            fresh.getVertex(1, x, y, u, v);
            EXPECT_EQ(x, 96 * 4096);
            EXPECT_NEAR(y / 4096.0, 200 - k, 0.25) << s.tenths;
            EXPECT_NEAR(v, (64 - k) / 64 * 1024, 4) << s.tenths;
            fresh.getVertex(3, x, y, u, v);
            EXPECT_EQ(x, 224 * 4096);
            EXPECT_EQ(y, 136 * 4096);
            EXPECT_EQ(u, 2048);
        }
        fresh.unInit();
    }
}

TEST_F(RainbowTest, WedgeReadsBack) {
    rainbow.show();
    tenths(2);  // 36.04 degrees: up to the top edge, +-46.6 px there
    auto shot = draw();
    EXPECT_EQ(pixelAt(shot, 160, 195), kRed);
    EXPECT_EQ(pixelAt(shot, 160, 140), kRed);
    EXPECT_EQ(pixelAt(shot, 122, 140), kRed);
    EXPECT_EQ(pixelAt(shot, 110, 140), kBlack);
    EXPECT_EQ(pixelAt(shot, 130, 195), kBlack);
    EXPECT_EQ(pixelAt(shot, 160, 130), kBlack);
    tenths(1);  // 54.05 degrees: past the top corners, down the sides to y 153.6
    shot = draw();
    EXPECT_EQ(pixelAt(shot, 98, 138), kRed);
    EXPECT_EQ(pixelAt(shot, 222, 138), kRed);
    EXPECT_EQ(pixelAt(shot, 98, 190), kBlack);
    EXPECT_EQ(pixelAt(shot, 160, 190), kRed);
    EXPECT_EQ(qzk_test::takeGLError(), static_cast<GLenum>(GL_NO_ERROR));
}

// State 2 draws the picture, then the star frame over it (blended); state 3
// the star frame alone.
TEST_F(RainbowTest, PictureUnderStarsThenStarsAlone) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    rainbow.show();
    tenths(5);  // state 2, frame 0: green top-left quarter over red
    auto shot = draw();
    EXPECT_EQ(pixelAt(shot, 100, 140), kGreen);
    EXPECT_EQ(pixelAt(shot, 200, 190), kRed);
    EXPECT_EQ(pixelAt(shot, 95, 140), kBlack);
    tenths(1);  // frame 1: blue over everything
    EXPECT_EQ(pixelAt(draw(), 200, 190), kBlue);
    tenths(1);  // state 3, frame 2: white alone
    EXPECT_EQ(pixelAt(draw(), 150, 150), kWhite);
    tenths(1);  // frame 3: transparent, nothing of the picture
    EXPECT_EQ(pixelAt(draw(), 150, 150), kBlack);
}

// A sheet that did not load (no record, or a record of size 0): the effect
// runs its states but draws nothing and divides by no texture size.
TEST_F(RainbowTest, SheetThatDidNotLoadDrawsNothing) {
    NTTexture empty;
    for (NTTexture* texture : {static_cast<NTTexture*>(nullptr), &empty}) {
        HudRainbow missing;
        missing.setPicture(texture, 0, 0, 128, 64, 0, 64);
        missing.show();
        for (int i = 0; i < 5; ++i) missing.update(kTenth, kSx, kSy);
        EXPECT_EQ(missing.getState(), HudRainbow::kFull);
        EXPECT_EQ(pixelAt(qzk_test::screenShot([&] { missing.render(); }), 160, 190), kBlack);
        missing.unInit();
    }
    HudRainbow unlaid;
    testing::internal::CaptureStdout();
    unlaid.init(nullptr, nullptr);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("the rainbow texture (file -1) did not load"), std::string::npos) << out;
    unlaid.show();
    unlaid.update(kTenth, kSx, kSy);  // a picture of size 0: no division by zero
    EXPECT_EQ(pixelAt(qzk_test::screenShot([&] { unlaid.render(); }), 160, 190), kBlack);
    unlaid.unInit();
    EXPECT_EQ(qzk_test::takeGLError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace rainbow_test
