// The audio device over the service stand-in: starting cues from their
// graphs, instance timing, stopping, pausing, channel limits, the sequential
// queue and what reaches the service (read back from its event log).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "General/Audio/SoundRandom.h"
#include "Platform/Control/MissingNames.h"
#include "tests/General/Audio/AudioTestSupport.h"

using Platform::Audio::Op;
using qzk_test::captureStdout;

namespace {

// Registers five sound files with their lengths in seconds and loads a project of cues. Each C is
// a cue made of N nodes, and Children lists the indices of the nodes below.
class AudioDeviceTest : public qzk_test::AudioDeviceFixture {
protected:
    void SetUp() override {
        AudioDeviceFixture::SetUp();
        sound("a.wav", 1.0);
        sound("b.wav", 1.0);
        sound("Music/idle.wav", 0.5);
        sound("m.ogg", 1.0);
        sound("long.wav", 3.0);
        // Several cues are broken on purpose for the failure tests: noroot's FirstNode is past its
        // only node, zero's Random has one tiny weight, and emptyloop's Loop has no child. The
        // others are missing (absent file), junk (not a real Ogg), twoleaves (a Loop with two
        // children) and self (a Mixer listing itself).
        loadProject(qzk_test::project(
            "<C Name=\"a\" Usage=\"EAU_SFX\"><N Name=\"Wave\" FileName=\"a.wav\"/></C>"
            "<C Name=\"b\" Usage=\"EAU_SFX\" Volume=\"50\"><N Name=\"Wave\" FileName=\"b.wav\"/></C>"
            "<C Name=\"idle\" Usage=\"EAU_Music\"><N Name=\"Loop\" LoopCount=\"-1\" Children=\"1\"/>"
            "<N Name=\"Wave\" FileName=\"Music/idle.wav\"/></C>"
            "<C Name=\"twice\"><N Name=\"Loop\" LoopCount=\"2\" Children=\"1\"/><N Name=\"Wave\" FileName=\"b.wav\"/></C>"
            "<C Name=\"m\" Usage=\"EAU_Music\"><N Name=\"Ogg\" FileName=\"m.ogg\"/></C>"
            "<C Name=\"delayed\"><N Name=\"Delay\" DelayTime=\"0.5\" Children=\"1\"/>"
            "<N Name=\"FadeIn\" FadeInTime=\"1.0\" Children=\"2\"/><N Name=\"Wave\" FileName=\"a.wav\"/></C>"
            "<C Name=\"fadein\"><N Name=\"FadeIn\" FadeInTime=\"1.0\" Children=\"1\"/><N Name=\"Wave\" FileName=\"long.wav\"/></C>"
            "<C Name=\"mix\"><N Name=\"Mixer\" Children=\"1;2;\"/><N Name=\"Loop\" LoopCount=\"3\" Children=\"3\"/>"
            "<N Name=\"Wave\" FileName=\"b.wav\"/><N Name=\"Wave\" FileName=\"a.wav\"/></C>"
            "<C Name=\"rnd\"><N Name=\"Random\" Children=\"1;2;\" Weights=\"1;3\"/><N Name=\"Wave\" FileName=\"a.wav\"/>"
            "<N Name=\"Wave\" FileName=\"b.wav\"/></C>"
            "<C Name=\"zero\"><N Name=\"Random\" Children=\"1;\" Weights=\"0.0005\"/><N Name=\"Wave\" FileName=\"a.wav\"/></C>"
            "<C Name=\"emptyloop\"><N Name=\"Loop\"/></C>"
            "<C Name=\"noroot\" FirstNode=\"4\"><N Name=\"Wave\" FileName=\"a.wav\"/></C>"
            "<C Name=\"missing\"><N Name=\"Wave\" FileName=\"none.wav\"/></C>"
            "<C Name=\"junk\"><N Name=\"Ogg\" FileName=\"junk.ogg\"/></C>"
            "<C Name=\"twoleaves\"><N Name=\"Loop\" Children=\"1;2;\"/><N Name=\"Wave\" FileName=\"a.wav\"/>"
            "<N Name=\"Wave\" FileName=\"b.wav\"/></C>"
            "<C Name=\"self\"><N Name=\"Mixer\" Children=\"0;1;\"/><N Name=\"Wave\" FileName=\"a.wav\"/></C>"));
    }
    // Looks up the device's playing entry for an id.
    PlayingSoundCue* entry(SoundCueID id) { return device->FindSondCueByID(id); }
};

}  // namespace

