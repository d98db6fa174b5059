// The weapon manager: the bag's mix from the configured chances, its
// shuffle, the Scepter kept for the player, the bag carried across races,
// the ids, firing up to 49 live weapons, the frame pass that removes dead
// weapons, reset, render and the report of weapons left at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "General/ConfigSystem/GameConfig.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Weapon/WeaponManager.h"
#include "tests/RacingEngine/Display/RaceDisplayConfig.h"
#include "tests/RacingEngine/Weapon/WeaponKit.h"
#include "tests/Support/TestSupport.h"

using qzk_test::captureStdout;
using weaponkit::log;
using Lines = std::vector<std::string>;

namespace {

using Chances = std::array<int, 5>;  // LifeRing, OilSlick, BubbleShield, Scepter, AnchorDrag

// The five chances in "Module.PowerUp" (a missing value is left out).
bool useChances(const std::vector<std::pair<const char*, int>>& values) {
    // Each value becomes an "int" property named after its power-up in the PowerUp module; a name
    // left out of the list has no property at all.
    std::vector<racedisplay_test::Property> properties;
    for (const auto& v : values) properties.push_back({v.first, "int", std::to_string(v.second)});
    return racedisplay_test::useConfiguration({{"PowerUp", properties}});
}

// The array order follows Chances: LifeRing, OilSlick, BubbleShield, Scepter, AnchorDrag.
bool useChances(const Chances& c) {
    return useChances(
        {{"LifeRing", c[0]}, {"OilSlick", c[1]}, {"BubbleShield", c[2]}, {"Scepter", c[3]}, {"AnchorDrag", c[4]}});
}

// The bag written from the rule: blocks of LifeRing, OilSlick, BubbleShield,
// Scepter, AnchorDrag, RocketBoost after them, then for i = 1..99 swap i and
// rand() % (i + 1).
std::vector<int> referenceBag(const Chances& c, unsigned seed) {
    // Slots that no chance fills stay 0, the RocketBoost type; with five chances of 15 that leaves
    // 25 of them.
    std::vector<int> bag(100, 0);
    // Maps chance position to weapon type; BubbleShield is type 4 and Scepter type 3, so the fill
    // order differs from the type order.
    const int typeOf[5] = {1, 2, 4, 3, 5};
    const int chanceOf[5] = {c[0], c[1], c[2], c[3], c[4]};
    int at = 0;
    for (int k = 0; k < 5; ++k)
        for (int n = 0; n < chanceOf[k]; ++n) bag[size_t(at++)] = typeOf[k];
    // Seeding here and taking rand() in the same order as the manager lets the test predict every
    // draw.
    srand(seed);
    // Step i swaps slot i with a slot from 0 to i, using 99 rand() calls in all.
    for (int i = 1; i < 100; ++i) std::swap(bag[size_t(i)], bag[size_t(rand() % (i + 1))]);
    return bag;
}

class WeaponManagerTest : public ::testing::Test {
protected:
    // The chances and the bag are static, so both return to their start values before each test
    // and after it.
    void SetUp() override {
        std::fill(WeaponManager::_PowerUpPossibility, WeaponManager::_PowerUpPossibility + 5, 15);
        WeaponManager::resetBag();
        player.mType = Car::TYPE_PLAYER;
        cpu.mType = Car::TYPE_CPU;
    }
    void TearDown() override {
        std::fill(WeaponManager::_PowerUpPossibility, WeaponManager::_PowerUpPossibility + 5, 15);
        WeaponManager::resetBag();
        // An empty configuration keeps one test's chances from reaching a manager in the next
        // test.
        racedisplay_test::useConfiguration({});
    }
    // Draws for the player kart, which takes a Scepter as it is, so the tallies match the bag's
    // contents.
    std::map<int, int> drawCounts(WeaponManager& m, int n) {
        std::map<int, int> counts;
        for (int i = 0; i < n; ++i) ++counts[m.generateWeapon(&player)];
        return counts;
    }
    Car player, cpu;
};

TEST_F(WeaponManagerTest, TheBagHoldsEachTypeAsOftenAsItsChance) {
    const struct {
        Chances chances;
        std::map<int, int> counts;
    } cases[] = {
        {{15, 15, 15, 15, 15}, {{0, 25}, {1, 15}, {2, 15}, {3, 15}, {4, 15}, {5, 15}}},
        {{0, 0, 0, 0, 0}, {{0, 100}}},
        {{20, 20, 20, 20, 20}, {{1, 20}, {2, 20}, {3, 20}, {4, 20}, {5, 20}}},
        {{100, 0, 0, 0, 0}, {{1, 100}}},
        {{-5, 250, 0, 0, 0}, {{2, 100}}},  // each clamped to 0..100
        {{10, 0, 30, 0, 0}, {{0, 60}, {1, 10}, {4, 30}}},
    };
    // Each case empties the bag before its manager exists, so 100 draws use up exactly one new
    // bag; for example {10,0,30,0,0} gives 10 of type 1, 30 of type 4 and 60 of type 0, and
    // {-5,250,...} becomes 0 and 100.
    for (const auto& c : cases) {
        ASSERT_TRUE(useChances(c.chances));
        WeaponManager::resetBag();
        WeaponManager m;
        EXPECT_EQ(drawCounts(m, 100), c.counts) << c.chances[0] << " " << c.chances[1] << " " << c.chances[2];
    }
}

TEST_F(WeaponManagerTest, ChancesAbove100AreReportedAndTheStartValuesKept) {
    ASSERT_TRUE(useChances({20, 20, 20, 20, 21}));
    // Building the manager is enough to read the chances; 20+20+20+20+21 = 101 is rejected and the
    // 15s stay.
    std::string out = captureStdout([] { WeaponManager m; });
    EXPECT_NE(out.find("[Power Up] Total possibility exceeds 100."), std::string::npos) << out;
    for (int c : WeaponManager::_PowerUpPossibility) EXPECT_EQ(c, 15);
    // Held in a pointer so the manager can be built inside the capture and still draw from after
    // it.
    std::unique_ptr<WeaponManager> m;
    captureStdout([&] { m = std::make_unique<WeaponManager>(); });
    EXPECT_EQ(drawCounts(*m, 100), (std::map<int, int>{{0, 25}, {1, 15}, {2, 15}, {3, 15}, {4, 15}, {5, 15}}));
    // Exactly 100 is accepted; a missing value keeps the one it had.
    ASSERT_TRUE(useChances({{"LifeRing", 40}, {"AnchorDrag", 0}}));
    // LifeRing 40, AnchorDrag 0 and the three kept 15s total 85, which passes without any message.
    out = captureStdout([] { WeaponManager again; });
    EXPECT_EQ(out, "");
    EXPECT_EQ(std::vector<int>(WeaponManager::_PowerUpPossibility, WeaponManager::_PowerUpPossibility + 5),
              (std::vector<int>{40, 15, 15, 15, 0}));
}

TEST_F(WeaponManagerTest, TheCountsAreTakenAtTheFirstDrawOnly) {
    ASSERT_TRUE(useChances({0, 0, 0, 0, 0}));
    WeaponManager m;
    // All chances at 0 make a bag of 100 RocketBoost.
    EXPECT_EQ(m.generateWeapon(&player), WEAPON_ROCKET_BOOST);
    ASSERT_TRUE(useChances({100, 0, 0, 0, 0}));
    // The new manager takes the 100 into the static chances, but the bag built at the first draw
    // keeps its own counts.
    WeaponManager next;
    EXPECT_EQ(WeaponManager::_PowerUpPossibility[0], 100);
    // 199 draws cover the 99 slots left and a full refill, and every one is still RocketBoost.
    EXPECT_EQ(drawCounts(next, 199), (std::map<int, int>{{0, 199}})) << "the refill keeps the first counts";
}

TEST_F(WeaponManagerTest, DrawsFollowTheShuffleOfTheCLibrarysRand) {
    const Chances start{15, 15, 15, 15, 15};
    const std::vector<int> expected = referenceBag(start, 1234);
    WeaponManager m;
    // Seeding just before the first draw makes the manager's shuffle use the same rand() values as
    // referenceBag.
    srand(1234);
    std::vector<int> drawn;
    for (int i = 0; i < 100; ++i) drawn.push_back(m.generateWeapon(&player));
    EXPECT_EQ(drawn, expected);
}

TEST_F(WeaponManagerTest, AComputerKartMeetingTheScepterGetsAnotherTypeAndThePlayerTakesIt) {
    const Chances chances{40, 0, 0, 30, 0};
    ASSERT_TRUE(useChances(chances));
    const std::vector<int> bag = referenceBag(chances, 77);
    // k is the first Scepter slot; a slot after it must exist so the bag's next draw can be
    // checked.
    const size_t k = size_t(std::find(bag.begin(), bag.end(), 3) - bag.begin());
    ASSERT_LT(k, 99u);
    // The stand-ins are the rand() values after the shuffle's 99, taken
    // % 5 over RocketBoost, LifeRing, OilSlick, BubbleShield, AnchorDrag.
    const int standIns[5] = {0, 1, 2, 4, 5};
    int expected[3];
    srand(77);
    // Skips the 99 values the shuffle takes, so the next three are the ones the computer kart's
    // substitutes use.
    for (int i = 1; i < 100; ++i) rand();
    for (int& e : expected) e = standIns[rand() % 5];
    WeaponManager::resetBag();
    WeaponManager m;
    srand(77);
    // Draws up to the Scepter return the bag as shuffled.
    for (size_t i = 0; i < k; ++i) ASSERT_EQ(m.generateWeapon(&cpu), bag[i]) << i;
    // Each computer draw meets the Scepter at k and gets a substitute, while the Scepter stays in
    // its slot.
    for (int n = 0; n < 3; ++n) EXPECT_EQ(m.generateWeapon(&cpu), expected[n]) << n;
    EXPECT_EQ(m.generateWeapon(&player), WEAPON_SCEPTER);
    // Once the player takes the Scepter, the next draw is slot k+1.
    EXPECT_EQ(m.generateWeapon(&cpu), bag[k + 1]) << "the bag moved on";
}

TEST_F(WeaponManagerTest, TheBagCarriesOnIntoTheNextRace) {
    const std::vector<int> bag = referenceBag({15, 15, 15, 15, 15}, 99);
    srand(99);
    {
        // The bag is static, so the next manager carries on from slot 40.
        WeaponManager first;
        for (int i = 0; i < 40; ++i) ASSERT_EQ(first.generateWeapon(&player), bag[size_t(i)]);
    }
    WeaponManager second;
    EXPECT_EQ(second.generateWeapon(&player), bag[40]);
    EXPECT_EQ(second.generateWeapon(&player), bag[41]);
}

TEST_F(WeaponManagerTest, IdsRunFrom1To249ThenWrapTo0) {
    WeaponManager m;
    // Ids start at 1; after 249 the next one is 0.
    for (int i = 1; i <= 249; ++i) ASSERT_EQ(m.generateWeaponID(), i);
    EXPECT_EQ(m.generateWeaponID(), 0);
    EXPECT_EQ(m.generateWeaponID(), 1);
}

TEST_F(WeaponManagerTest, AssignedTypesAreHeldAndFiredThroughTheFactory) {
    weaponkit::Registered creators;
    WeaponManager m;
    m.assignWeapon(&cpu, WEAPON_OIL_SLICK);
    EXPECT_TRUE(cpu.hasWeapon());
    // The kart's weapon id becomes the fired weapon's id.
    cpu.mWeaponId = 12;
    cpu.useWeapon(WEAPON_USE_FIRE);
    // With no race manager set, firing makes no weapon here.
    EXPECT_EQ(m.getWeaponCount(), 0) << "no manager of the race yet";
    WeaponManager::ms_Singleton = &m;
    m.assignWeapon(&cpu, WEAPON_OIL_SLICK);
    cpu.useWeapon(WEAPON_USE_FIRE);
    ASSERT_EQ(m.getWeaponCount(), 1);
    ASSERT_NE(m.getWeapon(0), nullptr);
    EXPECT_EQ(m.getWeapon(0)->getType(), WEAPON_OIL_SLICK);
    EXPECT_EQ(m.getWeapon(0)->mId, 12);
    EXPECT_FALSE(cpu.hasWeapon());
    // An explicit type overrides the held one; none held and type 9 gives nothing.
    Weapon* w = m.addWeapon(&cpu, WEAPON_USE_FIRE, WEAPON_ANCHOR_DRAG);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->getType(), WEAPON_ANCHOR_DRAG);
    // Nothing is held any more and WEAPON_NONE is passed, so no weapon is made and the count stays
    // 2.
    EXPECT_EQ(m.addWeapon(&cpu, WEAPON_USE_FIRE, WEAPON_NONE), nullptr);
    EXPECT_EQ(m.getWeaponCount(), 2);
    Weapon* crate = w;
    // A fired weapon is not reported as a crate, and the pointer passed in is left as it was.
    EXPECT_FALSE(m.isCarHasCrate(&cpu, crate));
    EXPECT_EQ(crate, w);
    // Cleared before reset so that no later test reaches a manager that has been destroyed.
    WeaponManager::ms_Singleton = nullptr;
    m.reset();
}

