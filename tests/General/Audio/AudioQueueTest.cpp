// The sequential queue, play sequences and word recordings, followed through
// the service stand-in's event log.
#include <gtest/gtest.h>

#include "Platform/Control/MissingNames.h"
#include "Platform/SystemData.h"
#include "tests/General/Audio/AudioTestSupport.h"

using Platform::Audio::Op;
using qzk_test::captureStdout;

namespace {

// The fixture writes two half-second tones and a project of sequential cues, one per priority.
// Only "low" may be interrupted, and "medium" and "medium2" share a priority so ties can be
// tested. It also adds a cue whose file is never written, a plain SFX cue and an Ogg cue, all
// played from the same two tones.
class AudioQueueTest : public qzk_test::AudioDeviceFixture {
protected:
    void SetUp() override {
        AudioDeviceFixture::SetUp();
        sound("s.wav", 0.5);
        sound("t.ogg", 0.5);
        std::string cues;
        const char* seq[][3] = {{"lowest", "EAP_Lowest", "No"}, {"low", "EAP_Low", "Yes"},    {"medium", "EAP_Medium", "No"},
                                {"medium2", "EAP_Medium", "No"}, {"high", "EAP_High", "No"}, {"highest", "EAP_Highest", "No"}};
        for (const auto& s : seq)
            cues += std::string("<C Name=\"") + s[0] + "\" PlayMode=\"EAPM_Sequential\" Priority=\"" + s[1] +
                    "\" CanInterrupt=\"" + s[2] + "\"><N Name=\"Wave\" FileName=\"s.wav\"/></C>";
        // gone.wav is never written, so this cue is accepted into the queue but fails when it
        // becomes the head.
        cues += "<C Name=\"broken\" PlayMode=\"EAPM_Sequential\"><N Name=\"Wave\" FileName=\"gone.wav\"/></C>";
        cues += "<C Name=\"ui_select\" Usage=\"EAU_SFX\"><N Name=\"Wave\" FileName=\"s.wav\"/></C>";
        cues += "<C Name=\"voice\"><N Name=\"Ogg\" FileName=\"t.ogg\"/></C>";
        // The tones are written first so that the device made here finds every file its project
        // names.
        loadProject(qzk_test::project(cues));
    }
    // Lists the sequential cues in the order the device keeps them; the tests treat the first name
    // as the playing head.
    std::vector<std::string> queue() const {
        std::vector<std::string> out;
        for (PlayingSoundCue* e : device->getSequentialCues()) out.push_back(e->mSoundCue->getName());
        return out;
    }
    // Updates until the cue's entry is gone; the number of updates.
    int untilGone(SoundCueID id) {
        int n = 0;
        // The cap of 200 updates ends the loop for a cue that never finishes. At the default step
        // of 136 raw, that is about 6.6 s of virtual time.
        while (device->IsSoundCuePlaying(id) && n < 200) {
            step();
            ++n;
        }
        return n;
    }
};

// Keeps one element per play-sequence event in each vector, in the order they arrive, so the three
// vectors stay parallel.
struct Recorder {
    void onStep(PlaySequenceEventArgs& args) {
        names.push_back(args.mNodeName);
        ids.push_back(args.mSequenceID);
        cues.push_back(args.mSoundCue);
    }
    std::vector<std::string> names;
    std::vector<int> ids;
    std::vector<SoundCue*> cues;
};

}  // namespace

// The queue is driven only by updates, so the second cue gets its own nonzero id but only one
// Start is logged until the first cue is gone.
TEST_F(AudioQueueTest, SecondSequentialCueWaitsForTheFirst) {
    SoundCueID first = device->PlaySoundCue("medium");
    SoundCueID second = device->PlaySoundCue("medium2");
    ASSERT_NE(second, 0u);
    EXPECT_NE(second, first);
    EXPECT_FALSE(device->IsSoundCuePlaying(second));
    EXPECT_EQ(logged(Op::Start).size(), 1u);
    untilGone(first);
    // Started in the update in which the first was removed, keeping its id.
    EXPECT_TRUE(device->IsSoundCuePlaying(second));
    EXPECT_EQ(logged(Op::Start).size(), 2u);
    // Equal timestamps show that the Stop of the first cue and the Start of the second happen
    // within one update, because the virtual clock moves only between updates.
    EXPECT_EQ(logged(Op::Start)[1].timeUs, logged(Op::Stop)[0].timeUs);
    EXPECT_EQ(queue(), (std::vector<std::string>{"medium2"}));
}

