// The audio service stand-in: channel ids, path resolution, lengths decoded
// from real WAV and Ogg files, loops, pauses and natural ends on the virtual
// clock, refusals, injected failures and the event log.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Platform/AudioMPI.h"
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
