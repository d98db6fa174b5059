// The audio service stand-in: channel ids, path resolution, lengths decoded
// from real WAV and Ogg files, loops, pauses and natural ends on the virtual
// clock, refusals, injected failures and the event log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <sndfile.h>

#include "Platform/AudioMPI.h"
#include "Platform/AudioMix.h"
#include "Platform/AudioOutputs.h"
#include "Platform/Control/Clock.h"
#include "Platform/SystemData.h"
#include "tests/General/Audio/AudioTestSupport.h"

using namespace Ossivant::Vesk;
using Platform::Audio::Op;

namespace {

class AudioMPITest : public qzk_test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        Platform::Clock::setVirtual(true);
        Platform::Audio::reset();
        ASSERT_TRUE(qzk_test::writeTone(path("title/one.wav"), 1.0));
        ASSERT_TRUE(qzk_test::writeTone(path("title/half.ogg"), 0.5));
        mpi.SetAudioResourcePath(Glib::ustring(path("title")));
    }
    void TearDown() override {
        Platform::Audio::reset();
        TempFolderTest::TearDown();
    }
    static void advanceMs(uint64_t ms) { Platform::Clock::advance(ms * 1000); }
    tAudioID start(const char* file, tAudioPayload payload = 0, tAudioOptionsFlags flags = 0) {
        return mpi.StartAudio(Glib::ustring(file), 80, 0, -20, nullptr, payload, flags);
    }
    CAudioMPI mpi;
};

}  // namespace

TEST_F(AudioMPITest, FileLengthsAreDecoded) {
    EXPECT_EQ(Platform::Audio::fileLengthUs(path("title/one.wav")), 1000000u);
    EXPECT_EQ(Platform::Audio::fileLengthUs(path("title/half.ogg")), 500000u);
    EXPECT_EQ(Platform::Audio::fileLengthUs(path("title/none.wav")), 0u);
}

TEST_F(AudioMPITest, StartsLogWhatWasAskedAndResolvePaths) {
    EXPECT_EQ(mpi.GetAudioResourcePath().raw(), path("title") + "/");
    tAudioID a = start("one.wav", 0, 0);
    tAudioID b = mpi.StartAudio(Glib::ustring(path("title/half.ogg")), 5, 0, 7, nullptr, 0, 0);
    EXPECT_NE(a, kNoAudioID);
    EXPECT_GT(b, a);
    auto starts = Platform::Audio::events(Op::Start);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0].path, "one.wav");
    EXPECT_EQ(starts[0].volume, 80);
    EXPECT_EQ(starts[0].pan, -20);
    EXPECT_EQ(starts[0].result, a);
    EXPECT_EQ(starts[1].volume, 5);
    EXPECT_EQ(starts[1].pan, 7);
    EXPECT_TRUE(mpi.IsAudioPlaying(a));
    EXPECT_TRUE(mpi.IsAudioPlaying(b));
    EXPECT_EQ(Platform::Audio::activeChannelCount(), 2u);
}

TEST_F(AudioMPITest, UnplayableFilesAreRefused) {
    put("title/junk.wav", "RIFF....WAVEjunk that is no audio");
    put("title/empty.ogg", "");
    for (const char* f : {"missing.wav", "junk.wav", "empty.ogg", "", "../title"}) {
        EXPECT_EQ(start(f), kNoAudioID) << f;
        EXPECT_EQ(Platform::Audio::events(Op::Start).back().result, kNoAudioID) << f;
    }
    EXPECT_EQ(Platform::Audio::activeChannelCount(), 0u);
    Platform::Audio::failNextStarts(2);
    EXPECT_EQ(start("one.wav"), kNoAudioID);
    EXPECT_EQ(start("one.wav"), kNoAudioID);
    EXPECT_NE(start("one.wav"), kNoAudioID);
}

