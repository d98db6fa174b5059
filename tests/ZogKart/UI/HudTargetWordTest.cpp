// The target-word display over the sample title's layout and sheets: its
// pictures read back at their layout places, the rank frame of the
// player's place, the collected letter's flight (150 pixels in 0.5 s, then
// a one-second pulse) with the yellow prefix held back meanwhile, the word
// gone once all words are spelled, and a display without a layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "General/RenderSystem/AnimatedSprite/AnimatedSpriteDataManager.h"
#include "General/RenderSystem/Draw2D/AnimatedModel2DRender.h"
#include "General/RenderSystem/Font/XFontManager.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/TargetWordView.h"
#include "ZogKart/UI/HudObject.h"
#include "ZogKart/UI/Hud_TargetWord.h"
#include "tests/RacingEngine/Display/SampleTitleArchiveTest.h"
#include "tests/Support/Services.h"
#include "tests/ZogKart/UI/HudTestKit.h"

namespace hud_target_word_test {

using qzk_test::pixelAt;
using qzk_test::Rgba;

constexpr fx32 kFrame = 68;  // 1/60 s

// A word game spelling "cat" with the player's next letter at next; the
// refresh after a landing moves next on, as the bubbles move on.
class Word : public TargetWordView {
public:
    const std::string& getCurrentAnswer() const override { return answer; }
    int getNextLetterIndexInAnswer() const override { return next; }
    void refreshCorrectAnswerIndex() override {
        ++refreshes;
        ++next;
    }
    bool isDone() const override { return done; }
    float getWordOpacity() const override { return opacity; }

    std::string answer = "cat";
    int next = 2;
    int refreshes = 0;
    bool done = false;
    float opacity = 1.0f;
};

// Six karts, the player's placed at array index place (the others CPU).
class TargetWordHudTest : public samplefix::SampleTitleArchiveTest {
protected:
    void SetUp() override {
        samplefix::SampleTitleArchiveTest::SetUp();
        // What the display makes by its use.
        life.clearAtEnd<AnimatedModel2DRender>();
        life.clearAtEnd<AnimatedSpriteDataManager>();
        life.clearAtEnd<XFontManager>();
        for (int i = 0; i < 6; ++i) {
            karts[i].mCarIndex = i;
            karts[i].mType = i == 0 ? Car::TYPE_PLAYER : Car::TYPE_CPU;
        }
        race.mPlayerCar = &karts[0];
        placePlayer(0);
        scene.mRace = &race;
        gScene = &scene;
        qzk_test::captureStdout([&] { hud.init(manager.get()); });
        hud.setWordGame(&word);
        recorder.install();
    }
    void TearDown() override {
        recorder.uninstall();
        hud.unInit();
        gScene = nullptr;
        scene.mRace = nullptr;
        race.mCars.clear();
        race.mPlayerCar = nullptr;
        life.stopAll();
        samplefix::SampleTitleArchiveTest::TearDown();
    }
    void placePlayer(int place) {
        race.mCars.clear();
        for (int i = 1, cpu = 1; i <= 6; ++i) race.mCars.push_back(i - 1 == place ? &karts[0] : &karts[cpu++]);
        race.mCarNum = static_cast<int32_t>(race.mCars.size());
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) hud.update(kFrame);
    }

    qzk_test::Services life;
    Car karts[6];
    Race race;
    Scene scene;
    Hud_TargetWord hud;
    Word word;
    hudkit::Recorder recorder;
};

// The sample's rank frames are 32 x 24 from (0, 176) of the 256 x 256
// sheet: steps of 512 in u and 384 in v, three frames to a column.
TEST_F(TargetWordHudTest, ThePlayersPlacePicksTheRankFrame) {
    const struct {
        int place, left, top;
    } cases[] = {{0, 0, 2816}, {1, 0, 3200}, {2, 0, 3584}, {3, 512, 2816}, {5, 512, 3584}};
    for (const auto& c : cases) {
        placePlayer(c.place);
        hud.update(kFrame);
        const HudObject* rank = hud.rankPicture();
        EXPECT_EQ(rank->mLeftU, c.left) << c.place;
        EXPECT_EQ(rank->mRightU, c.left + 512) << c.place;
        EXPECT_EQ(rank->mTopV, c.top) << c.place;
        EXPECT_EQ(rank->mBottomV, c.top + 384) << c.place;
    }
}

