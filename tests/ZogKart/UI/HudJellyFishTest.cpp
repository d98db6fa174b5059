// The jellyfish display over the sample title's layout and sheets: the
// portraits given their drivers' rows on the first update only, the catch
// effect's bubbles and clouds read back at their places for a word of 4 and
// of 5 letters, the wrong answer's mark and yellow pulse for 1.0 s, the
// right answer's 1.0 s flight of the figure into the player's count with
// the bottle's swell and snap back, the word's fonts (mirrored for type 6),
// the counts' colours and a portrait's two-second blink; the bottle's
// resizing against hand-worked fx32 divisions.
#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "General/External/waf/wafexp.h"
#include "General/RenderSystem/AnimatedSprite/AnimatedSpriteDataManager.h"
#include "General/RenderSystem/Draw2D/AnimatedModel2DRender.h"
#include "General/RenderSystem/Font/XFontManager.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumManager.h"
#include "ZogKart/Race/TutorialJellyFishRace.h"
#include "ZogKart/UI/HudObject.h"
#include "ZogKart/UI/Hud_JellyFish.h"
#include "tests/RacingEngine/Model/SampleTitleFigureTest.h"
#include "tests/Support/Services.h"

namespace hud_jellyfish_test {

using qzk_test::pixelAt;
using qzk_test::Rgba;

constexpr fx32 kFrame = 64;  // 1/64 s: 64 frames make exactly one second
// The sample sheets' flat colours.
constexpr Rgba kBubble{0x80, 0x60, 0xff, 255}, kLittleCloud{0xf0, 0xf0, 0xf0, 255}, kBigCloud{0xc0, 0xa0, 0x80, 255},
    kRightMark{0x20, 0xe0, 0x20, 255}, kWrongMark{0xff, 0x20, 0x20, 255}, kBottle{0x20, 0x60, 0xa0, 255};
// The portrait sheet's rows 0 to 6.
constexpr Rgba kRow[7] = {{0xe0, 0x40, 0x40, 255}, {0x40, 0xc0, 0x40, 255}, {0x40, 0x40, 0xe0, 255},
                          {0xe0, 0xe0, 0x40, 255}, {0x40, 0xe0, 0xe0, 255}, {0xe0, 0x40, 0xe0, 255},
                          {0xe0, 0x90, 0x40, 255}};

// Each text with its font, colour and the model-view matrix's x scale and
// translation at the time it was drawn.
struct Text {
    int font, x, y;
    uint8_t colour[4];
    float scaleX, scaleY, moveX, moveY;
    std::string text;
};
std::vector<Text>* gTexts = nullptr;

void recordText(int font, int x, int y, const char* text, const uint8_t c[4]) {
    GLfloat m[16] = {};
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    if (gTexts != nullptr) gTexts->push_back({font, x, y, {c[0], c[1], c[2], c[3]}, m[0], m[5], m[12], m[13], text});
}

// Six karts of car indices 0 to 5, the player's kart 0.
class JellyFishHudTest : public figfix::SampleTitleFigureTest {
protected:
    void SetUp() override {
        figfix::SampleTitleFigureTest::SetUp();
        // What the displays make by their use.
        life.clearAtEnd<AnimatedModel2DRender>();
        life.clearAtEnd<AnimatedSpriteDataManager>();
        life.clearAtEnd<XFontManager>();
        for (int i = 0; i < 6; ++i) {
            karts[i].mCarIndex = i;
            karts[i].mType = i == 0 ? Car::TYPE_PLAYER : Car::TYPE_CPU;
            race.mCars.push_back(&karts[i]);
            race.mCarNum = static_cast<int32_t>(race.mCars.size());
        }
        race.mPlayerCar = &karts[0];
        scene.mRace = &race;
        gScene = &scene;
        saved = HudManager::sTextDrawer;
        HudManager::sTextDrawer = recordText;
        gTexts = &texts;
    }
    void TearDown() override {
        for (Hud_JellyFish* hud : made) {
            hud->unInit();
            delete hud;
        }
        HudManager::sTextDrawer = saved;
        gTexts = nullptr;
        gScene = nullptr;
        scene.mRace = nullptr;
        race.mCars.clear();
        race.mPlayerCar = nullptr;
        life.stopAll();
        figfix::SampleTitleFigureTest::TearDown();
    }
    Hud_JellyFish& makeHud() {
        made.push_back(new Hud_JellyFish());
        const std::string out = qzk_test::captureStdout([&] { made.back()->init(manager.get()); });
        EXPECT_EQ(out.find("Jellyfish display"), std::string::npos) << out;
        EXPECT_EQ(out.find("Warning"), std::string::npos) << out;
        return *made.back();
    }
    static void frames(Hud_JellyFish& hud, int n) {
        for (int i = 0; i < n; ++i) hud.update(kFrame);
    }
    std::vector<Rgba> shot(Hud_JellyFish& hud) {
        texts.clear();
        return qzk_test::screenShot([&] { hud.render(); });
    }
    // The catch of word, run until the word waits in its cloud.
    void catchWord(Hud_JellyFish& hud, const std::string& word, ANSWER_TYPE type = 0) {
        hud.startJellyFishCatchEffect(word, type, Vector2Fx(0, 0));
        frames(hud, 21);  // three times 7 frames: 448 raw exceeds 0.1 s
        ASSERT_EQ(hud.catchState(), Hud_JellyFish::kWaiting);
    }

