// Coins, extra coins and coin boxes on the scenario kit's ring: the swept
// hit test of scripted karts (mangoes share it), collection and its animation, the lap and
// reset rules, boxes that show their group's extra coins, the spin kept
// within a turn, and the sounds on the audio stand-in's log.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "General/Audio/AudioDevice.h"
#include "General/Audio/PlayingSoundCue.h"
#include "Platform/AudioMPI.h"
#include "RacingEngine/GamePlay/KartGameServices.h"
#include "RacingEngine/GamePlay/TrackObject/Coin.h"
#include "RacingEngine/GamePlay/TrackObject/ExtraCoin.h"
#include "RacingEngine/GamePlay/TrackObject/ExtraCoinBox.h"
#include "RacingEngine/GamePlay/TrackObject/ExtraCoinMan.h"
#include "RacingEngine/GamePlay/TrackObject/VOR_Mango.h"
#include "RacingEngine/Track/Layout/TrackSection.h"
#include "tests/General/Audio/AudioTestSupport.h"
#include "tests/RacingEngine/GamePlay/TrackObject/SweptHitCases.h"
#include "tests/RacingEngine/Race/ObjectKit.h"
#include "tests/Support/Services.h"
#include "tests/Support/TestSupport.h"

namespace {

constexpr fx32 kOne = objkit::kOne;

// Radius 1.0, two collect frames of 0.5 s; no textures.
void fillCoinResource(CoinResource& r) {
    r.mRadius = kOne;
    r.mCollectFrames = {nullptr, nullptr};
    r.mCollectFrameTime = kOne / 2;
}

// Radius 1.0, 90 degrees a second, two opening frames of 0.5 s, back 2.0 s
// after the animation.
void fillBoxResource(ExtraCoinBoxResource& r) {
    r.mRadius = kOne;
    r.mRotateSpeed = 90 * kOne;
    r.mCollectFrames = {nullptr, nullptr};
    r.mCollectFrameTime = kOne / 2;
    r.mRespawnTime = 2 * kOne;
    r.mEffectRadius = 3 * kOne;
}

// The ring race with a coin, an extra coin of group 2 and a box of group 2
// in the middle of section 3 (each alone in its own test where it
// matters); the karts' sphere radius is 0.5.
class CoinRingTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldCwd = qzk_test::enterAudioTitle(folder.path());
        ASSERT_TRUE(
            qzk_test::loadCueTones(audio, folder.path(), {{"imp_coin", "coin.wav"}, {"imp_chest", "chest.wav"}}));
        ExtraCoinMan::theMan()->reset();
        fillCoinResource(coinRes);
        fillBoxResource(boxRes);
        race = std::make_unique<objkit::RingRace>(ring);
        coin = std::make_unique<Coin>(&race->mScene, coinRes);
        extra = std::make_unique<ExtraCoin>(&race->mScene, coinRes);
        box = std::make_unique<ExtraCoinBox>(&race->mScene, boxRes);
        for (TrackObject* o : objects()) {
            o->mTrackSectionIndex = 3;
            ring.section(3)->computeGroundPosition(0, 5 * kOne, o->mPosition);
            o->reset();
        }
        extra->mGroupId = 2;
        ExtraCoinMan::theMan()->attachCoin(extra.get(), 2);
        box->mGroupId = 2;
    }
    void TearDown() override {
        coin.reset();
        extra.reset();
        box.reset();
        race.reset();
        ExtraCoinMan::theMan()->reset();
        audio.stopAll();
        qzk_test::leaveAudioTitle(oldCwd);
    }
    std::vector<TrackObject*> objects() { return {coin.get(), extra.get(), box.get()}; }
    // Kart k scripted into section with its motion of this frame from
    // `from` to `to` (forward distances along section 3, at side).
    Car& kartMoving(int k, int section, double from, double to, double side = 0.0) {
        racekit::TestKart& kart = race->kart(k);
        race->placeKart(k, section, 5.0, side, 0);
        kart.mSphere.mRadius = kOne / 2;
        ring.section(3)->computeGroundPosition(static_cast<fx32>(side * kOne), static_cast<fx32>(from * kOne),
                                               kart.mBehavior.mPrevPosition);
        ring.section(3)->computeGroundPosition(static_cast<fx32>(side * kOne), static_cast<fx32>(to * kOne),
                                               kart.mBehavior.mPosition);
        return kart;
    }
    static void hit(TrackObject& object, Car& kart) {
        CollideInfo info;
        info.mCollideObject = &kart;
        object.onCollide(info);
    }
    int played(const char* file) const {
        int n = 0;
        for (const Platform::Audio::LogEntry& e : Platform::Audio::events(Platform::Audio::Op::Start))
            n += std::filesystem::path(e.path).filename() == file;
        return n;
    }
    // The one playing cue is 3D at position and stands still.
    static void expectCueAt(const Vector3Fx& position) {
        const std::vector<PlayingSoundCue*>& playing = AudioDevice::sInstance()->getPlayingSoundCues();
        ASSERT_EQ(playing.size(), 1u);
        EXPECT_TRUE(playing[0]->mIs3D);
        EXPECT_EQ(playing[0]->mPosition.x.raw(), position.x);
        EXPECT_EQ(playing[0]->mPosition.y.raw(), position.y);
        EXPECT_EQ(playing[0]->mPosition.z.raw(), position.z);
        EXPECT_EQ(playing[0]->mVelocity.x.raw(), 0);
        EXPECT_EQ(playing[0]->mVelocity.z.raw(), 0);
    }

    qzk_test::TempFolder folder;
    std::filesystem::path oldCwd;
    qzk_test::Services audio;  // the audio device, deleted before the title is left
    objkit::Ring ring;
    CoinResource coinRes;
    ExtraCoinBoxResource boxRes;
    std::unique_ptr<objkit::RingRace> race;
    std::unique_ptr<Coin> coin;
    std::unique_ptr<ExtraCoin> extra;
    std::unique_ptr<ExtraCoinBox> box;
};