// Worked order with "medium" as the head: "low" is appended (nothing below medium yet), "medium2"
// goes before "low", "high" goes straight behind the head, and "lowest" goes before "low", the
// first entry below medium.
TEST_F(AudioQueueTest, QueueOrdersByPriorityAgainstTheHead) {
    device->PlaySoundCue("medium");
    for (const char* n : {"low", "medium2", "high", "lowest"}) EXPECT_NE(device->PlaySoundCue(n), 0u) << n;
    // Higher than the head: directly behind it; otherwise before the first
    // entry below the head's priority.
    EXPECT_EQ(queue(), (std::vector<std::string>{"medium", "high", "medium2", "lowest", "low"}));
    EXPECT_EQ(logged(Op::Stop).size(), 0u);  // the head cannot be interrupted
}

// "low" is marked CanInterrupt, so the update after "high" is queued stops it and starts "high":
// one Stop and two Starts.
TEST_F(AudioQueueTest, HigherPriorityInterruptsAnInterruptibleHead) {
    SoundCueID low = device->PlaySoundCue("low");
    SoundCueID high = device->PlaySoundCue("high");
    EXPECT_FALSE(device->IsSoundCuePlaying(high));
    step();
    EXPECT_FALSE(device->IsSoundCuePlaying(low));
    EXPECT_TRUE(device->IsSoundCuePlaying(high));
    EXPECT_EQ(logged(Op::Stop).size(), 1u);
    EXPECT_EQ(logged(Op::Start).size(), 2u);
}

// Stopping the head by name removes it from the queue at once, but the next head starts only on
// the following update.
TEST_F(AudioQueueTest, ImmediateStopByNameLetsTheNextHeadStart) {
    device->PlaySoundCue("medium");
    SoundCueID next = device->PlaySoundCue("medium2");
    device->StopSoundCueImmediately("medium");
    EXPECT_EQ(queue(), (std::vector<std::string>{"medium2"}));
    EXPECT_FALSE(device->IsSoundCuePlaying(next));
    step();
    EXPECT_TRUE(device->IsSoundCuePlaying(next));
    step();
    EXPECT_TRUE(device->IsSoundCuePlaying(next));  // not kicked away by the old head
    EXPECT_EQ(queue(), (std::vector<std::string>{"medium2"}));
}

// Stopping the same id twice and then stopping voice usage must still leave exactly one start for
// the next cue: two Starts in all.
TEST_F(AudioQueueTest, RepeatedImmediateStopsOfTheHead) {
    SoundCueID head = device->PlaySoundCue("medium");
    SoundCueID next = device->PlaySoundCue("medium2");
    device->StopSoundCueImmediately(head);
    device->StopSoundCueImmediately(head);
    device->StopAudioType(EAU_Voice);
    step();
    EXPECT_FALSE(device->IsSoundCuePlaying(head));
    EXPECT_TRUE(device->IsSoundCuePlaying(next));
    EXPECT_EQ(logged(Op::Start).size(), 2u);
}

// The failed head is reported on stdout and dropped. "medium2" then starts within the same wait
// for the first cue to end.
TEST_F(AudioQueueTest, HeadThatCannotStartIsDropped) {
    SoundCueID first = device->PlaySoundCue("medium");
    SoundCueID broken = device->PlaySoundCue("broken");
    SoundCueID last = device->PlaySoundCue("medium2");
    EXPECT_NE(broken, 0u);
    std::string out = captureStdout([&] { untilGone(first); });
    EXPECT_NE(out.find("broken could not start"), std::string::npos) << out;
    EXPECT_TRUE(device->IsSoundCuePlaying(last));
    EXPECT_EQ(queue(), (std::vector<std::string>{"medium2"}));
}

// stopAll empties the queue before any update, so the queued cue never starts and only the first
// cue's Start is logged.
TEST_F(AudioQueueTest, StopAllEmptiesTheQueue) {
    device->PlaySoundCue("medium");
    device->PlaySoundCue("medium2");
    device->stopAll();
    EXPECT_TRUE(queue().empty());
    step();
    EXPECT_EQ(playingEntries(), 0u);
    EXPECT_EQ(logged(Op::Start).size(), 1u);
}

// Sequence ids are consecutive, and a sequence counts as voice playing before its cue starts. Two
// sequences do not wait for each other: both cues start in the first update.
TEST_F(AudioQueueTest, PlayAsSequenceStartsOnTheNextUpdate) {
    int a = device->playAsSequence("ui_select");
    int b = device->playAsSequence("ui_select");
    EXPECT_EQ(b, a + 1);
    EXPECT_TRUE(device->IsSoundTypePlaying(EAU_Voice));
    EXPECT_TRUE(logged(Op::Start).empty());
    step();
    EXPECT_EQ(logged(Op::Start).size(), 2u);
    EXPECT_EQ(playingEntries(), 2u);
    EXPECT_TRUE(device->isSequencePlaying(a));
}

