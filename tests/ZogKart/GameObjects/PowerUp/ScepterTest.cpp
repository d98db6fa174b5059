// The scepter over six ranked karts at dt 128: which karts it strikes (by
// rank, or the first six but the player in a jellyfish race), when the
// strike lands and the looks and fade go off, the dark flicker, shielded
// and boosting targets, the spin, its cues, and a scepter killed early.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ZogKart/GameObjects/PowerUp/RocketBoost.h"
#include "ZogKart/GameObjects/PowerUp/Scepter.h"
#include "tests/ZogKart/GameObjects/PowerUp/PowerUpFixture.h"

namespace powerup_test {
namespace {

class ScepterTest : public PowerUpTest {
protected:
    std::unique_ptr<Scepter> fire(int user) {
        std::unique_ptr<Scepter> s;
        qzk_test::captureStdout([&] { s = std::make_unique<Scepter>(1, &kart(user), res); });
        return s;
    }
    std::vector<Car*> targets(const Scepter& s) const {
        std::vector<Car*> t;
        for (int i = 0; i < Scepter::kTargets; ++i) t.push_back(s.target(i));
        return t;
    }
    void runQuietly(Scepter& s, int n) {
        qzk_test::captureStdout([&] { run(s, n, 128); });
    }
    ScepterResource res;
};

TEST_F(ScepterTest, StrikesTheKartsRankedAheadOfItsUser) {
    // Ranks out of array order: kart 1 leads, kart 3 second ... kart 2 last.
    const int ranks[6] = {4, 1, 6, 2, 5, 3};
    for (int i = 0; i < 6; ++i) rank(i, ranks[i]);
    struct Case {
        int user;
        std::vector<int> struck;  // kart indices, in slot order
    } cases[] = {
        {5, {1, 3}},           // 3rd: the 1st and 2nd
        {2, {1, 3, 5, 0, 4}},  // 6th: the five ahead
        {1, {}},               // the leader: none
        {0, {1, 3, 5}},        // 4th
    };
    for (const Case& c : cases) {
        std::unique_ptr<Scepter> s = fire(c.user);
        runQuietly(*s, 1);
        std::vector<Car*> expected(6, nullptr);
        for (size_t k = 0; k < c.struck.size(); ++k) expected[k] = &kart(c.struck[k]);
        EXPECT_EQ(targets(*s), expected) << "user " << c.user;
    }
}

TEST_F(ScepterTest, AJellyfishRaceStrikesTheFirstSixButThePlayer) {
    mode.type = RT_JELLYFISH;
    rank(0, 6);
    rank(5, 1);
    for (int user : {0, 3}) {
        std::unique_ptr<Scepter> s = fire(user);
        runQuietly(*s, 1);
        EXPECT_EQ(targets(*s), (std::vector<Car*>{nullptr, &kart(1), &kart(2), &kart(3), &kart(4), &kart(5)}))
            << "user " << user;
    }
}

TEST_F(ScepterTest, StrikesInUpdate49LooksGoOffIn145DiesIn147) {
    rank(0, 3);
    rank(2, 1);
    std::unique_ptr<Scepter> s = fire(0);
    runQuietly(*s, 48);
    EXPECT_EQ(kart(1).mStrikeLook, 0);
    runQuietly(*s, 1);
    EXPECT_EQ(s->mPhase, Scepter::PHASE_EFFECT);
    EXPECT_EQ(kart(1).mStrikeLook, 1);
    EXPECT_EQ(kart(2).mStrikeLook, 1);
    EXPECT_EQ(kart(3).mStrikeLook, 0);
    // Struck karts are free for other power-ups at once.
    EXPECT_EQ(kart(1).mAffectingWeapon, nullptr);
    runQuietly(*s, 95);
    EXPECT_EQ(kart(1).mStrikeLook, 1);
    runQuietly(*s, 1);
    EXPECT_EQ(kart(1).mStrikeLook, 0);
    EXPECT_EQ(kart(2).mStrikeLook, 0);
    runQuietly(*s, 1);
    EXPECT_FALSE(s->isDead());
    runQuietly(*s, 1);
    EXPECT_TRUE(s->isDead());
}

TEST_F(ScepterTest, TargetsSpinClockwiseForTheEffectTime) {
    rank(0, 3);
    rank(2, 1);
    std::unique_ptr<Scepter> s = fire(0);
    runQuietly(*s, 49);
    for (int i : {1, 2}) {
        const VORCarBehavior& b = kart(i).mBehavior;
        EXPECT_EQ(b.mPendingState, VORCarBehavior::BS_SPINONGROUND) << i;
        EXPECT_EQ(b.mRollDir, CRD_YAXISCLOCKWISE) << i;
        EXPECT_EQ(b.mSpinCount, 9) << i;
        EXPECT_EQ(b.mSpinTime, 12288) << i;
    }
    EXPECT_NE(kart(3).mBehavior.mPendingState, VORCarBehavior::BS_SPINONGROUND);
}

// The local user's screen: on at the strike, black at alpha 128 for the
// first half of every 1024 and clear for the second, off in the clean-up.
TEST_F(ScepterTest, TheUsersScreenFlickersDarkDuringTheEffect) {
    rank(0, 3);
    rank(2, 1);
    std::unique_ptr<Scepter> s = fire(0);
    runQuietly(*s, 48);
    EXPECT_FALSE(fade.on);
    runQuietly(*s, 1);
    EXPECT_TRUE(fade.on);
    runQuietly(*s, 8);  // timers 128 ... 1024
    EXPECT_EQ(fade.alphas, (std::vector<int>{128, 128, 128, 0, 0, 0, 0, 128}));
    EXPECT_TRUE(fade.black);
    runQuietly(*s, 88);  // the look goes off in this last update
    EXPECT_TRUE(fade.on);
    runQuietly(*s, 1);
    EXPECT_FALSE(fade.on);
}

TEST_F(ScepterTest, AComputerUserLeavesThePlayersScreenAlone) {
    rank(0, 1);
    rank(3, 2);
    rank(1, 4);
    std::unique_ptr<Scepter> s = fire(1);
    runQuietly(*s, 150);
    EXPECT_EQ(fade.switches, 0);
    // The fade colour is set whoever fired; only switching it is the user's.
    EXPECT_FALSE(fade.alphas.empty());
}

TEST_F(ScepterTest, AShieldedTargetOnlyLosesItsShieldABoostingOneIsSkipped) {
    rank(0, 3);
    rank(2, 1);
    kart(1).mBehavior.castBubbleShield();
    RocketBoostResource boostRes;
    RocketBoost boost(2, &kart(2), boostRes);
    run(boost, 1, 128);
    ASSERT_EQ(kart(2).mAffectingWeapon, &boost);
    std::unique_ptr<Scepter> s = fire(0);
    runQuietly(*s, 49);
    EXPECT_FALSE(kart(1).mBehavior.haveBubbleShield());
    EXPECT_EQ(kart(1).mStrikeLook, 1);
    EXPECT_NE(kart(1).mBehavior.mPendingState, VORCarBehavior::BS_SPINONGROUND);
    EXPECT_EQ(kart(2).mStrikeLook, 0);
    EXPECT_NE(kart(2).mBehavior.mPendingState, VORCarBehavior::BS_SPINONGROUND);
    EXPECT_EQ(kart(2).mAffectingWeapon, &boost);
    // Skipped for good: freed later, it is not struck.
    kart(2).mAffectingWeapon = nullptr;
    runQuietly(*s, 10);
    EXPECT_EQ(kart(2).mStrikeLook, 0);
}

TEST_F(ScepterTest, CuesPlayWhenThePlayerFiresOrIsStruck) {
    struct Case {
        const char* what;
        int userRank;  // the player's rank is 1 unless the user is the player
        int user;
        bool raceOver;
        int shot, hit;
    } cases[] = {
        {"player fires from 3rd", 3, 0, false, 1, 1},
        {"player leads: no targets", 1, 0, false, 1, 1},
        {"computer strikes the player", 3, 2, false, 1, 1},
        {"computer strikes computers only", 3, 3, false, 0, 0},
        {"race over", 3, 0, true, 0, 0},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 6; ++i) rank(i, i + 1);
        if (c.user == 0) {
            rank(0, c.userRank);
            rank(c.userRank - 1, 1);
        } else if (c.user == 3) {
            rank(0, 5);
            rank(4, 1);
        }
        race.mRaceOver = Boolean(c.raceOver);
        for (Car* k : race.mCars) k->setRenderLightning(false);
        const int shot = played("halvrescepter_shot"), hit = played("halvrescepter_hit");
        std::unique_ptr<Scepter> s = fire(c.user);
        runQuietly(*s, 1);
        EXPECT_EQ(played("halvrescepter_shot") - shot, c.shot) << c.what;
        runQuietly(*s, 48);
        EXPECT_EQ(played("halvrescepter_hit") - hit, c.hit) << c.what;
        runQuietly(*s, 100);
    }
}

// A race restart kills the scepter in its effect: the looks it gave and
// the user's fade go off with it (no kart is left unable to accelerate).
TEST_F(ScepterTest, KilledEarlyItSwitchesOffTheLooksAndTheFade) {
    rank(0, 3);
    rank(2, 1);
    std::unique_ptr<Scepter> s = fire(0);
    runQuietly(*s, 60);
    ASSERT_EQ(kart(1).mStrikeLook, 1);
    ASSERT_TRUE(fade.on);
    s->killWeapon();
    EXPECT_TRUE(s->isDead());
    EXPECT_EQ(kart(1).mStrikeLook, 0);
    EXPECT_EQ(kart(2).mStrikeLook, 0);
    EXPECT_FALSE(fade.on);
    // Killed during the cast it had lit nothing and leaves the fade alone.
    std::unique_ptr<Scepter> early = fire(0);
    runQuietly(*early, 10);
    const int switches = fade.switches;
    early->killWeapon();
    EXPECT_EQ(fade.switches, switches);
}

TEST_F(ScepterTest, AZeroOrNegativeCastTimeCountsAsCharged) {
    const fx32 saved = Scepter::ScepterCastTime;
    for (fx32 cast : {0, -1229}) {
        Scepter::ScepterCastTime = cast;
        std::unique_ptr<Scepter> s = fire(0);
        EXPECT_EQ(s->progress(), 4096) << cast;
        runQuietly(*s, 2);
        EXPECT_EQ(s->mPhase, Scepter::PHASE_EFFECT) << cast;
    }
    Scepter::ScepterCastTime = 6144;
    std::unique_ptr<Scepter> s = fire(0);
    runQuietly(*s, 25);  // timer 3072 after 24 cast updates
    EXPECT_EQ(s->progress(), 2048);
    Scepter::ScepterCastTime = saved;
}

}  // namespace
}  // namespace powerup_test
