// The word-builder display over the sample title's layout, sheets and fonts:
// the rebuilt word and the blanks' centres against hand-worked widths, the
// piece flying into both blanks, the answered word in green (pulsing) or red
// for two seconds, the time, lap and lap box hidden meanwhile, the
// tutorial's pulses and their translucent highlight, read back from GL.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "General/External/waf/wafexp.h"
#include "General/RenderSystem/AnimatedSprite/AnimatedSpriteDataManager.h"
#include "General/RenderSystem/Draw2D/AnimatedModel2DRender.h"
#include "General/RenderSystem/Font/XFontManager.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Display/NTTexture.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "ZogKart/GameProcess/GameFontTable.h"
#include "ZogKart/UI/HudLayout.h"
#include "ZogKart/UI/HudObject.h"
#include "ZogKart/UI/Hud_WordBuilder.h"
#include "tests/RacingEngine/Display/SampleTitleArchiveTest.h"
#include "tests/Support/Services.h"
#include "tests/ZogKart/UI/HudTestKit.h"

namespace hud_word_builder_test {

using qzk_test::pixelAt;
using qzk_test::Rgba;

constexpr fx32 kFrame = 68;  // 1/60 s

TEST(RimAndRebuildWord, ThePieceReplacesTheRunOfBlanks) {
    const struct {
        const char *text, *piece, *word;
    } cases[] = {
        {"c__t", "ar", "cart"},  {"_at", "c", "cat"}, {"ca_", "t", "cat"}, {"a_b_c", "X", "aXc"},
        {"bat", "x", "batxbat"}, {"", "ab", "ab"},    {"__", "ox", "ox"},
    };
    for (const auto& c : cases) EXPECT_EQ(rimAndRebuildWord(c.text, c.piece), c.word) << c.text << " " << c.piece;
}

// The display over the sample title with its fonts (font 6: 22-pixel
// DejaVu Sans Condensed Bold), the player's kart in a race of one.
class WordBuilderHudTest : public samplefix::SampleTitleArchiveTest {
protected:
    void SetUp() override {
        samplefix::SampleTitleArchiveTest::SetUp();
        // What the display makes by its use.
        life.clearAtEnd<AnimatedModel2DRender>();
        life.clearAtEnd<AnimatedSpriteDataManager>();
        life.clearAtEnd<XFontManager>();
        fonts = waf_archive_open("Data/fonts.waf", 0);
        ASSERT_NE(fonts, nullptr);
        qzk_test::captureStdout([&] { XFontManager::instance()->initialize(fonts, kGameFontTable, 7); });
        kart.mType = Car::TYPE_PLAYER;
        race.mPlayerCar = &kart;
        race.mCars.push_back(&kart);
        race.mCarNum = static_cast<int32_t>(race.mCars.size());
        scene.mRace = &race;
        gScene = &scene;
        qzk_test::captureStdout([&] { hud.init(manager.get()); });
    }
    void TearDown() override {
        recorder.uninstall();
        hud.unInit();
        gScene = nullptr;
        scene.mRace = nullptr;
        race.mCars.clear();
        race.mPlayerCar = nullptr;
        life.stopAll();
        if (fonts != nullptr) waf_archive_close(fonts);
        samplefix::SampleTitleArchiveTest::TearDown();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) hud.update(kFrame);
    }
    static int width(const char* text) { return XFontManager::instance()->getStringlength(6, text); }
    std::vector<std::string> texts() {
        recorder.install();
        recorder.lines.clear();
        hud.render();
        recorder.uninstall();
        return recorder.lines;
    }

    qzk_test::Services life;
    waf_archive* fonts = nullptr;
    Car kart;
    Race race;
    Scene scene;
    Hud_WordBuilder hud;
    hudkit::Recorder recorder;
};

// A pixel test over a rectangle of a shot.
template <class Test>
int count(const std::vector<Rgba>& shot, int x0, int y0, int x1, int y1, Test test) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += test(pixelAt(shot, x, y)) ? 1 : 0;
    return n;
}
bool green(const Rgba& c) { return c.g > 200 && c.r < 60 && c.b < 60; }
bool red(const Rgba& c) { return c.r > 200 && c.g < 60 && c.b < 60; }
bool pink(const Rgba& c) { return c.r > 200 && c.g > 120 && c.g < 180 && c.b > 120 && c.b < 180; }
bool yellow(const Rgba& c) { return c.r > 200 && c.g > 200 && c.b < 100; }

