// The race rules: the ready stage's grid and count-down, the go stage's
// race time and finish rule, the finish stage's frozen ranks, the managers
// the race makes and drops, and the karts' drawing order.
#include <cstdlib>
#include <string>
#include <vector>

#include "RacingEngine/Display/TextureAnimator.h"
#include "RacingEngine/Display/TextureManager.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/GamePlay/RaceMode/MultiPlayerRace.h"
#include "RacingEngine/Race/RaceHud.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Weapon/WeaponManager.h"
#include "tests/RacingEngine/Car/KartFixture.h"

namespace {

std::vector<int> gDrawn;

// A kart that records its car index when drawn.
class DrawRecordingKart : public Car {
public:
    void render() override { gDrawn.push_back(mCarIndex); }
};
Car* makeDrawRecordingKart() { return new DrawRecordingKart(); }

// A HUD that records its frame updates.
class UpdateLoggingHud : public RaceHud {
public:
    explicit UpdateLoggingHud(std::vector<fx32>& updates) : updates(updates) {}
    void unInit() override {}
    void update(fx32 dt) override { updates.push_back(dt); }
    void render() override {}
    void showPowerUp(EWeaponType) override {}
    void OnPowerupAcquired(PowerupAcquiredEventArgs&) override {}
    std::vector<fx32>& updates;
};

class MultiPlayerRaceTest : public kartfix::KartTest {
protected:
    // The karts' looks load over it (none in this tree).
    TextureAnimator animator;
    TextureManager textures{&animator};

    void SetUp() override {
        KartTest::SetUp();
        const int ids[5] = {6, 1, 2, 3, 4};  // kart 1 is driven by driver 6
        ASSERT_TRUE(loadRaceTree(ids));
        RaceSettings& s = GameLogicData::sm_instance->getRaceSettings();
        s.mLapNum = 3;
        loadTrack(squareRing());
        scene.mRace = &mrace;
        gDrawn.clear();
        Race::sCarFactory = &makeDrawRecordingKart;
        ASSERT_TRUE(mrace.init(&scene, &textures));
        qzk_test::captureStdout([this] { mrace.loadCars(CarDriverInfo::DriverType(0), nullptr); });
        ASSERT_EQ(mrace.getCarNum(), 6);
    }
    void TearDown() override {
        mrace.release();
        Race::sCarFactory = saved;
        KartTest::TearDown();
    }
    // Lap distance (in whole units) and lap count of the kart with car index i.
    void place(int i, int lap, int laps = 0) {
        CarOnTrack* p = mrace.getCar(i)->getTrackPosition();
        p->mLane.mLapDistance = lap * 4096;
        p->mLane.mLapCount = static_cast<uint8_t>(laps);
    }
    std::vector<int> order() const {
        std::vector<int> r;
        for (Car* c : mrace.mCars) r.push_back(c->mCarIndex);
        return r;
    }
    std::vector<int> ranksByIndex() const {
        std::vector<int> r;
        for (int i = 0; i < 6; ++i) r.push_back(mrace.getCar(i)->mRank);
        return r;
    }
    void goTo(int step = 4096 / 60) {
        qzk_test::captureStdout([&] { mrace.UpdateRaceGoStage(step); });
    }