TEST_F(CoinRingTest, SweptHitsOfKartsInTheObjectsSection) {
    const auto& cases = objkit::kPickUpSweptHits;
    extra->show();
    MangoResources mangoRes;
    mangoRes.mRadius = kOne;
    VOR_Mango mango(mangoRes);
    mango.mTrackSectionIndex = 3;
    ring.section(3)->computeGroundPosition(0, 5 * kOne, mango.mBasePosition);
    mango.reset();
    mango.mBias = 3 * kOne;  // the drawn bobbing does not move the hit point
    std::vector<TrackObject*> all = objects();
    all.push_back(&mango);
    for (TrackObject* object : all) {
        for (const objkit::SweptHitCase& c : cases) {
            Car& k = kartMoving(1, c.section, c.from, c.to, c.side);
            const CollideResult r = object->collide(&k);
            EXPECT_EQ(bool(r.mHit), c.hit) << c.what << ", class " << object->getClass();
            if (!c.hit) continue;
            EXPECT_EQ(r.mReceiver, object) << c.what;
            EXPECT_EQ(r.mOther, &k) << c.what;
            EXPECT_EQ(r.mData, nullptr) << c.what;
        }
        // Only karts hit.
        EXPECT_FALSE(object->collide(coin.get()).mHit);
        EXPECT_FALSE(object->collide(nullptr).mHit);
    }
}

TEST_F(CoinRingTest, TwoHitsInOneFrameActOnceWithOneSoundAtTheObject) {
    Car& first = kartMoving(1, 3, 5.0, 5.0);
    Car& second = kartMoving(2, 3, 5.0, 5.0);
    hit(*coin, first);
    hit(*coin, second);
    EXPECT_EQ(coin->mState, Coin::Collecting);
    EXPECT_EQ(played("coin.wav"), 1);
    expectCueAt(coin->mPosition);

    hit(*box, first);
    hit(*box, second);
    EXPECT_EQ(box->mState, ExtraCoinBox::Opening);
    EXPECT_EQ(box->mOpener, &first);
    EXPECT_EQ(played("chest.wav"), 1);
    // Collecting or opened objects give no more hits.
    EXPECT_FALSE(coin->collide(&first).mHit);
    EXPECT_FALSE(box->collide(&first).mHit);
}

TEST_F(CoinRingTest, ACollectedCoinAnimatesThenIsGoneUntilTheLapOrTheReset) {
    Car& cpu = kartMoving(1, 3, 5.0, 5.0);
    hit(*coin, cpu);
    EXPECT_EQ(coin->GetScale().width, 4 * kOne);
    // Two frames of 0.5 s at 0.25 s a step.
    const int frames[] = {0, 1, 1, 2};
    for (int f : frames) {
        coin->update(kOne / 4);
        EXPECT_EQ(coin->mEffectFrame, f);
    }
    EXPECT_EQ(coin->mState, Coin::Collected);
    EXPECT_EQ(coin->GetScale().width, 0);
    EXPECT_FALSE(coin->collide(&cpu).mHit);
    coin->resetLapFinished(1);
    EXPECT_EQ(coin->mState, Coin::Ready);
    EXPECT_EQ(coin->GetScale().width, kOne);
    EXPECT_TRUE(coin->collide(&cpu).mHit);
    coin->mState = Coin::Collected;
    coin->reset();
    EXPECT_EQ(coin->mState, Coin::Ready);
}

