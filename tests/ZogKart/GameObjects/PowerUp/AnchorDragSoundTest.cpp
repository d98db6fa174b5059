// The anchor drag's loop sound per kart on the audio stand-in's log: one
// loop per kart however often the drag starts, kept at the kart, stopped
// at the drag's end and for every kart at a reset; none once the race is
// over.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "General/Audio/AudioDevice.h"
#include "General/Audio/PlayingSoundCue.h"
#include "Platform/AudioMPI.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "ZogKart/GameObjects/PowerUp/AnchorDrag.h"
#include "tests/General/Audio/AudioTestSupport.h"
#include "tests/Support/Services.h"
#include "tests/Support/TestSupport.h"

namespace {

using Platform::Audio::Op;

class AnchorDragSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldCwd = qzk_test::enterAudioTitle(folder.path());
        ASSERT_TRUE(qzk_test::loadCueTones(audio, folder.path(), {{"anchor_hit", "drag.wav"}}));
        scene.mRace = &race;
        race.mCars = {&a, &b};
        race.mCarNum = static_cast<int32_t>(race.mCars.size());
        gScene = &scene;
        a.mPosition = Vector3Fx(4096, 0, 0);
        b.mPosition = Vector3Fx(0, 0, 8192);
    }
    void TearDown() override {
        AnchorDrag::ResetAnchorHitSFX();
        race.mCars.clear();
        gScene = nullptr;
        audio.stopAll();
        qzk_test::leaveAudioTitle(oldCwd);
    }
    static size_t count(Op op) { return Platform::Audio::events(op).size(); }
    static PlayingSoundCue* playing(SoundCueID id) {
        for (PlayingSoundCue* cue : AudioDevice::sInstance()->getPlayingSoundCues())
            if (cue->mID == id) return cue;
        return nullptr;
    }
    static void audioStep() { AudioDevice::sInstance()->update(Fixed::fromRaw(136)); }

    qzk_test::TempFolder folder;
    std::filesystem::path oldCwd;
    qzk_test::Services audio;  // the audio device, deleted before the title is left
    Race race;
    Scene scene;
    Car a, b;
};

TEST_F(AnchorDragSoundTest, OneLoopPerKartKeptAtTheKartAndStoppedAtItsEnd) {
    AnchorDrag::PlayAnchorHitSFX(&a);
    AnchorDrag::PlayAnchorHitSFX(&a);  // a second hit during the drag
    AnchorDrag::PlayAnchorHitSFX(&b);
    audioStep();
    EXPECT_EQ(count(Op::Start), 2u);
    const SoundCueID idA = AnchorDrag::sAnchorDragSFX[&a];
    ASSERT_NE(idA, 0u);
    EXPECT_NE(AnchorDrag::sAnchorDragSFX[&b], idA);
    PlayingSoundCue* cue = playing(idA);
    ASSERT_NE(cue, nullptr);
    EXPECT_TRUE(cue->mIs3D);
    EXPECT_EQ(cue->mPosition.x.raw(), 4096);
    a.mPosition = Vector3Fx(0, 0, -4096);
    AnchorDrag::UpdateAnchorHitSFX(&a);
    EXPECT_EQ(cue->mPosition.x.raw(), 0);
    EXPECT_EQ(cue->mPosition.z.raw(), -4096);
    AnchorDrag::StopAnchorHitSFX(&a);
    audioStep();
    EXPECT_EQ(AnchorDrag::sAnchorDragSFX[&a], 0u);
    EXPECT_FALSE(AudioDevice::sInstance()->IsSoundCuePlaying(idA));
    EXPECT_TRUE(AudioDevice::sInstance()->IsSoundCuePlaying(AnchorDrag::sAnchorDragSFX[&b]));
    // The next drag of a starts its loop again.
    AnchorDrag::PlayAnchorHitSFX(&a);
    EXPECT_EQ(count(Op::Start), 3u);
}

TEST_F(AnchorDragSoundTest, AResetStopsEveryLoopAndForgetsThem) {
    AnchorDrag::PlayAnchorHitSFX(&a);
    AnchorDrag::PlayAnchorHitSFX(&b);
    audioStep();
    AnchorDrag::ResetAnchorHitSFX();
    audioStep();
    EXPECT_TRUE(AnchorDrag::sAnchorDragSFX.empty());
    EXPECT_EQ(AudioDevice::sInstance()->getPlayingSoundCues().size(), 0u);
    EXPECT_EQ(count(Op::Stop), 2u);
}

TEST_F(AnchorDragSoundTest, NoLoopOnceTheRaceIsOver) {
    race.mRaceOver = True;
    AnchorDrag::PlayAnchorHitSFX(&a);
    EXPECT_EQ(count(Op::Start), 0u);
    EXPECT_EQ(AnchorDrag::sAnchorDragSFX[&a], 0u);
}

}  // namespace
