// Instance volumes and pans: usage and cue volumes, distance factors and the
// pan against the listener, checked on the computations and at the service.
#include <gtest/gtest.h>

#include "tests/General/Audio/AudioTestSupport.h"

using Platform::Audio::Op;

namespace {

// Builds a vector from Fixed coordinates given as doubles.
Math3D::vec3 at(double x, double y, double z) { return Math3D::vec3(Fixed(x), Fixed(y), Fixed(z)); }

// The 5 s tone keeps cues playing through every test. "engine" loops with LoopCount -1, and the
// listener sits at the origin facing +z with +y up.
class AudioVolumeTest : public qzk_test::AudioDeviceFixture {
protected:
    void SetUp() override {
        AudioDeviceFixture::SetUp();
        sound("a.wav", 5.0);
        loadProject(qzk_test::project(
            "<C Name=\"half\" Usage=\"EAU_SFX\" Volume=\"50\"><N Name=\"Wave\" FileName=\"a.wav\"/></C>"
            "<C Name=\"music\" Usage=\"EAU_Music\"><N Name=\"Wave\" FileName=\"a.wav\"/></C>"
            "<C Name=\"engine\" Usage=\"EAU_SFX\"><N Name=\"Loop\" LoopCount=\"-1\" Children=\"1\"/>"
            "<N Name=\"Wave\" FileName=\"a.wav\"/></C>"));
        device->UpdateListener3DAttributes(at(0, 0, 0), at(0, 0, 0), at(0, 0, 1), at(0, 1, 0));
    }
    // A 3D entry at a position, for the computations alone.
    struct Probe {
        // The entry is marked 3D at p, and the instance points back at it, so the device's
        // computations can be run without playing anything.
        Probe(SoundCue* cue, const Math3D::vec3& p) : entry(cue, true) {
            entry.mIs3D = true;
            entry.mPosition = p;
            instance.mPlayingSoundCue = &entry;
        }
        PlayingSoundCue entry;
        AudioInstance instance;
    };
    SoundCue* cue(const char* name) { return device->getSoundCue(name); }
};

}  // namespace

// SFX usage at 0.5 times the cue's 50 % gives 1024 raw, which is 25 at the service. Music usage at
// zero starts the cue silently, and voice usage is left at 4096.
TEST_F(AudioVolumeTest, UsageAndCueVolumesMultiply) {
    device->SetGlobalVolumeModifierByAudioUsage(EAU_SFX, Fixed::fromRaw(2048));
    SoundCueID id = device->PlaySoundCue("half");
    EXPECT_EQ(device->FindSondCueByID(id)->mAllAudioInstance[0]->mVolume.raw(), 1024);
    EXPECT_EQ(logged(Op::Start).back().volume, 25);
    device->SetGlobalVolumeModifierByAudioUsage(EAU_Music, Fixed());
    SoundCueID music = device->PlaySoundCue("music");
    step();
    EXPECT_EQ(logged(Op::Start).back().volume, 0);
    EXPECT_TRUE(device->IsSoundCuePlaying(music));  // silenced, not stopped
    EXPECT_EQ(device->GetGlobalVolumeModifierByAudioUsage(EAU_Voice).raw(), 4096);
}

// Percent to raw truncates: 33 gives 1351 and 1 gives 40. Raw 1 gives volume 0, but raw -1 gives
// pan -1, so negative pans round downward.
TEST_F(AudioVolumeTest, VolumePercentConversion) {
    const int cases[][2] = {{100, 4096}, {50, 2048}, {33, 1351}, {0, 0}, {1, 40}};
    for (const auto& c : cases) EXPECT_EQ(PlayingSoundCue::VolumeFromPercent(c[0]).raw(), c[1]) << c[0];
    const int bytes[][2] = {{4096, 100}, {2048, 50}, {1024, 25}, {1, 0}, {41, 1}, {0, 0}};
    for (const auto& b : bytes) EXPECT_EQ(CasporeAudioDevice::ConvertModifierToVolumeRange(Fixed::fromRaw(b[0])), b[1]);
    const int pans[][2] = {{4096, 100}, {-4096, -100}, {-1, -1}, {0, 0}, {2048, 50}, {-2048, -50}};
    for (const auto& p : pans) EXPECT_EQ(CasporeAudioDevice::ConvertModifierToPanRange(Fixed::fromRaw(p[0])), p[1]);
}

