// The sample title's heads-up display as a race loads it: the "hud" layout
// with bounds for all 17 tracks, the sheets and the reel's strip from the
// engine archive, the "ButtonTutorial" sprite from the user-interface
// archive, and the minimap and a button hint read back at their places.
#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <filesystem>
#include <string>
#include <vector>

#include "General/External/waf/wafexp.h"
#include "General/RenderSystem/AnimatedSprite/AnimatedModel2D.h"
#include "General/RenderSystem/AnimatedSprite/AnimatedSpriteDataManager.h"
#include "General/RenderSystem/Draw2D/AnimatedModel2DRender.h"
#include "General/XGUI/UIArchive.h"
#include "Platform/Control/Clock.h"
#include "RacingEngine/Display/NTTexture.h"
#include "ZogKart/GameObjects/PowerUp/PowerupTutorial.h"
#include "ZogKart/UI/HudManager.h"
#include "ZogKart/UI/HudObject.h"
#include "ZogKart/UI/PowerUpItemShow.h"
#include "tests/General/Audio/AudioTestSupport.h"
#include "tests/RacingEngine/Display/SampleTitleArchiveTest.h"
#include "tests/Support/Services.h"
#include "tests/ZogKart/UI/HudTestKit.h"

namespace sample_hud_test {

using qzk_test::pixelAt;
using qzk_test::Rgba;

class SampleHudTest : public samplefix::SampleTitleArchiveTest {
protected:
    void SetUp() override {
        samplefix::SampleTitleArchiveTest::SetUp();
        // Made by the display's use.
        life.clearAtEnd<AnimatedModel2DRender>();
        life.clearAtEnd<AnimatedSpriteDataManager>();
        uiArchive = waf_archive_open("Data/ui.waf", 0);
        ASSERT_NE(uiArchive, nullptr);
        XGUI::SetUIArchive(uiArchive);
    }
    void TearDown() override {
        hud.unInit();
        XGUI::SetUIArchive(nullptr);
        if (uiArchive != nullptr) waf_archive_close(uiArchive);
        life.stopAll();
        samplefix::SampleTitleArchiveTest::TearDown();
    }
    const SResource* hudNode(const char* name) const {
        const SResource* hud = SResources::sResource->getRoot()->getResource(MemberName("hud"));
        return hud != nullptr ? hud->getResource(MemberName(name)) : nullptr;
    }

