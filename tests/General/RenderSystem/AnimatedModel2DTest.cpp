// Animated 2D sprites: loading through the sprite data manager, starting
// animations, placement and mirroring by readback, the render rectangle,
// the boxes, one draw per page and the lighter twin.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "General/Debug/Trace.h"
#include "General/RenderSystem/AnimatedSprite/AnimatedModel2D.h"
#include "General/RenderSystem/AnimatedSprite/AnimatedModel2DLit.h"
#include "General/RenderSystem/AnimatedSprite/AnimatedSpriteDataManager.h"
#include "General/RenderSystem/Draw2D/AnimatedModel2DRender.h"
#include "General/RenderSystem/GL/GLTexture.h"
#include "General/RenderSystem/GL/GLTextureManager.h"
#include "General/TypeInfo/Serialize/BinArchive.h"
#include "tests/General/RenderSystem/RenderTestValues.h"
#include "tests/General/RenderSystem/SpriteFixtures.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/Support/Services.h"
#include "tests/Support/TestSupport.h"

using qzk_test::Rgba;
using qzk_test::drawnSpan;

namespace {

using qzk_test::kRed, qzk_test::kGreen, qzk_test::kBlue, qzk_test::kWhite, qzk_test::kBlack;

using rendertest::px;

// Records every playback event as an int. In these tests, 1 follows a start and 2 follows the old
// track stopping when another animation starts.
struct SpriteEventRecorder : AnimationPlaybackEventHandler {
    void HandleAnimationCallback(eAnimationPlaybackEvent e, const AnimationTrack&) override { events.push_back(e); }
    std::vector<int> events;
};

// Each test points AnimatedSpriteDataManager::sPath at a temporary UIAnimation folder, builds the
// "hud" sprite there with the external sprite tool, and puts the old path back in TearDown.
class AnimatedSpriteTest : public qzk_test::GLContextTest {
protected:
    void SetUp() override {
        qzk_test::GLContextTest::SetUp();
        // Made by the first sprite loaded and drawn.
        life.clearAtEnd<GLTextureManager>();
        life.clearAtEnd<AnimatedModel2DRender>();
        life.clearAtEnd<AnimatedSpriteDataManager>();
        // The old path is saved before it is overwritten. TearDown restores it only after stopAll
        // has ended the managers.
        std::strcpy(savedPath, AnimatedSpriteDataManager::sPath);
        root = folder.path() / "UIAnimation";
        // snprintf is bounded by kPathSize, so a temporary path that is too long gets truncated
        // instead of overflowing sPath.
        std::snprintf(AnimatedSpriteDataManager::sPath, AnimatedSpriteDataManager::kPathSize, "%s",
                      root.string().c_str());
        // Frame 0: 32 x 16, red left half with a white first column, green
        // right half; frame 1: 16 x 16 blue.
        writeSprite("hud",
                    {{32, 16, [](unsigned x, unsigned) { return x == 0 ? kWhite : x < 16 ? kRed : kGreen; }},
                     {16, 16, [](unsigned, unsigned) { return kBlue; }}},
                    "animation spin 1 1 1\nkey 0 4 0 0 0\nkey 1 0 0 0.5 0\nkey 1 0 0 1\n"
                    "animation once 0 0.5 1\nkey 1 0 0 0\nkey 1 0 0 0.5\n"
                    "box -8 -4 8 4\n");
    }
    void TearDown() override {
        life.stopAll();
        std::strcpy(AnimatedSpriteDataManager::sPath, savedPath);
    }
    struct FrameSpec {
        unsigned width, height;
        std::function<Rgba(unsigned, unsigned)> colour;
    };
    // Writes each frame as a PNG into src_<name>, together with a description listing the name,
    // layer "body", one frame line per PNG, and the animation text. It then runs qzk_spritegen to
    // write the sprite's files under root/<name>.
    void writeSprite(const std::string& name, const std::vector<FrameSpec>& frames, const std::string& anims) {
        const std::filesystem::path src = folder.path() / ("src_" + name);
        std::filesystem::create_directories(src);
        std::string description = "name " + name + "\nlayer body\n";
        for (size_t i = 0; i < frames.size(); ++i) {
            std::vector<uint8_t> rgba;
            for (unsigned y = 0; y < frames[i].height; ++y)
                for (unsigned x = 0; x < frames[i].width; ++x) {
                    const Rgba c = frames[i].colour(x, y);
                    // PNG texels are written row by row from the top, in R, G, B, A order. This is
                    // unlike the A, R, G, B order GLTexture::Load takes.
                    rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
                }
            const std::string png = "f" + std::to_string(i) + ".png";
            // A failed ASSERT here only returns from writeSprite; the calling test goes on.
            ASSERT_TRUE(spritefix::writePng((src / png).string(), frames[i].width, frames[i].height, rgba));
            description += "frame " + png + "\n";
        }
        ASSERT_TRUE(qzk_test::writeFile(src / "sprite.txt", description + anims));
        // Both paths are shell-quoted because the temporary folder path goes through a command
        // line. An exit status of 0 means the tool succeeded.
        ASSERT_EQ(qzk_test::runTool("qzk_spritegen", qzk_test::shellQuote((src / "sprite.txt").string()) + " " +
                                                         qzk_test::shellQuote((root / name).string())),
                  0);
    }
    // Draws layer 0 of the sprite on a black screen.
    void draw(AnimatedModel2D& s, int anim = -1, int key = -1) {
        qzk_test::clearScreen(kBlack);
        // With anim and key left at -1 the current frame is drawn. Giving both, as in draw(s, 0,
        // 1), draws that key frame of that animation instead.
        EXPECT_TRUE(s.render(IMAGE_LAYER_0, anim, key, 0));
    }
    std::vector<Rgba> row(int x, int y, int width) { return qzk_test::readRegion(x, y, width, 1); }

