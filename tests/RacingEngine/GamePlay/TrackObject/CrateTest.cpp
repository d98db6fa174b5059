// Crates on the scenario kit's ring: the capsule test of karts of any
// section, the break of a standing crate and the power-up it hands out
// (the player's through the heads-up display's roulette, a computer kart's
// at once), the second kart of a frame, karts holding a weapon, the race's
// end, the boost cue on the audio stand-in's log, the breaking effect that
// rides in front of the last kart, and the break and rebirth cycle.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "General/Audio/AudioDevice.h"
#include "General/Audio/PlayingSoundCue.h"
#include "Platform/AudioMPI.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/GamePlay/TrackObject/VOR_Crate.h"
#include "RacingEngine/Race/RaceHud.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/Layout/TrackSection.h"
#include "RacingEngine/Weapon/WeaponManager.h"
#include "tests/General/Audio/AudioTestSupport.h"
#include "tests/RacingEngine/Race/ObjectKit.h"
#include "tests/Support/Services.h"
#include "tests/Support/TestSupport.h"

namespace {

using objkit::kOne;

// The heads-up display as the race sees it: it records what it is asked
// and, like the roulette once it stops, hands the player's kart the type
// at once.
class RecordingHud : public RaceHud {
public:
    explicit RecordingHud(Car* player) : player(player) {}
    void unInit() override {}
    void update(fx32) override {}
    void render() override {}
    void showPowerUp(EWeaponType type) override {
        log.push_back("roulette " + std::to_string(type));
        WeaponManager::ms_Singleton->assignWeapon(player, type);
    }
    void OnPowerupAcquired(PowerupAcquiredEventArgs& args) override {
        log.push_back("acquired " + std::to_string(args.mWeaponType));
    }
    Car* player;
    std::vector<std::string> log;
};

// A crate of radius 1.0, centre height 1.5, two effect frames of 0.5 s and
// a rebirth wait of 1.0 s, standing in the middle of section 3; every
// power-up drawn is an oil slick (the bag holds nothing else).
class CrateTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldCwd = qzk_test::enterAudioTitle(folder.path());
        ASSERT_TRUE(qzk_test::loadCueTones(audio, folder.path(), {{"ui_getboost", "boost.wav"}}));
        res.mRadius = kOne;
        res.mCenterHeight = kOne * 3 / 2;
        res.mCollectFrames = {nullptr, nullptr};
        res.mCollectFrameTime = kOne / 2;
        res.mRebornTime = kOne;
        // The race settings of every race: first mode byte 0.
        qzk_test::captureStdout([this] { life.gameLogicData(); });
        GameLogicData::sm_instance->getRaceSettings().mRaceMode = 0;
        WeaponManager::ms_Singleton = &weapons;
        std::fill(WeaponManager::_PowerUpPossibility, WeaponManager::_PowerUpPossibility + 5, 0);
        WeaponManager::_PowerUpPossibility[1] = WeaponManager::kBagSize;
        WeaponManager::resetBag();
        race = std::make_unique<objkit::RingRace>(ring);
        race->mRace.mHudManager = &hud;
        hud.player = &race->kart(0);
        crate = std::make_unique<VOR_Crate>(&res);
        crate->mTrackSectionIndex = 3;
        crate->mObjectId = 7;
        ring.section(3)->computeGroundPosition(0, 5 * kOne, crate->mPosition);
        crate->mPosition.y += res.mCenterHeight;
        crate->reset();
    }
    void TearDown() override {
        crate.reset();
        race->mRace.mHudManager = nullptr;
        race.reset();
        WeaponManager::ms_Singleton = nullptr;
        std::fill(WeaponManager::_PowerUpPossibility, WeaponManager::_PowerUpPossibility + 5,
                  WeaponManager::kStartChance);
        WeaponManager::resetBag();
        res.mCollectFrames.clear();
        life.stopAll();
        audio.stopAll();
        qzk_test::leaveAudioTitle(oldCwd);
    }
    // Kart k placed at (forward, side) of section.
    Car& kartAt(int k, int section, double forward, double side) {
        race->placeKart(k, section, forward, side, 0);
        return race->kart(k);
    }
    // The hit reported as the collision processor does; the traces.
    std::string hit(Car& kart) {
        CollideInfo info;
        info.mCollideObject = &kart;
        return qzk_test::captureStdout([&] { crate->onCollide(info); });
    }
    static int boosts() {
        int n = 0;
        for (const Platform::Audio::LogEntry& e : Platform::Audio::events(Platform::Audio::Op::Start))
            n += std::filesystem::path(e.path).filename() == "boost.wav";
        return n;
    }

    qzk_test::TempFolder folder;
    std::filesystem::path oldCwd;
    qzk_test::Services audio;  // the audio device, deleted before the title is left
    qzk_test::Services life;   // the logic data
    objkit::Ring ring;
    CrateResources res;
    WeaponManager weapons;
    RecordingHud hud{nullptr};
    std::unique_ptr<objkit::RingRace> race;
    std::unique_ptr<VOR_Crate> crate;
};