    qzk_test::Services life;
    Car karts[6];
    Race race;
    Scene scene;
    std::vector<Hud_JellyFish*> made;
    std::vector<Text> texts;
    HudManager::TextDrawer saved = nullptr;
};

// Driver type d shows row {3, 2, 4, 1, 0, 5, 6}[d]; portrait i stands 20
// pixels (16 + 4) under portrait i - 1. A change of driver after the first
// update moves nothing.
TEST_F(JellyFishHudTest, PortraitsTakeTheirDriversRowsOnTheFirstUpdateOnly) {
    const struct {
        int drivers[6];
        int rows[6];
    } cases[] = {{{0, 1, 2, 3, 4, 5}, {3, 2, 4, 1, 0, 5}}, {{6, 5, 4, 3, 2, 1}, {6, 5, 0, 1, 4, 2}}};
    for (const auto& c : cases) {
        for (int i = 0; i < 6; ++i) karts[i].mDriverType = CarDriverInfo::DriverType(c.drivers[i]);
        Hud_JellyFish& hud = makeHud();
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(hud.portrait(i)->mY, 52 * 4096) << i;
            EXPECT_EQ(hud.portrait(i)->mTopV, 1024) << i;  // 64 / 256
        }
        hud.update(kFrame);
        karts[0].mDriverType = CarDriverInfo::DriverType(c.drivers[1]);
        hud.update(kFrame);
        const std::vector<Rgba> pixels = shot(hud);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(hud.portrait(i)->mY, (52 + 20 * i) * 4096) << i;
            EXPECT_EQ(hud.portrait(i)->mTopV, 1024 + 256 * c.rows[i]) << i;  // 16 / 256 a row
            EXPECT_EQ(pixelAt(pixels, 12, 60 + 20 * i), kRow[c.rows[i]]) << i;
            EXPECT_EQ(pixelAt(pixels, 28, 57 + 20 * i), kBottle) << i;  // kart i's bottle, 4 pixels up
        }
        EXPECT_EQ(pixelAt(pixels, 12, 60 + 20 * 6), qzk_test::kBlack);
    }
}

// A 4-letter word: the bubbles at (142, 80), (123, 64), (115, 40), one
// every tenth of a second, then the little cloud; the big cloud and the
// marks stay hidden.
TEST_F(JellyFishHudTest, AFourLetterWordRisesToTheLittleCloud) {
    Hud_JellyFish& hud = makeHud();
    hud.startJellyFishCatchEffect("fish", 0, Vector2Fx(5 * 4096, 5 * 4096));
    const struct { int x, y; } places[] = {{142, 80}, {123, 64}, {115, 40}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(hud.bubble(i)->mX, places[i].x * 4096) << i;
        EXPECT_EQ(hud.bubble(i)->mY, places[i].y * 4096) << i;
    }
    std::vector<Rgba> pixels = shot(hud);
    EXPECT_EQ(pixelAt(pixels, 146, 84), kBubble);
    EXPECT_EQ(pixelAt(pixels, 129, 70), qzk_test::kBlack);
    frames(hud, 6);  // 384 raw: not yet above 0.1 s
    EXPECT_EQ(hud.catchState(), Hud_JellyFish::kFirstBubble);
    frames(hud, 1);
    EXPECT_EQ(hud.catchState(), Hud_JellyFish::kSecondBubble);
    pixels = shot(hud);
    EXPECT_EQ(pixelAt(pixels, 129, 70), kBubble);
    EXPECT_EQ(pixelAt(pixels, 124, 49), qzk_test::kBlack);
    frames(hud, 7);
    EXPECT_EQ(hud.catchState(), Hud_JellyFish::kThirdBubble);
    EXPECT_EQ(pixelAt(shot(hud), 85, 26), qzk_test::kBlack);
    frames(hud, 7);
    EXPECT_EQ(hud.catchState(), Hud_JellyFish::kWaiting);
    pixels = shot(hud);
    EXPECT_EQ(pixelAt(pixels, 124, 49), kBubble);
    EXPECT_EQ(pixelAt(pixels, 85, 26), kLittleCloud);
    EXPECT_EQ(pixelAt(pixels, 66, 26), qzk_test::kBlack);   // inside the big cloud only
    EXPECT_EQ(pixelAt(pixels, 110, 26), qzk_test::kBlack);  // the cloud's window, no mark
    frames(hud, 100);
    EXPECT_EQ(hud.catchState(), Hud_JellyFish::kWaiting);
}

