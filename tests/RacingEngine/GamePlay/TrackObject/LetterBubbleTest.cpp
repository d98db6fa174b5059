// Letter bubbles: the atlas rectangles, the bobbing sprite over a fixed
// collision point, the burst and reborn cycle, and the swept hit test of
// karts on the scenario kit's ring with the burst sound on the audio
// stand-in's log.
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "General/Audio/AudioDevice.h"
#include "General/Audio/PlayingSoundCue.h"
#include "Platform/AudioMPI.h"
#include "RacingEngine/GamePlay/TrackObject/KartContact/SweptHit.h"
#include "RacingEngine/GamePlay/TrackObject/LetterBubble.h"
#include "RacingEngine/Track/Layout/TrackSection.h"
#include "tests/General/Audio/AudioTestSupport.h"
#include "tests/RacingEngine/GamePlay/TrackObject/SweptHitCases.h"
#include "tests/RacingEngine/Race/ObjectKit.h"
#include "tests/Support/Services.h"
#include "tests/Support/TestSupport.h"

namespace {

constexpr fx32 kOne = objkit::kOne;

class Bubble : public LetterBubble {
public:
    using LetterBubble::LetterBubble;
    ECollideObjectType getClass() const override { return ECO_TargetWordLetterBubble; }
};

struct Rect {
    fx32 left, top, right, bottom;
};

Rect rectOf(const BillboardUV& uv) { return {uv.uStart, uv.vStart, uv.uEnd, uv.vEnd}; }

bool operator==(const Rect& a, const Rect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

// A resource of size 1.0, radius 1.0, bobbing to 1.0 at 1.0 a second, two
// burst frames of 0.5 s and a reborn wait of 1.0 s; no textures.
LetterBubbleResource makeResource() {
    LetterBubbleResource r;
    r.mSize = kOne;
    r.mRadius = kOne;
    r.mMoveHeight = kOne;
    r.mMoveSpeed = kOne;
    r.mCollectFrames = {nullptr, nullptr};
    r.mCollectFrameTime = kOne / 2;
    r.mRebornTime = kOne;
    return r;
}

TEST(LetterBubbleTest, TextureRectanglesFollowTheAtlasCells) {
    // Cells worked by hand: 8 columns of 0.125 (512); letters in rows of
    // 0.25 (1024), two-letter groups in rows of 0.5 (2048).
    struct Case {
        const char* text;
        int state;
        Rect expected;
    };
    const Case cases[] = {
        {"B", 0, {512, 0, 1024, 1024}},  // upper case uses the cell of 'b'
        {"b", 0, {512, 0, 1024, 1024}},
        {"a", 0, {0, 0, 512, 1024}},
        {"h", 0, {3584, 0, 4096, 1024}},    // column 7
        {"i", 0, {0, 1024, 512, 2048}},     // row 1
        {"z", 0, {512, 3072, 1024, 4096}},  // 25: column 1, row 3
        {"sh", 0, {0, 0, 512, 2048}},
        {"or", 0, {3584, 0, 4096, 2048}},
        {"ur", 0, {0, 2048, 512, 4096}},  // cell 8: second row
        {"Sh", 0, {-512, 0, 0, 2048}},    // groups compare case-sensitively
        {"xyz", 0, {-512, 0, 0, 2048}},
        {"b", 1, {0, 0, 4096, 4096}},  // the whole burst frame
        {"b", 2, {0, 0, 0, 0}},
    };
    LetterBubbleResource res = makeResource();
    for (const Case& c : cases) {
        Bubble bubble(nullptr, res);
        bubble.mText = c.text;
        bubble.mState = c.state;
        EXPECT_EQ(rectOf(bubble.GetTextureUV()), c.expected) << c.text << " state " << c.state;
    }
}

TEST(LetterBubbleTest, DoubleLetterCellsAndUnknownGroups) {
    const char* groups[] = {"sh", "th", "oi", "ou", "ow", "ar", "ir", "or", "ur"};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(LetterBubbleResource::getDoubleLetterIndexInTex(groups[i]), i) << groups[i];
    for (const char* other : {"", "s", "SH", "shh", "ru"})
        EXPECT_EQ(LetterBubbleResource::getDoubleLetterIndexInTex(other), -1) << other;
}

TEST(LetterBubbleTest, TheSweptTestOfAMotionAgainstASphere) {
    // A sphere of radius 1.0 at the origin; motions along x, by hand.
    struct Case {
        const char* what;
        double px, py, qx, qy;
        bool hit;
    };
    const Case cases[] = {
        {"crossing the centre", -5, 0, 5, 0, true},
        {"crossing 0.9 from the centre", -5, 0.9, 5, 0.9, true},
        {"crossing 1.1 from the centre", -5, 1.1, 5, 1.1, false},
        {"moving away from 0.5", 0.5, 0, 5, 0, true},
        {"moving away from 2.0", 2, 0, 5, 0, false},
        {"stopping 2.0 short", -5, 0, -2, 0, false},
        {"stopping 0.5 short", -5, 0, -0.5, 0, true},
        {"standing 0.5 away", 0.5, 0, 0.5, 0, true},
        {"standing 2.0 away", 2, 0, 2, 0, false},
    };
    const auto fx = [](double v) { return static_cast<fx32>(std::lround(v * 4096)); };
    for (const Case& c : cases) {
        const VecFx32 p{fx(c.px), fx(c.py), 0}, q{fx(c.qx), fx(c.qy), 0};
        EXPECT_EQ(bool(SweptHit::sweepHits(VecFx32{0, 0, 0}, kOne, p, q)), c.hit) << c.what;
    }
    // The radius squared saturates instead of wrapping to a negative value.
    EXPECT_EQ(SweptHit::mulSaturated(INT32_MAX, INT32_MAX), INT32_MAX);
    EXPECT_EQ(SweptHit::mulSaturated(INT32_MIN, INT32_MAX), INT32_MIN);
    EXPECT_EQ(SweptHit::mulSaturated(3 * kOne, kOne / 2), 6144);
    EXPECT_TRUE(SweptHit::sweepHits(VecFx32{0, 0, 0}, INT32_MAX / 2, VecFx32{-kOne, 0, 0}, VecFx32{kOne, 0, 0}));
}

TEST(LetterBubbleTest, TheSpriteBobsWithOneStepOfOvershootWhileTheCollisionPointStays) {
    LetterBubbleResource res = makeResource();
    Bubble bubble(nullptr, res);
    bubble.mBasePosition = Vector3Fx(2 * kOne, 3 * kOne, 4 * kOne);
    bubble.reset();
    // Steps of 0.25 up to above 1.0 (one step over), down to below 0.
    const fx32 expected[] = {1024, 2048, 3072, 4096, 5120, 4096, 3072, 2048, 1024, 0, -1024, 0, 1024};
    for (fx32 offset : expected) {
        bubble.update(kOne / 4);
        EXPECT_EQ(bubble.mHoverOffset, offset);
        EXPECT_EQ(bubble.GetPosition().y, 3 * kOne + offset);
        EXPECT_EQ(bubble.mPosition, Vector3Fx(2 * kOne, 3 * kOne, 4 * kOne));
    }
}

TEST(LetterBubbleTest, WithoutSpeedTheBubbleStaysAtItsBase) {
    LetterBubbleResource res = makeResource();
    res.mMoveSpeed = 0;
    Bubble bubble(nullptr, res);
    bubble.mBasePosition = Vector3Fx(0, 5 * kOne, 0);
    bubble.reset();
    for (int i = 0; i < 200; ++i) {
        bubble.update(kOne / 60);
        ASSERT_EQ(bubble.GetPosition().y, 5 * kOne) << i;
    }
}

TEST(LetterBubbleTest, BurstFramesThenGoneThenRebornAfterTheWait) {
    LetterBubbleResource res = makeResource();
    Bubble bubble(nullptr, res);
    bubble.reset();
    EXPECT_EQ(bubble.GetScale().width, kOne);
    bubble.onMessageLetterBubbleBroken(nullptr);
    EXPECT_EQ(bubble.mState, 1);
    EXPECT_EQ(bubble.GetScale().width, 2 * kOne);
    EXPECT_EQ(bubble.GetScale().height, 2 * kOne);
    // Two frames of 0.5 s at 0.25 s a step: frame 1 after two steps, gone after four.
    const int frames[] = {0, 1, 1, 2};
    for (int f : frames) {
        bubble.update(kOne / 4);
        EXPECT_EQ(bubble.mEffectFrame, f);
    }
    EXPECT_EQ(bubble.mState, 2);
    EXPECT_EQ(bubble.GetScale().width, 0);
    EXPECT_EQ(bubble.GetTextureId(), 0u);
    // The wait counts 0.25, 0.5, 0.75, 1.0, 1.25 and compares before
    // counting, so the sixth step finds 1.25 above 1.0 and brings it back.
    for (int i = 0; i < 5; ++i) {
        bubble.update(kOne / 4);
        EXPECT_EQ(bubble.mState, 2) << i;
    }
    bubble.mHoverOffset = 777;
    bubble.update(kOne / 4);
    EXPECT_EQ(bubble.mState, 0);
    EXPECT_EQ(bubble.mEffectTime, 0);
    EXPECT_EQ(bubble.mEffectFrame, 0);
    EXPECT_TRUE(bubble.mRising);
    EXPECT_EQ(bubble.mHoverOffset, 0);
}

TEST(LetterBubbleTest, AnEmptyBurstAnimationEndsAtOnce) {
    LetterBubbleResource res = makeResource();
    res.mCollectFrames.clear();
    Bubble bubble(nullptr, res);
    bubble.reset();
    bubble.onMessageLetterBubbleBroken(nullptr);
    EXPECT_EQ(bubble.GetTextureId(), 0u);
    bubble.update(kOne / 60);
    EXPECT_EQ(bubble.mState, 2);
    EXPECT_EQ(bubble.mEffectFrame, 0);
}

TEST(LetterBubbleTest, AnInvalidStateIsMadeWholeAgain) {
    LetterBubbleResource res = makeResource();
    Bubble bubble(nullptr, res);
    bubble.reset();
    bubble.mState = 7;
    qzk_test::captureStdout([&] { bubble.update(kOne / 60); });
    EXPECT_EQ(bubble.mState, 0);
}

TEST(LetterBubbleTest, ABubbleWithoutResourceUsesAnEmptyOne) {
    Bubble bubble(nullptr, static_cast<LetterBubbleResource*>(nullptr));
    bubble.mText = "a";
    bubble.reset();
    bubble.update(kOne);
    EXPECT_EQ(bubble.GetScale().width, 0);
    EXPECT_EQ(bubble.GetTextureId(), 0u);
}

// The ring race with a bubble of radius 1.0 in the middle of section 3; the
// karts' sphere radius is 0.5, so a kart centre within 1.5 touches it.
class LetterBubbleRingTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldCwd = qzk_test::enterAudioTitle(folder.path());
        ASSERT_TRUE(qzk_test::loadCueTones(audio, folder.path(), {{"imp_bubble", "bubble.wav"}}));
        race = std::make_unique<objkit::RingRace>(ring);
        bubble = std::make_unique<Bubble>(&race->mScene, res);
        bubble->mTrackSectionIndex = 3;
        ring.section(3)->computeGroundPosition(0, 5 * kOne, bubble->mBasePosition);
        bubble->reset();
    }
    void TearDown() override {
        bubble.reset();
        race.reset();
        audio.stopAll();
        qzk_test::leaveAudioTitle(oldCwd);
    }
    // Kart 1 scripted into section with its motion of this frame from
    // `from` to `to`, forward distances along section 3 at side `side`.
    Car& kartMoving(int section, double from, double to, double side = 0.0) {
        racekit::TestKart& k = race->kart(1);
        race->placeKart(1, section, 5.0, side, 0);
        k.mSphere.mRadius = kOne / 2;
        ring.section(3)->computeGroundPosition(static_cast<fx32>(side * kOne), static_cast<fx32>(from * kOne),
                                               k.mBehavior.mPrevPosition);
        ring.section(3)->computeGroundPosition(static_cast<fx32>(side * kOne), static_cast<fx32>(to * kOne),
                                               k.mBehavior.mPosition);
        return k;
    }
    int bursts() const {
        int n = 0;
        for (const Platform::Audio::LogEntry& e : Platform::Audio::events(Platform::Audio::Op::Start))
            n += std::filesystem::path(e.path).filename() == "bubble.wav";
        return n;
    }