TEST_F(WeaponManagerTest, With49LiveWeaponsTheNewestIsReturnedAndNothingMade) {
    weaponkit::Registered creators;
    WeaponManager m;
    cpu.setWeapon(WEAPON_LIFE_RING);
    Weapon* last = nullptr;
    // A direct addWeapon leaves the held type in place, so a single setWeapon serves all 49 calls.
    for (int i = 0; i < 49; ++i) {
        cpu.mWeaponId = i;
        last = m.addWeapon(&cpu, WEAPON_USE_FIRE, WEAPON_NONE);
    }
    ASSERT_EQ(m.getWeaponCount(), 49);
    Weapon* again = nullptr;
    // The 50th call prints an error and returns the newest weapon, whose id is 48.
    const std::string out = captureStdout([&] { again = m.addWeapon(&cpu, WEAPON_USE_FIRE, WEAPON_NONE); });
    EXPECT_NE(out.find("ERROR: We got more weapon instance than we can!\n"), std::string::npos) << out;
    EXPECT_EQ(again, last);
    EXPECT_EQ(last->mId, 48);
    EXPECT_EQ(m.getWeaponCount(), 49);
    m.reset();
}

TEST_F(WeaponManagerTest, ADeadWeaponIsReplacedByTheLastWhichIsUpdatedInTheSamePass) {
    weaponkit::Registered creators;
    WeaponManager m;
    Car a, b, c;
    Car* karts[3] = {&a, &b, &c};
    WeaponUpdateData data{karts, 3, &player};
    for (int id = 0; id < 4; ++id) {
        cpu.setWeapon(WEAPON_OIL_SLICK);
        cpu.mWeaponId = id;
        m.addWeapon(&cpu, WEAPON_USE_FIRE, WEAPON_NONE);
    }
    // Karts a and c both still point at the dead weapon.
    Weapon* dead = m.getWeapon(0);
    a.mAffectingWeapon = dead;
    c.mAffectingWeapon = dead;
    dead->mDead = True;  // killed without an affected kart: both karts still name it
    log().clear();
    // The dead weapon's effect is discarded once for each kart that names it, then it is deleted;
    // the last weapon, id 3, moves into its slot and is updated in the same pass, followed by 1
    // and 2.
    m.update(4096 / 60, data);
    EXPECT_EQ(log(), (Lines{"discard 0", "discard 0", "delete 0", "update 3", "update 1", "update 2"}));
    EXPECT_EQ(m.getWeaponCount(), 3);
    EXPECT_EQ(m.getWeapon(0)->mId, 3);
    EXPECT_EQ(m.getWeapon(1)->mId, 1);
    EXPECT_EQ(m.getWeapon(2)->mId, 2);
    EXPECT_EQ(m.getWeapon(3), nullptr);
    // The last weapon dying just empties its slot.
    m.getWeapon(2)->killWeapon();
    log().clear();
    m.update(0, data);
    // Nothing names weapon 2, so it is deleted with no discard, and since it sits in the last slot
    // nothing moves.
    EXPECT_EQ(log(), (Lines{"update 3", "update 1", "delete 2"}));
    EXPECT_EQ(m.getWeaponCount(), 2);
    m.reset();
}

