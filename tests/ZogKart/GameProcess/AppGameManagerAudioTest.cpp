// The game manager's audio duties: start-up makes and loads the audio device,
// each running frame updates it and the voice-over player, saved volume
// options are applied (clamped), and tear-down ends every channel.
#include <gtest/gtest.h>

#include "General/Audio/AudioDevice.h"
#include "General/Base/Singleton.h"
#include "ZogKart/GameObjects/VoiceOver.h"
#include "ZogKart/GameProcess/AppGameManager.h"
#include "Platform/Control/Clock.h"
#include "Platform/AudioMPI.h"
#include "tests/ZogKart/GameProcess/TitleFixture.h"

using Platform::Audio::Op;

namespace {

// Each test starts with the title already started, so only sounds played by the test itself show
// up in the audio log.
class AppGameManagerAudioTest : public titlefix::TitleTest {
protected:
    void SetUp() override {
        TitleTest::SetUp();
        start();
        Platform::Audio::clearLog();  // the frames' sounds only
    }
    // Time steps are raw fx32 with 4096 per second, so the default of 136 is about a thirtieth of
    // a second.
    void frame(fx32 dt = 136) { TitleTest::frame(dt); }
    static std::vector<Platform::Audio::LogEntry> logged(Op op) { return Platform::Audio::events(op); }
};

}  // namespace

TEST_F(AppGameManagerAudioTest, StartUpLoadsTheProjectAtFullVolumes) {
    AudioDevice& d = gm->GetAudioDevice();
    EXPECT_EQ(&d, AudioDevice::sInstance());
    EXPECT_NE(d.getSoundCue("h_line"), nullptr);
    // Raw 4096 is a modifier of 1.0, full volume.
    for (EAudioUsage u : {EAU_Voice, EAU_Music, EAU_SFX}) EXPECT_EQ(d.GetGlobalVolumeModifierByAudioUsage(u).raw(), 4096);
}

TEST_F(AppGameManagerAudioTest, FramesRunTheDeviceAndTheVoiceOver) {
    VoiceOver* voice = Singleton<VoiceOver, Tag_Singleton_Manual>::instance();
    voice->playVoice("h_line");
    ASSERT_TRUE(voice->isVoicePlaying());
    ASSERT_EQ(logged(Op::Start).size(), 1u);
    EXPECT_EQ(logged(Op::Start)[0].path, "Data/Sound/v.ogg");
    // Ten default frames outlast the short voice line, so it ends and exactly one End is logged.
    for (int k = 0; k < 10; ++k) frame();
    EXPECT_FALSE(voice->isVoicePlaying());
    EXPECT_EQ(voice->getCurrentVoice(), 0u);
    EXPECT_EQ(logged(Op::End).size(), 1u);
    // A paused game leaves the device alone.
    voice->playVoice("h_line");
    // While paused, frames skip the device update, so the voice still counts as playing after ten
    // frames.
    gm->Pause();
    for (int k = 0; k < 10; ++k) frame();
    EXPECT_TRUE(voice->isVoicePlaying());
    gm->Resume();
    frame();  // finds the channel ended
    EXPECT_TRUE(gm->GetAudioDevice().IsSoundCuePlaying("h_line"));
    frame();  // frees it
    EXPECT_FALSE(gm->GetAudioDevice().IsSoundCuePlaying("h_line"));
}

TEST_F(AppGameManagerAudioTest, SavedVolumeOptionsAreClamped) {
    const struct {
        int option;
        fx32 volume;
    } cases[] = {{0, 0}, {3, 1229}, {5, 2048}, {10, 4096}, {11, 4096}, {-4, 0}, {1000, 4096}};
    for (const auto& c : cases) {
        // The second argument, 10 minus the option, sets the effects volume; music is checked
        // alone here.
        gm->SetVolumesFromOptions(c.option, 10 - c.option);
        EXPECT_EQ(gm->GetAudioDevice().GetGlobalVolumeModifierByAudioUsage(EAU_Music).raw(), c.volume) << c.option;
    }
    gm->SetVolumesFromOptions(7, 2);
    // Effects option 2 gives 819, while voice keeps its full 4096.
    EXPECT_EQ(gm->GetAudioDevice().GetGlobalVolumeModifierByAudioUsage(EAU_SFX).raw(), 819);
    EXPECT_EQ(gm->GetAudioDevice().GetGlobalVolumeModifierByAudioUsage(EAU_Voice).raw(), 4096);
}

TEST_F(AppGameManagerAudioTest, TearDownEndsEveryChannel) {
    gm->GetAudioDevice().PlaySoundCue("h_line");
    gm->Destroy();
    EXPECT_FALSE(AudioDevice::sExists());
    EXPECT_EQ(Platform::Audio::activeChannelCount(), 0u);
    // After Destroy the manager no longer has a device, so asking for it fails the check on
    // mAudioDevice.
    EXPECT_DEATH(gm->GetAudioDevice(), "mAudioDevice");
    title.stopAll();
    gm = nullptr;
}