    qzk_test::TempFolder folder;
    qzk_test::Services life;
    std::filesystem::path root;
    char savedPath[AnimatedSpriteDataManager::kPathSize];
};

}  // namespace

// After load the sprite counts as playing, yet no animation is started and nothing is drawn until
// the first update.
TEST_F(AnimatedSpriteTest, ALoadedSpriteIsPlayingWithoutAnAnimation) {
    AnimatedModel2D s;
    EXPECT_FALSE(s.load("missing", 0, 0));
    EXPECT_EQ(s.controller(), nullptr);
    ASSERT_TRUE(s.load("hud", 0, 0));
    EXPECT_TRUE(s.isPlaying());
    // Before any start the id reads 255. This differs from the -1 seen for a paused sprite or one
    // that failed to load.
    EXPECT_EQ(s.getCurrentAnimationID(), 255);
    // 4096 raw is 1.0 in Fixed and 2048 is 0.5. Ids outside 0 and 1 give 0.
    EXPECT_EQ(s.getActionTime(-1).raw(), 0);
    EXPECT_EQ(s.getActionTime(0).raw(), 4096);
    EXPECT_EQ(s.getActionTime(1).raw(), 2048);
    EXPECT_EQ(s.getActionTime(2).raw(), 0);
    EXPECT_TRUE(s.isAnimationExists(1));
    EXPECT_FALSE(s.isAnimationExists(2));
    s.mPosition = Math3D::vec3(px(100), px(50), Fixed());
    draw(s);
    // drawnSpan gives the first and last columns drawn on a row, with -1 as first when nothing was
    // drawn on it.
    EXPECT_EQ(drawnSpan(50).first, -1) << "nothing before the first update";
    EXPECT_FALSE(s.startAnimationByName("nothing"));
    EXPECT_TRUE(s.startAnimationByName("once"));
    EXPECT_EQ(s.getCurrentAnimationID(), 1);
}