TEST_F(CrateTest, KartsWhoseCapsuleTouchesTheCircleHitItFromAnySection) {
    // The karts' capsules reach 1.0 ahead and behind with radius 0.5; the
    // circle's radius is 0.8, so an axis within 1.3 of the crate touches.
    struct Case {
        const char* what;
        int section;
        double forward, side;
        bool hit;
    };
    const Case cases[] = {
        {"standing on it", 3, 5.0, 0.0, true},
        {"beside it, 1.2 across", 3, 5.0, 1.2, true},
        {"beside it, 1.5 across", 3, 5.0, 1.5, false},
        {"the front 1.2 short of it", 3, 2.8, 0.0, true},
        {"the front 1.5 short of it", 3, 2.5, 0.0, false},
        {"the back 1.2 past it", 3, 7.2, 0.0, true},
        {"two sections away", 5, 5.0, 0.0, false},
    };
    for (const Case& c : cases) {
        Car& k = kartAt(1, c.section, c.forward, c.side);
        const CollideResult r = crate->collide(&k);
        EXPECT_EQ(bool(r.mHit), c.hit) << c.what;
        if (c.hit) {
            EXPECT_EQ(r.mReceiver, crate.get()) << c.what;
            EXPECT_EQ(r.mOther, &k) << c.what;
        }
    }
    // No section rule: a kart at the start of section 4 touching a crate
    // at the end of section 3 hits it.
    ring.section(3)->computeGroundPosition(0, static_cast<fx32>(9.6 * kOne), crate->mPosition);
    EXPECT_TRUE(crate->collide(&kartAt(1, 4, 0.5, 0.0)).mHit);
}

TEST_F(CrateTest, OnlyAStandingCrateIsHitAndOnlyByKarts) {
    Car& k = kartAt(1, 3, 5.0, 0.0);
    for (int state : {1, 2}) {
        crate->mState = state;
        EXPECT_FALSE(crate->collide(&k).mHit) << state;
    }
    crate->mState = 0;
    VOR_Crate other(&res);
    other.mPosition = crate->mPosition;
    EXPECT_FALSE(crate->collide(&other).mHit);
    EXPECT_FALSE(crate->collide(nullptr).mHit);
    EXPECT_TRUE(crate->collide(&k).mHit);
}

TEST_F(CrateTest, TheFirstKartOfAFrameBreaksItAndTheSecondOnlySoundsAndLeadsTheEffect) {
    Car& cpu = kartAt(2, 3, 5.0, 0.0);
    Car& other = kartAt(3, 3, 5.0, 0.5);
    ASSERT_TRUE(crate->collide(&cpu).mHit);
    ASSERT_TRUE(crate->collide(&other).mHit);  // still standing in the test phase
    const std::string first = hit(cpu);
    EXPECT_EQ(crate->mState, 1);
    EXPECT_TRUE(cpu.hasWeapon());
    EXPECT_EQ(cpu.mWeaponType, WEAPON_OIL_SLICK);
    EXPECT_EQ(cpu.mWeaponId, 1);  // the manager's first id
    EXPECT_TRUE(hud.log.empty()) << "a computer kart gets its weapon directly";
    EXPECT_NE(first.find("Send:CrateId:7,weaponID:255,isGetWeapon:0"), std::string::npos) << first;
    const std::string second = hit(other);
    EXPECT_FALSE(other.hasWeapon());
    EXPECT_EQ(other.mWeaponId, 0);
    EXPECT_EQ(crate->mLastHitCar, &other);
    // From its second frame the effect rides in front of the second kart:
    // its position, 0.5 up (centre height 1.5 less 1.0), 2.0 along its
    // direction (0, 0, 1.0).
    cpu.mPosition = Vector3Fx(-kOne, 0, 0);
    other.mPosition = Vector3Fx(5 * kOne, kOne, 2 * kOne);
    other.mBehavior.mCarDir = Vector3Fx(0, 0, kOne);
    crate->mFrameIndex = 1;
    const VecFx32 p = crate->GetPosition();
    EXPECT_EQ(p.x, 5 * kOne);
    EXPECT_EQ(p.y, kOne + 2048);
    EXPECT_EQ(p.z, 2 * kOne + 8192);
    EXPECT_EQ(second.find("Send:CrateId"), std::string::npos) << second;
    EXPECT_EQ(boosts(), 2);
    // The cue plays in 3D at the crate, standing still.
    const std::vector<PlayingSoundCue*>& playing = AudioDevice::sInstance()->getPlayingSoundCues();
    ASSERT_FALSE(playing.empty());
    EXPECT_TRUE(playing.back()->mIs3D);
    EXPECT_EQ(playing.back()->mPosition.x.raw(), crate->mPosition.x);
    EXPECT_EQ(playing.back()->mPosition.z.raw(), crate->mPosition.z);
}

