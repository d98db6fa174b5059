// The race set-up's track table: each track's race world, reverse flag and
// music, the bonus music once the player's unlock record opens the track's
// bonus music (the table's pairing of bonus cues, not the record's), the
// loading screen's type, and ids outside the tables stopping at the
// tables' assertions before any row is read.
#include <gtest/gtest.h>

#include <string>

#include "ZogKart/GameObjects/PlayerProfile/UnlockManager.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/RaceFlows/RaceFlows.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/RaceTrackSettings.h"
#include "tests/ZogKart/GameObjects/PlayerProfile/ProfileTestEnv.h"

namespace {

struct Row {
    int worldType;  // 0 target word, 1 jellyfish, 2 word builder
    bool reverse;
    const char* music;
    const char* bonus;
};
// The table as the game's design gives it.
const Row kRows[16] = {
    {0, true, "QLM_VoskalShoals", "QLM_bonus1"},
    {1, false, "QLM_Quellmoor", "QLM_bonus2"},
    {2, false, "QLM_Dravenholt", "QLM_bonus3"},
    {0, false, "QLM_VoskalShoals", ""},
    {1, false, "QLM_Quellmoor_part2", "QLM_bonus2"},
    {2, false, "QLM_VoskalShoals", ""},
    {2, false, "QLM_TarnuWorld", ""},
    {0, false, "QLM_TarnuWorld", ""},
    {0, false, "QLM_VoskalShoals", "QLM_bonus1"},
    {1, true, "QLM_Quellmoor", "QLM_bonus2"},
    {2, true, "QLM_Dravenholt", "QLM_bonus3"},
    {0, true, "QLM_VoskalShoals", ""},
    {1, true, "QLM_Quellmoor_part2", "QLM_bonus2"},
    {2, true, "QLM_VoskalShoals", ""},
    {2, true, "QLM_TarnuWorld", ""},
    {0, true, "QLM_TarnuWorld", ""},
};

class RaceTrackSettingsTest : public profile_test::ProfileEnv {};

TEST_F(RaceTrackSettingsTest, EachTrackHasItsRaceWorldReverseFlagAndMusic) {
    newProfile();
    for (int t = 0; t < 16; ++t) {
        const RaceTrackSetting& row = raceTrackSettingOf(t);
        EXPECT_EQ(row.trackId, t);
        EXPECT_EQ(row.worldType, kRows[t].worldType) << t;
        EXPECT_EQ(row.reverse, kRows[t].reverse) << t;
        EXPECT_STREQ(row.musicCue, kRows[t].music) << t;
        EXPECT_STREQ(row.bonusMusicCue, kRows[t].bonus) << t;
        // Nothing unlocked: the music cue.
        EXPECT_STREQ(CheckShouldUseMicromodMusic(t), kRows[t].music) << t;
        EXPECT_EQ(loadingTypeOf(t), t % 8) << t;
    }
}

// Bonus music 1 (tracks 0 and 8) and 3 (tracks 1, 4, 9 and 12 in the
// unlock record) unlocked: those tracks play the table's bonus cue (the
// second bonus music for 1, 4, 9 and 12); track 3, whose row has none,
// its music.
TEST_F(RaceTrackSettingsTest, UnlockedBonusMusicReplacesTheTracksMusic) {
    newProfile();
    UnlockManager& unlocks = *profile->getRecord<UnlockManager>();
    unlocks.UnlockMusic(0, true);
    unlocks.UnlockMusic(2, true);
    struct Case {
        int track;
        const char* cue;
    } cases[] = {{0, "QLM_bonus1"},       {8, "QLM_bonus1"},     {1, "QLM_bonus2"},
                 {4, "QLM_bonus2"},       {9, "QLM_bonus2"},     {12, "QLM_bonus2"},
                 {3, "QLM_VoskalShoals"}, {2, "QLM_Dravenholt"}, {10, "QLM_Dravenholt"}};
    for (const Case& c : cases) EXPECT_STREQ(CheckShouldUseMicromodMusic(c.track), c.cue) << c.track;
}

TEST(RaceTrackTables, IdsOutsideTheTablesStopAtTheirAssertions) {
    for (int track : {16, 17, -1, 1 << 30}) {
        EXPECT_DEATH(raceTrackSettingOf(track),
                     "RaceTrackSettings\\[MyConfigInfo.mTrackId\\].trackId == MyConfigInfo.mTrackId")
            << track;
        EXPECT_DEATH(loadingTypeOf(track), "CurrentTrackId == loadingTypes\\[CurrentTrackId\\].trackId") << track;
    }
}

}  // namespace