// The first start records event 1. Then three ways of starting the same id are checked against the
// track time reached after 0.25 seconds.
TEST_F(AnimatedSpriteTest, StartingAnimationsRestartsKeepsTimeOrSwitches) {
    AnimatedModel2D s;
    ASSERT_TRUE(s.load("hud", 0, 0));
    SpriteEventRecorder r;
    s.setAnimationPlaybackEventHandler(&r);
    ASSERT_TRUE(s.startAnimation(0, 0, 0));
    EXPECT_EQ(r.events, std::vector<int>{1});
    s.update(Fixed(0.25));
    const int32_t t = s.controller()->track().time.raw();
    struct Case {
        const char* what;
        int restart, keepTime;
        bool result;
        int32_t time;
    };
    const Case cases[] = {
        {"the same id goes on", 0, 0, false, t},
        {"keep time restarts at the current time", 1, 1, true, t},
        {"restart starts from 0", 1, 0, true, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(s.startAnimation(0, k.restart, k.keepTime), k.result);
        EXPECT_EQ(s.controller()->track().time.raw(), k.time);
        EXPECT_EQ(s.getCurrentAnimationID(), 0);
    }
    // None of the three same-id cases records an event, not even the two that return true.
    EXPECT_EQ(r.events, std::vector<int>{1}) << "the same id is not stopped";
    // Ids 5 and -1 are out of range: they are refused, and the current animation stays 0.
    EXPECT_FALSE(s.startAnimation(5, 0, 0));
    EXPECT_FALSE(s.startAnimation(-1, 0, 0));
    EXPECT_EQ(s.getCurrentAnimationID(), 0);
    ASSERT_TRUE(s.startAnimation(1, 0, 0));
    EXPECT_EQ(r.events, (std::vector<int>{1, 2, 1})) << "the old track stops, the new one starts";
    // Setting the controller's state to paused directly makes the id read -1 and isPlaying false.
    s.controller()->mState = AnimationController::STATE_PAUSED;
    EXPECT_EQ(s.getCurrentAnimationID(), -1);
    EXPECT_FALSE(s.isPlaying());
    ASSERT_TRUE(s.startAnimation(1, 1, 0));
    EXPECT_TRUE(s.isPlaying()) << "starting leaves the pause";
}

// The sprite is placed at (100, 50), and key frame 0 of animation 0 is 32 x 16. Its x offset of 4
// centres it on 104, so it covers 88..119. Mirrored, the offset becomes -4, so it centres on 96
// and covers 80..111.
TEST_F(AnimatedSpriteTest, AMirroredSpriteIsFlippedAboutItsPosition) {
    AnimatedModel2D s;
    ASSERT_TRUE(s.load("hud", 0, 0));
    s.mPosition = Math3D::vec3(px(100), px(50), Fixed());
    ASSERT_TRUE(s.startAnimation(0, 0, 0));
    s.update(Fixed(0.1));
    // Key frame 0 has an x offset of 4: drawn about 104, mirrored about 96.
    draw(s);
    std::vector<Rgba> plain = row(88, 50, 32);
    EXPECT_EQ(plain[0], kWhite);
    EXPECT_EQ(plain[1], kRed);
    EXPECT_EQ(plain[16], kGreen);
    EXPECT_EQ(drawnSpan(50), std::make_pair(88, 119));
    // The frame is 16 high and centred on row 50, so rows 42..57 are drawn and rows 41 and 58 stay
    // empty.
    EXPECT_EQ(drawnSpan(42).first, 88) << "top row at 50 - 8";
    EXPECT_EQ(drawnSpan(41).first, -1);
    EXPECT_EQ(drawnSpan(58).first, -1);
    Math3D::aabb2 rect;
    ASSERT_TRUE(s.getCurrentRenderRect(rect));
    // The render rectangle's max edges are exclusive: 120 and 58, one past the last drawn column
    // and row.
    EXPECT_EQ(rect.min.x.raw(), px(88).raw());
    EXPECT_EQ(rect.max.x.raw(), px(120).raw());
    EXPECT_EQ(rect.min.y.raw(), px(42).raw());
    EXPECT_EQ(rect.max.y.raw(), px(58).raw());

    s.changeDirection(DIRECTION_LEFT);
    draw(s);
    std::vector<Rgba> mirrored = row(80, 50, 32);
    // Mirroring reverses the columns, so the white first column ends up at the right edge.
    for (int x = 0; x < 32; ++x) EXPECT_EQ(mirrored[x], plain[31 - x]) << "column " << x;
    EXPECT_EQ(drawnSpan(50), std::make_pair(80, 111));
    ASSERT_TRUE(s.getCurrentRenderRect(rect));
    EXPECT_EQ(rect.min.x.raw(), px(80).raw());
    EXPECT_EQ(rect.max.x.raw(), px(112).raw());
    AnimBox box;
    // The AnimBox overload reports the same rectangle in x0 and y1.
    ASSERT_TRUE(s.getCurrentRenderRect(box));
    EXPECT_EQ(box.x0.raw(), px(80).raw());
    EXPECT_EQ(box.y1.raw(), px(58).raw());

    s.changeDirection(DIRECTION_RIGHT);
    draw(s, 0, 1);
    // The span 92..107 is centred on 100, so this key frame moves the image by no x offset.
    EXPECT_EQ(drawnSpan(50), std::make_pair(92, 107)) << "key frame 1 of animation 0: blue 16 x 16";
    EXPECT_EQ(qzk_test::readPixel(100, 50), kBlue);
    // Key frame 7 does not exist, so render refuses it.
    EXPECT_FALSE(s.render(IMAGE_LAYER_0, 0, 7, 0));
}

// The local box is the sprite's box (-8, -4, 8, 4) shifted by the key frame. The collision forms
// add the position (100, 50). getBox must agree with both when asked to mirror for the non-right
// direction.
TEST_F(AnimatedSpriteTest, BoxesFollowOffsetsPositionAndMirroring) {
    AnimatedModel2D s;
    ASSERT_TRUE(s.load("hud", 0, 0));
    s.mPosition = Math3D::vec3(px(100), px(50), Fixed());
    ASSERT_TRUE(s.startAnimation(0, 0, 0));
    s.update(Fixed(0.1));
    struct Case {
        eDirection direction;
        int x0, y0, x1, y1, ax, ay;
    };
    // Box (-8, -4, 8, 4) moved by the key frame's offset 4.
    const Case cases[] = {{DIRECTION_RIGHT, -4, -4, 12, 4, 4, 4}, {DIRECTION_DOWN, -12, -4, 4, 4, 12, 4}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.direction);
        s.changeDirection(k.direction);
        AnimBox b;
        ASSERT_TRUE(s.getCurrentLocalBoxNoAlign(b, KEYFRAME_BOX_0));
        EXPECT_EQ(std::vector<int32_t>({b.x0.raw(), b.y0.raw(), b.x1.raw(), b.y1.raw(), b.alignX.raw(), b.alignY.raw()}),
                  std::vector<int32_t>({px(k.x0).raw(), px(k.y0).raw(), px(k.x1).raw(), px(k.y1).raw(), px(k.ax).raw(),
                                        px(k.ay).raw()}));
        ASSERT_TRUE(s.getCurrentCollisionBoxNoAlign(b, KEYFRAME_BOX_0));
        EXPECT_EQ(b.x0.raw(), px(100 + k.x0).raw());
        EXPECT_EQ(b.y1.raw(), px(50 + k.y1).raw());
        // The collision box reports alignX as 0, where the local box reports the case's value.
        EXPECT_EQ(b.alignX.raw(), 0);
        ASSERT_TRUE(s.getCurrentCollisionBox(b));
        EXPECT_EQ(b.x1.raw(), px(100 + k.x1).raw());
        ASSERT_TRUE(s.getBox(b, 0, 0, k.direction != DIRECTION_RIGHT, KEYFRAME_BOX_0));
        EXPECT_EQ(b.x0.raw(), px(100 + k.x0).raw());
    }
    AnimBox b;
    // Key frame 9 and animation 3 are out of range, so getBox returns false.
    EXPECT_FALSE(s.getBox(b, 0, 9, 0, KEYFRAME_BOX_0));
    EXPECT_FALSE(s.getBox(b, 3, 0, 0, KEYFRAME_BOX_0));
}

