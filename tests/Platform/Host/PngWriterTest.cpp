// Saving a frame: the picture read back from a real GL ES context is stored
// upright, as opaque RGB, and failures leave no file.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <GLES/gl.h>

#include "Platform/Host/PngWriter.h"
#include "Platform/OpenGLConfig.h"
#include "tests/Support/PngPictures.h"
#include "tests/Support/Sanitizer.h"
#include "tests/Support/TestSupport.h"

namespace {

// Mesa's software rasteriser keeps a few allocations of the drawing code it
// generates for partial clears after the context is gone, and unloads itself;
// the leak checker is told to ignore what is allocated while drawing.
using IgnoreDriverAllocations = qzk_test::IgnoreLeaks;

using qzk_test::PngPicture;

// Clears a rectangle given in GL window coordinates (origin bottom left).
void fill(int x, int y, int w, int h, float r, float g, float b, float a) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glClearColor(r, g, b, a);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

using PngWriterTest = qzk_test::TempFolderTest;

}  // namespace

TEST_F(PngWriterTest, SavesTheFrameUprightAndOpaque) {
    VeskOpenGLConfig gl(4, 12);
    ASSERT_TRUE(gl.IsValid());
    const int w = Platform::Display::kWidth, h = Platform::Display::kHeight;
    {
        [[maybe_unused]] IgnoreDriverAllocations ignore;  // for the scope
        fill(0, 0, w, h, 0.0f, 0.0f, 1.0f, 0.0f);         // blue, fully transparent in the buffer
        fill(0, h / 2, w, h / 2, 1.0f, 0.0f, 0.0f, 0.5f);  // upper half red
        fill(0, h - 10, 10, 10, 0.0f, 1.0f, 0.0f, 1.0f);   // top-left corner green
        glFinish();
    }
    glEnable(0xFFFF);  // an error flag left by earlier drawing
    const std::string path = (dir / "shot.png").string();
    std::string error;
    ASSERT_TRUE(saveFramePng(path, w, h, error)) << error;

    PngPicture p;
    ASSERT_TRUE(qzk_test::readPng(path, p));
    EXPECT_EQ(p.width, 320u);
    EXPECT_EQ(p.height, 240u);
    EXPECT_FALSE(p.hasAlpha);
    const struct { unsigned x, y; unsigned char r, g, b; } probes[] = {
        {0, 0, 0, 255, 0},      {9, 9, 0, 255, 0},     {10, 0, 255, 0, 0},   {0, 10, 255, 0, 0},
        {319, 0, 255, 0, 0},    {160, 119, 255, 0, 0}, {160, 120, 0, 0, 255}, {0, 239, 0, 0, 255},
        {319, 239, 0, 0, 255},
    };
    for (const auto& q : probes) {
        SCOPED_TRACE(testing::Message() << "(" << q.x << "," << q.y << ")");
        const unsigned char* px = p.at(q.x, q.y);
        EXPECT_EQ(px[0], q.r);
        EXPECT_EQ(px[1], q.g);
        EXPECT_EQ(px[2], q.b);
    }
}

TEST_F(PngWriterTest, FailuresLeaveNoFile) {
    std::string error;
    {
        VeskOpenGLConfig gl(4, 12);
        ASSERT_TRUE(gl.IsValid());
        EXPECT_FALSE(saveFramePng(path("missing/shot.png"), 320, 240, error));
        EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
    }
    // No context: nothing to read from.
    error.clear();
    EXPECT_FALSE(saveFramePng(path("shot.png"), 320, 240, error));
    EXPECT_NE(error.find("no GL context"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(path("shot.png")));
}
