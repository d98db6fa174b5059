// The sample title's word-builder tutorial arrow: its model and texture load
// from the built archive, and the arrow is drawn in the colour it is shown
// with. Scaled up 50 times in the pixel projection of the GL kit, the arrow
// placed at (160, 100) points down from (160, 148) (1.0 high, turned 15
// degrees: 48 pixels) to its tip at (160, 100), its stem 15 pixels wide.
#include <GLES/gl.h>

#include "RacingEngine/Display/ModelData.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "ZogKart/Race/WordBuilderRace.h"
#include "tests/RacingEngine/Display/SampleTitleArchiveTest.h"
#include "tests/Support/Services.h"

namespace {

using samplefix::SampleTitleArchiveTest;

TEST_F(SampleTitleArchiveTest, TheSampleArrowLoadsAndIsDrawnInItsColour) {
    qzk_test::Services life;  // the logic data, and the scene published while the test runs
    life.gameLogicData();
    Scene scene;
    scene.mTextureManager = manager.get();
    life.start([&] { gScene = &scene; }, [] { gScene = nullptr; });
    {
        WordBuilderRace race;
        const std::string out = qzk_test::captureStdout([&] { race.initTutorialButtonRes(); });
        ASSERT_TRUE(race.hasTutorialDirectionModel()) << out;
        ASSERT_EQ(race.getTutorialDirectionModel()->getNumDisplayLists(), 1);
        EXPECT_TRUE(race.getTutorialDirectionModel()->getDisplayList(0)->isLoaded());
        qzk_test::useScreenProjection();
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrthox(0, qzk_test::kScreenWidth << 16, qzk_test::kScreenHeight << 16, 0, -(1000 << 16), 1000 << 16);
        glMatrixMode(GL_MODELVIEW);
        glScalex(50 << 16, 50 << 16, 50 << 16);
        glDisable(GL_CULL_FACE);
        const MtxFx33 identity{{{4096, 0, 0}, {0, 4096, 0}, {0, 0, 4096}}};
        race.showTutorialDirection(Vector3Fx(13107, 8192, 0), identity, 0xFFF27B21u);  // (3.2, 2.0)
        std::vector<qzk_test::Rgba> frame = qzk_test::screenShot([&] { race.render(); });
        const qzk_test::Rgba blue{0x21, 0x7B, 0xF2, 0xFF}, violet{0xD5, 0x35, 0xFF, 0xFF};
        EXPECT_EQ(qzk_test::pixelAt(frame, 160, 130), blue);              // stem
        EXPECT_EQ(qzk_test::pixelAt(frame, 160, 105), blue);              // head
        EXPECT_EQ(qzk_test::pixelAt(frame, 175, 130), qzk_test::kBlack);  // beside the stem
        EXPECT_EQ(qzk_test::pixelAt(frame, 160, 152), qzk_test::kBlack);  // above its top
        race.showTutorialDirection(Vector3Fx(13107, 8192, 0), identity, 0xFFFF35D5u);
        frame = qzk_test::screenShot([&] { race.render(); });
        EXPECT_EQ(qzk_test::pixelAt(frame, 160, 130), violet);
        race.release();
    }
}

}  // namespace
