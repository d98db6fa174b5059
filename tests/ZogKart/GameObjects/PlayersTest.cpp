// The voice-over player never lets two voice lines overlap, and the playlist
// player counts its pauses between cues; both followed through the audio
// service stand-in's event log.
#include <gtest/gtest.h>

#include <algorithm>

#include "General/Base/Singleton.h"
#include "ZogKart/GameObjects/SoundPlayer.h"
#include "ZogKart/GameObjects/VoiceOver.h"
#include "tests/General/Audio/AudioTestSupport.h"
#include "tests/Support/Services.h"

using Platform::Audio::Op;
using qzk_test::captureStdout;

namespace {

class PlayersTest : public qzk_test::AudioDeviceFixture {
protected:
    void SetUp() override {
        AudioDeviceFixture::SetUp();
        sound("v1.ogg", 1.0);
        sound("v2.ogg", 1.0);
        sound("fx.wav", 0.5);
        sound("v3.ogg", 1.0);
        sound("seq.wav", 1.0);
        sound("long_fx.wav", 1.0);
        loadProject(
            qzk_test::project("<C Name=\"h_RAN_FirstPlace_3\"><N Name=\"Ogg\" FileName=\"v1.ogg\"/></C>"
                              "<C Name=\"h_other\"><N Name=\"Ogg\" FileName=\"v2.ogg\"/></C>"
                              "<C Name=\"h_third\"><N Name=\"Ogg\" FileName=\"v3.ogg\"/></C>"
                              "<C Name=\"jingle\" Usage=\"EAU_SFX\"><N Name=\"Wave\" FileName=\"seq.wav\"/></C>"
                              "<C Name=\"engine\" Usage=\"EAU_SFX\"><N Name=\"Wave\" FileName=\"long_fx.wav\"/></C>"
                              "<C Name=\"A\" Usage=\"EAU_SFX\"><N Name=\"Wave\" FileName=\"fx.wav\"/></C>"
                              "<C Name=\"B\" Usage=\"EAU_SFX\"><N Name=\"Wave\" FileName=\"fx.wav\"/></C>"
                              "<C Name=\"broken\" Usage=\"EAU_SFX\"><N Name=\"Wave\" FileName=\"gone.wav\"/></C>"));
        extra = [this] { voice.update(Fixed::fromRaw(136)); };
    }
    // A voice sequence of the two lines.
    static PlaySequence* twoLines() {
        PlaySequence* s = new PlaySequence(Fixed());
        s->mPlayNodes.push_back(PlayNode("h_other", Fixed(), true, false));
        s->mPlayNodes.push_back(PlayNode("h_RAN_FirstPlace_3", Fixed(), true, false));
        return s;
    }
    // No two channels overlap in time in the log.
    static bool channelsOverlap() {
        int open = 0;
        for (const auto& e : Platform::Audio::log()) {
            if (e.op == Op::Start && e.result != 0xFFFFFFFFu) ++open;
            if (e.op == Op::Stop || e.op == Op::End) --open;
            if (open > 1) return true;
        }
        return false;
    }
    // The files of the channels stopped by the stand-in since the log was
    // cleared.
    static std::vector<std::string> stoppedFiles() {
        std::vector<std::string> out;
        for (const auto& stop : logged(Op::Stop))
            for (const auto& start : logged(Op::Start))
                if (start.result == stop.id) out.push_back(start.path);
        return out;
    }
    VoiceOver voice;
};

}  // namespace

TEST_F(PlayersTest, NewVoiceLineReplacesTheOldOne) {
    voice.playVoice("h_other");
    SoundCueID old = voice.getCurrentVoice();
    ASSERT_NE(old, 0u);
    step();
    voice.playVoice("h_RAN_FirstPlace_3");
    EXPECT_NE(voice.getCurrentVoice(), old);
    EXPECT_TRUE(voice.isVoicePlaying());
    EXPECT_TRUE(voice.isVoicePlaying("h_RAN_FirstPlace_3"));
    auto starts = logged(Op::Start);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[1].path, "Data/Sound/v1.ogg");
    EXPECT_EQ(logged(Op::Stop).size(), 1u);
    EXPECT_EQ(logged(Op::Stop)[0].timeUs, starts[1].timeUs);  // stopped in the same call
    EXPECT_FALSE(channelsOverlap());
    step();
    EXPECT_FALSE(device->IsSoundCuePlaying(old));  // its entry leaves at the next update
    steps(40);
    EXPECT_FALSE(voice.isVoicePlaying());
    EXPECT_EQ(voice.getCurrentVoice(), 0u);
}

