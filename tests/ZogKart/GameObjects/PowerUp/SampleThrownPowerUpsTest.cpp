// The sample title's thrown and dropped power-ups: the ring, the five
// anchors and the one-quad oil slick load from its "weapons" records with
// their textures, their settings come from its configuration (the ring
// spins its kart 8 times, as the slick does), and every cue they play is in
// its sound project.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "General/Audio/AudioDevice.h"
#include "General/Audio/CasporeAudioDevice.h"
#include "General/ConfigSystem/GameConfig.h"
#include "General/RenderSystem/DisplayList/DisplayListForGL.h"
#include "Platform/AudioMPI.h"
#include "RacingEngine/Display/DisplayList.h"
#include "ZogKart/GameObjects/PowerUp/AnchorDrag.h"
#include "ZogKart/GameObjects/PowerUp/AnchorDragResource.h"
#include "ZogKart/GameObjects/PowerUp/LifeRing.h"
#include "ZogKart/GameObjects/PowerUp/OilSlickResource.h"
#include "ZogKart/GameObjects/PowerUp/PowerupTutorial.h"
#include "tests/General/Audio/AudioTestSupport.h"
#include "tests/RacingEngine/Display/SampleTitleArchiveTest.h"
#include "tests/Support/Services.h"

namespace sample_thrown_power_ups_test {

using samplefix::SampleTitleArchiveTest;

// Vertices of the model's only list, 0 when it did not load.
unsigned verticesOf(const ModelData* model) {
    if (model == nullptr || model->getNumDisplayLists() != 1) return 0;
    const DisplayList* list = model->getDisplayList(0);
    if (list == nullptr || list->mGraphicData == nullptr) return 0;
    return list->mGraphicData->drawCall.vertexCount;
}

TEST_F(SampleTitleArchiveTest, TheRingAnchorsAndSlickLoadWithTheirSettings) {
    ASSERT_TRUE(GetGlobalConfig()->loadFromXMLFile("Data/GameConfig.xml"));
    LifeRingResource ring;
    AnchorDragResource anchor;
    OilSlickResource slick;
    ring.init(manager.get());
    anchor.init(manager.get());
    slick.init(manager.get());
    // Eight segments share their edges: nine edges (the seam twice, at u 0
    // and 1) of an inner and an outer vertex.
    EXPECT_EQ(verticesOf(ring.mModel.get()), 18u);
    for (int m = 0; m < AnchorDragResource::MODEL_COUNT; ++m)
        EXPECT_EQ(verticesOf(anchor.getModel(AnchorDragResource::Model(m))), 24u) << m;
    EXPECT_EQ(verticesOf(&slick.mModel), 4u) << "one quad";
    // The settings of the sample configuration.
    EXPECT_EQ(ring.mSpinCount, 8);
    EXPECT_EQ(slick.mSpinCount, 8);
    EXPECT_EQ(ring.mFlightTime, 40960);
    EXPECT_EQ(anchor.mFlightTime, 40960);
    ring.release();
    anchor.release();
    slick.release();
    GetGlobalConfig()->loadFromXMLFile("Data/GameConfig.xml");
}

// With the sample's settings the ring spins the kart it hits rather than
// stopping it dead where it faces: 8 turns in 2.0 s, 1440 degrees a second,
// so a frame of 1/30 s (137 raw) turns its heading by 137 x 1440 raw
// degrees, 48.2 degrees (cosine 0.667, 2732 raw); the spin goes on.
TEST_F(SampleTitleArchiveTest, TheRingSpinsTheKartItHits) {
    ASSERT_TRUE(GetGlobalConfig()->loadFromXMLFile("Data/GameConfig.xml"));
    LifeRingResource resource;
    resource.init(manager.get());
    Car user, kart;
    user.mType = kart.mType = Car::TYPE_CPU;
    kart.mSphere.mRadius = 2048;
    kart.mSphere.mCenter = Vector3Fx(4096, 0, 0);
    {
        LifeRing ring(1, &user, resource);
        const CollideResult hit = ring.collide(&kart);
        ASSERT_TRUE(hit.mHit);
        CollideInfo info;
        info.mCollideObject = hit.mOther;
        ring.onCollide(info);
    }
    VORCarBehavior& behavior = kart.mBehavior;
    ASSERT_EQ(behavior.mPendingState, VORCarBehavior::BS_SPINONGROUND);
    const Vector3Fx heading = behavior.mCarDir;
    behavior.UpdateInternalState(137);
    EXPECT_EQ(behavior.getCurrentState(), VORCarBehavior::BS_SPINONGROUND) << "still spinning";
    EXPECT_EQ(behavior.mCarDir.y, 0);
    EXPECT_NEAR(behavior.mCarDir.dotProduct(heading), 2732, 8) << "turned by 48 degrees";
    resource.release();
    GetGlobalConfig()->loadFromXMLFile("Data/GameConfig.xml");
}

class SampleThrownCuesTest : public ::testing::Test {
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

    std::filesystem::path previous;
    qzk_test::Services life;  // the audio device
};

// Each cue starts a sound of the sample (the project names it and its file
// was made).
TEST_F(SampleThrownCuesTest, EveryCueOfTheThrownPowerUpsPlays) {
    std::vector<const char*> cues = {"lifering_fly",
                                     "lifering_hit",
                                     "anchor_fly",
                                     "anchor_hit",
                                     "oilslick_fly",
                                     "oilslick_hit",
                                     InGameTutorial::PowerupTutorial::VoicePressButton};
    for (const char* line : LifeRing::kVoiceLines) cues.push_back(line);
    for (const char* line : AnchorDrag::kVoiceLines) cues.push_back(line);
    AudioDevice* audio = AudioDevice::sInstance();
    for (const char* cue : cues) {
        const size_t before = Platform::Audio::events(Platform::Audio::Op::Start).size();
        const std::string out = qzk_test::captureStdout([&] { audio->PlaySoundCue(cue); });
        EXPECT_EQ(out.find("not found"), std::string::npos) << cue << ": " << out;
        EXPECT_EQ(Platform::Audio::events(Platform::Audio::Op::Start).size(), before + 1) << cue;
        audio->StopAudioType(EAU_SFX);
        audio->StopAudioType(EAU_Voice);
    }
}

}  // namespace sample_thrown_power_ups_test
