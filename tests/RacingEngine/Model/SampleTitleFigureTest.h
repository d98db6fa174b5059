// A GL test over the built sample title's engine archive, as the race
// mounts it: the resource tree, a texture manager and the three animation
// banks, so figures load from "driveranimations". A test deletes what it
// made from the banks before TearDown.
#pragma once
#include <filesystem>
#include <memory>

#include "General/RenderSystem/GLPort.h"
#include "General/RenderSystem/GLTextureManager.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Display/TextureAnimator.h"
#include "RacingEngine/Display/TextureManager.h"
#include "RacingEngine/Model/AnimatedModel/AnimBanks.h"
#include "RacingEngine/System/ArcFileManager.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/Support/TestSupport.h"

namespace figfix {

class SampleTitleFigureTest : public qzk_test::GLContextTest {
protected:
    void SetUp() override {
        qzk_test::GLContextTest::SetUp();
        GLPort::GGLState = GLPort::GLStateBlock(0);
        oldCwd = std::filesystem::current_path();
        std::filesystem::current_path(qzk_test::sampleTitleDir());
        ASSERT_TRUE(bool(ArcFileManager::open()));
        qzk_test::captureStdout([] { SResources::sCreate(); });
        manager = std::make_unique<TextureManager>(&animator);
        anim::createBanks();
    }
    void TearDown() override {
        anim::destroyBanks();
        manager.reset();
        EXPECT_EQ(gxGetTextureManager()->count(), 0u);
        SResources::sDestroy();
        ArcFileManager::close();
        std::filesystem::current_path(oldCwd);
        GLPort::GGLState = GLPort::GLStateBlock(0);
    }

    std::filesystem::path oldCwd;
    TextureAnimator animator;
    std::unique_ptr<TextureManager> manager;
};

}  // namespace figfix
