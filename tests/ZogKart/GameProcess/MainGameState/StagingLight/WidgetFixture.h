// A real GL context with a user-interface archive holding the launch quiz
// widgets' pictures in flat colours (the ring 38 x 38, the gauge covers
// twice as wide as high, the wrong sign 16 x 12), and the tear-down of the
// renderer and texture manager they use.
#pragma once
#include <string>

#include "General/RenderSystem/Draw2D/AnimatedModel2DRender.h"
#include "General/RenderSystem/GL/GLTextureManager.h"
#include "tests/General/RenderSystem/PictureFixtures.h"
#include "tests/General/XGUI/PageFixture.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/Support/Services.h"

namespace slfix {

constexpr qzk_test::Rgba kRing{220, 40, 40, 255};
constexpr qzk_test::Rgba kSign{40, 40, 220, 255};
constexpr qzk_test::Rgba kCover3{40, 200, 40, 255};
constexpr qzk_test::Rgba kCover4{200, 200, 40, 255};
constexpr int kCoverWidth = 64;
constexpr int kCoverHeight = 32;

// One frame of the 60 Hz clock.
inline const Fixed kFrame = Fixed::fromRaw(68);

inline const std::string kFolder = "UITextureOutOfPage/staging_light/";

class WidgetTest : public qzk_test::GLContextTest {
protected:
    void SetUp() override {
        qzk_test::GLContextTest::SetUp();
        // Made by the widgets' pictures and their drawing.
        life.clearAtEnd<GLTextureManager>();
        life.clearAtEnd<AnimatedModel2DRender>();
    }
    void TearDown() override {
        life.stopAll();
        ui.close();
    }
    void putPicture(const std::string& name, int w, int h, qzk_test::Rgba c) {
        ui.put(kFolder + name + ".tga", picfix::solidTga(w, h, c));
    }
    // All the widgets' pictures, packed.
    void allPictures() {
        putPicture("staging_light_launch_color1", 38, 38, kRing);
        putPicture("forbid", 16, 12, kSign);
        putPicture("staging_light_launch_06", kCoverWidth, kCoverHeight, kCover3);
        putPicture("staging_light_launch_08b", kCoverWidth, kCoverHeight, kCover4);
        ui.pack();
    }

    qzk_test::Services life;
    pagefix::UIArchiveFixture ui;
};

inline bool sameColour(qzk_test::Rgba a, qzk_test::Rgba b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

}  // namespace slfix