// Each cue of the list becomes one step. The recorder gets one event per step, carrying the step's
// name and the sequence id.
TEST_F(AudioQueueTest, PlayAsSequenceOfSeveralCuesPlaysThemOneAfterAnotherInOrder) {
    Recorder rec;
    device->mPlaySequenceHandlers.add(new EventDelegate<Recorder, PlaySequenceEventArgs>(&rec, &Recorder::onStep));
    int id = device->playAsSequence({"voice", "ui_select", "voice"});
    EXPECT_TRUE(device->isSequencePlaying(id));
    int updates = 0;
    // The cap of 300 updates bounds the loop. The check inside it fails if two cues of the
    // sequence ever play together.
    while (device->isSequencePlaying(id) && updates < 300) {
        step();
        ++updates;
        EXPECT_LE(playingEntries(), 1u);  // one cue at a time
    }
    std::vector<std::string> started;
    for (const auto& event : logged(Op::Start)) started.push_back(event.path);
    EXPECT_EQ(started, (std::vector<std::string>{"Data/Sound/t.ogg", "Data/Sound/s.wav", "Data/Sound/t.ogg"}));
    EXPECT_EQ(rec.names, (std::vector<std::string>{"voice", "ui_select", "voice"}));
    EXPECT_EQ(rec.ids, (std::vector<int>{id, id, id}));
}

// The sequence waits 1 s before its first step, and the second step waits 2048 raw (0.5 s). Each
// update moves 512 raw, which is 125000 µs.
TEST_F(AudioQueueTest, SequenceTimingAndEvents) {
    Recorder rec;
    device->mPlaySequenceHandlers.add(new EventDelegate<Recorder, PlaySequenceEventArgs>(&rec, &Recorder::onStep));
    PlaySequence* s = new PlaySequence(Fixed(1));
    s->mPlayNodes.push_back(PlayNode("ui_select", Fixed(), true, false));
    s->mPlayNodes.push_back(PlayNode("ui_select", Fixed::fromRaw(2048), true, false));
    int id = device->addPlaySequence(s);
    int updates = 0;
    while (logged(Op::Start).empty() && updates < 100) {
        step(512);
        ++updates;
        EXPECT_TRUE(device->IsSoundTypePlaying(EAU_Voice));
    }
    EXPECT_EQ(updates, 8);  // mElapsed reaches 1.0 s in the 8th update of 0.125 s
    uint64_t firstStart = logged(Op::Start)[0].timeUs;
    while (logged(Op::Start).size() < 2 && updates < 100) {
        step(512);
        ++updates;
    }
    ASSERT_EQ(logged(Op::Start).size(), 2u);
    // 0.5 s of channel, one update to stop it, one to find it ended, then
    // 0.5 s counted from that update.
    uint64_t end = logged(Op::End)[0].timeUs;
    // ui_select plays the 0.5 s tone s.wav, so the channel ends exactly 500000 µs after it starts.
    EXPECT_EQ(end - firstStart, 500000u);
    // When the second step starts, only the first step's event has been sent.
    ASSERT_EQ(rec.names.size(), 1u);
    EXPECT_EQ(rec.ids[0], id);
    EXPECT_EQ(rec.cues[0], device->getSoundCue("ui_select"));
    EXPECT_GE(logged(Op::Start)[1].timeUs - end, qzk_test::fxToMicroseconds(2048));
    // The delay is counted from a later update than the one that logs the End. The test therefore
    // allows up to three updates of 512 raw on top of the 0.5 s.
    EXPECT_LE(logged(Op::Start)[1].timeUs - end, qzk_test::fxToMicroseconds(2048 + 3 * 512));
    while (device->isSequencePlaying(id) && updates < 200) {
        step(512);
        ++updates;
    }
    EXPECT_EQ(rec.names.size(), 2u);
    // A finished sequence still counts as voice until the next update deletes it.
    step();  // deleted at the next update
    EXPECT_FALSE(device->IsSoundTypePlaying(EAU_Voice));
}

// Stopping a sequence stops its playing cue at once and suppresses the event of the step that was
// cut short.
TEST_F(AudioQueueTest, StoppedSequenceSendsNothing) {
    Recorder rec;
    device->mPlaySequenceHandlers.add(new EventDelegate<Recorder, PlaySequenceEventArgs>(&rec, &Recorder::onStep));
    PlaySequence* s = new PlaySequence(Fixed());
    s->mPlayNodes.push_back(PlayNode("voice", Fixed(), true, false));
    s->mPlayNodes.push_back(PlayNode("ui_select", Fixed(), true, false));
    int id = device->addPlaySequence(s);
    while (logged(Op::Start).size() < 2) step();
    ASSERT_EQ(logged(Op::Start).back().path, "Data/Sound/s.wav");
    device->stopPlaySequence(id);
    EXPECT_FALSE(device->isSequencePlaying(id));
    EXPECT_FALSE(device->IsSoundCuePlaying("ui_select"));  // stopped at once
    steps(5);
    EXPECT_EQ(rec.names, (std::vector<std::string>{"voice"}));
    // A sequence without steps is finished at its first update.
    int empty = device->addPlaySequence(new PlaySequence(Fixed()));
    EXPECT_TRUE(device->isSequencePlaying(empty));
    step();
    EXPECT_FALSE(device->isSequencePlaying(empty));
}