// The columns a colour takes in a rectangle: last minus first plus one.
template <class Test>
int span(const std::vector<Rgba>& shot, int x0, int y0, int x1, int y1, Test test) {
    int first = x1, last = x0 - 1;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (test(pixelAt(shot, x, y))) first = std::min(first, x), last = std::max(last, x);
    return last - first + 1;
}

// Font 6's advances in the sample: c 12, a 13, t 9, _ 10, r 10, b 14, so
// "c__t" is 41 wide, "b__" 34, "_at" 32, "bat" 36, "ar" 23. The gate texts
// sit at (101, 27) and (215, 27); halves truncate.
TEST_F(WordBuilderHudTest, BlankAndPieceCentresAgainstHandWorkedWidths) {
    const struct {
        const char* text;
        int w;
    } advances[] = {{"c", 12}, {"a", 13}, {"t", 9}, {"_", 10}, {"r", 10}, {"b", 14}, {"c__t", 41}, {"ar", 23}};
    for (const auto& a : advances) ASSERT_EQ(width(a.text), a.w) << a.text;
    hud.setWordAnswer("c__t", "b__", "ar", WBAT_LEVEL_2);
    const struct {
        const char* text;
        bool left;
        int blank, piece;
    } cases[] = {
        {"c__t", true, 101 - 20 + 12 + 10, 101 - 20 + 12 + 11},  // 103, 104
        {"b__", false, 215 - 17 + 14 + 10, 215 - 17 + 14 + 11},  // 222, 223
        {"_at", true, 101 - 16 + 0 + 5, 101 - 16 + 0 + 11},      // 90, 96
        {"bat", true, 101 - 18 + 36 + 0, 101 - 18 + 36 + 11},    // no blank: after the text
    };
    for (const auto& c : cases) {
        const HudManager::Pos pos = c.left ? hud.mLeftTextPos : hud.mRightTextPos;
        EXPECT_EQ(hud.blankCentre(c.text, pos), Vector2Fx(c.blank * 4096, 27 * 4096)) << c.text;
        EXPECT_EQ(hud.pieceCentre(c.text, pos), Vector2Fx(c.piece * 4096, 27 * 4096)) << c.text;
    }
}

// The layout's blanks start hidden; shown, type 1 has the left and right
// blank, the others the big one, each its flat colour of the blank sheet.
TEST_F(WordBuilderHudTest, TheBlanksOfEachType) {
    EXPECT_EQ(hud.leftBlank()->mVisible, 0);
    EXPECT_EQ(hud.rightBlank()->mVisible, 0);
    EXPECT_EQ(hud.bigBlank()->mVisible, 0);
    EXPECT_EQ(hud.leftBlank()->mX, 54 * 4096);
    EXPECT_EQ(hud.leftBlank()->mWidth, 94 * 4096);
    const Rgba leftColour{0x30, 0x60, 0x40, 255}, rightColour{0x60, 0x30, 0x40, 255}, bigColour{0x30, 0x40, 0x60, 255};
    const struct {
        WordBuilderAnswerType type;
        Rgba left, right, big;
    } cases[] = {{WBAT_LEVEL_2, leftColour, rightColour, qzk_test::kBlack},
                 {WBAT_LEVEL_1, qzk_test::kBlack, qzk_test::kBlack, bigColour},
                 {WBAT_HIGHER, qzk_test::kBlack, qzk_test::kBlack, bigColour}};
    for (const auto& c : cases) {
        hud.setWordAnswer("", "", "", c.type);
        hud.showWordBuilderGateAnswer(true);
        std::vector<Rgba> shot = qzk_test::screenShot([&] { hud.render(); });
        EXPECT_EQ(pixelAt(shot, 56, 13), c.left) << c.type;
        EXPECT_EQ(pixelAt(shot, 170, 42), c.right) << c.type;
        EXPECT_EQ(pixelAt(shot, 114, 74), c.big) << c.type;
        hud.showWordBuilderGateAnswer(false);
        shot = qzk_test::screenShot([&] { hud.render(); });
        EXPECT_EQ(pixelAt(shot, 56, 13), qzk_test::kBlack) << c.type;
        EXPECT_EQ(pixelAt(shot, 114, 74), qzk_test::kBlack) << c.type;
    }
}