    Race::CarFactory saved = Race::sCarFactory;
    MultiPlayerRace mrace;
};

TEST_F(MultiPlayerRaceTest, TheReadyStagePutsTheKartsOnTheGridAndStartsTheCountDown) {
    mrace.mRaceOver = True;
    mrace.mRaceTime = 777;
    mrace.mHudActive = True;
    mrace.NotifyRaceReadyStageBegin();
    EXPECT_EQ(ranksByIndex(), (std::vector<int>{6, 1, 2, 3, 4, 5}));
    EXPECT_EQ(mrace.mStartCountDown, Car::sStartLineCameraDuration + 20480);
    EXPECT_FALSE(mrace.mRaceOver);
    EXPECT_FALSE(mrace.mHudActive);
    EXPECT_EQ(mrace.mRaceTime, 0);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(mrace.getCar(i)->mRenderer.mStartLineRender, i != 0) << i;
    mrace.NotifyRaceReadyStageEnd();
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(mrace.getCar(i)->mRenderer.mStartLineRender) << i;
}

TEST_F(MultiPlayerRaceTest, TheRaceEndsInTheFrameThePlayerCompletesTheLastLap) {
    mrace.NotifyRaceReadyStageBegin();
    mrace.NotifyRaceReadyStageEnd();
    struct Frame {
        int cpuLaps, playerLaps;
        bool over;
    } frames[] = {{0, 0, false}, {3, 1, false}, {4, 2, false}, {4, 3, true}};
    for (const Frame& f : frames) {
        place(2, 5, f.cpuLaps);
        place(0, 4, f.playerLaps);
        goTo();
        EXPECT_EQ(bool(mrace.mRaceOver), f.over) << f.cpuLaps << " " << f.playerLaps;
    }
}

TEST_F(MultiPlayerRaceTest, TheHudUpdatesInTheReadyAndGoStagesOnly) {
    std::vector<fx32> updates;
    mrace.mHudManager = new UpdateLoggingHud(updates);
    mrace.NotifyRaceReadyStageBegin();
    mrace.UpdateRaceReadyStage(11);
    mrace.NotifyRaceReadyStageEnd();
    goTo(22);
    mrace.NotifyRaceFinishStageBegin();
    qzk_test::captureStdout([&] { mrace.UpdateRaceFinishStage(33); });
    EXPECT_EQ(updates, (std::vector<fx32>{11, 22}));
}

TEST_F(MultiPlayerRaceTest, TheLastRaceTimeLagsOneStep) {
    mrace.NotifyRaceReadyStageBegin();
    mrace.NotifyRaceReadyStageEnd();
    const int steps[3] = {100, 250, 7};
    const int expectedLast[3] = {0, 100, 350};
    const int expectedTime[3] = {100, 350, 357};
    for (int k = 0; k < 3; ++k) {
        goTo(steps[k]);
        EXPECT_EQ(mrace.mLastRaceTime, expectedLast[k]);
        EXPECT_EQ(mrace.mRaceTime, expectedTime[k]);
    }
}

TEST_F(MultiPlayerRaceTest, AfterTheFinishKartsAreSortedByLapDistanceButRanksStayFrozen) {
    mrace.NotifyRaceReadyStageBegin();
    mrace.NotifyRaceReadyStageEnd();
    // The karts stay on the lap distances the case gives them: they neither
    // drive (their controllers and behaviours stay out) nor push each other.
    for (Car* c : mrace.mCars) {
        c->mCollidable = False;
        c->setDelegated(True, 0);
    }
    for (int i = 0; i < 6; ++i) place(i, 10 + i);  // kart 5 leads, the player last
    place(0, 30, 3);                               // the player wins
    goTo();
    ASSERT_TRUE(mrace.mRaceOver);
    const std::vector<int> frozen = ranksByIndex();
    EXPECT_EQ(frozen, (std::vector<int>{1, 6, 5, 4, 3, 2}));
    mrace.NotifyRaceFinishStageBegin();
    // Lap distances now put kart 1 first, then 3, the player last.
    const int lap[6] = {1, 20, 2, 15, 3, 4};
    for (int i = 0; i < 6; ++i) place(i, lap[i], i == 0 ? 3 : 0);
    qzk_test::captureStdout([&] { mrace.UpdateRaceFinishStage(68); });
    EXPECT_EQ(order(), (std::vector<int>{1, 3, 5, 4, 2, 0}));
    EXPECT_EQ(ranksByIndex(), frozen);
}

TEST_F(MultiPlayerRaceTest, TheFinishStageClearsWeaponsAndTheTimeLimit) {
    ASSERT_NE(WeaponManager::ms_Singleton, nullptr);
    EXPECT_EQ(WeaponManager::ms_Singleton->getCarWeaponType(0), EWeaponType(CarDriverInfo::mDriverInfo[0].mWeaponType));
    mrace.NotifyRaceReadyStageBegin();
    mrace.getCar(3)->setWeapon(WEAPON_OIL_SLICK);
    scene.mTimeLimitRunning = True;
    mrace.NotifyRaceFinishStageBegin();
    EXPECT_FALSE(scene.mTimeLimitRunning);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(mrace.getCar(i)->getWeaponType(), WEAPON_NONE) << i;
    mrace.release();
    EXPECT_EQ(WeaponManager::ms_Singleton, nullptr);
}

TEST_F(MultiPlayerRaceTest, DriverSixIsDrawnLastAndHiddenOrDisabledKartsNotAtAll) {
    for (Car* c : mrace.mCars) c->mIsVisible = True;
    ASSERT_EQ(mrace.getCar(1)->getDriverType(), CarDriverInfo::DriverType(6));
    std::swap(mrace.mCars[0], mrace.mCars[1]);  // the driver-6 kart first in the array
    mrace.getCar(3)->mIsVisible = False;
    mrace.getCar(4)->mRenderEnabled = False;
    mrace.renderKart();
    EXPECT_EQ(gDrawn, (std::vector<int>{0, 2, 5, 1}));
}

}  // namespace

// The comparisons the game does not use: minimap distance (the lap distance
// plus a lap of 40.0 for each lap driven) first, and the ranked-kart query.
TEST_F(MultiPlayerRaceTest, MinimapOrderAndRankedKartQuery) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Minimap distances 30, 45, 60, 15, 41, 0; by lap distance alone the
    // order would be 0, 2, 3, 1, 4, 5.
    const int lap[6] = {30, 5, 20, 15, 1, 0}, laps[6] = {0, 1, 1, 0, 1, 0};
    for (int i = 0; i < 6; ++i) place(i, lap[i], laps[i]);
    std::qsort(mrace.mCars.data(), mrace.mCars.size(), sizeof(Car*), &Race::gCompareCarRank);
    EXPECT_EQ(order(), (std::vector<int>{2, 1, 4, 0, 3, 5}));

    const int rank[6] = {5, 4, 3, 2, 6, 5};  // rank 1 unheld, 5 twice
    for (int i = 0; i < 6; ++i) mrace.getCar(i)->mRank = rank[i];
    EXPECT_EQ(mrace.getRankedCar(2), mrace.getCar(3));
    EXPECT_EQ(mrace.getRankedCar(1), nullptr);
    // The first in array order of the two holding 5: car index 0 sits
    // before car index 5 in the sorted array.
    EXPECT_EQ(mrace.getRankedCar(5), mrace.getCar(0));
    EXPECT_DEATH(mrace.getRankedCar(0), "rank >= 1 && rank <= mCarNum");
    EXPECT_DEATH(mrace.getRankedCar(7), "rank >= 1 && rank <= mCarNum");
    EXPECT_DEATH(mrace.setDriverBeginRace(), "0");
    EXPECT_TRUE(mrace.loadNetworkCars(nullptr));
}