    qzk_test::TempFolder folder;
    std::filesystem::path oldCwd;
    qzk_test::Services audio;  // the audio device, deleted before the title is left
    objkit::Ring ring;
    LetterBubbleResource res = makeResource();
    std::unique_ptr<objkit::RingRace> race;
    std::unique_ptr<Bubble> bubble;
};

TEST_F(LetterBubbleRingTest, SweptHitsOfKartsInTheBubblesSection) {
    const auto& cases = objkit::kPickUpSweptHits;
    for (const objkit::SweptHitCase& c : cases) {
        Car& k = kartMoving(c.section, c.from, c.to, c.side);
        const CollideResult r = bubble->collide(&k);
        EXPECT_EQ(bool(r.mHit), c.hit) << c.what;
        if (c.hit) {
            EXPECT_EQ(r.mReceiver, bubble.get()) << c.what;
            EXPECT_EQ(r.mOther, &k) << c.what;
        }
    }
}

TEST_F(LetterBubbleRingTest, NoHitsWhileDisabledBurstingOrGoneOrFromOtherObjects) {
    Car& k = kartMoving(3, 5.0, 5.0);
    bubble->mEnabled = False;
    EXPECT_FALSE(bubble->collide(&k).mHit);
    bubble->mEnabled = True;
    for (int state : {1, 2}) {
        bubble->mState = state;
        EXPECT_FALSE(bubble->collide(&k).mHit) << state;
    }
    bubble->mState = 0;
    Bubble other(nullptr, res);
    other.mTrackSectionIndex = 3;
    other.mPosition = bubble->mPosition;
    EXPECT_FALSE(bubble->collide(&other).mHit);
    EXPECT_FALSE(bubble->collide(nullptr).mHit);
    EXPECT_TRUE(bubble->collide(&k).mHit);
}