TEST_F(WeaponManagerTest, EmptySlotsAreSkippedAndResetDeletesWhatItKills) {
    WeaponManager m;
    cpu.setWeapon(WEAPON_OIL_SLICK);
    // No creators: the factory gives null, which is stored and counted.
    captureStdout([&] { m.addWeapon(&cpu, WEAPON_USE_FIRE, WEAPON_NONE); });
    weaponkit::Registered creators;
    cpu.setWeapon(WEAPON_OIL_SLICK);
    cpu.mWeaponId = 5;
    m.addWeapon(&cpu, WEAPON_USE_FIRE, WEAPON_NONE);
    ASSERT_EQ(m.getWeaponCount(), 2);
    EXPECT_EQ(m.getWeapon(0), nullptr);
    log().clear();
    WeaponUpdateData data{nullptr, 0, nullptr};
    m.render();
    m.update(0, data);
    // Render and update both skip the null slot.
    EXPECT_EQ(log(), (Lines{"render 5", "update 5"}));
    Car hit;
    m.getWeapon(1)->mAffectedCar = &hit;
    hit.mAffectingWeapon = m.getWeapon(1);
    log().clear();
    // Reset deletes weapon 5, clears hit's pointer to it and deletes nothing for the null slot.
    m.reset();
    EXPECT_EQ(log(), Lines{"delete 5"});
    EXPECT_EQ(hit.mAffectingWeapon, nullptr);
    EXPECT_EQ(m.getWeaponCount(), 0);
    log().clear();
    m.render();
    m.update(0, data);
    // After reset no slots are left to render or update.
    EXPECT_TRUE(log().empty());
}

