// The sprite animation controller: play modes, the key-frame events of a
// step and their delivery, playback commands and the bounded event table.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "General/RenderSystem/AnimatedSprite/AnimationController.h"

namespace {

// Fixed is a 20.12 fixed-point value in these tests, so secs(1.0) has raw value 4096, secs(0.3)
// gives 1229 and secs(0.4) gives 1638.
Fixed secs(double s) { return Fixed(s); }

// One key frame to build: its start in seconds, event code, event parameter and sound index. Unset
// fields stay 0.
struct KeySpec {
    double start;
    uint8_t code = 0;
    uint8_t param = 0;
    int16_t sound = 0;
};

// A set of one animation per entry, each with the given key frames; sprite
// index of key frame k is 10 + k.
std::unique_ptr<AnimationSet> makeSet(std::initializer_list<std::pair<double, std::vector<KeySpec>>> anims,
                                      int mode = 0) {
    auto set = std::make_unique<AnimationSet>();
    set->animationCount = static_cast<uint32_t>(anims.size());
    // The key frame and animation arrays are owned by the set through reset(), so the set must
    // outlive any controller built on it. Each test declares the set before the controller, so the
    // set is destroyed last.
    set->animations.reset(new AnimationData[anims.size()]);
    int a = 0;
    for (const auto& [length, keys] : anims) {
        AnimationData& d = set->animations[a++];
        d.length = secs(length);
        d.playMode = mode;
        d.keyFrameCount = static_cast<uint32_t>(keys.size());
        d.keyFrames.reset(new AnimKeyFrame[keys.size()]);
        for (size_t k = 0; k < keys.size(); ++k) {
            d.keyFrames[k].startTime = secs(keys[k].start);
            d.keyFrames[k].eventCode = keys[k].code;
            d.keyFrames[k].eventParam = keys[k].param;
            d.keyFrames[k].eventIndex = keys[k].sound;
            d.keyFrames[k].spriteIndex = static_cast<int16_t>(10 + k);
        }
    }
    return set;
}

struct Seen {
    int event;
    AnimationTrack track;
};

// A test double for both handler interfaces. It records every playback event with a copy of the
// track and every sound index, and returns handle 77 so a test can see the controller keep it.
struct Recorder : AnimationPlaybackEventHandler, AnimationSFXHandler {
    void HandleAnimationCallback(eAnimationPlaybackEvent e, const AnimationTrack& t) override { events.push_back({e, t}); }
    void HandleAnimationSFX(int& handle, int16_t index, const AnimationTrack& t) override {
        sounds.push_back(index);
        handle = 77;
    }
    // Event kinds in delivery order. codes() below keeps only the user events' codes, so wraps,
    // turns, stops and commands never show there.
    std::vector<int> types() const {
        std::vector<int> out;
        for (const Seen& s : events) out.push_back(s.event);
        return out;
    }
    std::vector<int> codes() const {
        std::vector<int> out;
        for (const Seen& s : events)
            if (s.event == ANIM_EVENT_USER) out.push_back(s.track.eventCode);
        return out;
    }
    std::vector<Seen> events;
    std::vector<int> sounds;
};

// Builds a track description as a caller would pass it to SetTrackDesc. Length and play mode are
// copied from the animation, time and speed are converted from seconds, and the playing flag is
// set. Other fields keep the AnimationTrack defaults.
AnimationTrack playingTrack(const AnimationSet& set, int index, double time, double speed = 1.0) {
    AnimationTrack t;
    t.animationIndex = static_cast<uint8_t>(index);
    t.length = set.animations[index].length;
    t.playMode = static_cast<uint8_t>(set.animations[index].playMode);
    t.time = secs(time);
    t.speed = secs(speed);
    t.playing = 1;
    return t;
}

}  // namespace