// "two" is assembled by hand. Its page 0 is r's red page and its page 1 is g's green page, copied
// in. The packed layout is 48 x 16 with three cells, and the middle cell draws green, from page 1.
TEST_F(AnimatedSpriteTest, EachPageDrawsInABatchOfItsOwn) {
    // Two sprite folders give two pages; a third folder uses both.
    writeSprite("r", {{16, 16, [](unsigned, unsigned) { return kRed; }}}, "animation a 0 1 1\nkey 0 0 0 0\nkey 0 0 0 1\n");
    writeSprite("g", {{16, 16, [](unsigned, unsigned) { return kGreen; }}}, "animation a 0 1 1\nkey 0 0 0 0\nkey 0 0 0 1\n");
    const std::filesystem::path two = root / "two";
    std::filesystem::create_directories(two);
    std::filesystem::copy_file(root / "r" / "r_body_page0.tga", two / "two_body_page0.tga");
    std::filesystem::copy_file(root / "g" / "g_body_page0.tga", two / "two_body_page1.tga");
    spritefix::AnimFile anim;
    anim.name = "two";
    anim.layers[0] = "body";
    anim.anims.push_back({{}, 0, 1, 1, "a", {{0, 0, 0, 0}, {0, 0, 0, 1}}});
    ASSERT_TRUE(qzk_test::writeFile(two / "two.anim", spritefix::bytes(anim)));
    ASSERT_TRUE(qzk_test::writeFile(two / "two_body.tal",
                                    spritefix::packedTal({{48, 16, {{0, 0, 0, 0, 0}, {1, 0, 0, 1, 0}, {0, 0, 0, 2, 0}}, {}}})));
    AnimatedModel2D s;
    ASSERT_TRUE(s.load("two", 0, 0));
    ASSERT_TRUE(s.startAnimation(0, 0, 0));
    s.update(Fixed(0.1));
    s.mPosition = Math3D::vec3(px(60), px(60), Fixed());
    draw(s);
    // 48 pixels centred on 60 cover 36..83, so 40, 60 and 76 each fall in a different 16-pixel
    // cell.
    EXPECT_EQ(qzk_test::readPixel(40, 60), kRed);
    EXPECT_EQ(qzk_test::readPixel(60, 60), kGreen);
    EXPECT_EQ(qzk_test::readPixel(76, 60), kRed);
    const AnimatedModel2DRender* renderer = AnimatedModel2DRender::instance();
    const AnimatedSpriteData* data = s.spriteData();
    // Each page gets its own batch, in the order pages were first drawn: page 0 holds two quads
    // and page 1 holds one.
    EXPECT_EQ(renderer->batch(0).texture, data->GetLayerTexture(IMAGE_LAYER_0, 0)->glName());
    EXPECT_EQ(renderer->batch(0).quads, 2);
    EXPECT_EQ(renderer->batch(1).texture, data->GetLayerTexture(IMAGE_LAYER_0, 1)->glName());
    EXPECT_EQ(renderer->batch(1).quads, 1);
    EXPECT_EQ(renderer->batch(2).inUse, 0);
    GLint wrap = 0;
    glBindTexture(GL_TEXTURE_2D, data->GetLayerTexture(IMAGE_LAYER_0, 1)->glName());
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
    // Sprite drawing ends its frame with clamping, which leaves the page at GL_CLAMP_TO_EDGE.
    EXPECT_EQ(wrap, GL_CLAMP_TO_EDGE);
}

