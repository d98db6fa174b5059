// The computer opponents: the AI tuning read from the resource tree, the
// catch-up against the player's kart (expected leads, boost requests,
// slow-down after a delay, the no-boost time), power-ups fired 2 to 5 s
// after they came, caught jellyfish answered at once, karts that are not
// collidable, and the start grid.
#include <cmath>

#include "RacingEngine/Car/Controller/AICarController.h"
#include "RacingEngine/Car/Parts/AIConfigure.h"
#include "RacingEngine/Common/SR_Random.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "tests/RacingEngine/Car/KartFixture.h"

namespace kartfix {
namespace {

std::string aiFxArray(const char* name, const std::vector<double>& values) {
    std::string s = "<array name=\"" + std::string(name) + "\" type=\"fx32\">";
    for (double v : values) s += "<item>" + std::to_string(v) + "</item>";
    return s + "</array>";
}

// Lead of rank r after c laps: 10 r + c + 1 (units); rank 0 waits 1.5 s
// before slowing to 0.75, rank 1 3.0 s to 0.5; boosts below 2.0 short.
std::string aiTuning(int expectedEntries = 15) {
    std::vector<double> leads;
    for (int i = 0; i < expectedEntries; ++i) leads.push_back(10 * (i / 3) + i % 3 + 1);
    return "<fx32 name=\"shortcutpercent\">0.25</fx32>" + aiFxArray("expecteddistance", leads) +
           aiFxArray("timetoslowdown", {1.5, 3, 3, 3, 3}) + aiFxArray("boostthreshold", {2, 2, 2, 2, 4}) +
           aiFxArray("speedcoefficientahead", {0.75, 0.5, 0.5, 0.5, 0.5}) +
           "<resource name=\"aicurve\"><fx32 name=\"noboosttime\">3.0</fx32></resource>";
}

class AITest : public KartTest {
protected:
    void TearDown() override {
        ai.reset();
        KartServices::Withdraw(&services);
        KartTest::TearDown();
    }
    using KartServices = KartGameServices;
    // The tuned tree, a ring, the player's kart and a computer kart of
    // forecast rank 0 with its own controller, the race running at 10.0 s.
    void SetUpRace(int expectedEntries = 15) {
        aiExtra = aiTuning(expectedEntries);
        ASSERT_TRUE(loadTree());
        trackgen::Options o;
        o.sections = 12;
        loadTrack(o);
        player = &kart(0, Car::TYPE_PLAYER);
        cpuKart = &kart(1, Car::TYPE_CPU);
        for (Car* k : {player, cpuKart}) {
            k->getTrackPosition()->init(track->section(2), 4096, 0);
            k->mBehavior.reset();
        }
        race.mPlayerCar = player;
        race.mRaceTime = 10 * trk::ONE;
        ai = std::make_unique<AICarController>(&cpuKart->mBehavior, cpuKart);
        ai->init();
        ai->reset();
        KartServices::Register(&services);
    }
    // This kart lead units ahead of the player's (both on lap 0 or laps).
    void lead(double units, int laps = 0) {
        LaneOnTrack& p = player->getTrackPosition()->mLane;
        LaneOnTrack& c = cpuKart->getTrackPosition()->mLane;
        p.mLapCount = c.mLapCount = static_cast<uint8_t>(laps);
        p.mLapDistance = 40 * trk::ONE;
        c.mLapDistance = p.mLapDistance + trk::fx(units);
    }
    VORCarBehavior& behavior() { return cpuKart->mBehavior; }

