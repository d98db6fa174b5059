// The sample title's race displays write their coin count and race time at
// their widest clear of each other, of the coin picture and of the screen's
// edges, drawn with the title's whole font table; a display drawn in the
// case after still draws.
#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "General/External/waf/wafexp.h"
#include "General/RenderSystem/Draw2D/AnimatedModel2DRender.h"
#include "General/RenderSystem/Font/XFontManager.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "ZogKart/GameObjects/PlayerProfile/CoinMan.h"
#include "ZogKart/GameProcess/GameFontTable.h"
#include "ZogKart/Race/JellyFishRace.h"
#include "ZogKart/UI/HudManager.h"
#include "tests/RacingEngine/Display/SampleTitleArchiveTest.h"
#include "tests/Support/Services.h"

namespace sample_hud_texts_test {

using qzk_test::Rgba;

// The display with a full coin bank of the test's own (the game's comes from
// the player's profile), its coin count and time placed by one layout of the
// title's display tree.
class CoinHud : public HudManager {
public:
    explicit CoinHud(const SResource* places) {
        mCoins.collect(CoinMan::kMaxCoins);
        mCoinMan = &mCoins;
        makeHudPosition(mCoinPos, places->getResource(MemberName("coinnum")));
        makeHudPosition(mTimePos, places->getResource(MemberName("time")));
    }

private:
    CoinMan mCoins;
};

// A text the display draws: font, place and characters.
struct Drawn {
    int font = 0, x = 0, y = 0;
    std::string text;
};

std::vector<Drawn>& drawnTexts() {
    static std::vector<Drawn> texts;
    return texts;
}

void recordText(int font, int x, int y, const char* text, const uint8_t*) {
    drawnTexts().push_back({font, x, y, text});
}

// A screen rectangle, right and bottom excluded.
struct Box {
    int left = qzk_test::kScreenWidth, top = qzk_test::kScreenHeight, right = -1, bottom = -1;
    bool empty() const { return right <= left; }
    void add(const Box& b) {
        left = std::min(left, b.left), top = std::min(top, b.top);
        right = std::max(right, b.right), bottom = std::max(bottom, b.bottom);
    }
    bool meets(const Box& b) const { return left < b.right && b.left < right && top < b.bottom && b.top < bottom; }
    std::string str() const {
        return "(" + std::to_string(left) + ", " + std::to_string(top) + ") to (" + std::to_string(right) + ", " +
               std::to_string(bottom) + ")";
    }
};

// The sample title's race display, its texts drawn at their widest with
// the title's fonts: the display's own drawing is recorded (font, place,
// text) and each text then drawn alone and read back.
class SampleHudTextsTest : public samplefix::SampleTitleArchiveTest {
protected:
    void SetUp() override {
        samplefix::SampleTitleArchiveTest::SetUp();
        // The batch renderer that the drawing makes by its use holds buffers
        // of this case's GL context: it goes with the case.
        life.clearAtEnd<AnimatedModel2DRender>();
        fonts = waf_archive_open("Data/fonts.waf", 0);
        ASSERT_NE(fonts, nullptr);
        qzk_test::captureStdout([&] { life.make<XFontManager>()->initialize(fonts, kGameFontTable, kGameFontRows); });
        saved = HudManager::sTextDrawer;
        HudManager::sTextDrawer = recordText;
        scene.mRace = &race;
        gScene = &scene;
    }
    void TearDown() override {
        gScene = nullptr;
        scene.mRace = nullptr;
        HudManager::sTextDrawer = saved;
        drawnTexts().clear();
        life.stopAll();
        if (fonts != nullptr) waf_archive_close(fonts);
        samplefix::SampleTitleArchiveTest::TearDown();
    }
    static const SResource* hudNode(const char* name) {
        const SResource* hud = SResources::sResource->getRoot()->getResource(MemberName("hud"));
        return hud != nullptr ? hud->getResource(MemberName(name)) : nullptr;
    }
    // The bounds of the pixels the text changes, drawn alone.
    static Box drawnBox(const Drawn& d) {
        const std::vector<Rgba> shot = qzk_test::screenShot([&] {
            XFontManager::begin(0, 0, qzk_test::kScreenWidth, qzk_test::kScreenHeight);
            glColor4ub(255, 255, 255, 255);
            XFontManager::instance()->drawString(d.font, d.x, d.y, d.text.c_str(), false);
            XFontManager::end();
        });
        Box box;
        for (int y = 0; y < qzk_test::kScreenHeight; ++y)
            for (int x = 0; x < qzk_test::kScreenWidth; ++x)
                if (qzk_test::pixelAt(shot, x, y) != qzk_test::kBlack) box.add({x, y, x + 1, y + 1});
        return box;
    }
    // The race time the display writes widest in the font, up to the last
    // whole second.
    static fx32 widestTime(int font, long lastSecond) {
        fx32 widest = 0;
        int width = -1;
        for (long s = 0; s <= lastSecond; ++s) {
            std::string text;
            HudManager::makeTimeToString(text, static_cast<fx32>(s * 4096));
            const int w = XFontManager::instance()->getStringWidth(font, text.c_str());
            if (w > width) width = w, widest = static_cast<fx32>(s * 4096);
        }
        return widest;
    }