TEST_F(CoinRingTest, AnEmptyCollectAnimationEndsAtOnce) {
    coinRes.mCollectFrames.clear();
    boxRes.mCollectFrames.clear();
    Car& k = kartMoving(1, 3, 5.0, 5.0);
    hit(*coin, k);
    hit(*box, k);
    EXPECT_EQ(coin->GetTextureId(), 0u);
    EXPECT_EQ(box->mBillboardPhase.GetTextureId(), 0u);
    coin->update(kOne / 60);
    box->update(kOne / 60);
    EXPECT_EQ(coin->mState, Coin::Collected);
    EXPECT_EQ(box->mState, ExtraCoinBox::Waiting);
    EXPECT_EQ(coin->mEffectFrame, 0);
    extra->show();
    hit(*extra, k);
    extra->update(kOne / 60);
    EXPECT_EQ(extra->mState, Coin::Hidden);
}

TEST_F(CoinRingTest, AnExtraCoinIsHiddenAndUntouchableUntilItsBoxOpens) {
    Car& k = kartMoving(1, 3, 5.0, 5.0);
    EXPECT_EQ(extra->mState, Coin::Hidden);
    EXPECT_EQ(extra->GetScale().width, 0);
    EXPECT_FALSE(extra->collide(&k).mHit);
    hit(*extra, k);
    EXPECT_EQ(extra->mState, Coin::Hidden) << "a hidden coin ignores hits";
    hit(*box, k);
    EXPECT_EQ(extra->mState, Coin::Ready);
    EXPECT_TRUE(extra->collide(&k).mHit);
    hit(*extra, k);
    for (int i = 0; i < 4; ++i) extra->update(kOne / 4);
    EXPECT_EQ(extra->mState, Coin::Hidden) << "collected, it hides again";
    // The lap shows it again whether or not the box opened; the reset hides it.
    extra->resetLapFinished(2);
    EXPECT_EQ(extra->mState, Coin::Ready);
    extra->reset();
    EXPECT_EQ(extra->mState, Coin::Hidden);
}

TEST_F(CoinRingTest, TheLapBringsCoinsBackButNotBoxes) {
    Car& k = kartMoving(1, 3, 5.0, 5.0);
    hit(*box, k);
    hit(*coin, k);
    for (int i = 0; i < 4; ++i) {
        coin->update(kOne / 4);
        box->update(kOne / 4);
    }
    ASSERT_EQ(box->mState, ExtraCoinBox::Waiting);
    for (TrackObject* o : objects()) o->resetLapFinished(1);
    EXPECT_EQ(coin->mState, Coin::Ready);
    EXPECT_EQ(extra->mState, Coin::Ready);
    EXPECT_EQ(box->mState, ExtraCoinBox::Waiting);
}

TEST_F(CoinRingTest, ABoxWithoutCoinsOnlyAnimatesAndSounds) {
    box->mGroupId = 9;
    Car& k = kartMoving(1, 3, 5.0, 5.0);
    hit(*box, k);
    EXPECT_EQ(box->mState, ExtraCoinBox::Opening);
    EXPECT_EQ(extra->mState, Coin::Hidden);
    EXPECT_EQ(played("chest.wav"), 1);
    expectCueAt(box->mPosition);
}

TEST_F(CoinRingTest, TheBoxOpensWaitsAndReopensFromFrameZeroWithItsTimerCleared) {
    Car& k = kartMoving(1, 3, 5.0, 5.0);
    // A spin of 90 degrees a second: 22.5 each quarter second.
    box->update(kOne / 4);
    EXPECT_EQ(box->mAngle, 90 * kOne / 4);
    hit(*box, k);
    EXPECT_EQ(box->mOpener, &k);
    const int frames[] = {0, 1, 1, 2};
    for (int f : frames) {
        box->update(kOne / 4);
        EXPECT_EQ(box->mEffectFrame, f);
    }
    EXPECT_EQ(box->mState, ExtraCoinBox::Waiting);
    EXPECT_EQ(box->mAngle, 90 * kOne / 4) << "no spin while open";
    // Back once 2.0 s have added up (reached, not passed).
    for (int i = 0; i < 7; ++i) {
        box->update(kOne / 4);
        EXPECT_EQ(box->mState, ExtraCoinBox::Waiting) << i;
    }
    box->update(kOne / 4);
    EXPECT_EQ(box->mState, ExtraCoinBox::Closed);
    EXPECT_EQ(box->mEffectTime, 2 * kOne) << "coming back leaves the timer";
    Car& other = kartMoving(2, 3, 5.0, 5.0);
    hit(*box, other);
    EXPECT_EQ(box->mEffectTime, 0);
    EXPECT_EQ(box->mEffectFrame, 0);
    EXPECT_EQ(box->mOpener, &other);
    EXPECT_EQ(box->mBillboardPhase.GetPosition().x, other.mPosition.x);
    EXPECT_EQ(box->mBillboardPhase.GetScale().width, 3 * kOne);
    box->reset();
    EXPECT_EQ(box->mState, ExtraCoinBox::Closed);
    EXPECT_EQ(box->mAngle, 0);
    EXPECT_EQ(box->mBillboardPhase.GetScale().width, 0);
}

