// The sample title's power-ups: the scepter's icon, bar and sparkles and
// the three effects' flip-books load from its archive, the icon shows
// where its sizes put it, and the bubble sizes of its configuration
// enclose the kart body (body and wheels as the title's sources give them)
// round the bubble's centre 0.6 above the kart.
#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "General/ConfigSystem/GameConfig.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Display/NTTexture.h"
#include "RacingEngine/Weapon/WeaponManager.h"
#include "ZogKart/GameObjects/PowerUp/BubbleShield.h"
#include "ZogKart/GameObjects/PowerUp/BubbleShieldRenderer.h"
#include "ZogKart/GameObjects/PowerUp/LightningHit.h"
#include "ZogKart/GameObjects/PowerUp/LightningStrike.h"
#include "ZogKart/GameObjects/PowerUp/PowerUpSettings.h"
#include "ZogKart/GameObjects/PowerUp/Scepter.h"
#include "tests/RacingEngine/Display/SampleTitleArchiveTest.h"
#include "tests/Support/TestSupport.h"

namespace {

using samplefix::SampleTitleArchiveTest;

TEST_F(SampleTitleArchiveTest, TheSamplePowerUpPicturesLoad) {
    ScepterResource res;
    qzk_test::captureStdout([&] { res.init(manager.get()); });
    ASSERT_NE(res.mTexTrident, nullptr);
    ASSERT_NE(res.mTexProgress, nullptr);
    EXPECT_NE(res.mTexTrident->glName(), 0u);
    EXPECT_EQ(res.mSfx.size(), 2u);
    EXPECT_EQ(res.mIconWidth, 64 * 4096);
    EXPECT_EQ(res.mIconHeight, 32 * 4096);
    EXPECT_EQ(res.mLocationVert, -70 * 4096);
    {
        Car kart;
        LightningStrike strike(manager.get());
        LightningHit hit(&kart, manager.get());
        BubbleShieldRenderer bubble(&kart, manager.get());
        EXPECT_EQ(LightningStrike::sTexture.size(), 2u);
        EXPECT_EQ(LightningHit::sTexture.size(), 2u);
        EXPECT_EQ(BubbleShieldRenderer::sTexture.size(), 2u);
        for (const NTTexture* t : BubbleShieldRenderer::sTexture) EXPECT_NE(t->glName(), 0u);
    }
    // The player's icon: 32 wide and 64 tall round (160, 120 - 70).
    Car user;
    std::unique_ptr<Scepter> s;
    qzk_test::captureStdout([&] {
        s = std::make_unique<Scepter>(1, &user, res);
        s->update(128, WeaponUpdateData{nullptr, 0, nullptr});
    });
    const std::vector<qzk_test::Rgba> shot = qzk_test::screenShot([&] {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        s->drawIcon(true);
    });
    int inside = 0, outside = 0;
    for (int y = 0; y < qzk_test::kScreenHeight; ++y)
        for (int x = 0; x < qzk_test::kScreenWidth; ++x) {
            const bool drawn = !(qzk_test::pixelAt(shot, x, y) == qzk_test::kBlack);
            (x >= 144 && x < 176 && y >= 18 && y < 82 ? inside : outside) += drawn;
        }
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
    s.reset();
    manager->releaseAll();
}

// The extents of the vertices of a mesh text: {min x, max x, min y, max y}.
std::vector<double> meshExtents(const std::string& file) {
    std::ifstream in(file);
    std::vector<double> e{1e9, -1e9, 1e9, -1e9};
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string word;
        double x = 0, y = 0;
        if (!(words >> word) || word != "vertex" || !(words >> x >> y)) continue;
        e = {std::min(e[0], x), std::max(e[1], x), std::min(e[2], y), std::max(e[3], y)};
    }
    return e;
}

TEST(SamplePowerUpConfig, EveryBubbleEnclosesTheKartBody) {
    const std::string src = qzk_test::sourceDir() + "/data/sample/";
    ASSERT_TRUE(GetGlobalConfig()->loadFromXMLFile((src + "GameConfig.xml").c_str()));
    PowerUpSettings::readBubbleShield();
    const std::vector<double> body = meshExtents(src + "main/karts/body.txt");
    const std::vector<double> wheel = meshExtents(src + "main/karts/wheel.txt");
    ASSERT_LT(body[0], body[1]);
    ASSERT_LT(wheel[2], wheel[3]);
    // The wheels hang at x = +-0.7, y = 0.2 (the body's "--rim" options).
    const double halfWidth = std::max({-body[0], body[1], 0.7});
    const double bottom = std::min(body[2], 0.2 + wheel[2]);
    const double top = std::max(body[3], 0.2 + wheel[3]);
    const double centre = BubbleShieldRenderer::kAbove / 4096.0;
    for (int driver = 0; driver < BubbleShield::kDriverTypes; ++driver) {
        const double w = BubbleShield::BubbleSize[driver].width / 4096.0;
        const double h = BubbleShield::BubbleSize[driver].height / 4096.0;
        EXPECT_GE(w / 2, halfWidth) << driver;
        EXPECT_LE(centre - h / 2, bottom) << driver;
        EXPECT_GE(centre + h / 2, top) << driver;
    }
    BubbleShield::BubbleShieldDuration = BubbleShield::kDefaultDuration;
    for (BubbleShield::Size& s : BubbleShield::BubbleSize) s = {};
}

}  // namespace