TEST_F(AnimatedSpriteTest, ACellOnAMissingPageIsLeftOut) {
    // Loading still works without the page image, but the cell on that page neither draws nor
    // claims a batch.
    std::filesystem::remove(root / "hud" / "hud_body_page0.tga");
    AnimatedModel2D s;
    ASSERT_TRUE(s.load("hud", 0, 0));
    ASSERT_TRUE(s.startAnimation(0, 0, 0));
    s.update(Fixed(0.1));
    s.mPosition = Math3D::vec3(px(100), px(50), Fixed());
    draw(s);
    EXPECT_EQ(drawnSpan(50).first, -1);
    EXPECT_EQ(AnimatedModel2DRender::instance()->batch(0).inUse, 0);
}

// A sprite that failed to load refuses every call, records no event and draws nothing.
TEST_F(AnimatedSpriteTest, ASpriteThatFailedToLoadIsInert) {
    AnimatedModel2D s;
    EXPECT_FALSE(s.load("no_such_sprite", 0, 0));
    SpriteEventRecorder events;
    s.setAnimationPlaybackEventHandler(&events);
    EXPECT_FALSE(s.startAnimation(0, 0, 0));
    s.update(Fixed(1.0));
    EXPECT_FALSE(s.stop());
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.getCurrentAnimationID(), -1);
    s.mPosition = Math3D::vec3(px(100), px(50), Fixed());
    EXPECT_FALSE(s.render(IMAGE_LAYER_0, -1, -1, 0));
    EXPECT_TRUE(events.events.empty());
    EXPECT_EQ(drawnSpan(50).first, -1);
}