TEST(AnimationControllerTest, ANewControllerIsPlayingWithoutATrack) {
    auto set = makeSet({{1.0, {{0}, {1.0}}}});
    std::unique_ptr<AnimationController> c(AnimationController::CreateAnimationController(set.get()));
    // A fresh controller reports STATE_PLAYING but holds no track. Its indexes are 255, its sprite
    // is -1, its speed is 4096 (1.0) and its sound handle is -1. The first step then drops it to
    // stopped, because nothing is playing.
    EXPECT_EQ(c->mState, AnimationController::STATE_PLAYING);
    EXPECT_EQ(c->track().playing, 0);
    EXPECT_EQ(c->track().animationIndex, 255);
    EXPECT_EQ(c->track().eventCode, 255);
    EXPECT_EQ(c->track().speed.raw(), 4096);
    EXPECT_EQ(c->output().spriteIndex, -1);
    EXPECT_EQ(c->output().keyFrameIndex, 255);
    EXPECT_EQ(c->output().mHostAnimationSet, nullptr);
    EXPECT_EQ(c->mSoundHandle, -1);
    c->AdvanceTime(secs(0.1));
    EXPECT_EQ(c->mState, AnimationController::STATE_STOPPED) << "no track playing";
    EXPECT_EQ(c->output().valid, 0);
}