TEST_F(AudioDeviceTest, CueLeavesStartTheirFilesBelowTheSoundFolder) {
    // Each start returns a larger id than the one before. Every leaf's file is started below
    // Data/Sound/, and each of the three wav leaves takes a wav channel.
    SoundCueID a = device->PlaySoundCue("a");
    SoundCueID idle = device->PlaySoundCue("idle");
    SoundCueID twice = device->PlaySoundCue("twice");
    ASSERT_NE(a, 0u);
    EXPECT_GT(idle, a);
    EXPECT_GT(twice, idle);
    auto starts = logged(Op::Start);
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[0].path, "Data/Sound/a.wav");
    EXPECT_EQ(starts[0].volume, 100);
    EXPECT_EQ(starts[0].pan, 0);
    EXPECT_EQ(starts[0].payload, 0u);
    EXPECT_EQ(starts[0].flags, 0u);
    EXPECT_EQ(starts[1].path, "Data/Sound/Music/idle.wav");
    // The two looping cues log payload and flags unlike the plain cue; for twice, the payload is
    // its LoopCount of 2.
    EXPECT_EQ(starts[1].payload, 0x40000000u);
    EXPECT_EQ(starts[1].flags, 2u);
    EXPECT_EQ(starts[2].payload, 2u);
    EXPECT_EQ(starts[2].flags, 2u);
    EXPECT_EQ(device->getWavChannelUsed(), 3u);
    EXPECT_TRUE(device->IsSoundCuePlaying(a));
    EXPECT_TRUE(device->IsSoundCuePlaying("idle"));
}

TEST_F(AudioDeviceTest, GraphWalksGiveInstanceParameters) {
    // Delay 0.5 and FadeIn 1.0 are gathered onto the single wave leaf as 0.5 × 4096 = 2048 and
    // 4096, and the instance starts in its delay state.
    SoundCueID d = device->PlaySoundCue("delayed");
    ASSERT_NE(d, 0u);
    ASSERT_EQ(entry(d)->mAllAudioInstance.size(), 1u);
    AudioInstance* i = entry(d)->mAllAudioInstance[0];
    EXPECT_EQ(i->mDelayTime.raw(), 2048);
    EXPECT_EQ(i->mFadeInTime.raw(), 4096);
    EXPECT_EQ(i->mState, EAIS_Delay);
    EXPECT_EQ(i->mAudioType, EAT_Wave);

    SoundCueID m = device->PlaySoundCue("mix");
    // The mixer's two children make two instances. Only the one under the Loop carries the count
    // 3; the bare a.wav leaf has 0.
    ASSERT_EQ(entry(m)->mAllAudioInstance.size(), 2u);
    EXPECT_EQ(entry(m)->mAllAudioInstance[0]->mLoopCount, 3);
    EXPECT_EQ(entry(m)->mAllAudioInstance[1]->mLoopCount, 0);  // the Loop under the first child stays there

    SoundCueID idle = device->PlaySoundCue("idle");
    EXPECT_EQ(entry(idle)->mAllAudioInstance[0]->mLoopCount, -1);
}

TEST_F(AudioDeviceTest, CuesThatStartNothing) {
    // Each case must return 0 and print exactly its message. id is preset to 1, so a 0 shows the
    // call wrote it.
    const struct {
        const char* name;
        const char* message;  // printed, or "" for nothing
    } cases[] = {
        {"", ""},
        {"nope", "[AudioDevice] SoundCue nope is not found.\n"},
        {"noroot", "\n[AudioDevice]No sound node in SoundCue noroot.\n"},
        {"zero", ""},
        {"emptyloop", ""},
        {"missing", ""},
        {"junk", ""},
    };
    // The file exists but cannot be decoded, so it reaches the service and is refused there.
    put("Data/Sound/junk.ogg", "OggS but not really an Ogg Vorbis stream");
    Platform::MissingNames::clear();
    for (const auto& c : cases) {
        SoundCueID id = 1;
        std::string out = captureStdout([&] { id = device->PlaySoundCue(c.name); });
        EXPECT_EQ(id, 0u) << c.name;
        EXPECT_EQ(out, c.message) << c.name;
    }
    EXPECT_EQ(playingEntries(), 0u);
    EXPECT_EQ(device->getWavChannelUsed(), 0u);
    // The missing and the undecodable file reached the service and were refused.
    auto starts = logged(Op::Start);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0].path, "Data/Sound/none.wav");
    EXPECT_EQ(starts[0].result, 0xFFFFFFFFu);
    EXPECT_EQ(starts[1].path, "Data/Sound/junk.ogg");
    EXPECT_EQ(starts[1].result, 0xFFFFFFFFu);
    EXPECT_EQ(device->getOggChannelUsed(), 0u);
    // Missing are the unknown cue and the absent file, not the undecodable one.
    EXPECT_EQ(Platform::MissingNames::lines(), (std::vector<std::string>{"cue: nope", "sound file: none.wav"}));
    // A start the service refuses for another reason misses nothing.
    Platform::MissingNames::clear();
    // A single injected refusal on a valid cue returns 0 and adds no missing name.
    Platform::Audio::failNextStarts(1);
    EXPECT_EQ(device->PlaySoundCue("a"), 0u);
    EXPECT_TRUE(Platform::MissingNames::lines().empty());
}