// The rainbow shares the blanks' sheet: its rectangle (0, 64, 64, 32) there
// holds the rainbow's red outer ring, its star sheet at (0, 0) the stars.
TEST_F(WordBuilderHudTest, TheRainbowFindsItsPictureOnTheBlanksSheet) {
    ASSERT_NE(hud.blankTexture(), nullptr);
    EXPECT_EQ(hud.blankTexture()->mWidth, 128);
    EXPECT_EQ(hud.blankTexture()->mHeight, 256);
    const SResource* pictures = HudLayoutNode("resource");
    HudObject* rainbow =
        hud.createHudObjectAndAddToRender(nullptr, pictures->getResource(MemberName("rainbow")), hud.blankTexture());
    rainbow->mX = 100 * 4096;
    rainbow->mY = 120 * 4096;
    const std::vector<Rgba> shot = qzk_test::screenShot([&] { hud.render(); });
    // The ring of radius 30 about (32, 96) crosses the middle column near the top.
    EXPECT_GT(count(shot, 130, 120, 135, 128, [](const Rgba& c) { return c == Rgba{0xff, 0x30, 0x30, 255}; }), 0);
    EXPECT_EQ(pixelAt(shot, 132, 140), (Rgba{0x30, 0x60, 0xff, 255}));  // the inner blue ring
    EXPECT_EQ(pixelAt(shot, 132, 147), qzk_test::kBlack);               // inside the rings
}

// Type 1: two pieces leave (160, 200) at 300 pixels a second, one for each
// blank; a third of a second in they are apart, each yellow on its side,
// and they land exactly on the blank centres (103, 27) and (222, 27).
TEST_F(WordBuilderHudTest, TypeOnePiecesFlyIntoBothBlanks) {
    hud.setWordAnswer("c__t", "b__", "ar", WBAT_LEVEL_2);
    hud.startWordCollectEffect(Vector2Fx(160 * 4096, 200 * 4096));
    EXPECT_EQ(hud.showState(), Hud_WordBuilder::kFlyingIn);
    frames(20);
    const Vector2Fx first = hud.firstFlight().getCurrentPos(), second = hud.secondFlight().getCurrentPos();
    EXPECT_NEAR(first.x / 4096.0, 160 - 57 * (300 * 20 * 68 / 4096.0) / std::hypot(57.0, 173.0), 0.5);
    EXPECT_NEAR(second.x / 4096.0, 160 + 62 * (300 * 20 * 68 / 4096.0) / std::hypot(62.0, 173.0), 0.5);
    const std::vector<Rgba> shot = qzk_test::screenShot([&] { hud.render(); });
    const int fx = first.x >> 12, fy = first.y >> 12, sx = second.x >> 12, sy = second.y >> 12;
    EXPECT_GT(count(shot, fx - 15, fy - 15, fx + 15, fy + 15, yellow), 20);
    EXPECT_GT(count(shot, sx - 15, sy - 15, sx + 15, sy + 15, yellow), 20);
    EXPECT_EQ(count(shot, 150, 80, 170, 130, yellow), 0);  // between them
    frames(25);
    EXPECT_EQ(hud.showState(), Hud_WordBuilder::kCollected);
    EXPECT_EQ(hud.firstFlight().getCurrentPos(), Vector2Fx(103 * 4096, 27 * 4096));
    EXPECT_EQ(hud.secondFlight().getCurrentPos(), Vector2Fx(222 * 4096, 27 * 4096));
    // Collected, the piece rests in the left blank: "ar" 23 wide at 103 - 11.
    EXPECT_EQ(texts(), (std::vector<std::string>{"font 6 at 81,14 (255,153,153,255): c__t",
                                                 "font 6 at 198,14 (255,153,153,255): b__",
                                                 "font 6 at 92,14 (255,255,51,255): ar"}));
}

