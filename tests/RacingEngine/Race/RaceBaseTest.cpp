// The race base: loading the karts onto the grid (plain race and continued
// tournament), the AI ranks from the seeded shuffle, ranks by driven
// distance and their freeze at the finish, kart and rank queries, the
// collision pass (its pair order and rank update), the HUD it draws and
// releases.
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "RacingEngine/Display/TextureAnimator.h"
#include "RacingEngine/Display/TextureManager.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Race/RaceHud.h"
#include "RacingEngine/Race/Setup/MenuInfo.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "tests/RacingEngine/Car/KartFixture.h"

namespace {

// Driver 0 drives car 0; cars 1, 2, 3 belong to drivers 2, 3 and 1.
constexpr int kPlayerDriver = 0;

MenuInfo gMenuInfo;
TournamentStanding gStandings[MenuInfo::kStandingCount];
int gTrackIndex = 0;
const MenuInfo* menuInfo(int& trackIndex) {
    trackIndex = gTrackIndex;
    return &gMenuInfo;
}

class RecordingHud : public RaceHud {
public:
    explicit RecordingHud(std::vector<std::string>& log) : log(log) {}
    ~RecordingHud() override { log.push_back("deleted"); }
    void unInit() override { log.push_back("unInit"); }
    void update(fx32 dt) override { log.push_back("update " + std::to_string(dt)); }
    void render() override { log.push_back("render"); }
    void showPowerUp(EWeaponType type) override { log.push_back("showPowerUp " + std::to_string(type)); }
    void OnPowerupAcquired(PowerupAcquiredEventArgs&) override { log.push_back("acquired"); }
    std::vector<std::string>& log;
};

class RaceBaseTest : public kartfix::KartTest {
protected:
    // The karts' looks load over it (none in this tree).
    TextureAnimator animator;
    TextureManager textures{&animator};