TEST_F(AudioDeviceTest, BadGraphsPlayWhatTheyCanWithoutStopping) {
    // The Loop plays only one of its two leaves, so one start is logged, and it prints a warning.
    std::string out = captureStdout([&] { EXPECT_NE(device->PlaySoundCue("twoleaves"), 0u); });
    EXPECT_NE(out.find("must be the last node"), std::string::npos) << out;
    EXPECT_EQ(logged(Op::Start).size(), 1u);
    // The Mixer that lists itself still starts.
    EXPECT_NE(device->PlaySoundCue("self"), 0u);  // its loop link was cut when loaded
}

TEST_F(AudioDeviceTest, RandomPicksFollowTheSharedGenerator) {
    // Each round stops its cue and steps once, so entries do not pile up. The expected picks are
    // recomputed here with the same linear congruential step.
    randomSeed = 0;
    std::vector<std::string> picked;
    for (int k = 0; k < 40; ++k) {
        SoundCueID id = device->PlaySoundCue("rnd");
        ASSERT_NE(id, 0u);
        picked.push_back(logged(Op::Start).back().path);
        device->StopSoundCueImmediately(id);
        step();
    }
    uint32_t state = 0;
    int ones = 0;
    for (int k = 0; k < 40; ++k) {
        state = state * 214013u + 2531011u;
        // The top 16 bits are scaled to 0..4000; weights 1 and 3 give a.wav below 1000 and b.wav
        // from 1000.
        int r = static_cast<int>(static_cast<double>(state >> 16) / 65536.0 * 4000.0);
        const char* expected = r < 1000 ? "Data/Sound/a.wav" : "Data/Sound/b.wav";
        EXPECT_EQ(picked[k], expected) << k;
        ones += r >= 1000;
    }
    // With weights 1:3, most of the 40 picks should be b. The bounds check that the weights are
    // applied, not that the exact count matches.
    EXPECT_GT(ones, 20);
    EXPECT_LT(ones, 40);
}

TEST_F(AudioDeviceTest, DelayedCueStartsPausedAndResumesOnTime) {
    // A delayed cue starts at volume 0 and is paused at once on the channel the service returned.
    SoundCueID id = device->PlaySoundCue("delayed");
    auto starts = logged(Op::Start);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].volume, 0);
    auto pauses = logged(Op::Pause);
    ASSERT_EQ(pauses.size(), 1u);
    EXPECT_EQ(pauses[0].id, starts[0].result);
    // The timer counts 1024 per step: 0, 1024 (< 2048), then 2048 is reached.
    step(1024);
    step(1024);
    EXPECT_TRUE(logged(Op::Resume).empty());
    step(1024);
    auto resumes = logged(Op::Resume);
    ASSERT_EQ(resumes.size(), 1u);
    // The resume is logged three steps of 1024 after the start, measured in microseconds.
    EXPECT_EQ(resumes[0].timeUs - starts[0].timeUs, qzk_test::fxToMicroseconds(3 * 1024));
    EXPECT_EQ(entry(id)->mAllAudioInstance[0]->mState, EAIS_FadeIn);
    EXPECT_FALSE(Platform::Audio::isPaused(starts[0].result));
}

TEST_F(AudioDeviceTest, FadeInRaisesTheVolumeStepByStep) {
    // The fade-in volume is 100 × elapsed / 4096. One step of 136 gives 13600 / 4096 = 3, 30 steps
    // give 4080 and volume 99, and the 31st passes 4096 and gives 100.
    device->PlaySoundCue("fadein");
    step(136);
    auto v = logged(Op::Volume);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].volume, 136 * 100 / 4096);  // factor 136 after one step of 136
    steps(29, 136);
    EXPECT_EQ(logged(Op::Volume).back().volume, 99);  // 30 x 136 = 4080
    step(136);
    EXPECT_EQ(logged(Op::Volume).back().volume, 100);
}