// A right answer through the left gate of type 1: "cart" green, pulsing
// between 1.0 and 1.5, "b__" pink; two seconds later the display is idle
// and the blanks hidden.
TEST_F(WordBuilderHudTest, ARightLeftGateAnswerGoesGreenAndPulses) {
    hud.setWordAnswer("c__t", "b__", "ar", WBAT_LEVEL_2);
    hud.showWordBuilderGateAnswer(true);
    hud.startWordCollectEffect(Vector2Fx(103 * 4096, 27 * 4096));
    frames(24);  // the right piece flies 119 pixels: 0.4 s
    ASSERT_EQ(hud.showState(), Hud_WordBuilder::kCollected);
    hud.startWordAnsweringEffect(1, 1);
    EXPECT_EQ(hud.showState(), Hud_WordBuilder::kAnswered);
    EXPECT_EQ(texts(), (std::vector<std::string>{"font 6 at 79,14 (0,255,0,255): cart",
                                                 "font 6 at 198,14 (255,153,153,255): b__"}));
    int low = 0, high = 0, frame = 0;
    float lowest = 2.0f, highest = 0.0f;
    for (; frame < 120; ++frame) {
        hud.update(kFrame);
        ASSERT_EQ(hud.showState(), Hud_WordBuilder::kAnswered) << frame;
        lowest = std::min(lowest, hud.wordScale());
        highest = std::max(highest, hud.wordScale());
        if (low == 0 && hud.wordScale() < 1.05f) {
            const std::vector<Rgba> shot = qzk_test::screenShot([&] { hud.render(); });
            low = span(shot, 40, 0, 160, 60, green);
            EXPECT_GT(count(shot, 180, 10, 260, 45, pink), 20);
            EXPECT_EQ(count(shot, 160, 0, 320, 60, green), 0);
        }
        if (high == 0 && hud.wordScale() > 1.45f) {
            const std::vector<Rgba> shot = qzk_test::screenShot([&] { hud.render(); });
            high = span(shot, 40, 0, 160, 60, green);
        }
    }
    EXPECT_GE(lowest, 1.0f);
    EXPECT_LE(highest, 1.5f);
    EXPECT_GT(low, 35);
    EXPECT_GT(high * 100, low * 130) << low << " " << high;  // "cart" drawn about 1.45 times as wide
    EXPECT_EQ(hud.leftBlank()->mVisible, 1);
    frames(1);  // 121 x 68 reaches 8192 (2.0 s)
    EXPECT_EQ(hud.showState(), Hud_WordBuilder::kIdle);
    EXPECT_EQ(hud.leftBlank()->mVisible, 0);
    EXPECT_EQ(hud.rightBlank()->mVisible, 0);
}

// Wrong in types 1 and 2: the chosen gate's word rebuilt with the piece
// ("b" + "ar" through the right gate) in red for 2.0 s; the piece's upward
// flight runs but is not drawn.
TEST_F(WordBuilderHudTest, AWrongAnswerOfTypesOneAndTwoShowsTheRebuiltWordRed) {
    for (WordBuilderAnswerType type : {WBAT_LEVEL_2, WBAT_HIGHER}) {
        hud.reset();
        hud.setWordAnswer("c__t", "b__", "ar", type);
        hud.showWordBuilderGateAnswer(true);
        hud.startWordCollectEffect(Vector2Fx(160 * 4096, 60 * 4096));
        frames(40);
        ASSERT_EQ(hud.showState(), Hud_WordBuilder::kCollected) << type;
        hud.startWordAnsweringEffect(0, 0);
        while (hud.showState() == Hud_WordBuilder::kFlyingToGate) hud.update(kFrame);
        ASSERT_EQ(hud.showState(), Hud_WordBuilder::kAnswered) << type;
        // "bar": 14 + 13 + 10 = 37 wide, at 215 - 18.
        const std::vector<std::string> answered = {"font 6 at 197,14 (255,0,0,255): bar",
                                                   "font 6 at 81,14 (255,153,153,255): c__t"};
        EXPECT_EQ(texts(), answered) << type;
        hud.update(kFrame);
        EXPECT_FALSE(hud.firstFlight().isFinished()) << type;
        EXPECT_LT(hud.firstFlight().getCurrentPos().y, 27 * 4096) << type;
        EXPECT_EQ(texts(), answered) << type;
        const std::vector<Rgba> shot = qzk_test::screenShot([&] { hud.render(); });
        EXPECT_GT(count(shot, 180, 10, 260, 45, red), 20) << type;
        EXPECT_EQ(count(shot, 40, 0, 160, 60, red), 0) << type;
        frames(119);
        EXPECT_EQ(hud.showState(), Hud_WordBuilder::kAnswered) << type;
        frames(1);
        EXPECT_EQ(hud.showState(), Hud_WordBuilder::kIdle) << type;
        EXPECT_EQ(count(qzk_test::screenShot([&] { hud.render(); }), 40, 0, 280, 60, red), 0) << type;
    }
}

