// A GL test over the built sample title's engine archive, as a race mounts
// it: the archive open, the resource tree loaded and a texture manager, with
// the title folder as the working directory. A test frees what it loaded
// from them before TearDown, which checks that no texture is left.
#pragma once
#include <filesystem>
#include <memory>

#include "General/RenderSystem/GL/GLPort.h"
#include "General/RenderSystem/GL/GLTextureManager.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Display/TextureAnimator.h"
#include "RacingEngine/Display/TextureManager.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/Support/Services.h"
#include "tests/Support/TestSupport.h"

namespace samplefix {

class SampleTitleArchiveTest : public qzk_test::GLContextTest {
protected:
    void SetUp() override {
        qzk_test::GLContextTest::SetUp();
        GLPort::GGLState = GLPort::GLStateBlock(0);
        services.workingFolder(qzk_test::sampleTitleDir());
        ASSERT_TRUE(services.engineArchive());
        qzk_test::captureStdout([this] { services.resourceTree(); });
        ASSERT_NE(SResources::sResource, nullptr);
        manager = std::make_unique<TextureManager>(&animator);
    }
    void TearDown() override {
        manager.reset();
        EXPECT_EQ(gxGetTextureManager()->count(), 0u);
        services.stopAll();
        GLPort::GGLState = GLPort::GLStateBlock(0);
    }

    qzk_test::Services services;
    TextureAnimator animator;
    std::unique_ptr<TextureManager> manager;
};

}  // namespace samplefix