// The factor depends only on distance, so each distance is checked along +x and along -z with the
// same expected value.
TEST_F(AudioVolumeTest, DistanceFactorsOfTheDefaultRange) {
    const struct {
        double distance;
        fx32 factor;
    } cases[] = {{0.0, 4096}, {1.0, 4076}, {10.0, 3887}, {50.0, 3041}, {100.0, 1986}, {150.0, 986}, {199.0, 0}, {5000.0, 0}};
    for (const auto& c : cases) {
        for (const Math3D::vec3& p : {at(c.distance, 0, 0), at(0, 0, -c.distance)}) {
            Probe probe(cue("engine"), p);
            EXPECT_EQ(device->CalculateAudio3DVolumeModifier(probe.instance).raw(), c.factor) << c.distance;
        }
    }
}

// With a maximum of 50, distance 16 gives 4096 - 1310 = 2786. A minimum of 20, above the distance,
// silences it.
TEST_F(AudioVolumeTest, EntryHearingDistances) {
    Probe probe(cue("engine"), at(50, 0, 0));
    probe.entry.mHearDistanceMax = Fixed(50);
    EXPECT_EQ(device->CalculateAudio3DVolumeModifier(probe.instance).raw(), 0);
    probe.entry.mPosition = at(16, 0, 0);  // estimate exact at 16: 1 - 16/50
    EXPECT_EQ(device->CalculateAudio3DVolumeModifier(probe.instance).raw(), 4096 - (16 * 4096 * 4096 / (50 * 4096)));
    probe.entry.mHearDistanceMin = Fixed(20);  // silent inside the minimum
    EXPECT_EQ(device->CalculateAudio3DVolumeModifier(probe.instance).raw(), 0);
}

TEST_F(AudioVolumeTest, PanFollowsTheListenersRight) {
    // forward (0,0,1) x up (0,1,0) = (-1,0,0): the right-hand side is -x.
    const struct {
        Math3D::vec3 position;
        fx32 pan;
    } cases[] = {{at(-1, 0, 0), 4096}, {at(1, 0, 0), -4096},
                 // length 10.0: inv = 16777216 / 40960 = 409 (truncated), so 4090
                 {at(-10, 0, 0), 4090}, {at(10, 0, 0), -4090}, {at(0, 0, 10), 0}, {at(0, 0, -10), 0},
                 {at(0, 10, 0), 0},     {at(0, 0, 0), 0},      {at(-10, 0, 10), 2890},
                 // length 15.0 exactly: inv = 16777216 / 61440 = 273; d.x = FX(40960 x 273) = 2730
                 {at(10, 5, -10), -2730}};
    // Each case uses a fresh probe at its position against the listener from SetUp.
    for (const auto& c : cases) {
        Probe probe(cue("engine"), c.position);
        EXPECT_EQ(device->CalculateAudio3DPanModifier(probe.instance).raw(), c.pan)
            << c.position.x.raw() << " " << c.position.z.raw();
    }
    // Not 3D: pan 0 whatever the position.
    Probe flat(cue("engine"), at(-10, 0, 0));
    flat.entry.mIs3D = false;
    EXPECT_EQ(device->CalculateAudioInstancePanModifier(flat.instance).raw(), 0);
}