TEST_F(CoinRingTest, TheSpinStaysWithinOneTurn) {
    // 100 degrees a second for 3.6 s a step: 360 each step, back at 0; then
    // 0.25 s steps of 25 degrees. A growing angle would pass the GL
    // fixed-point range (32768 degrees) after 328 seconds.
    boxRes.mRotateSpeed = 100 * kOne;
    for (int i = 0; i < 200; ++i) box->update(static_cast<fx32>(3.6 * kOne));
    EXPECT_LT(box->mAngle, 360 * kOne);
    box->reset();
    for (int i = 0; i < 15; ++i) box->update(kOne / 4);  // 375 degrees
    EXPECT_EQ(box->mAngle, 15 * kOne);
    boxRes.mRotateSpeed = -100 * kOne;
    box->update(kOne / 4);  // 15 - 25 = -10, one turn on: 350
    EXPECT_EQ(box->mAngle, 350 * kOne);
}

TEST_F(CoinRingTest, AfterTheRaceCollectionsAndOpeningsAreSilent) {
    race->mRace.mRaceOver = True;
    Car& k = kartMoving(1, 3, 5.0, 5.0);
    hit(*coin, k);
    hit(*box, k);
    EXPECT_EQ(coin->mState, Coin::Collecting);
    EXPECT_EQ(box->mState, ExtraCoinBox::Opening);
    EXPECT_EQ(extra->mState, Coin::Ready);
    EXPECT_EQ(played("coin.wav"), 0);
    EXPECT_EQ(played("chest.wav"), 0);
}

// The game's side of the coin bank, recording the payments (the bank is a
// token the test never reads).
class RecordingBank : public KartGameServices {
public:
    CoinMan* getCoinMan() override { return reinterpret_cast<CoinMan*>(&mToken); }
    void raceCollect(CoinMan* bank, int n) override {
        if (bank == getCoinMan()) mPaid += n;
    }
    int mToken = 0;
    int mPaid = 0;
};

TEST_F(CoinRingTest, AfterTheRaceThePlayersCoinIsStillPaidWithoutSound) {
    RecordingBank bank;
    KartGameServices::Register(&bank);
    CoinResource paying;  // takes the registered bank when made
    fillCoinResource(paying);
    Coin playerCoin(&race->mScene, paying);
    race->mRace.mRaceOver = True;
    Car& player = kartMoving(0, 3, 5.0, 5.0);
    ASSERT_EQ(player.mType, Car::TYPE_PLAYER);
    const std::string out = qzk_test::captureStdout([&] { hit(playerCoin, player); });
    KartGameServices::Withdraw(&bank);
    EXPECT_EQ(out, "[COIN] Coin picked up by player.\n");
    EXPECT_EQ(bank.mPaid, 1);
    EXPECT_EQ(playerCoin.mState, Coin::Collecting);
    EXPECT_EQ(played("coin.wav"), 0);
}

// In the race's own frames: the collision processor meets the coin and the
// karts of its sub-space, and the kart passing through collects it.
TEST_F(CoinRingTest, ARaceFrameCollectsTheCoinForTheKartDrivingThroughIt) {
    box.reset();
    extra.reset();
    race->ready();
    for (int k = 0; k < 6; ++k) race->kart(k).mSphere.mRadius = kOne / 2;
    const auto frame = [&] {
        for (int k = 0; k < 6; ++k) race->kart(k).mBehavior.mPrevPosition = race->kart(k).mBehavior.mPosition;
        race->frame();
    };
    race->placeKart(2, 3, 1.0, 3.0, 0);
    race->placeKart(1, 3, 1.0, 0.0, 0);
    frame();
    race->kart(2).mSpeed = 120;
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(coin->mState, Coin::Ready) << "passing beside it";
    race->kart(1).mSpeed = 120;
    int frames = 0;
    while (coin->mState == Coin::Ready && frames < 10) {
        frame();
        ++frames;
    }
    EXPECT_EQ(coin->mState, Coin::Collecting);
    EXPECT_EQ(frames, 2);  // from 1.0 to 3.0, then to 5.0 through the coin
    EXPECT_EQ(played("coin.wav"), 1);
}

}  // namespace