TEST_F(WeaponManagerTest, WeaponsLeftAtTheEndAreReportedOnceEach) {
    weaponkit::Registered creators;
    std::string out = captureStdout([&] {
        WeaponManager m;
        for (int i = 0; i < 3; ++i) {
            // mWeaponId is never set in this test, so all three weapons carry id 0.
            cpu.setWeapon(WEAPON_LIFE_RING);
            m.addWeapon(&cpu, WEAPON_USE_FIRE, WEAPON_NONE);
        }
    });
    size_t count = 0;
    // Searching on from at+1 counts each report once.
    for (size_t at = out.find("Message: Weapon is not released!\n"); at != std::string::npos;
         at = out.find("Message: Weapon is not released!\n", at + 1))
        ++count;
    EXPECT_EQ(count, 3u) << out;
    EXPECT_EQ(std::count(log().begin(), log().end(), std::string("delete 0")), 3);
}

TEST_F(WeaponManagerTest, InitMakesTheSixSharedResources) {
    weaponkit::Registered creators;
    WeaponManager m;
    const EWeaponType karts[6] = {WEAPON_NONE, WEAPON_NONE, WEAPON_NONE, WEAPON_NONE, WEAPON_NONE, WEAPON_NONE};
    // Six karts holding nothing still get one shared resource for each of types 0 to 5, made and
    // initialized in type order.
    m.init(nullptr, karts, 6);
    EXPECT_EQ(log(), (Lines{"res init 0", "res init 1", "res init 2", "res init 3", "res init 4", "res init 5"}));
    for (int t = 0; t < 6; ++t) EXPECT_NE(m.getFactory().getResource(EWeaponType(t)), nullptr) << t;
}

}  // namespace