// A new line silences every voice sound the player did not start itself (a
// voice cue played on the device) and every play sequence, in the same call
// that starts it; an effect plays on to its end. Once by a single cue, once
// by a voice sequence.
TEST_F(PlayersTest, ANewLineSilencesOtherVoicesAndSequencesButNotEffects) {
    const struct {
        const char* name;
        bool sequence;
    } cases[] = {{"single cue", false}, {"voice sequence", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Platform::Audio::clearLog();
        ASSERT_NE(device->PlaySoundCue("h_third"), 0u);
        auto* other = new PlaySequence(Fixed());
        other->mPlayNodes.push_back(PlayNode("jingle", Fixed(), true, false));
        const int otherId = device->addPlaySequence(other);
        ASSERT_NE(device->PlaySoundCue("engine"), 0u);
        step();
        ASSERT_TRUE(device->IsSoundCuePlaying("h_third"));
        ASSERT_TRUE(device->IsSoundCuePlaying("jingle"));
        ASSERT_TRUE(device->isSequencePlaying(otherId));
        ASSERT_EQ(logged(Op::Start).size(), 3u);
        ASSERT_TRUE(logged(Op::Stop).empty());
        if (c.sequence) {
            auto* line = new PlaySequence(Fixed());
            line->mPlayNodes.push_back(PlayNode("h_RAN_FirstPlace_3", Fixed(), true, false));
            ASSERT_NE(voice.playVoiceSequence(line), 0);
        } else {
            voice.playVoice("h_RAN_FirstPlace_3");
            EXPECT_NE(voice.getCurrentVoice(), 0u);
        }
        // In the same call: the other voice and the sequence are gone, the
        // effect is not.
        EXPECT_FALSE(device->isSequencePlaying(otherId));
        EXPECT_TRUE(device->IsSoundCuePlaying("engine"));
        std::vector<std::string> stopped = stoppedFiles();
        std::sort(stopped.begin(), stopped.end());
        EXPECT_EQ(stopped, (std::vector<std::string>{"Data/Sound/seq.wav", "Data/Sound/v3.ogg"}));
        const uint64_t now = logged(Op::Stop).back().timeUs;
        EXPECT_EQ(logged(Op::Stop).front().timeUs, now);
        // The new line: at once for a cue, at the device's next update for a
        // sequence.
        if (c.sequence) step();
        auto starts = logged(Op::Start);
        ASSERT_EQ(starts.size(), 4u);
        EXPECT_EQ(starts[3].path, "Data/Sound/v1.ogg");
        if (!c.sequence) EXPECT_EQ(starts[3].timeUs, now);
        // The effect plays to its own end: its channel ends before anything
        // stops it.
        const auto effectStart = std::find_if(starts.begin(), starts.end(),
                                              [](const auto& e) { return e.path == "Data/Sound/long_fx.wav"; });
        ASSERT_NE(effectStart, starts.end());
        const uint32_t effect = effectStart->result;
        steps(50);
        uint64_t effectEnd = 0;
        for (const auto& end : logged(Op::End))
            if (end.id == effect) effectEnd = end.timeUs;
        ASSERT_NE(effectEnd, 0u) << "the effect never ended";
        EXPECT_GE(effectEnd - effectStart->timeUs, 1000000u);
        for (const auto& stop : logged(Op::Stop))
            if (stop.id == effect) EXPECT_GE(stop.timeUs, effectEnd) << "the effect was cut off";
        EXPECT_FALSE(voice.isVoicePlaying());
        EXPECT_FALSE(voice.hasCurrentSequence());
    }
}

TEST_F(PlayersTest, VoiceSequenceIsNeverCutOff) {
    voice.playVoiceSequence(twoLines());
    EXPECT_TRUE(voice.hasCurrentSequence());
    voice.playVoice("h_RAN_FirstPlace_3");  // refused
    EXPECT_FALSE(voice.isVoicePlaying());
    voice.playVoiceSequence(twoLines());  // dropped (and deleted)
    for (int k = 0; k < 200 && voice.hasCurrentSequence(); ++k) step();
    EXPECT_FALSE(voice.hasCurrentSequence());
    auto starts = logged(Op::Start);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0].path, "Data/Sound/v2.ogg");
    EXPECT_EQ(starts[1].path, "Data/Sound/v1.ogg");
    EXPECT_FALSE(channelsOverlap());
    EXPECT_EQ(logged(Op::Stop).size(), 2u);
}

TEST_F(PlayersTest, StopAllEndsTheSequenceAtOnce) {
    voice.playVoiceSequence(twoLines());
    step();
    ASSERT_EQ(logged(Op::Start).size(), 1u);
    voice.stopAll();
    EXPECT_FALSE(voice.hasCurrentSequence());
    EXPECT_FALSE(device->IsSoundCuePlaying("h_other"));
    steps(3);
    EXPECT_EQ(logged(Op::Start).size(), 1u);
    // Stopping the device's sequences from elsewhere also ends the line.
    voice.playVoiceSequence(twoLines());
    step();
    device->stopAllSequence();
    steps(3);
    EXPECT_FALSE(voice.hasCurrentSequence());
    voice.playVoice("h_other");
    EXPECT_TRUE(voice.isVoicePlaying());
    voice.stopAll();
    EXPECT_EQ(voice.getCurrentVoice(), 0u);
    size_t stops = logged(Op::Stop).size();
    voice.stopAll();  // a second stop changes nothing
    EXPECT_EQ(logged(Op::Stop).size(), stops);
}