    void SetUp() override {
        KartTest::SetUp();
        const int ids[5] = {1, 2, 3, 0, 1};
        ASSERT_TRUE(loadRaceTree(ids));
        RaceSettings& s = GameLogicData::sm_instance->getRaceSettings();
        s.mCpuCarPart = 0;  // the only engine level karts have
        gMenuInfo = MenuInfo();
        for (int e = 0; e < MenuInfo::kStandingCount; ++e) gMenuInfo.mStandings[e] = &gStandings[e];
        gTrackIndex = 0;
        Race::sMenuInfoQuery = nullptr;
    }
    void TearDown() override {
        race.release();
        Race::sMenuInfoQuery = nullptr;
        KartTest::TearDown();
    }
    void load() {
        ASSERT_TRUE(race.init(&scene, &textures));
        qzk_test::captureStdout([this] { race.loadCars(CarDriverInfo::DriverType(kPlayerDriver), nullptr); });
        ASSERT_EQ(race.getCarNum(), 6);
    }
    std::vector<int> startRanks() const {
        std::vector<int> r;
        for (Car* c : race.mCars) r.push_back(c->mStartRank);
        return r;
    }
    static void setDistance(Car* car, double lap, int laps = 0) {
        car->getTrackPosition()->mLane.mLapDistance = static_cast<fx32>(lap * 4096);
        car->getTrackPosition()->mLane.mLapCount = static_cast<uint8_t>(laps);
    }
};

TEST_F(RaceBaseTest, OutsideATournamentThePlayerStartsLastAndCpuKartsInArrayOrder) {
    load();
    EXPECT_EQ(race.mPlayerCar, race.mCars[0]);
    EXPECT_EQ(race.mCars[0]->mType, Car::TYPE_PLAYER);
    EXPECT_EQ(race.mCars[0]->mCarId, ECarID(0));
    EXPECT_EQ(startRanks(), (std::vector<int>{6, 1, 2, 3, 4, 5}));
    const int ids[5] = {1, 2, 3, 0, 1};
    for (int j = 1; j < 6; ++j) {
        EXPECT_EQ(race.mCars[j]->mType, Car::TYPE_CPU);
        EXPECT_EQ(race.mCars[j]->mCarIndex, j);
        EXPECT_EQ(race.mCars[j]->mCarId, ECarID(ids[j - 1]));
    }
}

TEST_F(RaceBaseTest, TheCpuKartsAiRanksFollowTheSeededShuffle) {
    for (unsigned seed : {1u, 7u, 12345u}) {
        // Reference: the list 0..4, entry k swapped with entry rand() % (k + 1).
        std::srand(seed);
        int expected[5] = {0, 1, 2, 3, 4};
        for (int k = 1; k < 5; ++k) {
            int r = std::rand() % (k + 1);
            int t = expected[k];
            expected[k] = expected[r];
            expected[r] = t;
        }
        std::srand(seed);
        load();
        for (int j = 1; j < 6; ++j) EXPECT_EQ(race.mCars[j]->mAIRank, expected[j - 1]) << seed << " kart " << j;
        race.release();
    }
}

TEST_F(RaceBaseTest, AContinuedTournamentStartsTheMostPointsFirst) {
    struct Case {
        int points[6];  // of slots 0 (the player) .. 5
        std::vector<int> grid;
    } cases[] = {
        {{4, 3, 2, 9, 1, 0}, {2, 3, 4, 1, 5, 6}},  // a CPU kart leads
        {{9, 3, 2, 4, 1, 0}, {1, 3, 4, 2, 5, 6}},  // the player leads
        {{5, 5, 5, 5, 5, 5}, {6, 5, 4, 3, 2, 1}},  // a tie keeps the stored order: slots 5, 4, ..., 0
    };
    // Slot j holds driver 6 - j; the player's driver 0 is slot 0 (stored last).
    const int drivers[6] = {0, 5, 4, 3, 2, 1};
    for (const Case& c : cases) {
        gMenuInfo.mPlayMode = MenuInfo::kPlayModeTournament;
        for (int e = 0; e < 6; ++e) {
            const int slot = 5 - e;
            gStandings[e] = {CarDriverInfo::DriverType(drivers[slot]), slot, c.points[slot]};
        }
        gTrackIndex = 1;
        Race::sMenuInfoQuery = &menuInfo;
        load();
        for (int j = 1; j < 6; ++j)
            EXPECT_EQ(race.mCars[j]->mCarId, CarDriverInfo::mDriverInfo[drivers[j]].mCarId) << "slot " << j;
        EXPECT_EQ(startRanks(), c.grid);
        race.release();
    }
}

TEST_F(RaceBaseTest, AContinuedTournamentStopsOnAMissingKartOrAnUnknownDriver) {
    gMenuInfo.mPlayMode = MenuInfo::kPlayModeTournament;
    for (int e = 0; e < 6; ++e) gStandings[e] = {CarDriverInfo::DriverType(e), e, 0};
    gTrackIndex = 2;
    Race::sMenuInfoQuery = &menuInfo;
    ASSERT_TRUE(race.init(&scene, &textures));
    gMenuInfo.mStandings[3] = nullptr;  // kart 3's record missing
    EXPECT_DEATH(race.loadCars(CarDriverInfo::DriverType(kPlayerDriver), nullptr), "bFound");
    gMenuInfo.mStandings[3] = &gStandings[3];
    gStandings[3].mKartSlot = 0;  // no entry for kart 3
    EXPECT_DEATH(race.loadCars(CarDriverInfo::DriverType(kPlayerDriver), nullptr), "bFound");
    gStandings[3] = {CarDriverInfo::DriverType(7), 3, 0};
    EXPECT_DEATH(race.loadCars(CarDriverInfo::DriverType(kPlayerDriver), nullptr), "standing driver type");
}

TEST_F(RaceBaseTest, NoContinuationWithoutQueryFirstRaceOrOtherPlayMode) {
    struct Case {
        bool registered;
        int playMode, trackIndex;
    } cases[] = {{false, 1, 2}, {true, 1, 0}, {true, 0, 2}};
    for (const Case& c : cases) {
        gMenuInfo.mPlayMode = c.playMode;
        // Standings that would put slot 5 first and break the CPU ids.
        for (int e = 0; e < 6; ++e) gStandings[e] = {CarDriverInfo::DriverType(6), 5 - e, e};
        gTrackIndex = c.trackIndex;
        Race::sMenuInfoQuery = c.registered ? &menuInfo : nullptr;
        load();
        EXPECT_EQ(startRanks(), (std::vector<int>{6, 1, 2, 3, 4, 5})) << c.playMode << " " << c.trackIndex;
        EXPECT_EQ(race.mCars[1]->mCarId, ECarID(1));
        race.release();
    }
}

TEST_F(RaceBaseTest, RanksFollowTotalDistanceAndFreezeOnceTheRaceIsOver) {
    load();
    const double lap[6] = {3, 8, 1, 5, 2, 7};
    for (int i = 0; i < 6; ++i) setDistance(race.mCars[i], lap[i]);
    Car* byIndex[6];
    for (int i = 0; i < 6; ++i) byIndex[i] = race.mCars[i];
    race.updateCarsRank();
    const int order[6] = {1, 5, 3, 0, 4, 2};  // 8, 7, 5, 3, 2, 1
    for (int r = 0; r < 6; ++r) {
        EXPECT_EQ(race.mCars[r], byIndex[order[r]]) << r;
        EXPECT_EQ(race.mCars[r]->mRank, r + 1);
    }
    // Reversed distances, race over: order and ranks stay.
    for (int i = 0; i < 6; ++i) setDistance(byIndex[i], 10 - lap[i]);
    race.mRaceOver = True;
    race.testCarCollision();
    for (int r = 0; r < 6; ++r) {
        EXPECT_EQ(race.mCars[r], byIndex[order[r]]);
        EXPECT_EQ(race.mCars[r]->mRank, r + 1);
    }
    // Running again, the collision pass ends with the rank update.
    race.mRaceOver = False;
    race.testCarCollision();
    EXPECT_EQ(race.mCars[0], byIndex[2]);
    EXPECT_EQ(race.mCars[5], byIndex[1]);
    EXPECT_EQ(byIndex[2]->mRank, 1);
}

TEST_F(RaceBaseTest, KartAndRankQueries) {
    load();
    for (int i = 0; i < 6; ++i) setDistance(race.mCars[i], 10 - i);
    setDistance(race.mCars[4], 20);  // car index 4 leads
    race.updateCarsRank();
    EXPECT_EQ(race.getCar(4), race.getCarByIndex(0));
    EXPECT_EQ(race.getCar(4)->mCarIndex, 4);
    EXPECT_EQ(race.getCar(0)->mCarIndex, 0);
    EXPECT_EQ(race.getCar(6), nullptr);
    int index = 9;
    EXPECT_EQ(race.getCarByRank(3, index), race.getCarByIndex(2));
    EXPECT_EQ(index, 2);
    race.getCarByIndex(1)->mRank = 4;  // nobody holds rank 2 now
    EXPECT_EQ(race.getCarByRank(2, index), nullptr);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(race.getCarByRank(4, index), race.getCarByIndex(1));  // the first of two
    EXPECT_EQ(index, 1);
    EXPECT_DEATH(race.getCarByRank(0, index), "rank >= 1 && rank <= mCarNum");
    EXPECT_DEATH(race.getCarByRank(7, index), "rank >= 1 && rank <= mCarNum");
}

TEST_F(RaceBaseTest, TheHudIsDrawnOnlyWhileActiveShownAndRacingAndReleasedWithTheRace) {
    std::vector<std::string> log;
    load();
    race.mHudManager = new RecordingHud(log);
    struct Case {
        bool active, over;
        int hidden;
        bool drawn;
    } cases[] = {{true, false, 0, true}, {false, false, 0, false}, {true, true, 0, false}, {true, false, 1, false}};
    for (const Case& c : cases) {
        log.clear();
        race.mHudActive = Boolean(c.active);
        race.mRaceOver = Boolean(c.over);
        race.mHudHidden = static_cast<uint8_t>(c.hidden);
        race.renderHud();
        EXPECT_EQ(log, c.drawn ? std::vector<std::string>{"render"} : std::vector<std::string>{});
    }
    log.clear();
    race.release();
    EXPECT_EQ(log, (std::vector<std::string>{"unInit", "deleted"}));
    EXPECT_EQ(race.mHudManager, nullptr);
    EXPECT_EQ(race.getCarNum(), 0);
    EXPECT_EQ(race.mPlayerCar, nullptr);
    EXPECT_EQ(race.mCarRenderInfoMgr, nullptr);
}

}  // namespace

