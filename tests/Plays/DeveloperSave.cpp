// A save file's unlock states and level records, read back through
// PlayerProfile::parse.
#include "tests/Plays/DeveloperSave.h"

#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameObjects/PlayerProfile/UnlockManager.h"
#include "ZogKart/GameObjects/PlayerProfile/WnMicroMod.h"
#include "tests/Support/TestSupport.h"
#include "tests/ZogKart/GameProcess/MainGameState/Race/SaveRecords.h"

namespace {

// Dereferences the records straight away, so it relies on the profile holding both an
// UnlockManager and a LevelRecord. Each vector is filled in index order, so position i holds
// driver, track or activity i.
void readRecords(PlayerProfile& profile, DeveloperSave& out) {
    const UnlockManager& unlocks = *profile.getRecord<UnlockManager>();
    for (int driver = 0; driver < UnlockManager::kDriverNum; ++driver)
        out.kartStates.push_back(unlocks.GetKartUnlockInfo(driver).state);
    for (int track = 0; track < UnlockManager::kTrackNum; ++track)
        out.trackStates.push_back(unlocks.GetTrackUnlockInfo(track).state);
    const LevelRecord& levels = *profile.getRecord<LevelRecord>();
    for (int gadget = 0; gadget < LevelRecord::kCurriculumNum; ++gadget) out.levels.push_back(levels.entry(gadget));
    // Set only when loadSaveFile runs this callback, so a false read means the profile was never
    // handed over.
    out.read = true;
}

// The unlock record's words: its key 6, the five cups, the kart count 7 and
// seven kart states, the track count 17.
std::vector<int> cupWords(const std::string& path) {
    const std::vector<unsigned char> bytes = qzk_test::readBytes(path);
    // Steps through every 4-byte-aligned offset. The record spans 60 bytes: the key at 0, the cups
    // at 4 to 20, the kart count at 24 (4 + 5 × 4), seven states at 28 to 52, and the track count
    // at 56 (28 + 7 × 4). The bound keeps every read inside the file. The first offset matching
    // all three values wins.
    for (size_t at = 0; at + 60 <= bytes.size(); at += 4) {
        if (qzk_test::wordAt(bytes, at) != 6 || qzk_test::wordAt(bytes, at + 24) != 7 ||
            qzk_test::wordAt(bytes, at + 56) != 17)
            continue;
        std::vector<int> cups;
        for (size_t c = 0; c < 5; ++c) cups.push_back(static_cast<int>(qzk_test::wordAt(bytes, at + 4 + 4 * c)));
        return cups;
    }
    return {};
}

}  // namespace

DeveloperSave readDeveloperSave(const std::string& path) {
    DeveloperSave out;
    WnMicroMod packs;
    // out is captured by reference, so readRecords fills the same struct that carries the loader's
    // error.
    out.error = loadSaveFile(path, packs, [&](PlayerProfile& profile) { readRecords(profile, out); });
    // Read from the raw bytes apart from the parser, so the file's own cup words show even where
    // the parser changes them.
    out.cupWords = cupWords(path);
    return out;
}