// The caller follows a line by the id the player returns: the device's id of
// the running sequence, 0 for one refused, and an id the device no longer
// holds (freed after it ended, stopped, or never given) reads as finished.
TEST_F(PlayersTest, VoiceSequenceIsFollowedById) {
    const int first = voice.playVoiceSequence(twoLines());
    ASSERT_NE(first, 0);
    EXPECT_TRUE(device->isSequencePlaying(first));
    EXPECT_EQ(voice.playVoiceSequence(twoLines()), 0);  // refused while the first runs
    for (int k = 0; k < 200 && device->isSequencePlaying(first); ++k) step();
    steps(2);  // the device frees the finished sequence
    EXPECT_EQ(device->getNewestSequenceID(), 0);
    EXPECT_FALSE(device->isSequencePlaying(first));
    EXPECT_FALSE(device->isSequencePlaying(0));
    EXPECT_FALSE(device->isSequencePlaying(first + 100));
    const int second = voice.playVoiceSequence(twoLines());
    EXPECT_GT(second, first);
    EXPECT_EQ(device->getNewestSequenceID(), second);
    device->stopPlaySequence(second);
    EXPECT_FALSE(device->isSequencePlaying(second));
    EXPECT_FALSE(voice.hasCurrentSequence());
    EXPECT_EQ(logged(Op::Start).size(), 2u);  // the first's two lines; the second stopped before its first
}

TEST_F(PlayersTest, VoiceThatFailsToStart) {
    Platform::Audio::failNextStarts(1);
    voice.playVoice("h_other");
    EXPECT_EQ(voice.getCurrentVoice(), 0u);
    EXPECT_FALSE(voice.isVoicePlaying());
    step();
    EXPECT_EQ(playingEntries(), 0u);
}

TEST_F(PlayersTest, PlaylistCountsItsPauses) {
    extra = nullptr;
    SoundPlayer player;
    EXPECT_TRUE(player.isPlayFinish());
    player.addToPlaylist("A", Fixed());
    player.addToPlaylist("B", Fixed::fromRaw(2048));
    EXPECT_FALSE(player.isPlayFinish());
    EXPECT_TRUE(player.isPlaying("A"));
    int updates = 0;
    auto run = [&] {
        step(512);
        player.update(Fixed::fromRaw(512));
        ++updates;
    };
    run();
    ASSERT_EQ(logged(Op::Start).size(), 1u);
    while (logged(Op::Start).size() < 2 && updates < 100) run();
    ASSERT_EQ(logged(Op::Start).size(), 2u);
    // The update that finds A gone counts the first 0.125 s of B's pause;
    // three more count it down to 0, and B starts in the update after.
    uint64_t aGone = logged(Op::Stop)[0].timeUs;
    EXPECT_EQ(logged(Op::Start)[1].timeUs - aGone, qzk_test::fxToMicroseconds(512) * 4);
    while (!player.isPlayFinish() && updates < 100) run();
    EXPECT_TRUE(player.isPlayFinish());
    EXPECT_FALSE(device->IsSoundCuePlaying("B"));
}

TEST_F(PlayersTest, PlaylistPassesOverFilesAndMissingCues) {
    extra = nullptr;
    SoundPlayer player;
    player.addToPlaylist("word.ogg", Fixed());
    player.addToPlaylist("nope", Fixed());
    player.addToPlaylist("A", Fixed());
    std::string out = captureStdout([&] {
        player.update(Fixed::fromRaw(136));  // the file name costs one update
        EXPECT_TRUE(logged(Op::Start).empty());
        player.update(Fixed::fromRaw(136));  // the missing cue is reported
        player.update(Fixed::fromRaw(136));
    });
    EXPECT_EQ(out, "[AudioDevice] SoundCue nope is not found.\n");
    ASSERT_EQ(logged(Op::Start).size(), 1u);
    EXPECT_EQ(player.getCurrentSound(), "A");
}

TEST_F(PlayersTest, PlaylistStopKeepsTheRest) {
    extra = nullptr;
    SoundPlayer player;
    for (const char* n : {"A", "B", "A"}) player.addToPlaylist(n, Fixed());
    player.update(Fixed::fromRaw(136));
    player.stop();
    EXPECT_TRUE(player.isPlayFinish());
    EXPECT_FALSE(player.isPlaying("B"));
    step();  // the device stops A
    EXPECT_FALSE(device->IsSoundCuePlaying("A"));
    player.update(Fixed::fromRaw(136));
    EXPECT_EQ(logged(Op::Start).size(), 2u);
    EXPECT_EQ(player.getCurrentSound(), "B");
    EXPECT_EQ(player.getPlaylistSize(), 1u);
    player.clear();
    EXPECT_EQ(player.getPlaylistSize(), 0u);
}

TEST_F(PlayersTest, ManagedSingleton) {
    qzk_test::Services life;
    life.clearAtEnd<VoiceOver>();
    VoiceOver* v = Singleton<VoiceOver, Tag_Singleton_Manual>::instance();
    VoiceOver* again = Singleton<VoiceOver, Tag_Singleton_Manual>::instance();
    EXPECT_EQ(v, again);
    v->playVoice("h_other");
    EXPECT_TRUE(v->isVoicePlaying());
}