TEST_F(AnimatedSpriteTest, LoadFromIdHoldsAReferenceOfItsOwn) {
    AnimatedModel2D a, b;
    ASSERT_TRUE(a.load("hud", 0, 0));
    AnimatedSpriteDataManager* m = AnimatedSpriteDataManager::instance();
    // The id comes from the manager's name table. id + 1 names no loaded sprite, so loadFromID
    // refuses it.
    const int id = m->mNameTable.at("hud");
    EXPECT_FALSE(b.loadFromID(id + 1, 0, 0));
    ASSERT_TRUE(b.loadFromID(id, 0, 0));
    // loadFromID adds its own reference. Data is removed from the item table only when the last
    // reference is released.
    EXPECT_EQ(m->mItemTable.at(id)->refCount, 2);
    b.release();
    ASSERT_EQ(m->mItemTable.count(id), 1u) << "the other instance still uses the data";
    EXPECT_EQ(m->mItemTable.at(id)->refCount, 1);
    a.release();
    EXPECT_EQ(m->mItemTable.count(id), 0u);
}

// The lighter class refuses start and update until it is loaded. After loading, render succeeds
// but draws nothing until an animation starts.
TEST_F(AnimatedSpriteTest, TheLighterTwinDrawsOnlyAValidFrame) {
    AnimatedModel2DLit s;
    EXPECT_FALSE(s.startAnimation(0, 0));
    EXPECT_FALSE(s.update(Fixed(0.1)));
    EXPECT_EQ(s.getCurrentAnimationID(), -1);
    ASSERT_TRUE(s.load("hud"));
    s.mPosition = Math3D::vec3(px(100), px(50), Fixed());
    EXPECT_EQ(s.getCurrentAnimationID(), -1) << "no track enabled";
    qzk_test::clearScreen(kBlack);
    EXPECT_TRUE(s.render(-1, -1, IMAGE_LAYER_0));
    EXPECT_EQ(drawnSpan(50).first, -1);
    ASSERT_TRUE(s.startAnimation(0, 0));
    // Starting the id that is already playing returns false.
    EXPECT_FALSE(s.startAnimation(0, 0));
    EXPECT_EQ(s.getCurrentAnimationID(), 0);
    ASSERT_TRUE(s.update(Fixed(0.1)));
    // Facing up mirrors the same way left does: the span is 80..111 and the white first column
    // lands at 111.
    s.changeDirection(DIRECTION_UP);
    qzk_test::clearScreen(kBlack);
    ASSERT_TRUE(s.render(-1, -1, IMAGE_LAYER_0));
    EXPECT_EQ(drawnSpan(50), std::make_pair(80, 111));
    EXPECT_EQ(qzk_test::readPixel(111, 50), kWhite);
    qzk_test::clearScreen(kBlack);
    ASSERT_TRUE(s.render(0, 0, IMAGE_LAYER_0));
    // With key frame 0 given explicitly while still facing up, the span is 88..119: the offset of
    // 4 is added rather than mirrored to -4.
    EXPECT_EQ(drawnSpan(50), std::make_pair(88, 119)) << "a given key frame adds its offset also mirrored";
    const AnimatedSpriteDataManager* m = AnimatedSpriteDataManager::instance();
    // The lighter sprite holds one reference to the shared data.
    EXPECT_EQ(m->mItemTable.at(m->mNameTable.at("hud"))->refCount, 1);
}