// A 5-letter word: the third bubble centred 44 left of and 32 under the
// answer position (110, 26), its size 32 x 0.6 = 78656 raw; the second half
// way from the first (fx32 product by 2048); then the big cloud.
TEST_F(JellyFishHudTest, AFiveLetterWordRisesToTheBigCloud) {
    Hud_JellyFish& hud = makeHud();
    EXPECT_EQ(hud.bubble(2)->mWidth, 78656);
    catchWord(hud, "fishy");
    EXPECT_EQ(hud.bubble(2)->mX, 231008);  // 66 x 4096 - 39328
    EXPECT_EQ(hud.bubble(2)->mY, 198240);  // 58 x 4096 - 39328
    EXPECT_EQ(hud.bubble(1)->mX, 406320);  // (581632 + 231008) / 2
    EXPECT_EQ(hud.bubble(1)->mY, 262960);  // (327680 + 198240) / 2
    const std::vector<Rgba> pixels = shot(hud);
    EXPECT_EQ(pixelAt(pixels, 66, 26), kBigCloud);
    EXPECT_EQ(pixelAt(pixels, 85, 26), kBigCloud);
    EXPECT_EQ(pixelAt(pixels, 66, 58), kBubble);
    EXPECT_EQ(pixelAt(pixels, 104, 68), kBubble);
}

// Wrong: the mark in the cloud's window and the word yellow and pulsing
// (1.0 to 1.5) for 0.6 s + 0.4 s; nothing flies, no rainbow; at the end every
// catch picture is gone.
TEST_F(JellyFishHudTest, AWrongAnswerPulsesYellowForOneSecond) {
    Hud_JellyFish& hud = makeHud();
    catchWord(hud, "fish");
    hud.startJellyFishAnsweringEffect(0, Vector2Fx(237 * 4096, 61 * 4096));
    EXPECT_FALSE(hud.isFlying());
    EXPECT_EQ(hud.rainbow().getState(), HudRainbow::kOff);
    std::vector<Rgba> pixels = shot(hud);
    EXPECT_EQ(pixelAt(pixels, 110, 26), kWrongMark);
    EXPECT_EQ(pixelAt(pixels, 85, 26), kLittleCloud);
    float lowest = 2.0f, highest = 0.0f;
    int frame = 0;
    for (; hud.catchState() != Hud_JellyFish::kIdle && frame < 200; ++frame) {
        hud.update(kFrame);
        lowest = std::min(lowest, hud.wordScale());
        highest = std::max(highest, hud.wordScale());
        if (frame == 38) EXPECT_EQ(hud.catchState(), Hud_JellyFish::kEnding);  // 39 x 64 >= 2458
        if (frame == 37) EXPECT_EQ(hud.catchState(), Hud_JellyFish::kAnswering);
    }
    EXPECT_EQ(frame, 39 + 26);  // then 26 x 64 >= 1638: 1.016 s in all
    EXPECT_GE(lowest, 1.0f);
    EXPECT_EQ(highest, 1.5f);
    EXPECT_FALSE(hud.isFlying());
    pixels = shot(hud);
    for (auto [x, y] : {std::pair{110, 26}, {85, 26}, {146, 84}, {129, 70}, {124, 49}})
        EXPECT_EQ(pixelAt(pixels, x, y), qzk_test::kBlack) << x << "," << y;
}

// The word's drawing while it waits and after each answer: its colour, the
// matrix's scale (the pulse) and its place, centred on the answer position.
TEST_F(JellyFishHudTest, TheWordIsYellowThenGreenOrYellowAndPulsing) {
    Hud_JellyFish& hud = makeHud();
    auto word = [&]() -> Text {
        shot(hud);
        for (const Text& t : texts)
            if (t.text == "fish") return t;
        ADD_FAILURE() << "no word drawn";
        return Text{};
    };
    hud.startJellyFishCatchEffect("fish", 0, Vector2Fx(0, 0));
    shot(hud);
    for (const Text& t : texts) EXPECT_NE(t.text, "fish");  // no word until it waits
    frames(hud, 21);
    Text t = word();
    EXPECT_EQ((std::vector<int>{t.colour[0], t.colour[1], t.colour[2], t.colour[3]}),
              (std::vector<int>{255, 255, 51, 255}));
    EXPECT_EQ(t.moveX, 110.0f);
    EXPECT_EQ(t.moveY, 26.0f);
    EXPECT_EQ(t.scaleX, 1.0f);
    for (int right : {0, 1}) {
        hud.startJellyFishCatchEffect("fish", 0, Vector2Fx(0, 0));
        frames(hud, 21);
        hud.startJellyFishAnsweringEffect(right, Vector2Fx(37 * 4096, 161 * 4096));
        frames(hud, 10);  // 2.2 x 640 / 4096 above 1.0
        t = word();
        EXPECT_EQ((std::vector<int>{t.colour[0], t.colour[1], t.colour[2], t.colour[3]}),
                  (right ? std::vector<int>{0, 255, 0, 255} : std::vector<int>{255, 255, 0, 255}));
        EXPECT_NEAR(t.scaleX, 1.0f + 2.2f * 640.0f / 4096.0f, 1e-4);
        EXPECT_EQ(t.scaleY, t.scaleX);
        EXPECT_EQ(t.moveX, 110.0f);
    }
}