TEST_F(LetterBubbleRingTest, TwoHitsInOneFrameBurstOnceWithOneSound) {
    Car& k = kartMoving(3, 5.0, 5.0);
    CollideInfo info;
    info.mCollideObject = &k;
    bubble->onCollide(info);
    bubble->onCollide(info);
    EXPECT_EQ(bubble->mState, 1);
    EXPECT_EQ(bursts(), 1);
    // The cue plays in 3D at the bubble, standing still.
    const std::vector<PlayingSoundCue*>& playing = AudioDevice::sInstance()->getPlayingSoundCues();
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_TRUE(playing[0]->mIs3D);
    EXPECT_EQ(playing[0]->mPosition.x.raw(), bubble->mPosition.x);
    EXPECT_EQ(playing[0]->mPosition.y.raw(), bubble->mPosition.y);
    EXPECT_EQ(playing[0]->mPosition.z.raw(), bubble->mPosition.z);
    EXPECT_EQ(playing[0]->mVelocity.x.raw(), 0);
    EXPECT_NE(bubble->mPosition.z, 0);
}

TEST_F(LetterBubbleRingTest, AfterTheRaceTheBubbleBurstsSilently) {
    race->mRace.mRaceOver = True;
    Car& k = kartMoving(3, 5.0, 5.0);
    CollideInfo info;
    info.mCollideObject = &k;
    bubble->onCollide(info);
    EXPECT_EQ(bubble->mState, 1);
    EXPECT_EQ(bursts(), 0);
}

