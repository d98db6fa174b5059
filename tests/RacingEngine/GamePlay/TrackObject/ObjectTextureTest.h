// A GL context and a race archive built with the tools for the track
// objects' resource tests: the texture manager the resources load through,
// the placement entries of the tree and the GL name of a file's texture.
#pragma once
#include <cstdint>
#include <memory>

#include "General/RenderSystem/GL/GLPort.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Display/NTTexture.h"
#include "RacingEngine/Display/TextureAnimator.h"
#include "RacingEngine/Display/TextureManager.h"
#include "tests/RacingEngine/Display/RaceArchive.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/Support/TestSupport.h"

class ObjectTextureTest : public qzk_test::GLContextTest {
protected:
    void SetUp() override {
        qzk_test::GLContextTest::SetUp();
        GLPort::GGLState = GLPort::GLStateBlock(0);
        archive = std::make_unique<racefix::RaceArchive>(folder.path());
    }
    // Derived fixtures release their resources before calling this.
    void TearDown() override {
        textures.reset();
        archive.reset();
    }
    // Entry i of the tree's resource array name.
    static const SResource* entryOf(const char* name, int i) {
        return SResources::sResource->getRoot()->getResourceArray(MemberName(name))[i];
    }
    // The GL name of the texture loaded from file id; 0 when none is.
    uint32_t glNameOf(int id) const {
        const NTTexture* t = textures->findNTTextureByFileId(id);
        return t != nullptr ? t->glName() : 0;
    }

    qzk_test::TempFolder folder;
    std::unique_ptr<racefix::RaceArchive> archive;
    TextureAnimator animator;
    std::unique_ptr<TextureManager> textures;
};