TEST_F(AudioMPITest, PlaysAndLoopsEndOnTime) {
    const struct {
        tAudioPayload payload;
        tAudioOptionsFlags flags;
        uint64_t endMs;  // 0: never
    } cases[] = {{0, 0, 500}, {0, 2, 500}, {3, 0, 500}, {1, 2, 1000}, {3, 2, 2000}, {kAudioLoopForever, 2, 0}};
    for (const auto& c : cases) {
        Platform::Audio::clearLog();
        uint64_t t0 = Platform::Clock::nowMicroseconds();
        tAudioID id = start("half.ogg", c.payload, c.flags);
        ASSERT_NE(id, kNoAudioID);
        advanceMs(c.endMs == 0 ? 60000 : c.endMs - 1);
        EXPECT_TRUE(mpi.IsAudioPlaying(id)) << c.payload;
        advanceMs(1);
        EXPECT_EQ(mpi.IsAudioPlaying(id), c.endMs == 0) << c.payload;
        auto ends = Platform::Audio::events(Op::End);
        if (c.endMs != 0) {
            ASSERT_EQ(ends.size(), 1u);
            EXPECT_EQ(ends[0].id, id);
            EXPECT_EQ(ends[0].timeUs - t0, c.endMs * 1000);
        } else {
            EXPECT_TRUE(ends.empty());
            mpi.StopAudio(id, false);
        }
    }
}

TEST_F(AudioMPITest, PausedChannelKeepsItsPositionAndPlays) {
    tAudioID id = start("one.wav");
    advanceMs(300);
    EXPECT_EQ(mpi.PauseAudio(id), kNoErr);
    advanceMs(5000);
    EXPECT_TRUE(mpi.IsAudioPlaying(id));
    EXPECT_TRUE(Platform::Audio::isPaused(id));
    EXPECT_EQ(Platform::Audio::positionUs(id), 300000u);
    EXPECT_EQ(mpi.ResumeAudio(id), kNoErr);
    advanceMs(699);
    EXPECT_TRUE(mpi.IsAudioPlaying(id));
    EXPECT_EQ(Platform::Audio::positionUs(id), 999000u);
    advanceMs(1);
    EXPECT_FALSE(mpi.IsAudioPlaying(id));
}

TEST_F(AudioMPITest, CallsOnChannels) {
    tAudioID id = start("one.wav");
    EXPECT_EQ(mpi.SetAudioVolume(id, 80), kNoErr);  // unchanged: not logged
    EXPECT_EQ(mpi.SetAudioVolume(id, 30), kNoErr);
    EXPECT_EQ(mpi.SetAudioPan(id, -100), kNoErr);
    EXPECT_EQ(mpi.StopAudio(id, false), kNoErr);
    EXPECT_FALSE(mpi.IsAudioPlaying(id));
    for (tAudioID bad : {id, kNoAudioID, 0u, 999999u}) {
        EXPECT_EQ(mpi.PauseAudio(bad), kAudioUnknownIDErr);
        EXPECT_EQ(mpi.ResumeAudio(bad), kAudioUnknownIDErr);
        EXPECT_EQ(mpi.StopAudio(bad, false), kAudioUnknownIDErr);
        EXPECT_EQ(mpi.SetAudioVolume(bad, 1), kAudioUnknownIDErr);
        EXPECT_FALSE(mpi.IsAudioPlaying(bad));
    }
    auto volumes = Platform::Audio::events(Op::Volume);
    ASSERT_EQ(volumes.size(), 5u);
    EXPECT_EQ(volumes[0].volume, 30);
    EXPECT_EQ(Platform::Audio::events(Op::Pan)[0].pan, -100);
    EXPECT_EQ(Platform::Audio::events(Op::Stop)[0].result, 0u);
    EXPECT_STREQ(Platform::Audio::opName(Op::End), "End");
}

// The log file written as the service goes: a line per entry with the
// volume the channel was given last, so that a host run's log tells how
// loud each cue started and what it was turned to.
TEST_F(AudioMPITest, TheLogFileCarriesEachEntrysVolume) {
    Platform::Audio::setOutputFiles(path("log.txt"), "");
    const uint64_t t0 = Platform::Clock::nowMicroseconds();
    const std::string at = std::to_string(t0), later = std::to_string(t0 + 100000);
    {
        CAudioMPI own;
        own.SetAudioResourcePath(Glib::ustring(path("title")));
        const tAudioID id = own.StartAudio(Glib::ustring("one.wav"), 27, 0, 0, nullptr, 0, 0);
        ASSERT_NE(id, kNoAudioID);
        advanceMs(100);
        EXPECT_EQ(own.SetAudioVolume(id, 56), kNoErr);
        EXPECT_EQ(own.StartAudio(Glib::ustring("missing.wav"), 9, 0, 0, nullptr, 0, 0), kNoAudioID);
    }
    Platform::Audio::setOutputFiles("", "");
    const std::string id = std::to_string(Platform::Audio::events(Op::Start)[0].result);
    const std::string none = std::to_string(kNoAudioID);
    const std::string expected = at + " Start " + id + " one.wav " + id + " 27\n" + later + " Volume " + id +
                                 "  0 56\n" + later + " Start " + none + " missing.wav " + none + " 9\n" + later +
                                 " Stop " + id + "  0 56\n";
    EXPECT_EQ(qzk_test::readFile(path("log.txt")), expected);
}

