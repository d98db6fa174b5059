// Life rings and anchors hitting the player's kart: each hit counts in the
// profile's statistics (item 13 life rings, item 12 anchors), and the
// 1st, 6th and 11th hit bring one of the announcer's lines when no voice
// plays; computer karts count nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "General/Audio/AudioDevice.h"
#include "Platform/AudioMPI.h"
#include "Platform/Control/Clock.h"
#include "Platform/SystemData.h"
#include "RacingEngine/Car/Car.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerStatistic.h"
#include "ZogKart/GameObjects/PowerUp/AnchorDrag.h"
#include "ZogKart/GameObjects/PowerUp/LifeRing.h"
#include "tests/General/Audio/AudioTestSupport.h"
#include "tests/ZogKart/GameObjects/PlayerProfile/ProfileTestEnv.h"

namespace player_hit_voice_test {

// Each test starts from a new profile, a virtual clock and a title folder of cue tones; only the
// player is typed as the player's kart, while the thrower and the computer kart are computer
// karts.
class PlayerHitVoiceTest : public profile_test::ProfileEnv {
protected:
    void SetUp() override {
        ProfileEnv::SetUp();
        newProfile();
        // With the virtual clock, the Clock::advance calls in hit() move time by exact steps
        // instead of wall time.
        Platform::Clock::setVirtual(true);
        const std::filesystem::path title = path("title");
        std::filesystem::create_directories(title);
        CSystemData::Instance()->SetCurrentTitlePath(title.string());
        // The working directory is saved here and put back in TearDown.
        oldCwd = std::filesystem::current_path();
        std::filesystem::current_path(title);
        std::vector<qzk_test::CueFile> cues;
        // All voice lines of one kind share one file, so voices() counts a line of that kind
        // whichever line is picked; all cues, other_voice too, are in the EAU_Voice category.
        for (const char* line : LifeRing::kVoiceLines) cues.push_back({line, "ring_voice.wav", "EAU_Voice"});
        for (const char* line : AnchorDrag::kVoiceLines) cues.push_back({line, "anchor_voice.wav", "EAU_Voice"});
        cues.push_back({"other_voice", "other_voice.wav", "EAU_Voice"});
        ASSERT_TRUE(qzk_test::loadCueTones(services, title, cues));
        player.mType = Car::TYPE_PLAYER;
        thrower.mType = Car::TYPE_CPU;
        computer.mType = Car::TYPE_CPU;
    }
    void TearDown() override {
        // AnchorDrag's hit sound state is reset through a static call, so it does not carry into
        // the next test.
        AnchorDrag::ResetAnchorHitSFX();
        // The working directory is restored before the profile environment is torn down.
        std::filesystem::current_path(oldCwd);
        ProfileEnv::TearDown();
    }
    // One hit of a new projectile of kind P on kart, then 0.25 s of audio
    // (the tones end).
    template <class P, class R>
    void hit(R& resource, Car& kart) {
        // The projectile is given its target directly, so processWeaponRelation acts on kart with
        // no collision test.
        P projectile(1, &thrower, resource);
        projectile.mAffectedCar = &kart;
        projectile.processWeaponRelation();
        // Two steps of 512 (0.125 s each, since 4096 is 1.0 s) make the 0.25 s; the clock and the
        // device move together so the tone ends and no voice still plays at the next hit.
        for (int i = 0; i < 2; ++i) {
            Platform::Clock::advance(qzk_test::fxToMicroseconds(512));
            AudioDevice::sInstance()->update(Fixed::fromRaw(512));
        }
    }
    // The start log grows over the whole test, so callers compare counts before and after each
    // hit.
    static int voices(const char* file) {
        int n = 0;
        for (const Platform::Audio::LogEntry& e : Platform::Audio::events(Platform::Audio::Op::Start))
            n += std::filesystem::path(e.path).filename() == file;
        return n;
    }
    // Reads the item from the profile's statistics record.
    int32_t stat(int item) { return rec<PlayerStatistic>().value<int32_t>(item); }

    std::filesystem::path oldCwd;
    Car player, thrower, computer;
    LifeRingResource ringRes;
    AnchorDragResource anchorRes;
};

TEST_F(PlayerHitVoiceTest, TheFirstSixthAndEleventhRingHitSpeak) {
    std::vector<int> spoken;
    // A 12th hit shows that no line follows the 11th; spoken keeps the hit numbers where the count
    // rose.
    for (int n = 1; n <= 12; ++n) {
        const int before = voices("ring_voice.wav");
        hit<LifeRing>(ringRes, player);
        if (voices("ring_voice.wav") > before) spoken.push_back(n);
    }
    EXPECT_EQ(spoken, (std::vector<int>{1, 6, 11}));
    EXPECT_EQ(stat(PlayerStatistic::LIFERING_HITS), 12);
    EXPECT_EQ(stat(PlayerStatistic::ANCHOR_HITS), 0);
    // A hit on the computer kart after the twelve leaves the count at 12.
    hit<LifeRing>(ringRes, computer);
    EXPECT_EQ(stat(PlayerStatistic::LIFERING_HITS), 12) << "computer karts count nothing";
}

TEST_F(PlayerHitVoiceTest, TheFirstSixthAndEleventhAnchorHitSpeak) {
    std::vector<int> spoken;
    for (int n = 1; n <= 11; ++n) {
        const int before = voices("anchor_voice.wav");
        hit<AnchorDrag>(anchorRes, player);
        if (voices("anchor_voice.wav") > before) spoken.push_back(n);
    }
    EXPECT_EQ(spoken, (std::vector<int>{1, 6, 11}));
    EXPECT_EQ(stat(PlayerStatistic::ANCHOR_HITS), 11);
}

// A voice already playing keeps the announcer quiet; the hit still counts.
TEST_F(PlayerHitVoiceTest, NoLineOverAnotherVoice) {
    AudioDevice::sInstance()->PlaySoundCue("other_voice");
    // An update of one raw unit gets the other voice going before the ring hits; hit() is not
    // used, so no audio time passes afterwards.
    AudioDevice::sInstance()->update(Fixed::fromRaw(1));

    LifeRing ring(1, &thrower, ringRes);
    ring.mAffectedCar = &player;
    ring.processWeaponRelation();
    EXPECT_EQ(voices("ring_voice.wav"), 0);
    EXPECT_EQ(stat(PlayerStatistic::LIFERING_HITS), 1);
}

}  // namespace player_hit_voice_test
