// A save file read back through PlayerProfile::parse.
#include "tests/ZogKart/GameProcess/MainGameState/Race/SaveRecords.h"

#include "General/External/waf/wafexp.h"
#include "ZogKart/GameObjects/GameServices.h"
#include "ZogKart/GameObjects/PlayerProfile/BadgeRecord.h"
#include "ZogKart/GameObjects/PlayerProfile/CoinMan.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerStatistic.h"
#include "ZogKart/GameObjects/PlayerProfile/ProfileDataReader.h"
#include "ZogKart/GameObjects/PlayerProfile/TutorialRecord.h"
#include "ZogKart/GameObjects/PlayerProfile/UnlockManager.h"
#include "ZogKart/GameObjects/PlayerProfile/WnMicroMod.h"
#include "tests/Support/TestSupport.h"

// The archive and the packs are put in the shared game services before parsing and taken out again
// afterwards on every path past the archive check. The archive is closed last, so the services
// never keep a pointer to a closed archive.
std::string loadSaveFile(const std::string& path, MicroMod& packs, const std::function<void(PlayerProfile&)>& read) {
    waf_archive* misc = waf_archive_open((qzk_test::sampleTitleDir() + "/Data/misc.waf").c_str(), 0);
    // Returns before the services are touched, so they keep whatever they held.
    if (misc == nullptr) return "no settings archive";
    GameServices& services = GetGameServices();
    services.miscArchive = misc;
    services.microMod = &packs;
    // The inner block destroys the profile and reader before the services are cleared, so both are
    // destroyed while the archive and packs are still registered.
    std::string error;
    {
        PlayerProfile profile;
        ProfileDataReader reader;
        // There are three outcomes: a file that cannot be loaded, a parse that stops short of
        // LOAD_DONE, or a whole file handed to read.
        if (!reader.Load(path)) error = "cannot read " + path;
        else if (profile.parse(reader) != PlayerProfile::LOAD_DONE) error = "not a whole save file: " + path;
        else read(profile);
    }
    services.microMod = nullptr;
    services.miscArchive = nullptr;
    waf_archive_close(misc);
    return error;
}

// packs outlives the whole load. The lambda fills out by reference and runs only on a full parse,
// so a failed read keeps the header's defaults, such as neverRaced 1 and the drivers at -1.
SaveRecords readSaveRecords(const std::string& path, int trackId) {
    SaveRecords out;
    WnMicroMod packs;
    out.error = loadSaveFile(path, packs, [&](PlayerProfile& profile) {
        const PlayerStatistic& stats = *profile.getRecord<PlayerStatistic>();
        // trackId indexes the statistic's per-track table.
        const TrackRecord& track = stats.value<AllTrackInfos>(PlayerStatistic::TRACK_INFOS).track[trackId];
        out.neverRaced = track.neverRaced;
        out.bestRace = track.bestRaceTime;
        out.bestLap = track.bestLapTime;
        out.raceDriver = track.bestRaceDriver;
        out.lapDriver = track.bestLapDriver;
        out.races = track.races;
        const AllCharacterInfos finished = stats.value<AllCharacterInfos>(PlayerStatistic::CHARACTER_FINISHED);
        // Copies the finished counts for driver types 0 to 6 into driverRaces' seven slots.
        for (int driver = 0; driver < 7; ++driver) out.driverRaces[driver] = finished.finished[driver];
        out.newBestRace = track.newBestRace;
        out.newBestLap = track.newBestLap;
        out.coins = profile.getRecord<CoinMan>()->current(false);
        const TutorialRecord& tutorials = *profile.getRecord<TutorialRecord>();
        for (int id = 0; id < 4; ++id)
            out.tutorialsPlayed[id] = tutorials.isPlayed(static_cast<TutorialRecord::TutorialID>(id));
        UnlockManager& unlocks = *profile.getRecord<UnlockManager>();
        for (int cup = 0; cup < 5; ++cup) out.cupStates[cup] = unlocks.TournamentCupInfo(cup);
        for (int t = 0; t < 17; ++t) out.trackStates[t] = unlocks.GetTrackUnlockInfo(t).state;
        const BadgeRecord& badges = *profile.getRecord<BadgeRecord>();
        out.badgesIssued = badges.issuedCount();
        out.badge0 = badges.isBadgeIssued(BadgeID(0));
        // Collects the issued ids in ascending order, alongside the record's own issued count.
        for (int id = 0; id < BADGE_NUM; ++id)
            if (badges.isBadgeIssued(BadgeID(id))) out.badges.push_back(id);
        const CupBestTime& cups = stats.value<CupBestTime>(PlayerStatistic::CUP_BEST);
        out.cup0BestTime = cups.bestTime[0];
        out.cup0BestRank = cups.bestRank[0];
        out.tournamentTime = stats.value<int32_t>(PlayerStatistic::TOURNAMENT_TIME);
        out.playTime = stats.value<int32_t>(PlayerStatistic::PLAY_TIME);
        out.favouriteDriver = stats.value<int32_t>(PlayerStatistic::FAVOURITE_DRIVER);
        out.mostRacedTrack = stats.value<int32_t>(PlayerStatistic::MOST_RACED_TRACK);
    });
    // read is true only when loadSaveFile returned no error, which happens only after the callback
    // ran.
    out.read = out.error.empty();
    return out;
}