// Each play mode from a start time by one step: the time reached, playing
// flag, backward flag and the events a handler receives.
TEST(AnimationControllerTest, PlayModesAdvanceWrapAndTurn) {
    // time is the expected raw 20.12 value after all steps, and events is the list of event kinds
    // the handler receives.
    struct Case {
        const char* what;
        int mode;
        double start, speed, step;
        int steps;
        bool handler;
        int32_t time;
        bool playing;
        uint8_t backward;
        std::vector<int> events;
    };
    // Worked examples. Looping forward, 0.9 + 0.3 = 1.2 wraps to 0.2, which is raw 819. Looping
    // backward, 0.1 - 0.3 wraps to 0.8, which is raw 3277. In ping-pong, 0.9 + 0.3 stops at 1.0
    // and sets backward, and a second step of 0.3 runs back to 4096 - 1229. With steps of 0.6 it
    // turns at 1.0, falls back to 0.4, then turns again at 0, raising two turn events.
    const Case cases[] = {
        {"once ends at its length", 0, 0.0, 1.0, 0.6, 2, true, 4096, false, 0, {2}},
        {"once without a handler queues nothing", 0, 0.0, 1.0, 0.6, 2, false, 4096, false, 0, {}},
        {"once below zero stops at 0", 0, 0.1, -1.0, 0.3, 1, true, 0, false, 0, {2}},
        {"loop wraps to the start", 1, 0.9, 1.0, 0.3, 1, true, 819, true, 0, {3}},
        {"loop backwards wraps to the end", 1, 0.1, -1.0, 0.3, 1, true, 3277, true, 0, {4}},
        {"ping-pong turns at the end", 2, 0.9, 1.0, 0.3, 1, true, 4096, true, 1, {5}},
        {"ping-pong runs back after turning", 2, 0.9, 1.0, 0.3, 2, true, 4096 - 1229, true, 1, {5}},
        {"ping-pong turns at 0", 2, 0.9, 1.0, 0.6, 3, true, 0, true, 0, {5, 5}},
        {"another mode holds the time", 7, 0.4, 1.0, 0.3, 2, true, 1638, true, 0, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        auto set = makeSet({{1.0, {{0.0}, {1.0}}}}, k.mode);
        std::unique_ptr<AnimationController> c(AnimationController::CreateAnimationController(set.get()));
        Recorder r;
        AnimationTrack t = playingTrack(*set, 0, k.start, k.speed);
        c->SetTrackDesc(&t);
        // The handler is attached after SetTrackDesc, so the track-change event is not recorded.
        // Only what the steps raise is compared.
        if (k.handler) c->mPlaybackHandler = &r;
        for (int s = 0; s < k.steps; ++s) c->AdvanceTime(secs(k.step));
        EXPECT_EQ(c->track().time.raw(), k.time);
        EXPECT_EQ(c->track().playing != 0, k.playing);
        EXPECT_EQ(c->track().backward, k.backward);
        // mState must match the playing flag: 1 while playing, 0 once stopped.
        EXPECT_EQ(c->mState, k.playing ? 1 : 0);
        EXPECT_EQ(r.types(), k.events);
        // Even a finished once-mode track leaves the output valid and pointing at its set.
        EXPECT_EQ(c->output().valid, 1);
        EXPECT_EQ(c->output().mHostAnimationSet, set.get());
    }
}

TEST(AnimationControllerTest, ALoopDeliversOnlyTheKeyFramesFromTheStart) {
    // A loop with codes 10, 11 and 12 at 0, 0.5 and 0.95 s. The closing key frame at 1.0 carries
    // no code.
    auto set = makeSet({{1.0, {{0.0, 10}, {0.5, 11}, {0.95, 12}, {1.0}}}}, 1);
    std::unique_ptr<AnimationController> c(AnimationController::CreateAnimationController(set.get()));
    Recorder r;
    c->mPlaybackHandler = &r;
    AnimationTrack t = playingTrack(*set, 0, 0.9);
    c->SetTrackDesc(&t);
    r.events.clear();
    // A step of 0 right after SetTrackDesc. The first step scans from the start up to the current
    // time of 0.9, so codes 10 and 11 arrive, but 12 at 0.95 is not yet reached.
    c->AdvanceTime(Fixed());
    EXPECT_EQ(r.codes(), (std::vector<int>{10, 11})) << "the first step scans from the start";
    EXPECT_EQ(c->output().keyFrameIndex, 1);
    r.events.clear();
    // 0.9 + 0.3 wraps to 0.2. The wrap event (3) comes first, then the user event of key frame 0,
    // the only key frame between the start and 0.2.
    c->AdvanceTime(secs(0.3));
    EXPECT_EQ(c->track().time.raw(), 819);
    EXPECT_EQ(r.types(), (std::vector<int>{3, 6}));
    EXPECT_EQ(r.codes(), (std::vector<int>{10})) << "key frame 0.95 s was skipped by the wrap";
    EXPECT_EQ(c->output().keyFrameIndex, 0);
    EXPECT_EQ(c->output().changed, 1);
    EXPECT_EQ(c->output().spriteIndex, 10);
    EXPECT_EQ(c->output().eventCode, 10) << "the output is the last key frame with an event";
    r.events.clear();
    // 0.2 + 0.1 stays within key frame 0, so the changed flag clears and no event repeats.
    c->AdvanceTime(secs(0.1));
    EXPECT_EQ(c->output().changed, 0) << "the same key frame again";
    EXPECT_TRUE(r.events.empty());
}

TEST(AnimationControllerTest, BackwardsTheScanRunsDownAndPingPongBackRaisesNothing) {
    auto set = makeSet({{1.0, {{0.0, 10}, {0.3, 11}, {0.6, 12}, {1.0, 13}}}}, 1);
    std::unique_ptr<AnimationController> c(AnimationController::CreateAnimationController(set.get()));
    Recorder r;
    c->mPlaybackHandler = &r;
    // Starting at 0.5 and playing backwards, a step of 0.05 reaches 0.45, which lies in key frame
    // 1 (0.3).
    AnimationTrack t = playingTrack(*set, 0, 0.5, -1.0);
    c->SetTrackDesc(&t);
    r.events.clear();
    c->AdvanceTime(secs(0.05));
    EXPECT_EQ(r.codes(), (std::vector<int>{13, 12, 11})) << "from the last key frame down to the reached one";

    auto pp = makeSet({{1.0, {{0.0, 10}, {0.5, 11}, {1.0}}}}, 2);
    std::unique_ptr<AnimationController> p(AnimationController::CreateAnimationController(pp.get()));
    Recorder q;
    p->mPlaybackHandler = &q;
    // Ping-pong from 0.9 with a positive speed. After the turn, the backward flag alone carries
    // the direction.
    AnimationTrack u = playingTrack(*pp, 0, 0.9);
    p->SetTrackDesc(&u);
    p->AdvanceTime(secs(0.3));  // turns at 1.0, key frame 1
    q.events.clear();
    p->AdvanceTime(secs(0.6));  // back to 0.4: key frame 0
    EXPECT_EQ(p->output().keyFrameIndex, 0);
    EXPECT_TRUE(q.codes().empty()) << "running back with a positive speed scans nothing";
}

TEST(AnimationControllerTest, SoundEventsNeedAStepAndUserEventsDoNot) {
    for (bool withHandler : {false, true}) {
        SCOPED_TRACE(withHandler ? "with a playback handler" : "without a playback handler");
        // One looping key frame at 0 with code 20 and sound 5, so the same key frame raises both
        // kinds of event.
        auto set = makeSet({{1.0, {{0.0, 20, 0, 5}, {1.0}}}}, 1);
        std::unique_ptr<AnimationController> c(AnimationController::CreateAnimationController(set.get()));
        Recorder r;
        if (withHandler) c->mPlaybackHandler = &r;
        c->mSFXHandler = &r;
        AnimationTrack t = playingTrack(*set, 0, 0.0);
        c->SetTrackDesc(&t);
        r.events.clear();
        // With a step of 0, the user event still reaches a playback handler, but the sound is held
        // back.
        c->AdvanceTime(Fixed());
        EXPECT_TRUE(r.sounds.empty()) << "no sound for a step of 0";
        EXPECT_EQ(r.codes(), withHandler ? std::vector<int>{20} : std::vector<int>{});
        // Stop resets the time. Passing the description again with time 0 restarts the track, so
        // the step of 0.1 passes key frame 0 with a nonzero step and plays sound 5.
        c->Stop();
        t.time = Fixed();
        c->SetTrackDesc(&t);
        c->AdvanceTime(secs(0.1));
        EXPECT_EQ(r.sounds, std::vector<int>{5});
        EXPECT_EQ(c->mSoundHandle, 77) << "the sound handler keeps its handle in the controller";
    }
}

TEST(AnimationControllerTest, PlaybackCommandsActOnTheController) {
    struct Case {
        const char* what;
        uint8_t code, param;
        bool handler;
        int state;
        bool playing;
        int32_t time;
    };
    // Key frames at 0, 0.2 (the command), 0.6 and 1.0; a step of 0.3 from 0.1 reaches the command.
    const Case cases[] = {
        {"stop", 241, 0, true, 0, false, 0},
        {"stop without a handler", 241, 0, false, 0, false, 0},
        {"jump to key frame 0", 242, 0, true, 1, true, 0},
        {"jump to key frame 2", 242, 2, true, 1, true, 2458},
        {"jump to a missing key frame is ignored", 242, 9, true, 1, true, 1639},
        {"pause", 243, 0, true, 2, true, 1639},
        {"restart", 244, 0, true, 1, true, 0},
    };
    // Worked examples. 0.1 + 0.3 = 0.4 (raw 1639) passes the command at 0.2. Stop ends at 0 in the
    // stopped state. A jump to 2 sets 0.6, which is raw 2458. A jump to 9 is out of range and
    // leaves 1639. Pause keeps 1639 with state 2. Restart returns to 0 and keeps playing.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        auto set = makeSet({{1.0, {{0.0}, {0.2, k.code, k.param}, {0.6}, {1.0}}}}, 1);
        std::unique_ptr<AnimationController> c(AnimationController::CreateAnimationController(set.get()));
        Recorder r;
        if (k.handler) c->mPlaybackHandler = &r;
        AnimationTrack t = playingTrack(*set, 0, 0.1);
        c->SetTrackDesc(&t);
        // Commands act the same whether or not a playback handler is attached.
        c->AdvanceTime(secs(0.3));
        EXPECT_EQ(c->mState, k.state);
        EXPECT_EQ(c->track().playing != 0, k.playing);
        EXPECT_EQ(c->track().time.raw(), k.time);
        EXPECT_TRUE(r.codes().empty()) << "commands never reach the handler";
    }
}