namespace pairorder {

// The pairs the collision pass hands to the resolver, as (car index of the
// first, of the second); the pair hitPair "hits": both karts get each
// other as collision partner.
std::vector<std::pair<int, int>> gPairs;
std::pair<int, int> gHitPair{-1, -1};

Boolean recordPair(Car& a, Car& b, Boolean keepA, Boolean keepB) {
    EXPECT_FALSE(keepA);
    EXPECT_FALSE(keepB);
    gPairs.emplace_back(a.mCarIndex, b.mCarIndex);
    if (gPairs.back() != gHitPair) return False;
    a.mCarCollision.mCollidedCar = &b;
    b.mCarCollision.mCollidedCar = &a;
    return True;
}

}  // namespace pairorder

// The pass takes each kart A from the last array entry down to the second
// and pairs it with each earlier kart B from A's predecessor down to the
// first, (B, A), skipping a kart that is not collidable or already has a
// partner: A is looked at once before its Bs, each B when its turn comes.
TEST_F(RaceBaseTest, TheCollisionPassHandsThePairsInTheOrderOfTheRules) {
    using Pairs = std::vector<std::pair<int, int>>;
    struct Case {
        const char* what;
        int notCollidable;
        std::pair<int, int> hit;
        Pairs expected;
    } cases[] = {
        {"all",
         -1,
         {-1, -1},
         {{4, 5},
          {3, 5},
          {2, 5},
          {1, 5},
          {0, 5},
          {3, 4},
          {2, 4},
          {1, 4},
          {0, 4},
          {2, 3},
          {1, 3},
          {0, 3},
          {1, 2},
          {0, 2},
          {0, 1}}},
        {"kart 3 not collidable",
         3,
         {-1, -1},
         {{4, 5}, {2, 5}, {1, 5}, {0, 5}, {2, 4}, {1, 4}, {0, 4}, {1, 2}, {0, 2}, {0, 1}}},
        // Kart 4 goes on with kart 0 after its hit; kart 1 is passed over
        // from then on and is not looked at as an A.
        {"1 and 4 hit",
         -1,
         {1, 4},
         {{4, 5}, {3, 5}, {2, 5}, {1, 5}, {0, 5}, {3, 4}, {2, 4}, {1, 4}, {0, 4}, {2, 3}, {0, 3}, {0, 2}}},
    };
    load();
    // Array order = car index order, kept by the rank update at the end.
    for (int i = 0; i < 6; ++i) setDistance(race.mCars[i], 10 - i);
    const Race::PairResolver saved = Race::sPairResolver;
    Race::sPairResolver = &pairorder::recordPair;
    for (const Case& c : cases) {
        for (Car* car : race.mCars) car->mCollidable = Boolean(car->mCarIndex != c.notCollidable);
        // A partner left from the last frame is cleared before the pairs.
        race.mCars[2]->mCarCollision.mCollidedCar = race.mCars[0];
        pairorder::gPairs.clear();
        pairorder::gHitPair = c.hit;
        race.testCarCollision();
        EXPECT_EQ(pairorder::gPairs, c.expected) << c.what;
        for (int i = 0; i < 6; ++i) ASSERT_EQ(race.mCars[i]->mCarIndex, i) << c.what;
    }
    Race::sPairResolver = saved;
}