// Answer types: 0 and 7 in font 6, 1 to 5 in font 7, 6 in font 6 mirrored
// left to right, 8 not at all.
TEST_F(JellyFishHudTest, TheAnswerTypePicksTheWordsFontAndMirror) {
    Hud_JellyFish& hud = makeHud();
    const struct {
        ANSWER_TYPE type;
        int font;  // -1: not drawn
        float scaleX;
    } cases[] = {{0, 6, 1}, {1, 7, 1}, {3, 7, 1}, {5, 7, 1}, {6, 6, -1}, {7, 6, 1}, {8, -1, 1}};
    for (const auto& c : cases) {
        catchWord(hud, "bird", c.type);
        EXPECT_EQ(hud.answerType(), c.type);
        shot(hud);
        std::vector<Text> words;
        for (const Text& t : texts)
            if (t.text == "bird") words.push_back(t);
        if (c.font < 0) {
            EXPECT_TRUE(words.empty()) << c.type;
            continue;
        }
        ASSERT_EQ(words.size(), 1u) << c.type;
        EXPECT_EQ(words[0].font, c.font) << c.type;
        EXPECT_EQ(words[0].scaleX, c.scaleX) << c.type;
        EXPECT_EQ(words[0].scaleY, 1.0f) << c.type;
    }
}

// From 200 pixels right of the player's count (37, 61): 200 pixels at 200
// a second end on the 64th frame of 1/64 s, exactly on the count, the model
// shrinking by 45 / 64 a frame from 50 to 5. The next frame the bottle
// starts swelling by 0.8 a second; 26 frames later (0.4 s) it snaps back to
// its size and place and the effect ends.
TEST_F(JellyFishHudTest, ARightAnswerFliesOneSecondIntoTheSwellingBottle) {
    Hud_JellyFish& hud = makeHud();
    catchWord(hud, "fish");
    const HudObject before = *hud.bottle();
    hud.startJellyFishAnsweringEffect(1, Vector2Fx(237 * 4096, 61 * 4096));
    EXPECT_TRUE(hud.isFlying());
    EXPECT_EQ(hud.modelScale(), 50.0f);
    EXPECT_NE(hud.rainbow().getState(), HudRainbow::kOff);
    auto lit = [](const std::vector<Rgba>& pixels) {
        int count = 0;
        for (int y = 21; y < 101; ++y)
            for (int x = 197; x < 277; ++x) count += pixelAt(pixels, x, y) != qzk_test::kBlack;
        return count;
    };
    std::vector<Rgba> pixels = shot(hud);
    EXPECT_EQ(pixelAt(pixels, 110, 26), kRightMark);
    EXPECT_GT(lit(pixels), 100);  // the figure, 50 pixels to the unit
    frames(hud, 63);
    EXPECT_TRUE(hud.isFlying());
    EXPECT_EQ(hud.modelScale(), 50.0f - 63 * 0.703125f);
    EXPECT_EQ(hud.catchState(), Hud_JellyFish::kAnswering);
    frames(hud, 1);
    EXPECT_FALSE(hud.isFlying());
    EXPECT_EQ(hud.modelScale(), 5.0f);
    EXPECT_EQ(hud.flightPoint().x, 37 * 4096);
    EXPECT_EQ(hud.flightPoint().y, 61 * 4096);
    EXPECT_EQ(lit(shot(hud)), 0);
    frames(hud, 1);
    EXPECT_EQ(hud.catchState(), Hud_JellyFish::kEnding);
    EXPECT_EQ(hud.bottleScale(), 1.0f);
    float highest = 1.0f;
    for (int i = 0; i < 25; ++i) {
        hud.update(kFrame);
        ASSERT_EQ(hud.catchState(), Hud_JellyFish::kEnding) << i;
        highest = std::max(highest, hud.bottleScale());
        EXPECT_GT(hud.bottle()->mWidth, before.mWidth) << i;
    }
    EXPECT_NEAR(highest, 1.0f + 25 * 0.0125f, 1e-5);  // 0.8 x 64 / 4096 a frame
    EXPECT_LE(highest, 1.32f);
    frames(hud, 1);
    EXPECT_EQ(hud.catchState(), Hud_JellyFish::kIdle);
    EXPECT_EQ(hud.bottleScale(), 1.0f);
    EXPECT_EQ(hud.bottle()->mWidth, before.mWidth);
    EXPECT_EQ(hud.bottle()->mHeight, before.mHeight);
    EXPECT_EQ(hud.bottle()->mX, before.mX);
    EXPECT_EQ(hud.bottle()->mY, before.mY);
    EXPECT_EQ(pixelAt(shot(hud), 110, 26), qzk_test::kBlack);
}