// A key frame that carries a code and a sound index. With a playback handler
// the scan of passed key frames ends at a code above 240 before the sound
// event is queued. Without one both events are queued, and the sound is lost
// only when a command ends the delivery (stop, pause, restart, a valid jump).
TEST(AnimationControllerTest, ACodeAboveTwoFortyAndASoundOnOneKeyFrame) {
    struct Case {
        uint8_t code, param;
        bool handler;
        std::vector<int> sounds, codes;
    };
    // Code 245 goes to a handler as a user event and its sound is lost. Without a handler, sound 9
    // plays. Code 240 is handled as an ordinary code, so both events arrive. A jump to the missing
    // key frame 9 without a handler keeps the sound, because the jump is ignored.
    const Case cases[] = {
        {245, 0, true, {}, {245}}, {245, 0, false, {9}, {}}, {240, 0, true, {9}, {240}}, {240, 0, false, {9}, {}},
        {241, 0, true, {}, {}},    {241, 0, false, {}, {}},  {242, 9, true, {}, {}},     {242, 9, false, {9}, {}},
        {242, 0, true, {}, {}},    {242, 0, false, {}, {}},  {243, 0, true, {}, {}},     {243, 0, false, {}, {}},
        {244, 0, true, {}, {}},    {244, 0, false, {}, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "code " << int(k.code) << " parameter " << int(k.param)
                                        << (k.handler ? " with" : " without") << " a playback handler");
        // Key frames at 0, 0.2 (code and sound 9), 0.6 and 1.0; a step of 0.3 from 0.1 passes 0.2.
        auto set = makeSet({{1.0, {{0.0}, {0.2, k.code, k.param, 9}, {0.6}, {1.0}}}}, 1);
        std::unique_ptr<AnimationController> c(AnimationController::CreateAnimationController(set.get()));
        Recorder r;
        if (k.handler) c->mPlaybackHandler = &r;
        c->mSFXHandler = &r;
        AnimationTrack t = playingTrack(*set, 0, 0.1);
        c->SetTrackDesc(&t);
        // The change event raised by SetTrackDesc is cleared, so only the step's events are
        // compared.
        r.events.clear();
        c->AdvanceTime(secs(0.3));
        EXPECT_EQ(r.sounds, k.sounds);
        EXPECT_EQ(r.codes(), k.codes);
    }
}

