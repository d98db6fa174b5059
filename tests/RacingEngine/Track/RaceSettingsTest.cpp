// Race settings: CPU kart choice, getters and the cup table.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Race/Setup/MenuInfo.h"
#include "RacingEngine/Race/Setup/RaceSettings.h"

TEST(RaceSettings, InitTakesTheMenuChoiceAndFiveOtherDistinctKarts) {
    for (int driver = 0; driver < CarDriverInfo::kDriverCount; ++driver) {
        for (unsigned seed = 1; seed <= 40; ++seed) {
            // Reseeding before each init ties the CPU kart pick to the seed, since the shuffle
            // draws from rand().
            std::srand(seed);
            MenuInfo menu;
            menu.mTrackId = 9;
            menu.mDriverType = driver;
            // Odd seeds ask for a reversed race and even seeds a forward one, so both values of
            // mReverse are checked.
            menu.mReverse = Boolean(static_cast<int32_t>(seed % 2));
            RaceSettings r;
            r.init(menu);
            EXPECT_EQ(r.mTrackId, 9);
            EXPECT_EQ(r.mReverse, seed % 2);
            EXPECT_EQ(r.mCpuCarNum, 5);
            EXPECT_EQ(r.mLapNum, 3);
            EXPECT_EQ(r.mRaceMode, 0);
            EXPECT_EQ(r.mEngineClass, 0);
            EXPECT_EQ(r.mRuleMode, 255);  // left as constructed
            std::set<int> ids;
            for (int k = 0; k < 5; ++k) {
                int id = r.getCpuCarId(k);
                EXPECT_GE(id, 0);
                EXPECT_LT(id, 7);
                // The player's kart id must never show up among the CPU karts, whichever driver
                // was chosen.
                EXPECT_NE(id, static_cast<int>(CarDriverInfo::mDriverInfo[driver].mCarId)) << driver;
                ids.insert(id);
            }
            // Five ids drawn from 0 to 6 without the player's car: a set smaller than five means a
            // duplicate.
            EXPECT_EQ(ids.size(), 5u) << "driver " << driver << " seed " << seed;
        }
    }
}

TEST(RaceSettings, TheShuffleFollowsTheRandomSequence) {
    // The shuffle swaps entry k with entry rand() % (k + 1), k = 1..6.
    std::srand(77);
    // Rebuilds the expected shuffle by hand from the same seed; for k = 1 the partner is rand() %
    // 2, so ids 0 and 1 either trade places or stay.
    int ids[7] = {0, 1, 2, 3, 4, 5, 6};
    for (int k = 1; k < 7; ++k) std::swap(ids[k], ids[std::rand() % (k + 1)]);
    std::vector<int> want;
    // Keeps the first five shuffled ids that are not driver 2's car, in the order the shuffle
    // leaves them.
    for (int id : ids)
        if (id != CarDriverInfo::mDriverInfo[2].mCarId && want.size() < 5) want.push_back(id);
    // Reseeding makes init draw exactly the sequence used above.
    std::srand(77);
    MenuInfo menu;
    menu.mDriverType = 2;
    RaceSettings r;
    r.init(menu);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(r.getCpuCarId(k), want[static_cast<size_t>(k)]);
}

TEST(RaceSettings, TournamentTable) {
    EXPECT_EQ(RaceSettings::getCupNum(), 5);
    EXPECT_EQ(RaceSettings::getCupTrackNum(), 3);
    // Cups 2, 3 and 4 all end on track 4, which the next loop checks on its own.
    const int want[5][3] = {{0, 2, 1}, {10, 3, 9}, {8, 5, 4}, {11, 13, 4}, {6, 7, 4}};
    for (int cup = 0; cup < 5; ++cup)
        for (int race = 0; race < 3; ++race) EXPECT_EQ(RaceSettings::getTournamentTrackID(cup, race), want[cup][race]);
    for (int cup : {2, 3, 4}) EXPECT_EQ(RaceSettings::getTournamentTrackID(cup, 2), 4);
}

TEST(RaceSettings, ConstructionResetAndDefault) {
    RaceSettings r;
    EXPECT_EQ(r.mCpuCarNum, 0);
    EXPECT_EQ(r.mLapNum, 255);
    // A fresh object fills every CPU slot with 5 while mCpuCarNum is 0, so no slot can be read
    // through the getters yet.
    for (int k = 0; k < 5; ++k) EXPECT_EQ(r.mCpuCarIds[k], 5);
    r.defaultSet();
    EXPECT_EQ(r.mTrackId, 0);
    EXPECT_EQ(r.mPlayerDriver, 5);
    EXPECT_EQ(r.mReverse, 0);
    r.mReverse = 1;
    // reset also puts mReverse back to 0, so a reversed race does not carry over.
    r.reset();
    EXPECT_EQ(r.mCpuCarNum, 0);
    EXPECT_EQ(r.mEngineClass, 255);
    EXPECT_EQ(r.mLapNum, 255);
    EXPECT_EQ(r.mReverse, 0);
}

TEST(RaceSettingsDeathTest, GettersRefuseIndicesBeyondTheCpuCount) {
    RaceSettings fresh;
    // A fresh object has no CPU karts, so even index 0 trips the assertion.
    EXPECT_DEATH(fresh.getCpuCarId(0), "index >= 0 && index < mCpuCarNum");
    EXPECT_DEATH(fresh.getCpuCarLevel(0), "index >= 0 && index < mCpuCarNum");
    RaceSettings r;
    r.defaultSet();
    // Index 5 is past the end of the CPU karts and -1 is before the start, so both fail.
    EXPECT_DEATH(r.getCpuCarId(5), "index >= 0 && index < mCpuCarNum");
    EXPECT_DEATH(r.getCpuCarId(-1), "index >= 0 && index < mCpuCarNum");
}

TEST(GameLogicData, HoldsTheRaceSettingsOfTheInstance) {
    GameLogicData::sCreateInstance();
    ASSERT_NE(GameLogicData::sm_instance, nullptr);
    GameLogicData* first = GameLogicData::sm_instance;
    // The second call finds the existing instance and does not replace the pointer.
    GameLogicData::sCreateInstance();  // a second call keeps the instance
    EXPECT_EQ(GameLogicData::sm_instance, first);
    EXPECT_EQ(GameLogicData::sm_instance->getRaceSettings().mLapNum, 255);
    // Destroying sets sm_instance back to null, so a later test can create a new instance.
    GameLogicData::sDestroyInstance();
    EXPECT_EQ(GameLogicData::sm_instance, nullptr);
}