namespace {
std::vector<std::string> gReports;
// Receives each report line once registered. Returning true lets the reported copy go ahead, which
// the test below relies on.
bool recordAndRecover(const char* line) {
    gReports.push_back(line);
    return true;
}
}  // namespace

// Copy construction, assignment and copying the lighter class are each reported once. Each copy
// takes a reference of its own: b makes 2, c makes 3, l1's load makes 4 and l2 makes 5.
TEST_F(AnimatedSpriteTest, ACopyIsReportedAndARecoveredCopyHoldsItsOwnReference) {
    gReports.clear();
    registerErrorFunc(&recordAndRecover);
    AnimatedModel2D a;
    ASSERT_TRUE(a.load("hud", 0, 0));
    a.mPosition = Math3D::vec3(px(30), px(40), Fixed());
    {
        AnimatedModel2D b(a);
        ASSERT_NE(b.controller(), nullptr);
        EXPECT_NE(b.controller(), a.controller()) << "a controller of its own";
        EXPECT_EQ(b.mPosition, a.mPosition);
        EXPECT_EQ(b.spriteData(), a.spriteData());
        EXPECT_EQ(a.spriteData()->refCount, 2);
        AnimatedModel2D c;
        c = a;
        EXPECT_EQ(a.spriteData()->refCount, 3);
        AnimatedModel2DLit l1;
        ASSERT_TRUE(l1.load("hud"));
        AnimatedModel2DLit l2(l1);
        EXPECT_EQ(a.spriteData()->refCount, 5);
    }
    // The handler is removed so that later tests do not record into gReports.
    registerErrorFunc(nullptr);
    EXPECT_EQ(a.spriteData()->refCount, 1) << "every copy gave its reference back";
    ASSERT_EQ(gReports.size(), 3u);
    // The report for AnimatedModel2D's copy constructor is matched against the text it actually
    // carries.
    EXPECT_NE(gReports[0].find("you call AnimatedModel2D::AnimatedModel2DLit !"), std::string::npos) << gReports[0];
    EXPECT_NE(gReports[1].find("you call AnimatedModel2D::operator= !"), std::string::npos) << gReports[1];
    EXPECT_NE(gReports[2].find("you call AnimatedModel2DLit::AnimatedModel2DLit !"), std::string::npos) << gReports[2];
}