// Wrong in type 0: the piece flies from the collected word (160, 60) to its
// place in the chosen gate text "_at" (centre 96), then the text shows red
// and the piece, red too, flies from it to the top edge.
TEST_F(WordBuilderHudTest, AWrongAnswerOfTypeZeroSendsThePieceUp) {
    hud.setWordAnswer("_at", "_ot", "c", WBAT_LEVEL_1);
    hud.startWordCollectEffect(Vector2Fx(160 * 4096, 60 * 4096));
    frames(1);
    ASSERT_EQ(hud.showState(), Hud_WordBuilder::kCollected);
    hud.startWordAnsweringEffect(1, 0);
    EXPECT_EQ(hud.showState(), Hud_WordBuilder::kFlyingToGate);
    // 101 - 16 + 6 = 91: the piece "c" (12 wide) in place of the blank.
    int steps = 0;
    while (hud.showState() == Hud_WordBuilder::kFlyingToGate && steps < 100) hud.update(kFrame), ++steps;
    // 76.49 pixels at 200 a second: 1566.5 / 4096 s, past 23 frames of 68.
    EXPECT_EQ(steps, 24);
    ASSERT_EQ(hud.showState(), Hud_WordBuilder::kAnswered);
    EXPECT_EQ(hud.firstFlight().getCurrentPos(), Vector2Fx(91 * 4096, 27 * 4096));
    EXPECT_EQ(texts(),
              (std::vector<std::string>{"font 6 at 85,14 (255,0,0,255): _at", "font 6 at 85,14 (255,0,0,255): c",
                                        "font 6 at 199,14 (255,153,153,255): _ot"}));
    frames(4);  // 4 x 68 / 4096 s at 200 pixels a second: 13.28 up, to y 13.72
    EXPECT_EQ(texts()[1], "font 6 at 85,0 (255,0,0,255): c");
    frames(5);  // 27 pixels take 0.135 s
    EXPECT_TRUE(hud.firstFlight().isFinished());
    EXPECT_EQ(hud.firstFlight().getCurrentPos(), Vector2Fx(91 * 4096, 0));
    EXPECT_EQ(texts(), (std::vector<std::string>{"font 6 at 85,14 (255,0,0,255): _at",
                                                 "font 6 at 199,14 (255,153,153,255): _ot"}));
}

// Idle, the time (top right) and the lap (over its box, bottom left) show;
// while the answer display runs neither does, and the box is hidden.
TEST_F(WordBuilderHudTest, TimeLapAndItsBoxHideWhileTheAnswerDisplayRuns) {
    hud.update(kFrame);
    EXPECT_EQ(texts(), (std::vector<std::string>{"font 0 at 232,62 (255,255,16,255): 0:00",
                                                 "font 0 at 54,207 (255,255,255,255): 1"}));
    std::vector<Rgba> shot = qzk_test::screenShot([&] { hud.render(); });
    EXPECT_NE(pixelAt(shot, 10, 230), qzk_test::kBlack);
    EXPECT_GT(count(shot, 250, 58, 320, 90, [](const Rgba& c) { return c.r > 200 && c.g > 200; }), 10);
    hud.setWordAnswer("c__t", "b__", "ar", WBAT_LEVEL_2);
    hud.startWordCollectEffect(Vector2Fx(160 * 4096, 200 * 4096));
    hud.update(kFrame);
    EXPECT_EQ(hud.lapBackground()->mVisible, 0);
    for (const std::string& line : texts()) EXPECT_EQ(line.find("font 0"), std::string::npos) << line;
    shot = qzk_test::screenShot([&] { hud.render(); });
    EXPECT_EQ(pixelAt(shot, 10, 230), qzk_test::kBlack);
    EXPECT_EQ(count(shot, 250, 58, 320, 90, [](const Rgba& c) { return c.r > 200 && c.g > 200; }), 0);
    hud.reset();
    hud.update(kFrame);
    EXPECT_EQ(hud.lapBackground()->mVisible, 1);
}