TEST(AnimationControllerTest, APausedControllerWaitsUntilItsStateIsSet) {
    auto set = makeSet({{1.0, {{0.0}, {0.2, 243}, {1.0}}}}, 1);
    std::unique_ptr<AnimationController> c(AnimationController::CreateAnimationController(set.get()));
    AnimationTrack t = playingTrack(*set, 0, 0.1);
    c->SetTrackDesc(&t);
    // 0.1 + 0.3 passes the pause at 0.2. The time stays at 1639 through the next step. Only
    // setting mState back to playing lets the third step add 1229.
    c->AdvanceTime(secs(0.3));
    ASSERT_EQ(c->mState, AnimationController::STATE_PAUSED);
    c->AdvanceTime(secs(0.3));
    EXPECT_EQ(c->track().time.raw(), 1639);
    c->mState = AnimationController::STATE_PLAYING;
    c->AdvanceTime(secs(0.3));
    EXPECT_EQ(c->track().time.raw(), 1639 + 1229);
}

TEST(AnimationControllerTest, ManyEventKeyFramesInOneStepStayWithinTheTable) {
    std::vector<KeySpec> keys;
    // Forty key frames 0.02 s apart, each with code 30, parameter k and sound 3. One step of 0.99
    // passes all of them, so their user events and sounds compete for one table.
    for (int k = 0; k < 40; ++k) keys.push_back({k * 0.02, 30, static_cast<uint8_t>(k), 3});
    keys.push_back({1.0});
    auto set = makeSet({{1.0, keys}}, 1);
    std::unique_ptr<AnimationController> c(AnimationController::CreateAnimationController(set.get()));
    Recorder r;
    c->mPlaybackHandler = &r;
    c->mSFXHandler = &r;
    AnimationTrack t = playingTrack(*set, 0, 0.0);
    c->SetTrackDesc(&t);
    r.events.clear();
    c->AdvanceTime(secs(0.99));
    // Events and sounds share the table: together they reach kMaxEvents exactly.
    EXPECT_EQ(r.events.size() + r.sounds.size(), static_cast<size_t>(AnimationController::kMaxEvents));
    ASSERT_FALSE(r.events.empty());
    EXPECT_EQ(r.events.front().track.eventParam, 0) << "the first events are kept, the extras dropped";
    // 0.99 lies after key frame 39 at 0.78 and before the closing key frame at 1.0.
    EXPECT_EQ(c->output().keyFrameIndex, 39);
}