// apple.ogg is found in the word folder, and pear.ogg through the system data's found audio.
// plum.wav is refused by name, and kiwi.ogg is found nowhere. The last node is built with the
// fourth argument true and names a full path.
TEST_F(AudioQueueTest, WordRecordingsAreFoundInTheWordFolderOrByTheDevice) {
    ASSERT_TRUE(qzk_test::writeTone(path("Data/Sound/Material/word/apple.ogg"), 0.3));
    ASSERT_TRUE(qzk_test::writeTone(path("device/pear.ogg"), 0.3));
    CSystemData::Instance()->SetFoundAudio("pear.ogg", path("device/pear.ogg"));
    // MissingNames is program-wide, so it is cleared before the run and again after the check.
    Platform::MissingNames::clear();
    Recorder rec;
    device->mPlaySequenceHandlers.add(new EventDelegate<Recorder, PlaySequenceEventArgs>(&rec, &Recorder::onStep));
    PlaySequence* s = new PlaySequence(Fixed());
    for (const char* w : {"apple.ogg", "pear.ogg", "plum.wav", "kiwi.ogg"}) s->mPlayNodes.push_back(PlayNode(w, Fixed(), false, false));
    s->mPlayNodes.push_back(PlayNode(path("device/pear.ogg"), Fixed(), false, true));
    int id = device->addPlaySequence(s);
    std::string out = captureStdout([&] {
        for (int k = 0; k < 200 && device->isSequencePlaying(id); ++k) step();
    });
    EXPECT_FALSE(device->isSequencePlaying(id));
    auto starts = logged(Op::Start);
    // Four starts: apple, pear, the failed kiwi attempt and the full path. plum.wav never reaches
    // the service.
    ASSERT_EQ(starts.size(), 4u);
    EXPECT_EQ(starts[0].path, "Data/Sound/Material/word/apple.ogg");
    EXPECT_EQ(starts[1].path, path("device/pear.ogg"));
    EXPECT_EQ(starts[2].path, "");  // kiwi.ogg: the device has none
    EXPECT_EQ(starts[2].result, 0xFFFFFFFFu);
    EXPECT_EQ(starts[3].path, path("device/pear.ogg"));
    EXPECT_NE(out.find("plum.wav cannot be played"), std::string::npos) << out;
    // Only the word found nowhere is missing: the word folder is a try before the device's recordings.
    EXPECT_EQ(Platform::MissingNames::lines(), (std::vector<std::string>{"curriculum word: kiwi.ogg"}));
    Platform::MissingNames::clear();
    // Every step reports its end; recordings have no cue.
    EXPECT_EQ(rec.names, (std::vector<std::string>{"apple.ogg", "pear.ogg", "plum.wav", "kiwi.ogg", path("device/pear.ogg")}));
    for (SoundCue* c : rec.cues) EXPECT_EQ(c, nullptr);
    // Every Ogg channel taken by the recordings is released by the end.
    EXPECT_EQ(device->getOggChannelUsed(), 0u);
}

// A 2.0 s recording outlives the checks. With voice usage at 0.5, the service gets volume 50.
TEST_F(AudioQueueTest, RecordingEntriesAreReachedByName) {
    ASSERT_TRUE(qzk_test::writeTone(path("Data/Sound/Material/word/apple.ogg"), 2.0));
    device->SetGlobalVolumeModifierByAudioUsage(EAU_Voice, Fixed::fromRaw(2048));
    SoundCueID id = device->PlayWithoutSoundCue("apple.ogg", false);
    ASSERT_NE(id, 0u);
    EXPECT_EQ(logged(Op::Start).back().volume, 50);  // the voice volume applies
    EXPECT_TRUE(device->IsSoundCuePlaying("apple.ogg"));
    EXPECT_EQ(device->getOggChannelUsed(), 1u);
    // A start that fails returns id 0 and must not take an Ogg channel.
    Platform::Audio::failNextStarts(1);
    EXPECT_EQ(device->PlayWithoutSoundCue("apple.ogg", false), 0u);
    EXPECT_EQ(device->getOggChannelUsed(), 1u);
    // Stopping by the recording's name ends the entry and frees its channel.
    device->StopSoundCueImmediately("apple.ogg");
    EXPECT_FALSE(device->IsSoundCuePlaying(id));
    EXPECT_EQ(device->getOggChannelUsed(), 0u);
}