// Collected in type 1, the piece rests in the left blank unless the right
// pulse alone runs (then in the right one); with both pulses it is not drawn.
TEST_F(WordBuilderHudTest, ThePiecesBlankFollowsThePulsesAndBothHideIt) {
    hud.setWordAnswer("c__t", "b__", "ar", WBAT_LEVEL_2);
    hud.startWordCollectEffect(Vector2Fx(103 * 4096, 27 * 4096));
    frames(24);
    ASSERT_EQ(hud.showState(), Hud_WordBuilder::kCollected);
    const struct {
        bool left, right;
        const char* piece;
    } cases[] = {{false, false, "font 6 at 92,14 (255,255,51,255): ar"},
                 {true, false, "font 6 at 92,14 (255,255,51,255): ar"},
                 {false, true, "font 6 at 211,14 (255,255,51,255): ar"},
                 {true, true, nullptr}};
    for (const auto& c : cases) {
        hud.stopLeftCollectWordScaleEffect();
        hud.stopRightCollectWordScaleEffect();
        if (c.left) hud.startLeftCollectWordScaleEffect();
        if (c.right) hud.startRightCollectWordScaleEffect();
        const std::vector<std::string> lines = texts();
        ASSERT_EQ(lines.size(), c.piece != nullptr ? 3u : 2u) << c.left << c.right;
        if (c.piece != nullptr) EXPECT_EQ(lines[2], c.piece);
        const std::vector<Rgba> shot = qzk_test::screenShot([&] { hud.render(); });
        EXPECT_EQ(count(shot, 40, 0, 270, 60, yellow) > 0, c.piece != nullptr) << c.left << c.right;
    }
}

// The tutorial's highlight: (0, 0, 200, 128) blended over black reads back
// about (0, 0, 100) inside 94 x 33 from (54, 11) (type 1) and black just
// outside; the right one (200, 0, 200, 128) from (168, 11); for the other
// types from (48, 12) and (182, 12).
TEST_F(WordBuilderHudTest, TheTutorialHighlightIsTranslucent) {
    const struct {
        WordBuilderAnswerType type;
        bool left;
        int x, y;
        Rgba inside;
    } cases[] = {{WBAT_LEVEL_2, true, 54, 11, {0, 0, 100, 255}},
                 {WBAT_LEVEL_2, false, 168, 11, {100, 0, 100, 255}},
                 {WBAT_LEVEL_1, true, 48, 12, {0, 0, 100, 255}},
                 {WBAT_HIGHER, false, 182, 12, {100, 0, 100, 255}}};
    auto near = [](const Rgba& a, const Rgba& b) {
        return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
    };
    for (const auto& c : cases) {
        hud.reset();
        hud.stopLeftCollectWordScaleEffect();
        hud.stopRightCollectWordScaleEffect();
        hud.setWordAnswer("c__t", "b__", "ar", c.type);
        hud.startWordCollectEffect(Vector2Fx(160 * 4096, 60 * 4096));
        frames(40);
        ASSERT_EQ(hud.showState(), Hud_WordBuilder::kCollected);
        if (c.left) hud.startLeftCollectWordScaleEffect();
        else hud.startRightCollectWordScaleEffect();
        const std::vector<Rgba> shot = qzk_test::screenShot([&] { hud.render(); });
        for (const auto& [dx, dy] : {std::pair{1, 1}, std::pair{92, 1}, std::pair{1, 31}, std::pair{92, 31}})
            EXPECT_TRUE(near(pixelAt(shot, c.x + dx, c.y + dy), c.inside))
                << c.type << " " << c.x + dx << "," << c.y + dy << " " << pixelAt(shot, c.x + dx, c.y + dy);
        EXPECT_EQ(pixelAt(shot, c.x + 1, c.y - 1), qzk_test::kBlack) << c.type;
        EXPECT_EQ(pixelAt(shot, c.x + 1, c.y + 34), qzk_test::kBlack) << c.type;
    }
}