// Held outputs are not written as a service goes, only when asked for:
// then the log holds everything up to that moment, the gone service's stop
// included. An output that cannot be written fails that write.
TEST_F(AudioMPITest, HeldOutputsAreWrittenOnlyWhenAskedFor) {
    Platform::Audio::setOutputFiles(path("log.txt"), "");
    Platform::Audio::holdOutputs(true);
    {
        CAudioMPI own;
        own.SetAudioResourcePath(Glib::ustring(path("title")));
        ASSERT_NE(own.StartAudio(Glib::ustring("one.wav"), 27, 0, 0, nullptr, 0, 0), kNoAudioID);
    }
    EXPECT_FALSE(std::filesystem::exists(path("log.txt")));
    Platform::Audio::holdOutputs(false);
    EXPECT_TRUE(Platform::Audio::writeOutputs());
    const std::string log = qzk_test::readFile(path("log.txt"));
    EXPECT_NE(log.find(" Start "), std::string::npos) << log;
    EXPECT_NE(log.find(" Stop "), std::string::npos) << log;
    EXPECT_FALSE(Platform::Audio::outputFailed());

    Platform::Audio::setOutputFiles(path("no-folder/log.txt"), "");
    EXPECT_FALSE(Platform::Audio::writeOutputs());
    EXPECT_TRUE(Platform::Audio::outputFailed());
    Platform::Audio::setOutputFiles("", "");
}

TEST_F(AudioMPITest, IdsAreNeverReused) {
    tAudioID last = 0;
    for (int k = 0; k < 50; ++k) {
        tAudioID id = start("one.wav");
        EXPECT_GT(id, last);
        EXPECT_NE(id, kNoAudioID);
        mpi.StopAudio(id, true);
        last = id;
    }
    Platform::Audio::reset();
    EXPECT_GT(start("one.wav"), last);
}

TEST_F(AudioMPITest, DestroyingTheServiceStopsItsChannels) {
    tAudioID mine;
    {
        CAudioMPI other;
        other.SetAudioResourcePath(Glib::ustring(path("title")));
        mine = start("one.wav");
        other.StartAudio(Glib::ustring("one.wav"), 1, 0, 0, nullptr, kAudioLoopForever, 2);
        EXPECT_EQ(Platform::Audio::activeChannelCount(), 2u);
    }
    EXPECT_EQ(Platform::Audio::activeChannelCount(), 1u);
    EXPECT_TRUE(mpi.IsAudioPlaying(mine));
}

TEST(SystemDataAudioTest, FindAudioIsSettable) {
    CSystemData* d = CSystemData::Instance();
    d->Reset();
    EXPECT_EQ(d->FindAudio("apple.ogg").raw(), "");
    d->SetAudioLibraryPath("/device/words");
    EXPECT_EQ(d->FindAudio("apple.ogg").raw(), "/device/words/apple.ogg");
    d->SetFoundAudio("pear.ogg", "/elsewhere/p.ogg");
    EXPECT_EQ(d->FindAudio("pear.ogg").raw(), "/elsewhere/p.ogg");
    d->Reset();
    EXPECT_EQ(d->FindAudio("pear.ogg").raw(), "");
}