TEST_F(CrateTest, ThePlayersPowerUpComesThroughTheRoulette) {
    Car& player = kartAt(0, 3, 5.0, 0.0);
    hit(player);
    EXPECT_EQ(hud.log, (std::vector<std::string>{"roulette 2"}));
    EXPECT_TRUE(player.hasWeapon());
    EXPECT_EQ(player.mWeaponType, WEAPON_OIL_SLICK);
    EXPECT_EQ(player.mWeaponId, 1);
}

TEST_F(CrateTest, AKartHoldingAWeaponBreaksItAndOnlyThePlayerHearsOfIt) {
    Car& player = kartAt(0, 3, 5.0, 0.0);
    weapons.assignWeapon(&player, WEAPON_ANCHOR_DRAG);
    hit(player);
    EXPECT_EQ(crate->mState, 1);
    EXPECT_EQ(player.mWeaponType, WEAPON_ANCHOR_DRAG);
    EXPECT_EQ(player.mWeaponId, 0);
    EXPECT_EQ(hud.log, (std::vector<std::string>{"acquired 9"}));
    crate->reset();
    Car& cpu = kartAt(2, 3, 5.0, 0.0);
    weapons.assignWeapon(&cpu, WEAPON_LIFE_RING);
    hit(cpu);
    EXPECT_EQ(crate->mState, 1);
    EXPECT_EQ(cpu.mWeaponType, WEAPON_LIFE_RING);
    EXPECT_EQ(hud.log.size(), 1u) << "nothing for a computer kart";
}

TEST_F(CrateTest, AfterTheFinishItBreaksSilentlyAndGivesNothing) {
    race->mRace.mRaceOver = True;
    Car& cpu = kartAt(2, 3, 5.0, 0.0);
    const std::string out = hit(cpu);
    EXPECT_EQ(crate->mState, 1);
    EXPECT_FALSE(cpu.hasWeapon());
    EXPECT_EQ(boosts(), 0);
    EXPECT_NE(out.find("Send:CrateId:7,weaponID:255,isGetWeapon:0"), std::string::npos) << out;
    crate->reset();
    Car& player = kartAt(0, 3, 5.0, 0.0);
    hit(player);
    EXPECT_FALSE(player.hasWeapon());
    EXPECT_EQ(hud.log, (std::vector<std::string>{"acquired 9"}));
    EXPECT_EQ(boosts(), 0);
}

TEST_F(CrateTest, ALockedKartBreaksItAndGetsNothing) {
    Car& cpu = kartAt(2, 3, 5.0, 0.0);
    cpu.mItemLock = 1;
    const std::string out = hit(cpu);
    EXPECT_EQ(crate->mState, 1);
    EXPECT_FALSE(cpu.hasWeapon());
    EXPECT_NE(out.find("Car is Locked! CarID:2"), std::string::npos) << out;
    EXPECT_EQ(out.find("Send:CrateId"), std::string::npos) << out;
}

TEST_F(CrateTest, TheEffectRidesInFrontOfTheLastKartFromItsSecondFrame) {
    Car& cpu = kartAt(2, 3, 5.0, 0.0);
    hit(cpu);
    cpu.mPosition = Vector3Fx(10 * kOne, 2 * kOne, -3 * kOne);
    cpu.mBehavior.mCarDir = Vector3Fx(2458, 0, 3277);  // (0.6, 0, 0.8)
    const VecFx32 atCrate = crate->GetPosition();
    EXPECT_EQ(Vector3Fx(atCrate.x, atCrate.y, atCrate.z), crate->mPosition) << "frame 0 stays at the crate";
    crate->mFrameIndex = 1;
    // (10, 2, -3) + (0, 1.5 - 1.0, 0) + 2 x (0.6, 0, 0.8), by hand in raw units.
    const VecFx32 p = crate->GetPosition();
    EXPECT_EQ(p.x, 40960 + 4916);
    EXPECT_EQ(p.y, 8192 + 2048);
    EXPECT_EQ(p.z, -12288 + 6554);
    EXPECT_EQ(crate->GetScale().width, kOne);
    EXPECT_EQ(crate->GetScale().height, 2 * kOne);
    crate->mState = 2;
    const VecFx32 gone = crate->GetPosition();
    EXPECT_EQ(gone.x | gone.y | gone.z, 0);
}