    waf_archive* fonts = nullptr;
    qzk_test::Services life;
    HudManager::TextDrawer saved = nullptr;
    Race race;
    Scene scene;
};

// On each race display the coin count at its widest (four digits) and the
// race time at its widest (a race of up to 100 minutes; a jellyfish race
// ends at its time limit) keep clear of each other and of the coin picture,
// and lie whole on the screen.
TEST_F(SampleHudTextsTest, CoinsAndTimeAtTheirWidestKeepApartOnTheScreen) {
    const struct {
        const char* layout;
        long lastSecond;
    } cases[] = {
        {"targetwordhud", 100 * 60 - 1},
        {"jellyfishhud", JellyFishRace::kTimeLimit / 4096},
        {"wordbuilderhud", 100 * 60 - 1},
    };
    const SResource* coinPicture = hudNode("resource")->getResource(MemberName("coin"));
    ASSERT_NE(coinPicture, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        const SResource* places = hudNode(c.layout);
        ASSERT_NE(places, nullptr);
        CoinHud hud(places);
        drawnTexts().clear();
        hud.drawGeneralString(true);
        ASSERT_EQ(drawnTexts().size(), 3u) << "the coins twice, then the time";
        race.mRaceTime = widestTime(drawnTexts()[2].font, c.lastSecond);
        drawnTexts().clear();
        hud.drawGeneralString(true);
        ASSERT_EQ(drawnTexts().size(), 3u);
        EXPECT_EQ(drawnTexts()[0].text, "9999");
        Box coinText = drawnBox(drawnTexts()[0]);
        coinText.add(drawnBox(drawnTexts()[1]));
        const Box time = drawnBox(drawnTexts()[2]);
        const SResource* at = places->getResource(MemberName("coin"));
        ASSERT_NE(at, nullptr);
        const int px = at->getInt32(MemberName("x")), py = at->getInt32(MemberName("y"));
        const Box picture{px, py, px + coinPicture->getInt32(MemberName("width")),
                          py + coinPicture->getInt32(MemberName("height"))};
        const struct {
            const char* what;
            Box box;
        } shown[] = {{"coin count", coinText}, {"race time", time}, {"coin picture", picture}};
        for (const auto& s : shown) {
            ASSERT_FALSE(s.box.empty()) << s.what;
            EXPECT_TRUE(s.box.left > 0 && s.box.top > 0 && s.box.right < qzk_test::kScreenWidth &&
                        s.box.bottom < qzk_test::kScreenHeight)
                << s.what << " cut by the screen's edge: " << s.box.str();
        }
        EXPECT_FALSE(coinText.meets(time)) << "\"" << drawnTexts()[0].text << "\" in " << coinText.str() << " covers \""
                                           << drawnTexts()[2].text << "\" in " << time.str();
        EXPECT_FALSE(picture.meets(time)) << "coin picture " << picture.str() << ", time " << time.str();
        EXPECT_FALSE(picture.meets(coinText)) << "coin picture " << picture.str() << ", coins " << coinText.str();
    }
}

// One case of the fixture run as the program runs it: set up, its steps,
// torn down, on a GL context of its own (the context an earlier case left,
// put back to its initial state, with every buffer and texture it made
// deleted).
class TextsCaseRun : public SampleHudTextsTest {
public:
    void TestBody() override {}
    void run(void (TextsCaseRun::*steps)()) {
        SetUp();
        if (!HasFatalFailure()) (this->*steps)();
        TearDown();
    }
    // A text drawn with the whole font table, as the case above draws each.
    void drawAText() { EXPECT_FALSE(drawnBox({21, 40, 40, "9999"}).empty()); }
    // The target-word race's display with the game's own text drawing:
    // coins and time over a black screen.
    void drawTheDisplay() {
        HudManager::sTextDrawer = saved;
        const SResource* places = hudNode("targetwordhud");
        ASSERT_NE(places, nullptr);
        CoinHud hud(places);
        const std::vector<Rgba> shot = qzk_test::screenShot([&] {
            XFontManager::begin(0, 0, qzk_test::kScreenWidth, qzk_test::kScreenHeight);
            hud.drawGeneralString(true);
            XFontManager::end();
        });
        shown = static_cast<int>(std::count_if(shot.begin(), shot.end(), [](Rgba p) { return p != qzk_test::kBlack; }));
    }
    int shown = 0;
};

// A case that loads the whole font table and draws with it leaves nothing
// behind that keeps the next case's display from drawing: the batch
// renderer its drawing made goes with it, whose buffers the next case's
// context no longer holds.
TEST(SampleHudTextsInTurn, ADisplayDrawnAfterTheWholeFontTableWasLoadedStillDraws) {
    {
        TextsCaseRun first;
        first.run(&TextsCaseRun::drawAText);
    }
    TextsCaseRun next;
    next.run(&TextsCaseRun::drawTheDisplay);
    EXPECT_GT(next.shown, 100) << "the coin count and the time";
}

}  // namespace sample_hud_texts_test