TEST_F(AudioMPITest, MixIsWrittenWhenTheServiceGoesIfAsked) {
    ASSERT_EQ(setenv("QZK_AUDIO_MIX", path("mix.wav").c_str(), 1), 0);
    {
        CAudioMPI listened;
        listened.SetAudioResourcePath(Glib::ustring(path("title")));
        listened.StartAudio(Glib::ustring("half.ogg"), 100, 0, -100, nullptr, 1, 2);
        advanceMs(1500);
    }
    unsetenv("QZK_AUDIO_MIX");
    // One second of sound, then half a second of silence; left only.
    EXPECT_EQ(Platform::Audio::fileLengthUs(path("mix.wav")), 1500000u);
    std::string bytes = qzk_test::readFile(path("mix.wav"));
    ASSERT_GT(bytes.size(), 44u + 4 * 22050);
    auto sample = [&](size_t frame, int side) {
        size_t k = 44 + frame * 4 + static_cast<size_t>(side) * 2;
        return static_cast<int16_t>(static_cast<uint8_t>(bytes[k]) | (static_cast<uint8_t>(bytes[k + 1]) << 8));
    };
    int loudLeft = 0, loudRight = 0, loudLate = 0;
    for (size_t f = 0; f < 22050; ++f) {
        loudLeft += std::abs(sample(f, 0)) > 4000;
        loudRight += std::abs(sample(f, 1)) > 4000;
    }
    for (size_t f = 22050 + 10; f < 33000; ++f) loudLate += std::abs(sample(f, 0)) > 100;
    EXPECT_GT(loudLeft, 5000);
    EXPECT_EQ(loudRight, 0);
    EXPECT_EQ(loudLate, 0);
}

// A channel started, paused and resumed between two output frames sounds
// exactly while it plays, going on from where it halted.
TEST_F(AudioMPITest, MixFollowsStartsPausesAndVolumes) {
    Platform::Audio::enableMix(8000);
    mpi.StartAudio(Glib::ustring("one.wav"), 0, 0, 0, nullptr, 0, 0);  // silent, starts the mix
    Platform::Clock::advance(100001);
    tAudioID id = start("one.wav");
    Platform::Clock::advance(333333);
    mpi.PauseAudio(id);
    Platform::Clock::advance(500001);
    mpi.ResumeAudio(id);
    mpi.SetAudioVolume(id, 100);
    advanceMs(1000);
    ASSERT_TRUE(Platform::Audio::writeMix(path("m.wav")));
    std::string bytes = qzk_test::readFile(path("m.wav"));
    auto loudIn = [&](int fromMs, int toMs) {
        int loud = 0;
        for (int f = fromMs * 8; f < toMs * 8; ++f) {
            size_t k = 44 + static_cast<size_t>(f) * 4;
            if (k + 1 >= bytes.size()) break;
            int16_t s = static_cast<int16_t>(static_cast<uint8_t>(bytes[k]) | (static_cast<uint8_t>(bytes[k + 1]) << 8));
            loud += std::abs(s) > 2000;
        }
        return loud;
    };
    EXPECT_EQ(loudIn(0, 99), 0);
    EXPECT_GT(loudIn(101, 430), 1000);
    EXPECT_EQ(loudIn(436, 930), 0);
    EXPECT_GT(loudIn(936, 1600), 2500);  // the remaining 0.667 s of the file
    EXPECT_EQ(loudIn(1605, 1930), 0);
}

// Channels heard together never reach full scale: quiet sums pass as they
// are, loud ones bend below the top. The test tone is 0.5 sin(0.3 i) at
// 8000 Hz, mixed at the same rate so that output frame i after the tones'
// start (at the clock's whole second `at`) is the tone's frame i.
TEST_F(AudioMPITest, MixNeverClipsAndLeavesQuietSumsAlone) {
    for (int channels : {1, 3}) {
        Platform::Audio::enableMix(8000);
        const size_t at = static_cast<size_t>(Platform::Clock::nowMicroseconds() / 1000000u * 8000u);
        for (int c = 0; c < channels; ++c) mpi.StartAudio(Glib::ustring("one.wav"), 100, 0, 0, nullptr, 0, 0);
        advanceMs(1000);
        ASSERT_TRUE(Platform::Audio::writeMix(path("sum.wav")));
        const std::vector<int16_t> s = qzk_test::wavSamples(qzk_test::readFile(path("sum.wav")));
        ASSERT_GE(s.size(), 2u * (at + 7900)) << channels;
        int peak = 0, unchanged = 0, quiet = 0;
        for (size_t i = 0; i < 7900; ++i) {
            // The tone as the test kit writes it (float argument).
            const double sum = channels * 0.5 * std::sin(static_cast<float>(i) * 0.3f);
            const int left = s[2 * (at + i)];
            EXPECT_EQ(left, s[2 * (at + i) + 1]) << i;  // centred
            EXPECT_LT(std::abs(left), 32767) << channels << " channels, frame " << i;
            peak = std::max(peak, std::abs(left));
            if (std::fabs(sum) < 0.55) {
                ++quiet;
                // Each tone's 16-bit file rounds by up to half a step, the mix once more.
                unchanged += std::abs(left - sum * 32767.0) <= 0.5 * channels + 1.5;
            }
        }
        EXPECT_EQ(unchanged, quiet) << channels;
        EXPECT_GT(quiet, 1000) << channels;
        // One tone peaks at half scale; three (1.5 x full scale) near the top.
        if (channels == 1) EXPECT_NEAR(peak, 16384, 40);
        if (channels == 3) EXPECT_GT(peak, 29000);
    }
}