TEST_F(CrateTest, EffectFramesThenBrokenThenStandingAfterTheRebirthWait) {
    crate->onMessageCrateBroken(&race->kart(1));
    EXPECT_EQ(crate->mState, 1);
    // Two frames of 0.5 s at 0.25 s a step: frame 1 after two steps, broken after four.
    const int frames[] = {0, 1, 1, 2};
    for (int f : frames) {
        crate->update(kOne / 4);
        EXPECT_EQ(crate->mFrameIndex, f);
    }
    EXPECT_EQ(crate->mState, 2);
    EXPECT_EQ(crate->mTimer, 0);
    // The wait counts 0.25 ... 1.25 and compares before counting: the
    // sixth step finds 1.25 above 1.0 and the crate stands again.
    for (int i = 0; i < 5; ++i) {
        crate->update(kOne / 4);
        EXPECT_EQ(crate->mState, 2) << i;
    }
    crate->update(kOne / 4);
    EXPECT_EQ(crate->mState, 0);
    EXPECT_EQ(crate->mTimer, 0);
}

TEST_F(CrateTest, AnEmptyEffectEndsAtOnceAndDrawsNoTexture) {
    res.mCollectFrames.clear();
    crate->onMessageCrateBroken(&race->kart(1));
    EXPECT_EQ(crate->GetTextureId(), 0u);
    crate->update(objkit::kFrame);
    EXPECT_EQ(crate->mState, 2);
    EXPECT_EQ(crate->mFrameIndex, 0);
}

TEST_F(CrateTest, BreakRequestsAndMessages) {
    // A request breaks a standing crate at its next update, and only with a kart.
    std::string out = qzk_test::captureStdout([&] { crate->setIsTimeToBroken(nullptr); });
    EXPECT_NE(out.find("Recv:VOR_Crate::setIsTimeToBroken()--CrateId:7"), std::string::npos) << out;
    crate->update(objkit::kFrame);
    EXPECT_EQ(crate->mState, 0);
    EXPECT_FALSE(crate->mBreakRequest);
    qzk_test::captureStdout([&] { crate->setIsTimeToBroken(&race->kart(1)); });
    EXPECT_EQ(crate->mState, 0);
    crate->update(objkit::kFrame);
    EXPECT_EQ(crate->mState, 1);
    EXPECT_FALSE(crate->mBreakRequest);
    // Without a kart the effect stays at the crate.
    crate->mFrameIndex = 1;
    const VecFx32 p = crate->GetPosition();
    EXPECT_EQ(Vector3Fx(p.x, p.y, p.z), crate->mPosition);
    crate->respawnOnMsg();
    EXPECT_EQ(crate->mState, 0);
    crate->onMessageCrateBroken(nullptr);
    EXPECT_EQ(crate->mState, 0);
}

TEST_F(CrateTest, WithoutTheRacesFirstModeByteNoWeaponIsHandedOut) {
    GameLogicData::sm_instance->getRaceSettings().mRaceMode = 255;
    Car& cpu = kartAt(2, 3, 5.0, 0.0);
    hit(cpu);
    EXPECT_EQ(crate->mState, 1);
    EXPECT_FALSE(cpu.hasWeapon());
    EXPECT_EQ(cpu.mWeaponId, 0);
}

TEST_F(CrateTest, TheSecondModeByteAtTwoTurnsCratesOff) {
    RaceSettings& settings = GameLogicData::sm_instance->getRaceSettings();
    settings.mRuleMode = 2;
    crate->reset();
    EXPECT_FALSE(crate->mEnabled);
    Car& cpu = kartAt(2, 3, 5.0, 0.0);
    EXPECT_FALSE(crate->collide(&cpu).mHit);
    hit(cpu);
    EXPECT_EQ(crate->mState, 0);
    EXPECT_EQ(boosts(), 1) << "the cue still plays";
    EXPECT_FALSE(cpu.hasWeapon());
    settings.mRuleMode = 255;
    crate->reset();
    EXPECT_TRUE(crate->mEnabled);
}

// In the race's own frames: the collision processor meets the crate and
// the karts, and the computer kart driving into it gets its weapon.
TEST_F(CrateTest, ARaceFrameHandsTheKartDrivingIntoItAWeapon) {
    race->ready();
    WeaponManager::ms_Singleton = &weapons;
    race->placeKart(2, 3, 1.0, 0.0, 60);  // 1.0 a frame
    race->placeKart(1, 3, 1.0, 4.0, 60);
    int frames = 0;
    qzk_test::captureStdout([&] {
        while (crate->mState == 0 && frames < 10) {
            crate->update(objkit::kFrame);
            race->frame();
            ++frames;
        }
    });
    EXPECT_EQ(crate->mState, 1);
    EXPECT_TRUE(race->kart(2).hasWeapon());
    EXPECT_FALSE(race->kart(1).hasWeapon());
    EXPECT_EQ(boosts(), 1);
}

}  // namespace