// In the race's own frames: the collision processor meets the bubble and
// the karts of its sub-space, and only a kart passing through bursts it.
TEST_F(LetterBubbleRingTest, ARaceFrameBurstsTheBubbleForTheKartDrivingThroughIt) {
    race->ready();
    for (int k = 0; k < 6; ++k) race->kart(k).mSphere.mRadius = kOne / 2;
    // The test karts move their track position only: each frame starts
    // from where the kart stood, as the behaviour's own step would.
    const auto frame = [&] {
        for (int k = 0; k < 6; ++k) race->kart(k).mBehavior.mPrevPosition = race->kart(k).mBehavior.mPosition;
        race->frame();
    };
    race->placeKart(1, 3, 1.0, 0.0, 0);
    race->placeKart(2, 3, 1.0, 3.0, 0);
    frame();
    EXPECT_EQ(bubble->mState, 0);
    // Kart 2 drives past beside it, kart 1 through it (2.0 a frame).
    race->kart(2).mSpeed = 120;
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(bubble->mState, 0);
    race->kart(1).mSpeed = 120;
    int frames = 0;
    while (bubble->mState == 0 && frames < 10) {
        frame();
        ++frames;
    }
    EXPECT_EQ(bubble->mState, 1);
    EXPECT_EQ(frames, 2);  // from 1.0 to 3.0, then to 5.0 through the bubble
    EXPECT_EQ(bursts(), 1);
}

TEST_F(LetterBubbleRingTest, ResetFilesTheBubbleInItsSectionsSubSpace) {
    // Two sections a sub-space: section 3 is in sub-space 1.
    EXPECT_EQ(bubble->mSubSpaceIndex, 1);
    bubble->mTrackSectionIndex = 6;
    bubble->reset();
    EXPECT_EQ(bubble->mSubSpaceIndex, 3);
}

}  // namespace