// A right answer caught on the count itself has no flight time to shrink
// the model over (45 / 0 s): the flight ends at the next update with the
// model's scale unchanged and finite, and the effect goes on to its end.
TEST_F(JellyFishHudTest, ARightAnswerOnTheCountItselfEndsItsFlightAtOnce) {
    Hud_JellyFish& hud = makeHud();
    catchWord(hud, "fish");
    hud.startJellyFishAnsweringEffect(1, Vector2Fx(37 * 4096, 61 * 4096));
    EXPECT_TRUE(hud.isFlying());
    hud.update(kFrame);
    EXPECT_FALSE(hud.isFlying());
    EXPECT_EQ(hud.modelScale(), 50.0f);
    hud.update(kFrame);
    EXPECT_EQ(hud.catchState(), Hud_JellyFish::kEnding);
    frames(hud, 26);
    EXPECT_EQ(hud.catchState(), Hud_JellyFish::kIdle);
    EXPECT_EQ(hud.bottleScale(), 1.0f);
}

// The bottle is 30 x 18 at (22, 48), its centre (151552, 233472) raw.
// Hand-worked: 1.32 is 5407 raw; 122880 x 5407 / 4096 = 162210 and
// 73728 x 5407 / 4096 = 97326, both exactly; the halves 81105 and 48663.
// Back from 1.32 the divisions are exact too (5407 x 122880 = 162210 x 4096).
// From 1.3 (5325 raw) to 1.0 the width is 122880 x 4096 / 5325 = 94519.5 ->
// 94519, its half 47259.
TEST_F(JellyFishHudTest, TheBottleResizesAboutItsCentre) {
    Hud_JellyFish& hud = makeHud();
    HudObject* bottle = hud.bottle();
    ASSERT_EQ(bottle->mWidth, 122880);
    ASSERT_EQ(bottle->mX, 90112);
    ASSERT_EQ(bottle->mY, 196608);
    hud.recalBottleHudObjectByScale(1.0f, 1.32f);
    EXPECT_EQ(bottle->mWidth, 162210);
    EXPECT_EQ(bottle->mHeight, 97326);
    EXPECT_EQ(bottle->mX, 151552 - 81105);
    EXPECT_EQ(bottle->mY, 233472 - 48663);
    hud.recalBottleHudObjectByScale(1.32f, 1.0f);
    EXPECT_EQ(bottle->mWidth, 122880);
    EXPECT_EQ(bottle->mHeight, 73728);
    EXPECT_EQ(bottle->mX, 90112);
    EXPECT_EQ(bottle->mY, 196608);
    hud.recalBottleHudObjectByScale(1.3f, 1.0f);
    EXPECT_EQ(bottle->mWidth, 94519);
    EXPECT_EQ(bottle->mX, 151552 - 47259);
}

// The player's count pink, the others orange, each centred on its place
// 20 pixels apart (no font metrics: at the place itself).
TEST_F(JellyFishHudTest, CountsArePinkForThePlayerAndOrangeForTheOthers) {
    Hud_JellyFish& hud = makeHud();
    for (int i = 0; i < 6; ++i) karts[i].mJellyFishCount = 3 + i;
    hud.update(kFrame);
    shot(hud);
    std::vector<std::string> counts;
    for (const Text& t : texts) {
        if (t.font != 6) continue;
        counts.push_back(std::to_string(t.x) + "," + std::to_string(t.y) + " " + std::to_string(t.colour[0]) + " " +
                         std::to_string(t.colour[1]) + " " + std::to_string(t.colour[2]) + " " +
                         std::to_string(t.colour[3]) + " " + t.text);
    }
    EXPECT_EQ(counts, (std::vector<std::string>{"37,61 255 153 153 255 3", "37,81 255 190 11 255 4",
                                                "37,101 255 190 11 255 5", "37,121 255 190 11 255 6",
                                                "37,141 255 190 11 255 7", "37,161 255 190 11 255 8"}));
}