// The mix taken piece by piece while the clock runs is the mix written at
// the end, sample for sample, whatever the pieces' sizes.
TEST_F(AudioMPITest, MixTakenInPiecesIsTheMixWritten) {
    Platform::Audio::enableMix(22050);
    EXPECT_EQ(Platform::Audio::mixRate(), 22050);
    std::vector<int16_t> pieces;
    uint64_t next = Platform::Audio::renderMixSince(0, pieces);
    EXPECT_EQ(next, 0u);  // nothing started: nothing to take
    EXPECT_TRUE(pieces.empty());
    tAudioID a = start("one.wav");
    const uint64_t steps[] = {16667, 1, 33333, 7, 250000, 16666, 99999, 3};
    for (int round = 0; round < 3; ++round)
        for (uint64_t us : steps) {
            Platform::Clock::advance(us);
            if (us == 7) mpi.PauseAudio(a);
            if (us == 99999) mpi.ResumeAudio(a);
            if (us == 3) mpi.StartAudio(Glib::ustring("half.ogg"), 60, 0, 50, nullptr, 0, 0);
            next = Platform::Audio::renderMixSince(next, pieces);
        }
    EXPECT_EQ(pieces.size(), 2 * next);
    ASSERT_TRUE(Platform::Audio::writeMix(path("whole.wav")));
    const std::vector<int16_t> whole = qzk_test::wavSamples(qzk_test::readFile(path("whole.wav")));
    EXPECT_EQ(whole.size(), pieces.size());
    EXPECT_TRUE(whole == pieces);
    int loud = 0;
    for (int16_t v : pieces) loud += std::abs(v) > 4000;
    EXPECT_GT(loud, 10000);
}

// A damaged header may claim far more frames than its file holds (a FLAC
// stream's 36-bit sample count, here 2^36 - 1 at 8000 Hz, eight weeks):
// the length stops at its ceiling of 2^40 us (about twelve days) instead
// of wrapping, and the mix decodes only the frames the file really holds,
// looping them, instead of sizing a buffer of 2^37 samples.
TEST_F(AudioMPITest, AHeaderClaimingHugeFrameCountsSizesNoBuffer) {
    const std::string file = path("title/huge.flac");
    {
        SF_INFO info{};
        info.samplerate = 8000;
        info.channels = 2;
        info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
        SNDFILE* f = sf_open(file.c_str(), SFM_WRITE, &info);
        ASSERT_NE(f, nullptr);
        std::vector<float> samples(2 * 400);
        for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.5f * std::sin(static_cast<float>(i / 2) * 0.3f);
        ASSERT_EQ(sf_writef_float(f, samples.data(), 400), 400);
        sf_close(f);
    }
    std::string bytes = qzk_test::readFile(file);
    ASSERT_EQ(bytes.compare(0, 4, "fLaC"), 0);
    // STREAMINFO's sample count: the low 36 bits of the 8 bytes from offset 18.
    bytes[21] = static_cast<char>(bytes[21] | 0x0F);
    for (int k = 22; k < 26; ++k) bytes[k] = static_cast<char>(0xFF);
    qzk_test::writeFile(file, bytes);

    EXPECT_EQ(Platform::Audio::fileLengthUs(file), uint64_t{1} << 40);
    Platform::Audio::enableMix(8000);
    ASSERT_NE(start("huge.flac"), kNoAudioID);
    advanceMs(150);
    ASSERT_TRUE(Platform::Audio::writeMix(path("m.wav")));
    const std::vector<int16_t> mixed = qzk_test::wavSamples(qzk_test::readFile(path("m.wav")));
    ASSERT_EQ(mixed.size(), 2u * 1200u);
    // The 400 frames (50 ms) play three times over, each time alike.
    int loud = 0;
    for (size_t i = 0; i < 400; ++i) {
        loud += std::abs(mixed[2 * i]) > 2000;
        EXPECT_EQ(mixed[2 * i], mixed[2 * (i + 400)]) << i;
        EXPECT_EQ(mixed[2 * i], mixed[2 * (i + 800)]) << i;
    }
    EXPECT_GT(loud, 100);
}