TEST_F(AudioDeviceTest, FadeOutStopsAfterItsTime) {
    // A fade-out of 1024 in steps of 256 logs volumes 75, 50, 25 and 0, then one stop.
    SoundCueID id = device->PlaySoundCue("a");
    device->StopSoundCue(id, Fixed::fromRaw(1024));
    int updates = 0;
    while (device->IsSoundCuePlaying(id) && updates < 20) {
        step(256);
        ++updates;
    }
    // 4 steps count the timer to 1024, the 5th finds it done, the 6th stops.
    EXPECT_EQ(updates, 6);
    auto v = logged(Op::Volume);
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0].volume, 75);
    EXPECT_EQ(v[2].volume, 25);
    EXPECT_EQ(v[3].volume, 0);
    EXPECT_EQ(logged(Op::Stop).size(), 1u);
    EXPECT_EQ(device->getWavChannelUsed(), 0u);
}

TEST_F(AudioDeviceTest, FinishedChannelsLeaveOneUpdateLater) {
    // 30 × 136 = 4080 is below the 4096 of 1.0 s. The 31st step passes the end, which logs End,
    // but the entry stays until the update after.
    SoundCueID id = device->PlaySoundCue("b");  // 1.0 s
    steps(30, 136);                             // 0.9961 s
    EXPECT_TRUE(device->IsSoundCuePlaying(id));
    step(136);  // the channel has ended: the instance goes to Stop
    EXPECT_TRUE(device->IsSoundCuePlaying(id));
    EXPECT_EQ(logged(Op::End).size(), 1u);
    step(136);
    EXPECT_FALSE(device->IsSoundCuePlaying(id));
    EXPECT_EQ(device->getWavChannelUsed(), 0u);
}

TEST_F(AudioDeviceTest, ImmediateStopsAndStopsByUsage) {
    SoundCueID a = device->PlaySoundCue("a");
    SoundCueID b = device->PlaySoundCue("b");
    SoundCueID m = device->PlaySoundCue("m");
    device->StopSoundCueImmediately(a);
    EXPECT_EQ(logged(Op::Stop).size(), 1u);
    EXPECT_TRUE(device->IsSoundCuePlaying(a));  // until the next update
    device->StopSoundCueImmediately(a);         // a second stop changes nothing
    EXPECT_EQ(logged(Op::Stop).size(), 1u);
    step();
    EXPECT_FALSE(device->IsSoundCuePlaying(a));
    device->StopAudioType(EAU_SFX);
    step();
    EXPECT_FALSE(device->IsSoundCuePlaying(b));
    EXPECT_TRUE(device->IsSoundCuePlaying(m));
    device->StopSoundCueImmediately("m");
    EXPECT_FALSE(device->IsSoundCuePlaying(m));  // removed at once
    EXPECT_EQ(device->getOggChannelUsed(), 0u);
    EXPECT_EQ(Platform::Audio::activeChannelCount(), 0u);
    device->StopSoundCueImmediately(0u);  // 0 names no entry
    device->StopSoundCue(0u, Fixed(1));
    device->PlaySoundCue("a");
    step();
    // The zero-id calls add no stop, so the count is the three stops of a, b and m, and the newly
    // started a is the only entry.
    EXPECT_EQ(logged(Op::Stop).size(), 3u);
    EXPECT_EQ(playingEntries(), 1u);
}

