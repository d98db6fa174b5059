// The game's side of the anchor drag: through the game's kart services the
// karts take the anchor's configured length and speed factor, and a kart's
// loop sound starts once however often its drag starts again, and stops at
// the drag's end.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "General/Audio/AudioDevice.h"
#include "General/ConfigSystem/GameConfig.h"
#include "Platform/AudioMPI.h"
#include "RacingEngine/Car/Car.h"
#include "ZogKart/GameObjects/PowerUp/AnchorDrag.h"
#include "ZogKart/GameObjects/PowerUp/PowerUpSettings.h"
#include "ZogKart/GameProcess/GameKartServices.h"
#include "tests/General/Audio/AudioTestSupport.h"
#include "tests/Support/Services.h"
#include "tests/Support/TestSupport.h"

namespace anchor_drag_services_test {

class AnchorDragServicesTest : public qzk_test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        oldCwd = qzk_test::enterAudioTitle(dir);
        ASSERT_TRUE(qzk_test::loadCueTones(audio, dir, {{"anchor_hit", "drag.wav"}}));
        KartGameServices::Register(&services);
    }
    void TearDown() override {
        KartGameServices::Withdraw(&services);
        AnchorDrag::ResetAnchorHitSFX();
        AnchorDrag::AnchorDragDuration = AnchorDrag::kDefaultDuration;
        AnchorDrag::AnchorDragEffect = AnchorDrag::kDefaultEffect;
        // No power-up settings for the tests after this one.
        if (qzk_test::writeFile(dir / "empty.xml", "<Config></Config>"))
            GetGlobalConfig()->loadFromXMLFile((dir / "empty.xml").string().c_str());
        audio.stopAll();
        qzk_test::leaveAudioTitle(oldCwd);
        TempFolderTest::TearDown();
    }
    static size_t starts() { return Platform::Audio::events(Platform::Audio::Op::Start).size(); }

    std::filesystem::path oldCwd;
    qzk_test::Services audio;  // the audio device, deleted before the title is left
    GameKartServices services;
};

// The configured drag (0.5 s at 0.25, not the kart's own defaults of 5.0 s
// and 0.5) is what the karts are told; a drag started twice plays one
// loop, which stops at the drag's end.
TEST_F(AnchorDragServicesTest, TheKartsGetTheAnchorsSettingsAndOneLoop) {
    const std::string xml =
        "<Config><N name=\"PowerupSettings\" nodeType=\"childNode\"><N name=\"AnchorDrag\" nodeType=\"childNode\">"
        "<G nodeType=\"nodeProperty\"><P name=\"Duration\" type=\"float\" value=\"0.5\"/>"
        "<P name=\"Effect\" type=\"float\" value=\"0.25\"/></G></N></N></Config>";
    ASSERT_TRUE(qzk_test::writeFile(dir / "GameConfig.xml", xml));
    ASSERT_TRUE(GetGlobalConfig()->loadFromXMLFile((dir / "GameConfig.xml").string().c_str()));
    PowerUpSettings::readAnchorDrag();
    EXPECT_EQ(KartGameServices::get().getAnchorDragDuration(), 2048);
    EXPECT_EQ(KartGameServices::get().getAnchorDragEffect(), 1024);
    Car kart;
    kart.mBehavior.activeAnchorDrag();
    kart.mBehavior.activeAnchorDrag();
    EXPECT_EQ(starts(), 1u);
    const SoundCueID loop = AnchorDrag::sAnchorDragSFX[&kart];
    ASSERT_NE(loop, 0u);
    KartGameServices::get().stopAnchorHitSFX(&kart);
    EXPECT_EQ(AnchorDrag::sAnchorDragSFX[&kart], 0u);
    AudioDevice::sInstance()->update(Fixed::fromRaw(1));
    EXPECT_FALSE(AudioDevice::sInstance()->IsSoundCuePlaying(loop));
}

}  // namespace anchor_drag_services_test