// The tutorial's pulse controls: each pulse starts at 1.5 with rate 1.8
// between 1.0 and 1.5 and stops on its own; the enable flag, cleared by the
// stop call, comes back with reset.
TEST_F(WordBuilderHudTest, TheTutorialsPulseControls) {
    EXPECT_TRUE(hud.isPulseEnabled());
    EXPECT_FALSE(hud.leftPulse().mActive);
    hud.startLeftCollectWordScaleEffect();
    EXPECT_TRUE(hud.leftPulse().mActive);
    EXPECT_FALSE(hud.rightPulse().mActive);
    EXPECT_EQ(hud.leftPulse().mCurrent, 1.5f);
    EXPECT_EQ(hud.leftPulse().mLow, 1.0f);
    EXPECT_EQ(hud.leftPulse().mRate, 1.8f);
    hud.startRightCollectWordScaleEffect();
    hud.stopLeftCollectWordScaleEffect();
    EXPECT_FALSE(hud.leftPulse().mActive);
    EXPECT_TRUE(hud.rightPulse().mActive);
    hud.stopRightCollectWordScaleEffect();
    EXPECT_FALSE(hud.rightPulse().mActive);
    hud.enableCollectWordScaleEffect(false);
    EXPECT_FALSE(hud.isPulseEnabled());
    hud.enableCollectWordScaleEffect(true);
    hud.stopCollectWordScaleEffect();
    EXPECT_FALSE(hud.isPulseEnabled());
    hud.setWordAnswer("c__t", "b__", "ar", WBAT_LEVEL_2);
    hud.showWordBuilderGateAnswer(true);
    hud.startWordCollectEffect(Vector2Fx(0, 0));
    hud.reset();
    EXPECT_TRUE(hud.isPulseEnabled());
    EXPECT_EQ(hud.showState(), Hud_WordBuilder::kIdle);
    EXPECT_EQ(hud.leftBlank()->mVisible, 0);
}

}  // namespace hud_word_builder_test

namespace hud_word_builder_bare_test {

// No layout, no sheets, no scene, no fonts: traced, the answer display runs
// its course, nothing is drawn, no crash.
class BareWordBuilderTest : public qzk_test::GLContextTest {
protected:
    void SetUp() override { life.clearAtEnd<XFontManager>(); }
    void TearDown() override {
        hud.unInit();
        life.stopAll();
    }
    qzk_test::Services life;
    Hud_WordBuilder hud;
};

TEST_F(BareWordBuilderTest, WithoutALayoutTheDisplayRunsEmpty) {
    const std::string out = qzk_test::captureStdout([&] { hud.init(nullptr); });
    EXPECT_NE(out.find("Word-builder display: the sheet 0 (file -1) did not load."), std::string::npos) << out;
    qzk_test::captureStdout([&] {
        hud.setWordAnswer("c__t", "b__", "ar", WBAT_LEVEL_1);
        hud.showWordBuilderGateAnswer(true);
        hud.startWordCollectEffect(Vector2Fx(0, 0));
        hud.update(68);
        hud.startWordAnsweringEffect(1, 0);
        for (int i = 0; i < 200; ++i) hud.update(68);
    });
    EXPECT_EQ(hud.showState(), Hud_WordBuilder::kIdle);
    const std::vector<qzk_test::Rgba> shot = qzk_test::screenShot([&] { hud.render(); });
    for (int y = 0; y < qzk_test::kScreenHeight; y += 7)
        for (int x = 0; x < qzk_test::kScreenWidth; x += 7)
            ASSERT_EQ(qzk_test::pixelAt(shot, x, y), qzk_test::kBlack) << x << "," << y;
}

}  // namespace hud_word_builder_bare_test