TEST_F(AudioDeviceTest, PausedEntriesStandStill) {
    // Of the two 1.0 s cues, only b is paused, so over 2 s the other ends while b stays with its
    // channel paused.
    SoundCueID id = device->PlaySoundCue("b");
    SoundCueID other = device->PlaySoundCue("a");
    device->PauseSoundCue(id);
    EXPECT_TRUE(device->IsSoundCuePaused(id));
    EXPECT_TRUE(device->IsSoundCuePaused("b"));
    EXPECT_FALSE(device->IsSoundCuePaused(other));
    uint32_t channel = logged(Op::Start)[0].result;
    steps(60, 136);  // 2 s: the other cue ends, the paused one stays
    EXPECT_TRUE(device->IsSoundCuePlaying(id));
    EXPECT_FALSE(device->IsSoundCuePlaying(other));
    EXPECT_TRUE(Platform::Audio::isPaused(channel));
    // A stop asked for while paused waits; the step after the resume carries it out.
    device->StopSoundCue(id, Fixed());
    step();
    EXPECT_TRUE(device->IsSoundCuePlaying(id));  // no stop is carried out while paused
    device->ResumeSoundCue(id);
    step();
    EXPECT_FALSE(device->IsSoundCuePlaying(id));
    // PauseAll by usage and for all.
    SoundCueID music = device->PlaySoundCue("m");
    SoundCueID sfx = device->PlaySoundCue("a");
    device->PauseAll(EAU_Music);
    EXPECT_TRUE(device->IsSoundCuePaused(music));
    EXPECT_FALSE(device->IsSoundCuePaused(sfx));
    // EAU_Undefine pauses entries of every usage.
    device->PauseAll(EAU_Undefine);
    EXPECT_TRUE(device->IsSoundCuePaused(sfx));
    device->ResumeAll();
    EXPECT_FALSE(device->IsSoundCuePaused(music));
    EXPECT_FALSE(device->IsSoundCuePaused("a"));
}

TEST_F(AudioDeviceTest, ChannelLimitsRefuseNewInstances) {
    // Ogg allows three channels, so a fourth Ogg cue is refused even though a wav channel is still
    // free.
    for (int k = 0; k < 3; ++k) EXPECT_NE(device->PlaySoundCue("m"), 0u);
    device->PlaySoundCue("a");
    SoundCueID id = 1;
    std::string out = captureStdout([&] { id = device->PlaySoundCue("m"); });
    EXPECT_EQ(id, 0u);
    EXPECT_EQ(out, "[AudioDevice] Not enough channel. Ogg 3, Wav 1.\n");
    EXPECT_NE(device->PlaySoundCue("a"), 0u);
    for (int k = 0; k < 8; ++k) device->PlaySoundCue("b");
    // 1 + 1 + 8 = 10 wav channels are in use, and the eleventh is refused with the counts printed.
    EXPECT_EQ(device->getWavChannelUsed(), 10u);
    out = captureStdout([&] { id = device->PlaySoundCue("b"); });
    EXPECT_EQ(id, 0u);
    EXPECT_EQ(out, "[AudioDevice] Not enough channel. Ogg 3, Wav 10.\n");
}

TEST_F(AudioDeviceTest, InjectedStartFailuresStartNothing) {
    Platform::Audio::failNextStarts(1);
    EXPECT_EQ(device->PlaySoundCue("a"), 0u);
    EXPECT_EQ(device->getWavChannelUsed(), 0u);
    EXPECT_EQ(playingEntries(), 0u);
    Platform::Audio::failNextStarts(1);
    // With one leaf refused, the mix cue still starts and keeps the other instance.
    SoundCueID mix = device->PlaySoundCue("mix");  // one leaf of two is refused
    ASSERT_NE(mix, 0u);
    EXPECT_EQ(entry(mix)->mAllAudioInstance.size(), 1u);
    EXPECT_EQ(device->getWavChannelUsed(), 1u);
}

TEST_F(AudioDeviceTest, StopAllEmptiesEverything) {
    device->PlaySoundCue("a");
    device->PlaySoundCue("m");
    device->playAsSequence("b");
    // stopAll also drops the sequential queue: after two steps nothing new has started, and only a
    // and m were ever started.
    device->stopAll();
    EXPECT_EQ(playingEntries(), 0u);
    EXPECT_EQ(Platform::Audio::activeChannelCount(), 0u);
    step();
    step();
    EXPECT_EQ(playingEntries(), 0u);
    EXPECT_EQ(logged(Op::Start).size(), 2u);
}

TEST_F(AudioDeviceTest, UsageFlags) {
    device->PlaySoundCue("m");
    step();
    EXPECT_TRUE(device->IsSoundTypePlaying(EAU_Music));
    EXPECT_FALSE(device->IsSoundTypePlaying(EAU_SFX));
    EXPECT_FALSE(device->IsSoundTypePlaying(EAU_Voice));
    device->PauseAll(EAU_Undefine);
    step();
    // Paused entries still count as playing their usage type.
    EXPECT_TRUE(device->IsSoundTypePlaying(EAU_Music));  // paused entries count
}