// A two-second flash: the portrait's and the count's alpha run 0 -> 1 -> 0
// in half a second, four bright peaks, then stay opaque; the other karts'
// stay opaque throughout. At the dips the portrait reads back dark.
TEST_F(JellyFishHudTest, ATwoSecondFlashBlinksFourTimes) {
    Hud_JellyFish& hud = makeHud();
    hud.update(kFrame);
    hud.flashPlayerIcon(2);
    EXPECT_EQ(hud.flashState(2).alpha, 0.0f);
    int peaks = 0;
    float previous = 0.0f;
    bool rising = true;
    for (int i = 0; i < 128; ++i) {
        hud.update(kFrame);
        const float alpha = hud.flashState(2).alpha;
        if (rising && alpha < previous) ++peaks;
        rising = alpha >= previous;
        previous = alpha;
        ASSERT_EQ(hud.flashState(1).alpha, 1.0f);
        uint8_t r, g, b, a;
        hud.portrait(2)->getColor(r, g, b, a);
        ASSERT_EQ(a, static_cast<uint8_t>(static_cast<int>(alpha * 255.0f))) << i;
        if (i == 31) {  // 0.5 s: the first dip
            EXPECT_EQ(alpha, 0.0f);
            const std::vector<Rgba> pixels = shot(hud);
            EXPECT_EQ(pixelAt(pixels, 12, 100), qzk_test::kBlack);
            EXPECT_NE(pixelAt(pixels, 12, 80), qzk_test::kBlack);
            for (const Text& t : texts)
                if (t.font == 6 && t.y == 101) EXPECT_EQ(t.colour[3], 0);
        }
    }
    EXPECT_EQ(peaks, 4);
    hud.update(kFrame);
    EXPECT_EQ(hud.flashState(2).alpha, 1.0f);
    uint8_t r, g, b, a;
    hud.portrait(2)->getColor(r, g, b, a);
    EXPECT_EQ(a, 255);
}

// A new catch, a release and a reset all end the effect at once.
TEST_F(JellyFishHudTest, ReleaseResetAndANewCatchEndTheEffect) {
    Hud_JellyFish& hud = makeHud();
    catchWord(hud, "fishy");
    hud.disableJellyFishCatchEffect();
    EXPECT_EQ(hud.catchState(), Hud_JellyFish::kIdle);
    EXPECT_EQ(pixelAt(shot(hud), 66, 26), qzk_test::kBlack);
    catchWord(hud, "fishy");
    hud.startJellyFishAnsweringEffect(0, Vector2Fx(0, 0));
    hud.startJellyFishCatchEffect("cat", 0, Vector2Fx(0, 0));
    EXPECT_EQ(hud.catchState(), Hud_JellyFish::kFirstBubble);
    std::vector<Rgba> pixels = shot(hud);
    EXPECT_EQ(pixelAt(pixels, 110, 26), qzk_test::kBlack);
    EXPECT_EQ(pixelAt(pixels, 66, 26), qzk_test::kBlack);
    frames(hud, 21);
    hud.reset();
    EXPECT_EQ(hud.catchState(), Hud_JellyFish::kIdle);
    EXPECT_EQ(pixelAt(shot(hud), 85, 26), qzk_test::kBlack);
}

// Every picture of the sample's jellyfish layout, for six karts and both
// word lengths, lies on the 320 x 240 screen clear of the coin, the coin
// count (four digits, 80 x 26 pixels), the time under it (66 x 26 pixels)
// and the minimap.
TEST_F(JellyFishHudTest, TheSampleLayoutKeepsClearOfCoinsTimeAndMap) {
    Hud_JellyFish& hud = makeHud();
    hud.update(kFrame);
    struct Box {
        double x0, y0, x1, y1;
    };
    auto boxOf = [](const HudObject* o) {
        return Box{o->mX / 4096.0, o->mY / 4096.0, (o->mX + o->mWidth) / 4096.0, (o->mY + o->mHeight) / 4096.0};
    };
    std::vector<Box> boxes;
    for (int i = 0; i < 6; ++i) boxes.push_back(boxOf(hud.portrait(i)));
    for (int i = 0; i < 6; ++i) {
        Box bottle = boxOf(hud.bottle());
        bottle.y0 += 20 * i;
        bottle.y1 += 20 * i;
        boxes.push_back(bottle);
    }
    for (const HudObject* o : {hud.correctMark(), hud.wrongMark(), hud.littleCloud(), hud.bigCloud()})
        boxes.push_back(boxOf(o));
    for (const char* word : {"fish", "fishy"}) {
        hud.startJellyFishCatchEffect(word, 0, Vector2Fx(0, 0));
        for (int i = 0; i < 3; ++i) boxes.push_back(boxOf(hud.bubble(i)));
    }
    const int coinX = hud.mCoinPos.x, timeX = hud.mTimePos.x, timeY = hud.mTimePos.y;
    const Box taken[] = {{168, 6, 184, 22},
                         {double(coinX), 6, double(coinX + 80), 32},
                         {double(timeX), double(timeY), double(timeX + 66), double(timeY + 26)},
                         {248, 168, 312, 232}};
    for (const Box& b : boxes) {
        EXPECT_GE(b.x0, 0);
        EXPECT_GE(b.y0, 0);
        EXPECT_LE(b.x1, 320);
        EXPECT_LE(b.y1, 240);
        for (const Box& t : taken) {
            const bool apart = b.x1 <= t.x0 || t.x1 <= b.x0 || b.y1 <= t.y0 || t.y1 <= b.y0;
            EXPECT_TRUE(apart) << b.x0 << "," << b.y0 << " - " << b.x1 << "," << b.y1 << " overlaps " << t.x0 << ","
                               << t.y0;
        }
    }
    EXPECT_EQ(coinX, 188);
    EXPECT_EQ(timeX, 246);
    EXPECT_EQ(timeY, 32);
}

