// The sample title's particle effects at start-up: the game manager reads
// the title's particle script into the four templates that the player's
// kart copies, each a box emitter with its fader and scaler or force and its
// billboard settings, and every template's material names a texture of the
// title's "sfx" resource.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "General/Base/Singleton.h"
#include "General/ParticleSystem/particle/Emitter/OgreParticleEmitter.h"
#include "General/ParticleSystem/particle/OgreParticleAffector.h"
#include "General/ParticleSystem/particle/OgreParticleSystem.h"
#include "General/ParticleSystem/particle/OgreParticleSystemManager.h"
#include "General/ParticleSystem/particle/Render/OgreParticleSystemRenderer.h"
#include "Platform/Control/Clock.h"
#include "Platform/Control/Reset.h"
#include "Platform/SystemData.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/System/ArcFileManager.h"
#include "ZogKart/GameProcess/AppGameManager.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/Support/Services.h"
#include "tests/Support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// The game manager started in the built sample title, with the player's
// data in a folder of its own.
class SampleStartUpTest : public qzk_test::GLContextTest {
protected:
    void SetUp() override {
        GLContextTest::SetUp();
        ASSERT_TRUE(fs::exists(fs::path(qzk_test::sampleTitleDir()) / "Data/main.waf"))
            << "build the sample title first (target sample_title)";
        Platform::Clock::setVirtual(true);
        Platform::Control::resetAll();
        CSystemData::Instance()->SetCurrentTitlePath(qzk_test::sampleTitleDir());
        CSystemData::Instance()->SetDataProfileRoot((profiles_.path() / "Profiles").string());
        fs::create_directories(profiles_.path() / "Profiles" / "1");
        oldCwd_ = fs::current_path();
        fs::current_path(qzk_test::sampleTitleDir());
        gm = life.make<AppGameManager>();
        gm->Initialize();
    }
    void TearDown() override {
        if (gm != nullptr) gm->Destroy();
        life.stopAll();
        Platform::Control::resetAll();
        fs::current_path(oldCwd_);
    }
    AppGameManager* gm = nullptr;
    qzk_test::Services life;

private:
    qzk_test::TempFolder profiles_;
    fs::path oldCwd_;
};

struct Expected {
    const char* name;
    const char* texture;
    const char* billboardType;
    std::vector<std::string> affectors;
};

TEST_F(SampleStartUpTest, TheParticleScriptBecomesTheKartTemplates) {
    ASSERT_TRUE(Ogre::ParticleSystemManager::exists());
    Ogre::ParticleSystemManager* manager = Ogre::ParticleSystemManager::instance();
    const Expected kinds[] = {
        {"speedline", "speedline.tga", "oriented_self", {"ColourFader"}},
        {"DriveDust_LX", "dust.tga", "point", {"ColourFader", "Scaler"}},
        {"splash", "splash.tga", "point", {"LinearForce", "ColourFader", "Scaler"}},
        {"splash_L", "splash.tga", "point", {"LinearForce", "ColourFader", "Scaler"}},
    };
    const SResource* sfx = SResources::sResource->getRoot()->getResource(MemberName("sfx"));
    ASSERT_NE(sfx, nullptr);
    for (const Expected& kind : kinds) {
        const Ogre::ParticleSystem* t = manager->getTemplate(kind.name);
        ASSERT_NE(t, nullptr) << kind.name;
        ASSERT_EQ(t->getNumEmitters(), 1) << kind.name;
        EXPECT_EQ(t->getEmitter(0)->getType(), "Box") << kind.name;
        EXPECT_GT(t->getEmitter(0)->getEmissionRate(), 0) << kind.name;
        ASSERT_EQ(t->getNumAffectors(), kind.affectors.size()) << kind.name;
        for (uint16_t i = 0; i < t->getNumAffectors(); ++i)
            EXPECT_EQ(t->getAffector(i)->getType(), kind.affectors[i]) << kind.name;
        // At most the forty particles a set draws at once.
        EXPECT_LE(t->getParticleQuota(), 40u) << kind.name;
        EXPECT_EQ(t->getMaterialName(), kind.texture) << kind.name;
        ASSERT_NE(t->getRenderer(), nullptr) << kind.name;
        EXPECT_EQ(t->getRenderer()->getParameter("billboard_type"), kind.billboardType) << kind.name;
        const FileId texture = sfx->getFileId(MemberName(kind.texture));
        ASSERT_NE(texture, -1) << kind.texture;
        EXPECT_GT(ArcFileManager::size(texture), 18) << kind.texture;  // a TGA header and more
    }
}

}  // namespace