TEST_F(AudioDeviceTest, DestroyLeavesNoChannel) {
    device->PlaySoundCue("idle");
    device->PlaySoundCue("m");
    // Destroy frees every channel and the project, so a later start returns 0. sDestroy then
    // removes the singleton itself.
    device->Destroy();
    EXPECT_EQ(device->getSystem(), nullptr);
    EXPECT_EQ(Platform::Audio::activeChannelCount(), 0u);
    EXPECT_EQ(device->PlaySoundCue("idle"), 0u);  // no project any more
    AudioDevice::sDestroy();
    device = nullptr;
    EXPECT_FALSE(AudioDevice::sExists());
    EXPECT_EQ(Platform::Audio::activeChannelCount(), 0u);
}

TEST_F(AudioDeviceTest, MixOfARunIsWritten) {
    // About 1 s of a.wav is run, then delayed is started; 30 steps of 409 make about 2.996 s, so
    // the written file must last over 2.9 s.
    Platform::Audio::enableMix(8000);
    device->PlaySoundCue("a");
    steps(10, 409);
    device->PlaySoundCue("delayed");
    steps(20, 409);
    ASSERT_TRUE(Platform::Audio::writeMix(path("run.wav")));
    EXPECT_GT(Platform::Audio::fileLengthUs(path("run.wav")), 2900000u);
    std::string bytes = qzk_test::readFile(path("run.wav"));
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    // Sound was written: some sample is far from silence.
    const std::vector<int16_t> samples = qzk_test::wavSamples(bytes);
    EXPECT_TRUE(std::any_of(samples.begin(), samples.end(), [](int16_t s) { return s > 8000 || s < -8000; }));
}

TEST(AudioDeviceDeathTest, NoDeviceStops) {
    // With no device, sInstance() dies with this assertion message.
    ASSERT_FALSE(AudioDevice::sExists());
    EXPECT_DEATH(AudioDevice::sInstance(), "sAudioDevice != 0");
}

TEST_F(AudioDeviceTest, OperationsByNameReachEveryEntryOfTheCue) {
    // A name reaches both b entries but not a: two pauses, two resumes and two stops.
    SoundCueID b1 = device->PlaySoundCue("b");
    SoundCueID b2 = device->PlaySoundCue("b");
    SoundCueID a = device->PlaySoundCue("a");
    device->PauseSoundCue("b");
    EXPECT_TRUE(device->IsSoundCuePaused(b1));
    EXPECT_TRUE(device->IsSoundCuePaused(b2));
    EXPECT_FALSE(device->IsSoundCuePaused(a));
    EXPECT_EQ(logged(Op::Pause).size(), 2u);
    device->ResumeSoundCue("b");
    EXPECT_FALSE(device->IsSoundCuePaused("b"));
    EXPECT_EQ(logged(Op::Resume).size(), 2u);
    device->StopSoundCue("b", Fixed());
    step();
    step();
    EXPECT_FALSE(device->IsSoundCuePlaying("b"));
    EXPECT_TRUE(device->IsSoundCuePlaying(a));
    EXPECT_EQ(logged(Op::Stop).size(), 2u);
}

TEST_F(AudioDeviceTest, LoopCountsPlayOnTheService) {
    // b.wav plays three times back to back, giving exactly one End at 3 s after its start. idle
    // loops for ever, so no further End is logged.
    SoundCueID twice = device->PlaySoundCue("twice");  // b.wav (1.0 s), loop count 2: three plays
    SoundCueID idle = device->PlaySoundCue("idle");    // loops for ever
    uint64_t t0 = logged(Op::Start)[0].timeUs;
    int updates = 0;
    while (device->IsSoundCuePlaying(twice) && updates < 400) {
        step(409);
        ++updates;
    }
    auto ends = logged(Op::End);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].timeUs - t0, 3000000u);
    steps(100, 409);
    EXPECT_TRUE(device->IsSoundCuePlaying(idle));
    EXPECT_EQ(logged(Op::End).size(), 1u);
}

TEST_F(AudioDeviceTest, PausedEntryThatEndedStaysUntilResumed) {
    SoundCueID id = device->PlaySoundCue("b");
    uint32_t channel = logged(Op::Start)[0].result;
    device->PauseSoundCue(id);
    // The channel ends on the service while the entry is paused. The entry stays until resumed;
    // the next step finds the channel ended, and the step after removes it.
    device->getSystem()->StopAudio(channel, false);  // ended on the service meanwhile
    steps(5);
    EXPECT_TRUE(device->IsSoundCuePlaying(id));
    device->ResumeSoundCue(id);
    step();  // finds it ended
    EXPECT_TRUE(device->IsSoundCuePlaying(id));
    step();
    EXPECT_FALSE(device->IsSoundCuePlaying(id));
    EXPECT_EQ(device->getWavChannelUsed(), 0u);
}