    Car* player = nullptr;
    Car* cpuKart = nullptr;
    std::unique_ptr<AICarController> ai;
    RecordingServices services;
};

TEST_F(AITest, TheTuningIsReadFromTheAiNode) {
    SetUpRace();
    const AIConfigure& c = *AIConfigure::getInstance();
    EXPECT_EQ(c.mShortcutPercent, 1024);
    EXPECT_EQ(c.mTimeToSlowDown[0], 6144);
    EXPECT_EQ(c.mBoostThreshold[4], 4 * trk::ONE);
    EXPECT_EQ(c.mSpeedCoefficientAhead[1], 2048);
    EXPECT_EQ(ai->mNoBoostTime, 3 * trk::ONE);
    EXPECT_EQ(ai->getControllerType(), CarController::CONTROLLER_AI);
    // Laps above 2 read column 2, negative laps column 0.
    struct Case {
        int rank, laps;
        double lead;
    };
    const Case cases[] = {{0, 0, 1}, {0, 1, 2}, {0, 2, 3}, {0, 7, 3}, {0, -1, 1}, {4, 1, 42}, {3, 99, 33}, {2, -5, 21}};
    for (const Case& k : cases)
        EXPECT_EQ(c.getExpectedDistance(k.rank, k.laps), trk::fx(k.lead)) << k.rank << " " << k.laps;
    // Rank 5 passes the assertion but has no row: it reads rank 4's.
    EXPECT_EQ(c.getExpectedDistance(5, 1), trk::fx(42));
    // Released with the race and read again for the next.
    AIConfigure::release();
    EXPECT_FALSE(AIConfigure::exists());
    EXPECT_EQ(AIConfigure::getInstance()->getExpectedDistance(1, 0), 11 * trk::ONE);
}

TEST_F(AITest, WithoutTuningEveryValueIsZero) {
    ASSERT_TRUE(loadTree());
    const AIConfigure& c = *AIConfigure::getInstance();
    EXPECT_EQ(c.mShortcutPercent, 0);
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(c.getExpectedDistance(r, 1), 0);
        EXPECT_EQ(c.mBoostThreshold[r], 0);
        EXPECT_EQ(c.mSpeedCoefficientAhead[r], 0);
    }
}

TEST_F(AITest, AShortLeadTableStopsAtTheArrayCheck) {
    aiExtra = aiTuning(14);
    ASSERT_TRUE(loadTree());
    EXPECT_DEATH(AIConfigure::getInstance(), "index<mLength");
}

TEST_F(AITest, AKartShortOfItsLeadRunsFullAndAsksForABoostBeyondTheThreshold) {
    SetUpRace();
    // Rank 0 expects 1.0 ahead on lap 0, boosts below 2.0 short.
    struct Case {
        double lead;
        uint32_t status;
        uint8_t catchUp;
    };
    const Case cases[] = {
        {-1.0, 0, 0},                           // exactly 2.0 short: no boost
        {-1.0 - 1.0 / 4096, 0, 1},              // one step more
        {-30.0, VORCarBehavior::CBS_BOOST, 0},  // already boosting
        {0.5, 0, 0},                            // a little short
    };
    for (const Case& k : cases) {
        ai->reset();
        behavior().mCatchUp = 0;
        behavior().mSpeedCoefficient.mCatchUp = 2048;
        behavior().mStatus = k.status;
        ai->mWasAhead = True;
        lead(k.lead);
        ai->catchUp(trk::ONE / 2);
        EXPECT_EQ(behavior().mCatchUp, k.catchUp) << k.lead;
        EXPECT_EQ(behavior().mSpeedCoefficient.mCatchUp, trk::ONE) << k.lead;
        EXPECT_FALSE(ai->mWasAhead) << k.lead;
    }
    // A bump leaves everything.
    behavior().mStatus = VORCarBehavior::CBS_BUMP;
    behavior().mSpeedCoefficient.mCatchUp = 2048;
    lead(-30.0);
    ai->catchUp(trk::ONE / 2);
    EXPECT_EQ(behavior().mSpeedCoefficient.mCatchUp, 2048);
    EXPECT_EQ(behavior().mCatchUp, 0);
}

TEST_F(AITest, AKartThatKeepsItsLeadSlowsDownAfterItsDelay) {
    SetUpRace();
    behavior().mCatchUp = 1;
    // Exactly the expected lead counts as ahead; 1.5 s at dt 0.5: the timer
    // is set in frame 1 and runs 1.0, 0.5, 0 in frames 2 to 4.
    const fx32 timers[] = {6144, 4096, 2048, 0, 0, 0};
    for (int frame = 1; frame <= 6; ++frame) {
        lead(1.0);
        ai->catchUp(trk::ONE / 2);
        EXPECT_EQ(behavior().mCatchUp, 0) << frame;
        EXPECT_EQ(ai->mSlowDownTime, timers[frame - 1]) << frame;
        EXPECT_EQ(behavior().mSpeedCoefficient.mCatchUp, frame >= 5 ? 3072 : trk::ONE) << frame;
        EXPECT_TRUE(ai->mWasAhead);
    }
    // Falling short restores full speed in that frame.
    lead(0.0);
    ai->catchUp(trk::ONE / 2);
    EXPECT_EQ(behavior().mSpeedCoefficient.mCatchUp, trk::ONE);
    // Later laps read their own column: 3.0 after two or more laps.
    lead(2.9, 4);
    ai->catchUp(trk::ONE / 2);
    EXPECT_FALSE(ai->mWasAhead);
    lead(3.0, 4);
    ai->catchUp(trk::ONE / 2);
    EXPECT_TRUE(ai->mWasAhead);
}

TEST_F(AITest, BeforeTheNoBoostTimeOnlyTheAheadFlagChanges) {
    SetUpRace();
    race.mRaceTime = 3 * trk::ONE;  // not above 3.0 yet
    behavior().mCatchUp = 1;
    behavior().mSpeedCoefficient.mCatchUp = 2048;
    lead(5.0);
    ai->catchUp(trk::ONE / 2);
    EXPECT_TRUE(ai->mWasAhead);
    EXPECT_EQ(ai->mSlowDownTime, 0);
    EXPECT_EQ(behavior().mCatchUp, 1);
    EXPECT_EQ(behavior().mSpeedCoefficient.mCatchUp, 2048);
    // Still ahead just after it: the timer is 0, the slow-down applies at once.
    race.mRaceTime = 3 * trk::ONE + 1;
    ai->catchUp(trk::ONE / 2);
    EXPECT_EQ(behavior().mCatchUp, 0);
    EXPECT_EQ(behavior().mSpeedCoefficient.mCatchUp, 3072);
}

TEST_F(AITest, APowerUpLeavesTwoToFiveSecondsAfterItCame) {
    SetUpRace();
    lead(1.0);
    for (uint64_t seed : {1u, 7u, 12345u}) {
        Random::sSeed(seed);
        const fx32 delay = Random::sGetFx32(2 * trk::ONE, 5 * trk::ONE);
        const int expectedFrame = (delay + 127) / 128;
        Random::sSeed(seed);
        ai->reset();
        cpuKart->mHasWeapon = True;
        cpuKart->mWeaponUsed = False;
        int fired = 0;
        for (int frame = 1; frame <= 200 && fired == 0; ++frame) {
            ai->makeDecision(128);
            if (!cpuKart->mHasWeapon) fired = frame;
        }
        EXPECT_EQ(fired, expectedFrame) << seed;
        EXPECT_GE(fired, 64);
        EXPECT_LE(fired, 160);
        EXPECT_TRUE(cpuKart->mWeaponUsed);
        EXPECT_EQ(ai->mWeaponDelay, 0);
    }
    // Never once the race is over, nor under the item lock; the delay is
    // cleared and drawn again.
    for (int blocked = 0; blocked < 2; ++blocked) {
        race.mRaceOver = blocked == 0 ? True : False;
        cpuKart->mItemLock = blocked == 1 ? 1 : 0;
        ai->reset();
        cpuKart->mHasWeapon = True;
        bool cleared = false;
        for (int frame = 0; frame < 400; ++frame) {
            ai->makeDecision(128);
            cleared = cleared || ai->mWeaponDelay == 0;
        }
        EXPECT_TRUE(cpuKart->mHasWeapon) << blocked;
        EXPECT_TRUE(cleared) << blocked;
    }
}

TEST_F(AITest, ACaughtJellyfishIsAnsweredAtOnce) {
    SetUpRace();
    int fish = 0;
    cpuKart->mJellyFish = reinterpret_cast<JellyFish*>(&fish);
    ai->makeDecision(128);
    cpuKart->mJellyFish = nullptr;
    ASSERT_EQ(services.log.size(), 1u);
    EXPECT_EQ(services.log[0], "answer");
}

TEST_F(AITest, AKartThatIsNotCollidableStandsAndDecidesNothing) {
    SetUpRace();
    cpuKart->mCollidable = False;
    cpuKart->mHasWeapon = True;
    behavior().mSpeed = 20 * trk::ONE;
    ai->update(128);
    EXPECT_EQ(behavior().mSpeed, 0);
    EXPECT_EQ(ai->mWeaponDelay, 0);
    EXPECT_EQ(behavior().mIncomingAction.mAction, 0);
    // Collidable again: it decides and drives.
    cpuKart->mCollidable = True;
    ai->update(128);
    EXPECT_GT(ai->mWeaponDelay, 0);
    EXPECT_NE(behavior().mIncomingAction.mAction & VORCarAction::ACCELERATE, 0);
}

TEST_F(AITest, TheBlockActionDrivesOnOnceItsTargetIsAheadElseHoldsItsLine) {
    SetUpRace();
    // Target behind, nothing ahead: the catch-up runs and the kart steers
    // for the target's line, still blocking.
    lead(5.0);
    ai->mAction = AICarController::ACTION_BLOCK;
    ai->mBlockTarget = player;
    behavior().mSpeedCoefficient.mCatchUp = 2048;
    behavior().mIncomingAction.reset();
    ai->update(128);
    EXPECT_EQ(ai->mAction, AICarController::ACTION_BLOCK);
    EXPECT_EQ(ai->mBlockTarget, player);
    EXPECT_TRUE(ai->mWasAhead);  // the catch-up saw the lead
    EXPECT_NE(behavior().mIncomingAction.mAction & VORCarAction::ACCELERATE, 0);
    // Target ahead: back to driving.
    lead(-5.0);
    ai->update(128);
    EXPECT_EQ(ai->mAction, AICarController::ACTION_DRIVE);
    EXPECT_EQ(ai->mBlockTarget, nullptr);
    EXPECT_FALSE(ai->mWasAhead);
}

TEST_F(AITest, OnTheGridTheThrottleIsHeldAndTheRankAmongTheComputerKartsNoted) {
    SetUpRace();
    behavior().mIncomingAction.mAction = VORCarAction::BRAKE;
    behavior().mIncomingAction.mSteering = 2;
    struct Case {
        int own, player, rankInAi;
    };
    const Case cases[] = {{3, 1, 2}, {3, 5, 3}, {1, 2, 1}, {6, 1, 5}};
    for (const Case& k : cases) {
        cpuKart->mRank = k.own;
        player->mRank = k.player;
        ai->updateOnStartGrid(128);
        EXPECT_EQ(behavior().mIncomingAction.mAction, VORCarAction::ACCELERATE);
        EXPECT_EQ(behavior().mIncomingAction.mSteering, 0);
        EXPECT_EQ(ai->mRankInAi, k.rankInAi);
    }
}

}  // namespace
}  // namespace kartfix
