// A save file's unlock states and level records, read back through
// PlayerProfile::parse.
#include "tests/Plays/DeveloperSave.h"

#include "General/External/waf/wafexp.h"
#include "ZogKart/GameObjects/GameServices.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameObjects/PlayerProfile/ProfileDataReader.h"
#include "ZogKart/GameObjects/PlayerProfile/UnlockManager.h"
#include "ZogKart/GameObjects/PlayerProfile/WnMicroMod.h"
#include "tests/Support/TestSupport.h"

namespace {

void readRecords(PlayerProfile& profile, DeveloperSave& out) {
    const UnlockManager& unlocks = *profile.getRecord<UnlockManager>();
    for (int driver = 0; driver < UnlockManager::kDriverNum; ++driver)
        out.kartStates.push_back(unlocks.GetKartUnlockInfo(driver).state);
    for (int track = 0; track < UnlockManager::kTrackNum; ++track)
        out.trackStates.push_back(unlocks.GetTrackUnlockInfo(track).state);
    const LevelRecord& levels = *profile.getRecord<LevelRecord>();
    for (int gadget = 0; gadget < LevelRecord::kCurriculumNum; ++gadget) out.levels.push_back(levels.entry(gadget));
    out.read = true;
}

// The unlock record's words: its key 6, the five cups, the kart count 7 and
// seven kart states, the track count 17.
std::vector<int> cupWords(const std::string& path) {
    const std::vector<unsigned char> bytes = qzk_test::readBytes(path);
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
    waf_archive* misc = waf_archive_open((qzk_test::sampleTitleDir() + "/Data/misc.waf").c_str(), 0);
    if (misc == nullptr) {
        out.error = "no settings archive";
        return out;
    }
    GameServices& services = GetGameServices();
    services.miscArchive = misc;
    {
        WnMicroMod packs;
        services.microMod = &packs;
        PlayerProfile profile;
        ProfileDataReader reader;
        if (!reader.Load(path)) out.error = "cannot read " + path;
        else if (profile.parse(reader) != PlayerProfile::LOAD_DONE) out.error = "not a whole save file: " + path;
        else readRecords(profile, out);
        out.cupWords = cupWords(path);
        services.microMod = nullptr;
    }
    services.miscArchive = nullptr;
    waf_archive_close(misc);
    return out;
}