// The jellyfish lesson shows the jellyfish display, made over the race
// scene's texture manager (not the one handed to the race): its portraits
// and bottles read back at their places.
TEST_F(JellyFishHudTest, TheJellyFishLessonShowsTheJellyFishDisplay) {
    life.gameLogicData();
    qzk_test::captureStdout([&] { life.make<CurriculumManager>(); });
    {
        TextureManager other(&animator);
        TutorialJellyFishRace lesson;
        lesson.mCars = race.mCars;
        lesson.mCarNum = static_cast<int32_t>(lesson.mCars.size());
        lesson.mPlayerCar = &karts[0];
        scene.mTextureManager = manager.get();
        scene.mRace = &lesson;
        qzk_test::captureStdout([&] { lesson.init(&scene, &other); });
        auto* hud = dynamic_cast<Hud_JellyFish*>(lesson.mHudManager);
        ASSERT_NE(hud, nullptr);
        EXPECT_EQ(hud->textureManager(), manager.get());
        hud->update(kFrame);
        const std::vector<Rgba> pixels = shot(*hud);
        // A lesson races one kart (its init sets the count to 1): one row,
        // though the fixture's list holds six karts.
        EXPECT_EQ(pixelAt(pixels, 12, 60), kRow[3]);  // driver type 0
        EXPECT_EQ(pixelAt(pixels, 28, 57), kBottle);
        EXPECT_NE(pixelAt(pixels, 12, 80), kRow[3]);
        EXPECT_NE(pixelAt(pixels, 28, 77), kBottle);
        lesson.mCars.clear();
        lesson.mPlayerCar = nullptr;
        scene.mRace = &race;
        scene.mTextureManager = nullptr;
        lesson.release();
    }
}

// The same with the sample's fonts drawing the texts for real: fonts 0 to
// 6 the title's word font, 7 its letter font.
class JellyFishHudFontTest : public JellyFishHudTest {
protected:
    void SetUp() override {
        JellyFishHudTest::SetUp();
        HudManager::sTextDrawer = saved;
        fonts = waf_archive_open("Data/fonts.waf", 0);
        ASSERT_NE(fonts, nullptr);
        FontInitParam table[8];
        for (FontInitParam& row : table) row = {"XJCurry_25", "XJCurry_25.bin", "XJCurry_25_006"};
        table[7] = {"XJCurry_25_1", "XJCurry_25_1.bin", "XJCurry_25_007"};
        qzk_test::captureStdout([&] { XFontManager::instance()->initialize(fonts, table, 8); });
    }
    void TearDown() override {
        for (Hud_JellyFish* hud : made) {
            hud->unInit();
            delete hud;
        }
        made.clear();
        life.stopAll();
        if (fonts != nullptr) waf_archive_close(fonts);
        JellyFishHudTest::TearDown();
    }
    // The pixels of the box (x0, y0) - (x1, y1) near colour.
    static std::vector<std::pair<int, int>> near(const std::vector<Rgba>& pixels, int x0, int y0, int x1, int y1,
                                                 Rgba colour) {
        std::vector<std::pair<int, int>> out;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Rgba p = pixelAt(pixels, x, y);
                if (std::abs(p.r - colour.r) < 8 && std::abs(p.g - colour.g) < 8 && std::abs(p.b - colour.b) < 8)
                    out.emplace_back(x, y);
            }
        return out;
    }

    waf_archive* fonts = nullptr;
};