    waf_archive* uiArchive = nullptr;
    qzk_test::Services life;
    HudManager hud;
};

TEST_F(SampleHudTest, EveryTrackHasMinimapBoundsAndAMapPicture) {
    ASSERT_NE(hudNode("minimap"), nullptr);
    SArray<SResource*> bounds = hudNode("minimap")->getResourceArray(MemberName("minimap"));
    SArray<SResource*> maps = hudNode("resource")->getResourceArray(MemberName("minimap"));
    ASSERT_EQ(bounds.getLength(), 17);
    ASSERT_EQ(maps.getLength(), 17);
    for (int i = 0; i < 17; ++i) {
        EXPECT_GT(bounds[i]->getFx32(MemberName("maxx")), bounds[i]->getFx32(MemberName("minx"))) << i;
        EXPECT_GT(bounds[i]->getFx32(MemberName("maxy")), bounds[i]->getFx32(MemberName("miny"))) << i;
        EXPECT_GT(maps[i]->getInt32(MemberName("width")), 0) << i;
    }
}

// Everything loads without a trace; the strip holds six 32-pixel icons; the
// sprite has the five button animations.
TEST_F(SampleHudTest, SheetsStripAndSpriteLoad) {
    const std::string out = qzk_test::captureStdout([&] {
        hud.init(manager.get());
        hud.roulette()->init(manager.get(), hudNode("targetwordhud")->getResource(MemberName("powerup")));
    });
    EXPECT_EQ(out.find("did not load"), std::string::npos) << out;
    const HudObject* icon = hud.roulette()->getIcon();
    EXPECT_EQ(icon->mWidth, 32 * 4096);
    EXPECT_EQ(icon->mHeight, 32 * 4096);
    EXPECT_EQ(icon->mX, 8 * 4096);
    ASSERT_NE(hud.tutorialButton(), nullptr);
    for (int a = 0; a <= 4; ++a) EXPECT_TRUE(hud.tutorialButton()->isAnimationExists(a)) << a;
    EXPECT_FALSE(hud.tutorialButton()->isAnimationExists(5));
}

// The ring's map at the target-word layout's place (248, 168), 64 x 64,
// and the B button hint centred at (160, 80).
TEST_F(SampleHudTest, MapAndButtonHintAtTheirLayoutPixels) {
    qzk_test::captureStdout([&] { hud.init(manager.get()); });
    const int sheetId = static_cast<int32_t>(hudNode("resource")->getFileId(MemberName("textures"), 0));
    NTTexture* sheet = manager->createTexture(sheetId, nullptr, 0);
    ASSERT_NE(sheet, nullptr);
    hud.initMinimapPicture(hudNode("targetwordhud"), hudNode("resource"), sheet);
    hud.showTutorialButton(HudManager::TB_POWERUP);
    hud.update(0);
    const std::vector<Rgba> shot = qzk_test::screenShot([&] { hud.render(); });
    const Rgba mapGround{0x1a, 0x5a, 0x1a, 255};
    EXPECT_EQ(pixelAt(shot, 250, 170), mapGround);
    EXPECT_EQ(pixelAt(shot, 311, 231), mapGround);
    EXPECT_EQ(pixelAt(shot, 246, 170), qzk_test::kBlack);
    EXPECT_EQ(pixelAt(shot, 150, 80), (Rgba{0xa0, 0x20, 0x20, 255}));  // the B button's disc
    EXPECT_EQ(pixelAt(shot, 140, 80), qzk_test::kBlack);
    hud.unInit();
}

// The button hint is drawn sharp by its own sprite batch; the texture the
// frame's drawing left bound (here a smooth one, as the race's road) keeps
// its filters, and the hint's pixels are still its own.
TEST_F(SampleHudTest, TheButtonHintLeavesTheBoundTexturesFiltersAlone) {
    qzk_test::captureStdout([&] { hud.init(manager.get()); });
    hud.showTutorialButton(HudManager::TB_POWERUP);
    hud.update(0);
    GLuint road = 0;
    glGenTextures(1, &road);
    glBindTexture(GL_TEXTURE_2D, road);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const Rgba texels[2] = {qzk_test::kRed, qzk_test::kGreen};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    const std::vector<Rgba> shot = qzk_test::screenShot([&] {
        glBindTexture(GL_TEXTURE_2D, road);
        hud.render();
    });
    EXPECT_EQ(pixelAt(shot, 150, 80), (Rgba{0xa0, 0x20, 0x20, 255}));  // the B button's disc
    glBindTexture(GL_TEXTURE_2D, road);
    GLint minFilter = 0, magFilter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
    EXPECT_EQ(minFilter, GL_LINEAR);
    EXPECT_EQ(magFilter, GL_LINEAR);
    glDeleteTextures(1, &road);
    hud.unInit();
}

// Held buttons hide the hint of the button held: power-up before brake (the
// shoulders do not hide the brake hint while the power-up button is held
// too); accelerate and steer on their own. The hint key's picture stays
// whatever is held.
TEST_F(SampleHudTest, HeldButtonsHideTheirOwnHint) {
    using B = HudManager::TutorialButton;
    const struct {
        B shown;
        uint32_t held;
        bool stays;
    } cases[] = {
        {HudManager::TB_POWERUP, 0x20 | 0x40, false}, {HudManager::TB_BRAKE, 0x20 | 0x40, true},
        {HudManager::TB_BRAKE, 0x40, false},          {HudManager::TB_BRAKE, 0x80, false},
        {HudManager::TB_BRAKE, 0x10 | 0x80, false},   {HudManager::TB_ACCELERATE, 0x10, false},
        {HudManager::TB_ACCELERATE, 0x20, true},      {HudManager::TB_STEER, 0x04, false},
        {HudManager::TB_STEER, 0x08, false},          {HudManager::TB_STEER, 0x01 | 0x02, true},
        {HudManager::TB_HINT, 0x3FF, true},           {HudManager::TB_ACCELERATE, 0, true},
    };
    qzk_test::captureStdout([&] { hud.init(manager.get()); });
    AnimatedModel2D* button = hud.tutorialButton();
    for (const auto& c : cases) {
        hud.showTutorialButton(c.shown);
        hudkit::holdButtons(c.held);
        hud.update(410);
        hudkit::holdButtons(0);
        EXPECT_EQ(button->getCurrentAnimationID(), c.stays ? c.shown : -1) << c.shown << " held " << c.held;
        EXPECT_EQ(hud.isButtonShown(), c.stays) << c.shown << " held " << c.held;
        hud.hideTutorialButton();
    }
}

TEST_F(SampleHudTest, HidingOneButtonLeavesAnotherShowing) {
    qzk_test::captureStdout([&] { hud.init(manager.get()); });
    AnimatedModel2D* button = hud.tutorialButton();
    hud.showTutorialButton(HudManager::TB_ACCELERATE);
    hud.hideTutorialButton(HudManager::TB_STEER);
    EXPECT_EQ(button->getCurrentAnimationID(), 0);
    EXPECT_TRUE(hud.isButtonShown());
    hud.hideTutorialButton(HudManager::TB_ACCELERATE);
    EXPECT_EQ(button->getCurrentAnimationID(), -1);
    EXPECT_FALSE(hud.isButtonShown());
    hud.showTutorialButton(HudManager::TB_HINT);
    hud.hideTutorialButton();
    EXPECT_EQ(button->getCurrentAnimationID(), -1);
    EXPECT_FALSE(hud.isButtonShown());
}

// Showing the button that plays does not restart it: its picture keeps
// blinking on its own clock.
TEST_F(SampleHudTest, ShowingThePlayingButtonAgainKeepsItsTime) {
    qzk_test::captureStdout([&] { hud.init(manager.get()); });
    hud.showTutorialButton(HudManager::TB_POWERUP);
    for (int i = 0; i < 6; ++i) hud.update(410);  // 0.6 s: the lit frame
    hud.showTutorialButton(HudManager::TB_POWERUP);
    hud.update(0);
    const std::vector<Rgba> shot = qzk_test::screenShot([&] { hud.render(); });
    EXPECT_EQ(pixelAt(shot, 150, 80), (Rgba{0xf0, 0x60, 0x60, 255}));
}

// Every picture of the layout lies on the 320 x 240 screen: its place plus
// its rectangle's size, the reel's icon its strip's icon size.
TEST_F(SampleHudTest, EveryLayoutPictureLiesOnTheScreen) {
    const SResource* places = hudNode("targetwordhud");
    const SResource* pictures = hudNode("resource");
    ASSERT_NE(places, nullptr);
    ASSERT_NE(pictures, nullptr);
    auto size = [](const SResource* node, const char* member) {
        return node != nullptr ? node->getInt32(MemberName(member)) : -1;
    };
    const SResource* strip = hudNode("powerupshow");
    const struct {
        const char* place;
        const SResource* picture;
    } cases[] = {
        {"powerupbackgroud", pictures->getResource(MemberName("powerupbackground"))},
        {"powerup", strip},
        {"coin", pictures->getResource(MemberName("coin"))},
        {"minimap", pictures->getResource(MemberName("minimap"), 0)},
        {"lapbackground", pictures->getResource(MemberName("lapbackground"))},
        {"rank", pictures->getResource(MemberName("rank1"))},
    };
    for (const auto& c : cases) {
        const SResource* at = places->getResource(MemberName(c.place));
        ASSERT_NE(at, nullptr) << c.place;
        ASSERT_NE(c.picture, nullptr) << c.place;
        const int x = size(at, "x"), y = size(at, "y");
        EXPECT_GE(x, 0) << c.place;
        EXPECT_GE(y, 0) << c.place;
        EXPECT_LE(x + size(c.picture, "width"), 320) << c.place;
        EXPECT_LE(y + size(c.picture, "height"), 240) << c.place;
    }
    // Every track's map the same size as the first's.
    SArray<SResource*> maps = pictures->getResourceArray(MemberName("minimap"));
    for (int i = 0; i < maps.getLength(); ++i) {
        EXPECT_EQ(size(maps[i], "width"), size(maps[0], "width")) << i;
        EXPECT_EQ(size(maps[i], "height"), size(maps[0], "height")) << i;
    }
}

}  // namespace sample_hud_test

