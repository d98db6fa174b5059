// The race tracks' settings table and the race music choice.
#include "ZogKart/GameProcess/MainGameState/MainGameScene/RaceTrackSettings.h"

#include "General/Debug/Assert.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameObjects/PlayerProfile/UnlockManager.h"

// Track 0 is raced reversed and track 8 not, unlike the other pairs; the
// bonus cues pair as listed here, whatever the unlock record pairs.
const RaceTrackSetting RaceTrackSettings[kRaceTrackSettingNum] = {
    {0, RWT_TARGET_WORD, true, "QLM_VoskalShoals", "QLM_bonus1"},
    {1, RWT_JELLYFISH, false, "QLM_Quellmoor", "QLM_bonus2"},
    {2, RWT_WORD_BUILDER, false, "QLM_Dravenholt", "QLM_bonus3"},
    {3, RWT_TARGET_WORD, false, "QLM_VoskalShoals", ""},
    {4, RWT_JELLYFISH, false, "QLM_Quellmoor_part2", "QLM_bonus2"},
    {5, RWT_WORD_BUILDER, false, "QLM_VoskalShoals", ""},
    {6, RWT_WORD_BUILDER, false, "QLM_TarnuWorld", ""},
    {7, RWT_TARGET_WORD, false, "QLM_TarnuWorld", ""},
    {8, RWT_TARGET_WORD, false, "QLM_VoskalShoals", "QLM_bonus1"},
    {9, RWT_JELLYFISH, true, "QLM_Quellmoor", "QLM_bonus2"},
    {10, RWT_WORD_BUILDER, true, "QLM_Dravenholt", "QLM_bonus3"},
    {11, RWT_TARGET_WORD, true, "QLM_VoskalShoals", ""},
    {12, RWT_JELLYFISH, true, "QLM_Quellmoor_part2", "QLM_bonus2"},
    {13, RWT_WORD_BUILDER, true, "QLM_VoskalShoals", ""},
    {14, RWT_WORD_BUILDER, true, "QLM_TarnuWorld", ""},
    {15, RWT_TARGET_WORD, true, "QLM_TarnuWorld", ""},
};

const RaceTrackSetting& raceTrackSettingOf(int trackId) {
    // The range test comes first, and && stops there, so the row is only read for an id inside the
    // table. The row's own trackId must also match the index.
    const bool row = trackId >= 0 && trackId < kRaceTrackSettingNum && RaceTrackSettings[trackId].trackId == trackId;
    QZK_ASSERT_MSG(row, "RaceTrackSettings[MyConfigInfo.mTrackId].trackId == MyConfigInfo.mTrackId");
    return RaceTrackSettings[trackId];
}

const char* CheckShouldUseMicromodMusic(int trackId) {
    // The row is looked up before the unlock record, so an unknown track stops at the assertion.
    // When there is no unlock record, the regular music cue is chosen.
    const RaceTrackSetting& row = raceTrackSettingOf(trackId);
    const UnlockManager* unlocks = getRecord<UnlockManager>();
    return unlocks != nullptr && unlocks->IsTrackMicromodMusicUnlocked(trackId) ? row.bonusMusicCue : row.musicCue;
}
