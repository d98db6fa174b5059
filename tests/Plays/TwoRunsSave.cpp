// A save file read back through PlayerProfile::parse over the sample
// title's settings archive.
#include "tests/Plays/TwoRunsSave.h"

#include <algorithm>

#include "ZogKart/GameObjects/PlayerProfile/BadgeRecord.h"
#include "ZogKart/GameObjects/PlayerProfile/CoinMan.h"
#include "ZogKart/GameObjects/PlayerProfile/MicroMod.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerStatistic.h"
#include "ZogKart/GameObjects/PlayerProfile/UnlockManager.h"
#include "tests/Support/TestSupport.h"
#include "tests/ZogKart/GameProcess/MainGameState/Race/SaveRecords.h"

namespace {

// The device as the play has it: the first music pack downloaded, the
// other two not (a pack the device lacks reads back absent, whatever the
// file holds).
class FirstPackOnly : public MicroMod {
public:
    // Only pack type 0 reports present, so packs 1 and 2 read back absent; every pack reports
    // locked, and unLock ignores its arguments.
    bool isExist(MICROMOD_TYPE type) override { return type == 0; }
    bool isUnLocked(MICROMOD_TYPE) override { return false; }
    void unLock(MICROMOD_TYPE, bool) override {}
};

// Copies the parsed profile's settings, play time, coins, kart and music unlock states and issued
// badges into out, setting read only after every field is filled.
void readProfile(PlayerProfile& profile, TwoRunsSave& out) {
    const PlayerStatistic& stats = *profile.getRecord<PlayerStatistic>();
    out.musicLevel = stats.value<int32_t>(PlayerStatistic::MUSIC_VOLUME);
    out.effectsLevel = stats.value<int32_t>(PlayerStatistic::SFX_VOLUME);
    out.playTime = stats.value<int32_t>(PlayerStatistic::PLAY_TIME);
    out.mostRacedTrack = stats.value<int32_t>(PlayerStatistic::MOST_RACED_TRACK);
    // Only track 0's race count is taken from the track table.
    out.track0Races = stats.value<AllTrackInfos>(PlayerStatistic::TRACK_INFOS).track[0].races;
    const CoinMan& coins = *profile.getRecord<CoinMan>();
    out.coins = coins.current(false);
    out.coinsGained = coins.totalGained();
    const UnlockManager& unlocks = *profile.getRecord<UnlockManager>();
    // Drivers 0 to 6 and packs 0 to 2 fill the fixed arrays by index.
    for (int driver = 0; driver < 7; ++driver) out.kartStates[driver] = unlocks.GetKartUnlockInfo(driver).state;
    for (int pack = 0; pack < 3; ++pack) out.musicStates[pack] = unlocks.GetMusicUnlockInfo(pack).state;
    const BadgeRecord& badges = *profile.getRecord<BadgeRecord>();
    // Gathers the issued badges in id order first; the sort below reorders them.
    for (int id = 0; id < BADGE_NUM; ++id)
        if (badges.isBadgeIssued(BadgeID(id))) out.badgesByOrder.push_back(id);
    // Sorting by issueOrder lists badges as they were issued: ids 1 and 4, with 4 issued first,
    // become [4, 1].
    std::sort(out.badgesByOrder.begin(), out.badgesByOrder.end(),
              [&badges](int a, int b) { return badges.issueOrder(BadgeID(a)) < badges.issueOrder(BadgeID(b)); });
    out.read = true;
}

}  // namespace

TwoRunsSave readTwoRunsSave(const std::string& path) {
    TwoRunsSave out;
    FirstPackOnly packs;
    // The parse result's message goes to error; out.read becomes true only if loadSaveFile calls
    // back with a parsed profile.
    out.error = loadSaveFile(path, packs, [&](PlayerProfile& profile) { readProfile(profile, out); });
    return out;
}