TEST_F(AnimatedSpriteTest, TheZOffsetMovesDrawingAndResetClearsTheFrame) {
    AnimatedModel2D s;
    ASSERT_TRUE(s.load("hud", 0, 0));
    ASSERT_TRUE(s.startAnimation(0, 0, 0));
    s.update(Fixed(0.1));
    EXPECT_TRUE(s.layerExistNow(IMAGE_LAYER_0));
    EXPECT_FALSE(s.layerExistNow(IMAGE_LAYER_1)) << "the sprite has one layer";
    // The z of 10 moves drawing only through the ratio: x by 10 × 1 and y by 10 × 0.5, so the
    // 88..119 span becomes 98..129 and the top row moves from 42 to 47.
    s.mPosition = Math3D::vec3(px(100), px(50), px(10));
    s.setZOffsetRatio(Math3D::vec2(Fixed(1), Fixed(0.5)));
    draw(s);
    EXPECT_EQ(drawnSpan(55), std::make_pair(98, 129)) << "x + 10 x 1, y + 10 x 0.5";
    EXPECT_EQ(drawnSpan(46).first, -1);
    Math3D::aabb2 rect;
    ASSERT_TRUE(s.getCurrentRenderRect(rect));
    EXPECT_EQ(rect.min.x.raw(), px(98).raw());
    EXPECT_EQ(rect.min.y.raw(), px(47).raw());
    s.setZOffsetRatio(Math3D::vec2());
    ASSERT_TRUE(s.getCurrentRenderRect(rect));
    EXPECT_EQ(rect.min.x.raw(), px(88).raw()) << "a zero ratio turns the offset off";
    AnimBox box;
    // Without the z offset the box's x0 is 100 - 4 = 96, and the align offset of 4 is reported
    // unchanged.
    ASSERT_TRUE(s.getCurrentBoxNoAlign(box, KEYFRAME_BOX_0, 1));
    EXPECT_EQ(box.x0.raw(), px(96).raw());
    EXPECT_EQ(box.alignX.raw(), px(4).raw()) << "the align offsets stay";
    // reset puts the track time back to 0 and marks the output frame invalid. After that, every
    // query that needs a current frame fails.
    ASSERT_TRUE(s.reset(1));
    EXPECT_EQ(s.controller()->track().time.raw(), 0);
    EXPECT_EQ(s.output().valid, 0);
    AnimBox collision;
    EXPECT_FALSE(s.getCurrentCollisionBox(collision)) << "the frame is no longer valid";
}

// A placed sprite keeps nothing in an archive: storing it writes no byte
// and no object, reading it reads none, and the sprite goes on drawing the
// frame it had.
TEST_F(AnimatedSpriteTest, ASpriteStoresAndReadsNothingInAnArchive) {
    // The sprite is stopped part-way through a frame so that any reading that changed its time,
    // animation or drawing would show.
    AnimatedModel2D s;
    ASSERT_TRUE(s.load("hud", 0, 0));
    ASSERT_TRUE(s.startAnimation(0, 0, 0));
    s.update(Fixed(0.25));
    s.mPosition = Math3D::vec3(px(100), px(50), Fixed());
    const int32_t time = s.controller()->track().time.raw();
    {
        // The storing archive lives in its own block, so it is destroyed before the same file is
        // opened for reading.
        BinArchive store(folder.file("sprite.bin").c_str(), true);
        s.Serialize(store);
        EXPECT_EQ(store.GetUsedSize(), 0u);
        EXPECT_EQ(store.GetStoredCount(), 0);
        EXPECT_EQ(store.GetLastError(), ARCHIVE_OK);
    }
    BinArchive read(folder.file("sprite.bin").c_str(), false);
    read.Read();
    s.Serialize(read);
    EXPECT_EQ(read.GetLastError(), ARCHIVE_OK);
    EXPECT_EQ(s.getCurrentAnimationID(), 0);
    EXPECT_EQ(s.controller()->track().time.raw(), time);
    draw(s);
    // The frame still covers 88..119, so x = 95 is column 7, inside the red part after the white
    // first column.
    EXPECT_EQ(qzk_test::readPixel(95, 50), kRed) << "the frame it had before";
}