namespace sample_hint_voice_test {

using InGameTutorial::PowerupTutorial;

// The power-up hint over the sample title's sound project: 30 s of racing
// after it is switched on, its prompt starts the sample's spoken line (a
// started sound, not a cue the project lacks), and the button picture stays
// while the line plays.
class SampleHintVoiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(qzk_test::sampleTitleDir() + "/Data/Sound/QuorinZogKart.soundproject"))
            << "build the sample_title target first";
        previous = qzk_test::enterAudioTitle(qzk_test::sampleTitleDir());
        qzk_test::captureStdout([this] { life.audioDevice("Data/Sound/QuorinZogKart.soundproject"); });
    }
    void TearDown() override {
        life.stopAll();
        qzk_test::leaveAudioTitle(previous);
    }
    // Steps of 0.1 s: the hint, the virtual clock and the device.
    static void tenths(PowerupTutorial* hint, int n) {
        for (int i = 0; i < n; ++i) {
            PowerupTutorial::SafeUpdate(hint, 410);
            Platform::Clock::advance(qzk_test::fxToMicroseconds(410));
            AudioDevice::sInstance()->update(Fixed::fromRaw(410));
        }
    }

    std::filesystem::path previous;
    qzk_test::Services life;
};

TEST_F(SampleHintVoiceTest, ThePromptSpeaksTheSamplesLine) {
    AnimatedModel2D button;
    PowerupTutorial hint(&button, nullptr);
    PowerupTutorial::SafeActive(&hint, true);
    const std::string cue = PowerupTutorial::VoicePressButton;
    auto starts = [&] {
        std::vector<Platform::Audio::LogEntry> found;
        for (const Platform::Audio::LogEntry& e : Platform::Audio::events(Platform::Audio::Op::Start))
            if (std::filesystem::path(e.path).stem() == cue) found.push_back(e);
        return found;
    };
    std::string out = qzk_test::captureStdout([&] { tenths(&hint, 299); });
    EXPECT_TRUE(starts().empty()) << "no prompt before 30 s";
    out += qzk_test::captureStdout([&] { tenths(&hint, 3); });
    const std::vector<Platform::Audio::LogEntry> spoken = starts();
    ASSERT_EQ(spoken.size(), 1u) << out;
    EXPECT_NE(spoken[0].result, 0u);
    EXPECT_EQ(std::filesystem::path(spoken[0].path).extension(), ".ogg");
    EXPECT_EQ(out.find(cue), std::string::npos) << "the project names the cue: " << out;
}

}  // namespace sample_hint_voice_test
