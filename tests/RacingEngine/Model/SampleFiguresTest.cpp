// The sample title's seven driver figures, read from its built archive
// through the resource tree: each loads, plays every action id of its kit
// (sharing the action files), poses and draws through the palette.
#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "General/RenderSystem/GL/GLPort.h"
#include "General/RenderSystem/GL/GLTextureManager.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Display/TextureAnimator.h"
#include "RacingEngine/Display/TextureManager.h"
#include "RacingEngine/Model/AnimatedModel/ActionTemplate.h"
#include "RacingEngine/Model/AnimatedModel/AnimBanks.h"
#include "RacingEngine/Model/AnimatedModel/Animation.h"
#include "RacingEngine/Model/AnimatedModel/SkeletonTemplate.h"
#include "RacingEngine/System/ArcFileManager.h"
#include "tests/RacingEngine/Model/SampleTitleFigureTest.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/Support/TestSupport.h"

namespace {

class SampleFiguresTest : public figfix::SampleTitleFigureTest {
protected:
    void TearDown() override {
        figures.clear();
        SampleTitleFigureTest::TearDown();
    }

    std::vector<std::unique_ptr<Animation>> figures;
};

TEST_F(SampleFiguresTest, EveryDriverLoadsPlaysAndDraws) {
    const SResource* drivers = SResources::sResource->getRoot()->getResource(MemberName("driveranimations"));
    ASSERT_NE(drivers, nullptr);
    const char* const keys[] = {"hemlund", "dorvs", "tellowarp", "duvo", "grivelot", "quorinzog", "morva"};
    for (const char* key : keys) {
        const SResource* figure = drivers->getResource(MemberName(key));
        ASSERT_NE(figure, nullptr) << key;
        EXPECT_EQ(figure->getFx32Array(MemberName("animation_multiplyer")).getLength(), 20) << key;
        figures.push_back(std::make_unique<Animation>());
        Animation& a = *figures.back();
        ASSERT_TRUE(a.init(manager.get(), figure, True)) << key;
        ASSERT_NE(a.getModel(), nullptr) << key;
        EXPECT_EQ(a.getSkeletonInstance().getNumTransform(), 3) << key;
        const SArray<int32_t> ids = figure->getInt32Array(MemberName("animation_table"));
        for (int i = 0; i < ids.getLength(); ++i) {
            a.changeAction(ids[i], Animation::kModeLoop);
            ASSERT_NE(a.getCurrentAction(), nullptr) << key << " action " << ids[i];
            a.update(128);
        }
        // Every driver shares the same action files.
        EXPECT_EQ(a.getCurrentAction(), figures.front()->getCurrentAction()) << key;
        // Drawn a hundred pixels to the unit, standing at (160, 200) with y up.
        qzk_test::clearScreen({0, 0, 0, 255});
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslatex(160 << 16, 200 << 16, 0);
        glScalex(100 << 16, -100 << 16, 100 << 16);
        a.render(nullptr, 31, 4096, false);
        glLoadIdentity();
        int lit = 0;
        for (const qzk_test::Rgba& p : qzk_test::readRegion(100, 100, 120, 100)) lit += p != qzk_test::kBlack;
        EXPECT_GT(lit, 1000) << key << ": the body, torso and head cover thousands of pixels";
    }
    EXPECT_EQ(qzk_test::takeGLError(), GLenum(GL_NO_ERROR));
}

// By name inside a group of the tree's top resource; a missing group or
// name is refused.
TEST_F(SampleFiguresTest, AFigureLoadsByItsNameInAGroup) {
    Animation a, noGroup, noName;
    ASSERT_TRUE(a.init(manager.get(), "morva", "driveranimations", True));
    EXPECT_NE(a.getModel(), nullptr);
    EXPECT_EQ(a.getSkeletonInstance().getNumTransform(), 3);
    qzk_test::captureStdout([&] {
        EXPECT_FALSE(noGroup.init(manager.get(), "morva", "no such group", True));
        EXPECT_FALSE(noName.init(manager.get(), "nobody", "driveranimations", True));
    });
    EXPECT_FALSE(noName.isLoaded());
}

}  // namespace
