// The full-screen lightning over a tool-built archive whose "sfx"/"lightning"
// lists a red and a green frame: the flip-book's 0.08 s frames, the shared
// frame list, the whole screen read back, no frames without the node, and
// the display drawing it only while the player's kart is struck.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "General/RenderSystem/GL/GLTextureManager.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Display/TextureAnimator.h"
#include "RacingEngine/Display/TextureManager.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "ZogKart/GameObjects/PowerUp/LightningStrike.h"
#include "ZogKart/UI/HudManager.h"
#include "tests/RacingEngine/Display/RaceArchive.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/Support/Services.h"
#include "tests/Support/TestSupport.h"

namespace lightning_test {

using qzk_test::pixelAt;
using qzk_test::Rgba;

class LightningTest : public qzk_test::GLContextTest {
protected:
    void SetUp() override {
        qzk_test::GLContextTest::SetUp();
        life.clearAtEnd<GLTextureManager>();  // made by the first texture loaded
        archive = std::make_unique<racefix::RaceArchive>(folder.path());
    }
    void TearDown() override {
        manager.reset();
        animator.reset();
        archive.reset();  // closes the archive and the tree
        life.stopAll();
    }
    // A red and a green frame, listed when withNode.
    void open(bool withNode) {
        const int red = archive->addSolidTexture("red", {255, 0, 0, 255});
        const int green = archive->addSolidTexture("green", {0, 255, 0, 255});
        if (withNode)
            archive->setTree("<resource name=\"sfx\"><array name=\"lightning\" type=\"fileid\"><item>" +
                             std::to_string(red) + "</item><item>" + std::to_string(green) +
                             "</item></array></resource>");
        ASSERT_TRUE(archive->open());
        animator = std::make_unique<TextureAnimator>();
        manager = std::make_unique<TextureManager>(animator.get());
    }
    std::vector<Rgba> draw(LightningStrike& strike) {
        return qzk_test::screenShot([&] { strike.Render(); });
    }

    qzk_test::TempFolder folder;
    qzk_test::Services life;
    std::unique_ptr<racefix::RaceArchive> archive;
    std::unique_ptr<TextureAnimator> animator;
    std::unique_ptr<TextureManager> manager;
};

// A frame lasts until 328 (0.08 s) have gathered, then the next one shows;
// after the last comes the first.
TEST_F(LightningTest, FramesFlipEveryEightHundredthsOfASecond) {
    open(true);
    LightningStrike strike(manager.get());
    ASSERT_EQ(LightningStrike::sTexture.size(), 2u);
    strike.Update(327);
    EXPECT_EQ(strike.frameIndex(), 0);
    EXPECT_EQ(pixelAt(draw(strike), 160, 120), qzk_test::kRed);
    strike.Update(1);
    EXPECT_EQ(strike.frameIndex(), 1);
    const std::vector<Rgba> green = draw(strike);
    for (const auto& [x, y] : {std::pair{0, 0}, {319, 0}, {0, 239}, {319, 239}, {160, 120}})
        EXPECT_EQ(pixelAt(green, x, y), qzk_test::kGreen) << x << "," << y;
    strike.Update(200);
    strike.Update(128);
    EXPECT_EQ(strike.frameIndex(), 0);
}

// The frames load once for all strikes and go with the last one.
TEST_F(LightningTest, StrikesShareTheirFrames) {
    open(true);
    auto first = std::make_unique<LightningStrike>(manager.get());
    const std::vector<NTTexture*> frames = LightningStrike::sTexture;
    auto second = std::make_unique<LightningStrike>(manager.get());
    EXPECT_EQ(LightningStrike::sTexture, frames);
    EXPECT_EQ(LightningStrike::sTexRef, 2);
    first.reset();
    EXPECT_EQ(LightningStrike::sTexture.size(), 2u);
    second.reset();
    EXPECT_EQ(LightningStrike::sTexRef, 0);
    EXPECT_TRUE(LightningStrike::sTexture.empty());
}

TEST_F(LightningTest, WithoutTheNodeThereIsNothingToDraw) {
    open(false);
    LightningStrike strike(manager.get());
    EXPECT_TRUE(LightningStrike::sTexture.empty());
    strike.Update(400);
    EXPECT_EQ(strike.frameIndex(), 0);
    EXPECT_EQ(pixelAt(draw(strike), 160, 120), qzk_test::kBlack);
}

// The display's lightning shows and moves on only while the player's kart
// is struck.
TEST_F(LightningTest, TheDisplayShowsItOnlyOverAStruckPlayer) {
    open(true);
    Car kart;
    Race race;
    Scene scene;
    race.mPlayerCar = &kart;
    scene.mRace = &race;
    gScene = &scene;
    HudManager hud;
    qzk_test::captureStdout([&] { hud.init(manager.get()); });
    hud.update(400);
    EXPECT_EQ(pixelAt(qzk_test::screenShot([&] { hud.render(); }), 160, 120), qzk_test::kBlack);
    EXPECT_EQ(hud.lightning()->frameIndex(), 0);
    kart.setRenderLightning(true);
    hud.update(400);
    EXPECT_EQ(hud.lightning()->frameIndex(), 1);
    EXPECT_EQ(pixelAt(qzk_test::screenShot([&] { hud.render(); }), 160, 120), qzk_test::kGreen);
    kart.setRenderLightning(false);
    hud.update(400);
    EXPECT_EQ(hud.lightning()->frameIndex(), 1);
    hud.unInit();
    gScene = nullptr;
    scene.mRace = nullptr;
    race.mPlayerCar = nullptr;
}

}  // namespace lightning_test
