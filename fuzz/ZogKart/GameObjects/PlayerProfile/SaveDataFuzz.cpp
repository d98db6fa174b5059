// Fuzzes the save-data reader: any input loads without a sanitizer report,
// every value that indexes a table or sets a volume is in range afterwards,
// and what a loaded profile saves is no longer than the reader takes, loads
// completely and saves the same again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "General/External/waf/wafexp.h"
#include "ZogKart/GameObjects/PlayerProfile/CyoData.h"
#include "ZogKart/GameObjects/PlayerProfile/LevelRecord.h"
#include "ZogKart/GameObjects/PlayerProfile/PcMicroMod.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerStatistic.h"
#include "ZogKart/GameObjects/PlayerProfile/ProfileDataReader.h"
#include "ZogKart/GameObjects/PlayerProfile/ProfileDataWriter.h"
#include "ZogKart/GameObjects/PlayerProfile/UnlockManager.h"

// The settings archive this build packed (see qzk_fuzz_path).
extern const char* const kFuzzSettings;

namespace {

void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

// Half-open range test: below(10, 11) holds, below(11, 11) and below(-1, 11) do not.
bool below(int32_t v, int32_t n) { return v >= 0 && v < n; }

// The bounds are the table sizes the values index: volumes 0 to 10, drivers 0 to 6, tracks 0 to
// 16, cup states 0 to 2. Levels start at 1, and the word list count may range from 0 up to
// CyoData::kMaxEntries.
void checkRanges(PlayerProfile& p) {
    PlayerStatistic& st = *p.getRecord<PlayerStatistic>();
    check(below(st.value<int32_t>(PlayerStatistic::MUSIC_VOLUME), 11), "music volume");
    check(below(st.value<int32_t>(PlayerStatistic::SFX_VOLUME), 11), "effect volume");
    check(below(st.value<int32_t>(PlayerStatistic::FAVOURITE_DRIVER), 7), "favourite driver");
    check(below(st.value<int32_t>(PlayerStatistic::MOST_WINS_TRACK), 17), "most wins track");
    check(below(st.value<int32_t>(PlayerStatistic::MOST_RACED_TRACK), 17), "most raced track");
    for (const TrackRecord& t : st.value<AllTrackInfos>(PlayerStatistic::TRACK_INFOS).track)
        check(below(t.bestRaceDriver, 7) && below(t.bestLapDriver, 7) && below(t.bestCorrectDriver, 7),
              "track drivers");
    const CupBestTime& cup = st.value<CupBestTime>(PlayerStatistic::CUP_BEST);
    UnlockManager& u = *p.getRecord<UnlockManager>();
    LevelRecord& lv = *p.getRecord<LevelRecord>();
    // The same index c walks the five cups in three records: best-time and best-rank drivers,
    // tournament state and level progress.
    for (int c = 0; c < 5; ++c) {
        check(below(cup.bestTimeDriver[c], 7) && below(cup.bestRankDriver[c], 7), "cup drivers");
        check(below(u.TournamentCupInfo(c), 3), "cup state");
        check(lv.entry(c).level >= 1 && lv.entry(c).subLevel >= 1, "level");
    }
    int32_t n = p.getRecord<CyoData>()->entryCount();
    check(n >= 0 && n <= CyoData::kMaxEntries, "word list entries");
}

// The writer's buffer is copied out so the bytes outlive the writer and can be compared with a
// second save.
std::vector<unsigned char> saveBytes(PlayerProfile& p) {
    ProfileDataWriter w;
    p.serialize(w);
    return std::vector<unsigned char>(w.BufferData(), w.BufferData() + w.BufferSize());
}

struct Services {
    // Runs once for the whole fuzzing session. The game services then point at this object's pack
    // manager and at the settings archive, which stays open for every later input.
    Services() {
        std::freopen("/dev/null", "w", stdout);  // the loader's report lines
        GetGameServices().microMod = &packs;
        GetGameServices().miscArchive = waf_archive_open(kFuzzSettings, 0);
        // The temporary message string lives to the end of this statement, so its c_str stays
        // valid while check prints it.
        check(GetGameServices().miscArchive != nullptr, ("settings archive " + std::string(kFuzzSettings)).c_str());
    }
    PcMicroMod packs;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A function-local static, so the setup runs on the first input only.
    static Services services;
    PlayerProfile loaded;
    ProfileDataReader reader;
    reader.SetBuffer(data, size);
    // The load result is ignored: whatever it reports, the ranges below must hold.
    loaded.parse(reader);
    checkRanges(loaded);
    std::vector<unsigned char> once = saveBytes(loaded);
    check(once.size() <= ProfileDataReader::kMaxFileSize, "a saved profile is no longer than the reader takes");

    PlayerProfile again;
    ProfileDataReader second;
    second.SetBuffer(once.data(), once.size());
    // The first save, read back, must load to LOAD_DONE. Saving that profile must then give the
    // same bytes, so one save/load round trip is a fixed point.
    check(again.parse(second) == PlayerProfile::LOAD_DONE, "a saved profile loads completely");
    check(saveBytes(again) == once, "save, load, save gives the same bytes");
    return 0;
}