// The layout's pictures at their places: the coin's bright middle at
// (128 + 8, 6 + 8), the map's ground at (248, 168), the sheet's first rank
// frame at (280, 32), nothing between them.
TEST_F(TargetWordHudTest, PicturesAtTheirLayoutPixels) {
    hud.update(kFrame);
    const std::vector<Rgba> shot = qzk_test::screenShot([&] { hud.render(); });
    EXPECT_EQ(pixelAt(shot, 136, 14), (Rgba{0xff, 0xe0, 0x60, 255}));
    EXPECT_EQ(pixelAt(shot, 250, 170), (Rgba{0x1a, 0x5a, 0x1a, 255}));
    EXPECT_EQ(pixelAt(shot, 160, 120), qzk_test::kBlack);
    EXPECT_EQ(pixelAt(shot, 240, 150), qzk_test::kBlack);
    EXPECT_EQ(hud.mCoinPos.x, 148);
    EXPECT_EQ(hud.mWordPos.y, 44);
}

// Without font metrics the letter's place is the word's point (160, 44):
// 150 pixels off it flies 2048 (0.5 s), landing on the 31st frame; the
// pulse then runs until its timer reaches 1.0 s, the 61st frame.
TEST_F(TargetWordHudTest, ALetterFliesHalfASecondThenPulsesASecond) {
    hud.startWordCollectEffect(Vector2Fx(10 * 4096, 44 * 4096), "a");
    EXPECT_EQ(hud.effectState(), Hud_TargetWord::kFlying);
    EXPECT_EQ(hud.effectTimer(), 2048);
    frames(15);
    EXPECT_NEAR(hud.effectPosition().x / 4096.0, 10 + 300 * 15 * 68 / 4096.0, 0.01);
    frames(15);
    EXPECT_EQ(hud.effectState(), Hud_TargetWord::kFlying);
    EXPECT_EQ(word.refreshes, 0);
    frames(1);
    EXPECT_EQ(hud.effectState(), Hud_TargetWord::kPulsing);
    EXPECT_EQ(hud.effectPosition().x, 160 * 4096);
    EXPECT_EQ(hud.effectPosition().y, 44 * 4096);
    EXPECT_EQ(word.refreshes, 1);
    float highest = 1.0f;
    for (int i = 0; i < 60; ++i) {
        hud.update(kFrame);
        EXPECT_EQ(hud.effectState(), Hud_TargetWord::kPulsing) << i;
        EXPECT_GE(hud.effectScale(), 1.0f) << i;
        EXPECT_LE(hud.effectScale(), 1.5f) << i;
        highest = std::max(highest, hud.effectScale());
    }
    EXPECT_GT(highest, 1.46f);
    frames(1);
    EXPECT_EQ(hud.effectState(), Hud_TargetWord::kIdle);
    EXPECT_EQ(hud.effectScale(), 1.0f);
    EXPECT_EQ(hud.effectLetter(), "");
    EXPECT_EQ(word.refreshes, 1);
}

// The display draws the time, the lap, the word's shadow and the word, then
// the yellow prefix: while "a" (collected with the next letter at 2) flies,
// none and the letter alone; while it pulses, "c" and the letter; once the
// pulse ends, "ca". Without a profile no coins are drawn.
TEST_F(TargetWordHudTest, TheFlyingLetterStaysOutOfThePrefix) {
    auto texts = [&] {
        recorder.lines.clear();
        hud.render();
        return recorder.lines;
    };
    const std::vector<std::string> head = {"font 0 at 232,6 (255,255,16,255): 0:00",
                                           "font 0 at 54,207 (255,255,255,255): 1", "font 4 at 160,44 (0,0,0,80): cat",
                                           "font 5 at 160,44 (0,0,0,255): cat"};
    auto withTail = [&](std::vector<std::string> tail) {
        std::vector<std::string> all = head;
        all.insert(all.end(), tail.begin(), tail.end());
        return all;
    };
    word.next = 2;
    hud.startWordCollectEffect(Vector2Fx(10 * 4096, 44 * 4096), "a");
    frames(1);
    EXPECT_EQ(texts(), withTail({"font 4 at 14,44 (255,255,0,255): a"}));  // 10 + 300 x 68 / 4096 pixels
    frames(30);
    EXPECT_EQ(texts(), withTail({"font 4 at 160,44 (255,255,0,255): c", "font 4 at 160,44 (255,255,0,255): a"}));
    frames(61);
    EXPECT_EQ(hud.effectState(), Hud_TargetWord::kIdle);
    EXPECT_EQ(texts(), withTail({"font 4 at 160,44 (255,255,0,255): ca"}));
}