// A log or mix that cannot be written (a folder, a file in /proc) is said
// on the error stream and remembered for the host's exit status; the next
// files set start clean.
TEST_F(AudioMPITest, OutputsThatCannotBeWrittenAreSaidAndRemembered) {
    std::filesystem::create_directories(path("folder.wav"));
    Platform::Audio::setOutputFiles("/proc/version", path("folder.wav"));
    testing::internal::CaptureStderr();
    {
        CAudioMPI listened;
        listened.SetAudioResourcePath(Glib::ustring(path("title")));
        ASSERT_NE(listened.StartAudio(Glib::ustring("one.wav"), 100, 0, 0, nullptr, 0, 0), kNoAudioID);
        advanceMs(200);
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(Platform::Audio::outputFailed());
    EXPECT_NE(said.find("cannot write the audio log /proc/version: "), std::string::npos) << said;
    EXPECT_NE(said.find("cannot write the audio mix " + path("folder.wav") + ": "), std::string::npos) << said;
    EXPECT_EQ(std::filesystem::remove_all(path("folder.wav")), 1u);  // left as it was, with nothing written in it

    Platform::Audio::setOutputFiles(path("log.txt"), "");
    EXPECT_FALSE(Platform::Audio::outputFailed());
    { CAudioMPI quiet; }
    EXPECT_FALSE(Platform::Audio::outputFailed());
    EXPECT_TRUE(std::filesystem::exists(path("log.txt")));
    Platform::Audio::setOutputFiles("", "");
}

// The mix keeps the clock's first ten minutes, as the event log counts
// them (from its time 0, not from the first start): how far a longer run
// went is reported, nothing for a run that fits.
TEST(AudioMixTest, ARunPastTheLongestMixIsMeasuredFromTheClocksStart) {
    Platform::AudioMix mix;
    EXPECT_EQ(mix.cutAt(900000000u), 0u);  // nothing kept yet
    mix.enable(8000);
    EXPECT_FALSE(mix.hasPlayed());
    mix.startChannel("a.wav", 5000000u, 1000000u, 1, 100, 0);
    EXPECT_TRUE(mix.hasPlayed());
    EXPECT_EQ(Platform::AudioMix::kLongestMixUs, 600000000u);
    EXPECT_EQ(mix.cutAt(600000000u), 0u);          // exactly ten minutes
    EXPECT_EQ(mix.cutAt(600000001u), 600000001u);  // one microsecond more
    EXPECT_EQ(mix.cutAt(605000000u), 605000000u);  // ten minutes after the first start is past them
    EXPECT_EQ(mix.cutAt(1000u), 0u);
}

// The mix keeps the event log's clock: the file starts at the clock's time
// 0, silent until the first sound, and each sound is heard from the time
// the log gives its start. The tone's first sample is 0, its second is not,
// so at 8000 Hz a tone logged at T sounds from frame T x 8000 + 1.
TEST_F(AudioMPITest, EachSoundIsHeardWhenTheLogSaysItStarted) {
    Platform::Audio::enableMix(8000);
    advanceMs(1100);
    start("one.wav");
    advanceMs(1400);  // the tone ends at 2.1 s, silence until 2.5 s
    start("one.wav");
    advanceMs(1200);
    ASSERT_TRUE(Platform::Audio::writeMix(path("m.wav")));
    const std::vector<int16_t> s = qzk_test::wavSamples(qzk_test::readFile(path("m.wav")));
    EXPECT_EQ(s.size(), 2u * 8000u * 37u / 10u);  // the clock's 3.7 s from 0
    std::vector<uint64_t> startsUs;
    for (const Platform::Audio::LogEntry& e : Platform::Audio::log())
        if (e.op == Op::Start) startsUs.push_back(e.timeUs);
    ASSERT_EQ(startsUs.size(), 2u);
    // The first frame that sounds at or after each logged start, after a
    // silence from the file's start or from the end of the sound before.
    const uint64_t silentFrom[2] = {0, 2100u * 8u};
    for (int k = 0; k < 2; ++k) {
        uint64_t f = silentFrom[k];
        while (2 * f < s.size() && s[2 * f] == 0) ++f;
        EXPECT_EQ(f, startsUs[k] * 8000u / 1000000u + 1u) << "sound " << k;
    }
}