TEST(AnimationControllerTest, TrackChangesAndStopNotifyTheHandler) {
    auto set = makeSet({{1.0, {{0.0}, {0.5}, {1.0}}}});
    std::unique_ptr<AnimationController> c(AnimationController::CreateAnimationController(set.get()));
    Recorder r;
    c->mPlaybackHandler = &r;
    // Forcing stopped first shows that SetTrackDesc itself switches back to playing when the
    // description changes.
    c->mState = AnimationController::STATE_STOPPED;
    AnimationTrack t = playingTrack(*set, 0, 0.25);
    c->SetTrackDesc(&t);
    EXPECT_EQ(c->mState, AnimationController::STATE_PLAYING);
    ASSERT_EQ(r.types(), std::vector<int>{1});
    // The change event carries the track as it was before the change, here the empty default with
    // playing 0.
    EXPECT_EQ(r.events[0].track.playing, 0) << "the track before the change";
    c->SetTrackDesc(&t);
    EXPECT_EQ(r.events.size(), 1u) << "no change, no event";
    c->AdvanceTime(secs(0.3));
    // Stop raises event 2, resets the key frame index to 255 and sets the time to 0.
    c->Stop();
    EXPECT_EQ(r.types(), (std::vector<int>{1, 2}));
    EXPECT_EQ(c->mState, AnimationController::STATE_STOPPED);
    EXPECT_EQ(c->output().keyFrameIndex, 255);
    EXPECT_EQ(c->track().time.raw(), 0);
    c->Stop();
    EXPECT_EQ(r.events.size(), 2u) << "stopping a stopped track says nothing";
}

TEST(AnimationControllerTest, FrameLookupsRefuseWhatIsNotThere) {
    // Key frame 0 carries code 4, parameter 2 and sound 9, so GotoFrame(0) can be seen copying
    // them into the track.
    auto set = makeSet({{1.0, {{0.0, 4, 2, 9}, {0.5}, {1.0}}}});
    std::unique_ptr<AnimationController> c(AnimationController::CreateAnimationController(set.get()));
    EXPECT_FALSE(c->GotoFrame(0)) << "no animation set on the track";
    AnimationTrack t = playingTrack(*set, 0, 0.7);
    c->SetTrackDesc(&t);
    // With three key frames, index 3 is out of range and leaves the time at 0.7.
    EXPECT_FALSE(c->GotoFrame(3));
    EXPECT_EQ(c->track().time.raw(), secs(0.7).raw());
    EXPECT_TRUE(c->GotoFrame(1));
    // GotoFrame(1) sets the time to that key frame's start, 0.5 s, which is raw 2048.
    EXPECT_EQ(c->track().time.raw(), 2048);
    ASSERT_TRUE(c->GotoFrame(0));
    EXPECT_EQ(c->track().eventCode, 4);
    EXPECT_EQ(c->track().eventParam, 2);
    EXPECT_EQ(c->track().eventIndex, 9);
    // GetKeyFrame(animation, key frame) returns null when either index is past its count.
    EXPECT_NE(c->GetKeyFrame(0, 2), nullptr);
    EXPECT_EQ(c->GetKeyFrame(0, 3), nullptr);
    EXPECT_EQ(c->GetKeyFrame(1, 0), nullptr);
}

TEST(AnimationControllerTest, ATrackOutsideTheSetCountsAsStopped) {
    auto set = makeSet({{1.0, {{0.0}, {1.0}}}});
    std::unique_ptr<AnimationController> c(AnimationController::CreateAnimationController(set.get()));
    AnimationTrack t = playingTrack(*set, 0, 0.0);
    // Index 3, while the set holds one animation.
    t.animationIndex = 3;
    c->SetTrackDesc(&t);
    c->AdvanceTime(secs(0.1));
    EXPECT_EQ(c->mState, AnimationController::STATE_STOPPED);
    EXPECT_EQ(c->output().valid, 0);
}