TEST_F(TargetWordHudTest, OnceEveryWordIsSpelledOnlyLapCoinsAndTimeStay) {
    word.done = true;
    hud.startWordCollectEffect(Vector2Fx(10 * 4096, 44 * 4096), "a");
    recorder.lines.clear();
    hud.render();
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"font 0 at 232,6 (255,255,16,255): 0:00",
                                                        "font 0 at 54,207 (255,255,255,255): 1"}));
}

// The word fades with the game's opacity: alpha 255 x 0.5, truncated.
TEST_F(TargetWordHudTest, TheWordTakesTheGamesOpacity) {
    word.opacity = 0.5f;
    recorder.lines.clear();
    hud.render();
    ASSERT_EQ(recorder.lines.size(), 5u);
    EXPECT_EQ(recorder.lines[3], "font 5 at 160,44 (0,0,0,127): cat");
    EXPECT_EQ(recorder.lines[4], "font 4 at 160,44 (255,255,0,127): c");
}

// The next frame's drawing finds the current colour and the client arrays as
// it left them: its quad (white texel, vertex array only) over the display
// takes its own orange, not the display's texts' colour nor the colour and
// texture coordinates of the display's batch.
TEST_F(TargetWordHudTest, TheNextFramesDrawFindsItsColourAndArrays) {
    hud.update(kFrame);
    word.next = 2;
    hud.startWordCollectEffect(Vector2Fx(10 * 4096, 44 * 4096), "a");
    frames(1);
    GLuint white = 0;
    glGenTextures(1, &white);
    glBindTexture(GL_TEXTURE_2D, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    const Rgba texel = qzk_test::kWhite;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &texel);
    const GLshort corners[8] = {100, 150, 100, 190, 140, 150, 140, 190};
    const std::vector<Rgba> shot = qzk_test::screenShot([&] {
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glEnableClientState(GL_VERTEX_ARRAY);
        glColor4ub(255, 128, 0, 255);
        hud.render();
        glBindTexture(GL_TEXTURE_2D, white);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
        glMultiTexCoord4f(GL_TEXTURE0, 0.5f, 0.5f, 0.0f, 1.0f);
        glVertexPointer(2, GL_SHORT, 0, corners);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    });
    glDeleteTextures(1, &white);
    for (int x = 101; x < 140; x += 6)
        for (int y = 151; y < 190; y += 6) ASSERT_EQ(pixelAt(shot, x, y), (Rgba{255, 128, 0, 255})) << x << "," << y;
    EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    EXPECT_TRUE(glIsEnabled(GL_VERTEX_ARRAY));
}

}  // namespace hud_target_word_test

namespace hud_target_word_bare_test {

// No layout, no sheets, no scene: traced, nothing drawn, no crash.
class BareTargetWordTest : public qzk_test::GLContextTest {
protected:
    void SetUp() override { life.clearAtEnd<XFontManager>(); }
    void TearDown() override {
        hud.unInit();
        life.stopAll();
    }
    qzk_test::Services life;
    Hud_TargetWord hud;
};

TEST_F(BareTargetWordTest, WithoutALayoutTheDisplayRunsEmpty) {
    const std::string out = qzk_test::captureStdout([&] { hud.init(nullptr); });
    EXPECT_NE(out.find("Target-word display: the sheet 0 (file -1) did not load."), std::string::npos) << out;
    qzk_test::captureStdout([&] {
        hud.startWordCollectEffect(Vector2Fx(0, 0), "x");
        for (int i = 0; i < 100; ++i) hud.update(68);
    });
    EXPECT_EQ(hud.effectState(), Hud_TargetWord::kIdle);
    const std::vector<qzk_test::Rgba> shot = qzk_test::screenShot([&] { hud.render(); });
    for (int y = 0; y < qzk_test::kScreenHeight; y += 7)
        for (int x = 0; x < qzk_test::kScreenWidth; x += 7)
            ASSERT_EQ(pixelAt(shot, x, y), qzk_test::kBlack) << x << "," << y;
}

}  // namespace hud_target_word_bare_test