// The player's count (37, 61) in pink, the next kart's (37, 81) in orange.
TEST_F(JellyFishHudFontTest, TheCountsReadBackPinkAndOrange) {
    Hud_JellyFish& hud = makeHud();
    for (int i = 0; i < 6; ++i) karts[i].mJellyFishCount = 7;
    hud.update(kFrame);
    const std::vector<Rgba> pixels = shot(hud);
    const Rgba pink{255, 153, 153, 255}, orange{255, 190, 11, 255};
    EXPECT_GT(near(pixels, 24, 50, 50, 72, pink).size(), 8u);
    EXPECT_EQ(near(pixels, 24, 50, 50, 72, orange).size(), 0u);
    EXPECT_GT(near(pixels, 24, 72, 50, 92, orange).size(), 8u);
    EXPECT_EQ(near(pixels, 24, 72, 50, 92, pink).size(), 0u);
}

// The waiting word in (255, 255, 51); answer type 6 draws the mirror image
// of type 0 about the answer position's x 110; after a wrong answer
// (255, 255, 0), after a right one (0, 255, 0).
TEST_F(JellyFishHudFontTest, TheWordReadsBackInItsColoursAndMirrored) {
    Hud_JellyFish& hud = makeHud();
    const Rgba waiting{255, 255, 51, 255};
    catchWord(hud, "Lr", 0);
    const auto plain = near(shot(hud), 60, 0, 160, 60, waiting);
    catchWord(hud, "Lr", 6);
    const auto mirrored = near(shot(hud), 60, 0, 160, 60, waiting);
    ASSERT_GT(plain.size(), 20u);
    auto hits = [](const std::vector<std::pair<int, int>>& set, const std::vector<std::pair<int, int>>& probe,
                   bool mirror) {
        size_t found = 0;
        for (auto [x, y] : probe) {
            const int mx = mirror ? 219 - x : x;
            for (int d : {0, -1, 1})
                if (std::find(set.begin(), set.end(), std::pair{mx + d, y}) != set.end()) {
                    ++found;
                    break;
                }
        }
        return static_cast<double>(found) / static_cast<double>(probe.size());
    };
    EXPECT_GT(hits(mirrored, plain, true), 0.9);
    EXPECT_LT(hits(mirrored, plain, false), 0.7);
    catchWord(hud, "Lr", 0);
    hud.startJellyFishAnsweringEffect(0, Vector2Fx(0, 0));
    EXPECT_GT(near(shot(hud), 60, 0, 160, 60, Rgba{255, 255, 0, 255}).size(), 20u);
    catchWord(hud, "Lr", 0);
    hud.startJellyFishAnsweringEffect(1, Vector2Fx(37 * 4096, 200 * 4096));
    const std::vector<Rgba> right = shot(hud);
    EXPECT_GT(near(right, 60, 0, 160, 60, Rgba{0, 255, 0, 255}).size(), 20u);
    EXPECT_EQ(near(right, 60, 0, 160, 60, waiting).size(), 0u);
}

}  // namespace hud_jellyfish_test

namespace hud_jellyfish_bare_test {

// No layout, no sheets, no scene, no figure: traced, the effects run their
// course and nothing is drawn.
class BareJellyFishTest : public qzk_test::GLContextTest {
protected:
    void SetUp() override {
        qzk_test::GLContextTest::SetUp();
        life.clearAtEnd<XFontManager>();
    }
    void TearDown() override {
        hud.unInit();
        life.stopAll();
    }
    qzk_test::Services life;
    Hud_JellyFish hud;
};

TEST_F(BareJellyFishTest, WithoutALayoutTheDisplayRunsEmpty) {
    const std::string out = qzk_test::captureStdout([&] { hud.init(nullptr); });
    EXPECT_NE(out.find("Jellyfish display: the sheet 0 (file -1) did not load."), std::string::npos) << out;
    EXPECT_NE(out.find("Jellyfish display: the sheet 1 (file -1) did not load."), std::string::npos) << out;
    EXPECT_NE(out.find("Jellyfish display: no jellyfish figure to fly."), std::string::npos) << out;
    qzk_test::captureStdout([&] {
        hud.flashPlayerIcon(0);
        hud.flashPlayerIcon(6);  // no such kart: ignored
        hud.startJellyFishCatchEffect("fishy", 6, Vector2Fx(0, 0));
        for (int i = 0; i < 30; ++i) hud.update(64);
        hud.startJellyFishAnsweringEffect(1, Vector2Fx(100 * 4096, 100 * 4096));
        for (int i = 0; i < 200; ++i) hud.update(64);
    });
    EXPECT_EQ(hud.catchState(), Hud_JellyFish::kIdle);
    EXPECT_EQ(hud.bottleScale(), 1.0f);
    const std::vector<qzk_test::Rgba> shot = qzk_test::screenShot([&] { hud.render(); });
    for (int y = 0; y < qzk_test::kScreenHeight; y += 7)
        for (int x = 0; x < qzk_test::kScreenWidth; x += 7)
            ASSERT_EQ(qzk_test::pixelAt(shot, x, y), qzk_test::kBlack) << x << "," << y;
}

}  // namespace hud_jellyfish_bare_test