// A 3D cue starts at volume 0 and pan 0, and its real values arrive at the first update. At the
// listener the pan stays 0, so no Pan is logged.
TEST_F(AudioVolumeTest, PositionedSoundAtTheService) {
    SoundCueID id = device->Play3DSoundCue("engine");
    ASSERT_NE(id, 0u);
    EXPECT_TRUE(device->FindSondCueByID(id)->mIs3D);
    auto start = logged(Op::Start).back();
    EXPECT_EQ(start.volume, 0);
    EXPECT_EQ(start.pan, 0);
    step();  // at the listener: full volume, centred
    EXPECT_EQ(logged(Op::Volume).back().volume, 100);
    EXPECT_TRUE(logged(Op::Pan).empty());
    device->UpdateSoundCue3DAttributes(id, at(-100, 0, 0), at(1, 0, 0));
    step();
    // At 100.0 the default factor is 1986, which is 48 at the service.
    EXPECT_EQ(logged(Op::Volume).back().volume, 1986 * 100 / 4096);
    // Length 100.0: inv = 16777216 / 409600 = 40, pan FX(409600 x 40) = 4000, byte 97.
    EXPECT_EQ(logged(Op::Pan).back().pan, 97);
    device->UpdateSoundCue3DAttributes("engine", at(0, 0, 199), at(0, 0, 0));
    step();
    EXPECT_EQ(logged(Op::Volume).back().volume, 0);
    EXPECT_EQ(logged(Op::Pan).back().pan, 0);
    EXPECT_TRUE(device->IsSoundCuePlaying(id));
    device->setSoundCueHearDistanceMax(id, Fixed(1000));
    step();
    EXPECT_GT(logged(Op::Volume).back().volume, 70);
    device->setSoundCueHearDistanceMin("engine", Fixed(300));  // inside the minimum: silent
    step();
    EXPECT_EQ(logged(Op::Volume).back().volume, 0);
    // A hearing distance of -1 drops the entry's own value and returns to the device's range.
    device->setSoundCurHearDistanceMin(id, Fixed(-1));
    step();
    EXPECT_GT(logged(Op::Volume).back().volume, 70);
    device->setSoundCueHearDistanceMax("engine", Fixed(-1));  // back to the device's range
    step();
    EXPECT_EQ(logged(Op::Volume).back().volume, 0);  // 199.0 estimates beyond 200.0
    // A plain cue ignores the listener.
    SoundCueID flat = device->PlaySoundCue("engine");
    EXPECT_FALSE(device->FindSondCueByID(flat)->mIs3D);
    EXPECT_EQ(logged(Op::Start).back().volume, 100);
}

// Fade-in is timer/fadeIn, e.g. 1000/3000 gives 1365, and fade-out is 1 - timer/fadeOut, e.g.
// 1024/4096 gives 3072. A zero fade-in gives full volume, while a zero fade-out and the delay
// state give 0.
TEST_F(AudioVolumeTest, FadeFactorsByState) {
    AudioInstance i;
    const struct {
        int state;
        fx32 fadeIn, fadeOut, timer, factor;
    } cases[] = {
        {EAIS_Delay, 0, 0, 0, 0},          {EAIS_FadeIn, 4096, 0, 136, 136}, {EAIS_FadeIn, 4096, 0, 4096, 4096},
        {EAIS_FadeIn, 0, 0, 0, 4096},      {EAIS_Playing, 0, 0, 0, 4096},    {EAIS_FadeOut, 0, 4096, 1024, 3072},
        {EAIS_FadeOut, 0, 4096, 4096, 0},  {EAIS_FadeOut, 0, 0, 0, 0},       {EAIS_FadeIn, 3000, 0, 1000, 1365},
    };
    for (const auto& c : cases) {
        i.mState = c.state;
        i.mFadeInTime = Fixed::fromRaw(c.fadeIn);
        i.mFadeOutTime = Fixed::fromRaw(c.fadeOut);
        i.mFadeTimer = Fixed::fromRaw(c.timer);
        EXPECT_EQ(i.CalculateFadeVolumeModifier().raw(), c.factor) << c.state << " " << c.timer;
    }
}

// 4097 raw is just above 1.0 and -4097 just below -1.0. Each check aborts with the text of its
// range condition.
TEST(AudioVolumeDeathTest, OutOfRangeModifiersStop) {
    EXPECT_DEATH(AudioDevice::CheckAudioModifier(Fixed::fromRaw(4097)), "InModifier >= 0 && InModifier <= 1.0f");
    EXPECT_DEATH(AudioDevice::CheckAudioPanModifier(Fixed::fromRaw(-4097)), "InModifier >= -1.0f && InModifier <= 1.0f");
}
