// Fuzzes the unlock tables ("KartUnlock" and "TrackUnlock" of the settings
// archive, read line by line into the kart and track entries) and the
// animated sprites' name list. Input: the KartUnlock text, a zero byte, the
// TrackUnlock text, a zero byte, then the sprite list (a missing part is
// empty). The two tables are packed into a settings archive of their own
// for each input, as the title's archive stores them.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "General/External/waf/wafexp.h"
#include "General/RenderSystem/AnimatedSprite/AnimatedSpriteDataManager.h"
#include "ZogKart/GameObjects/GameServices.h"
#include "ZogKart/GameObjects/PlayerProfile/UnlockManager.h"
#include "fuzz/Support/ScratchFolder.h"
#include "fuzz/Support/WafArchive.h"

namespace {

void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

// The next part of the input up to a zero byte (or its end).
std::string part(const uint8_t*& data, const uint8_t* end) {
    const uint8_t* stop = data;
    while (stop < end && *stop != 0) ++stop;
    std::string text(reinterpret_cast<const char*>(data), static_cast<size_t>(stop - data));
    data = stop < end ? stop + 1 : end;
    return text;
}

void checkEntries(const UnlockInfo* entries, int count, UnlockType type) {
    for (int i = 0; i < count; ++i) {
        check(entries[i].id == i && entries[i].type == type, "entry id and type");
        check((entries[i].price > 0) == ((entries[i].state & kLockPrice) != 0), "price lock");
        check((entries[i].cup > 0) == ((entries[i].state & kLockCup) != 0), "cup lock");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const qzk_fuzz::ScratchFile archiveFile("_misc.waf"), listFile("_AnimatedSpritesList.txt");
    // The readers' traces go nowhere.
    static const bool quiet = std::freopen("/dev/null", "w", stdout) != nullptr;
    (void)quiet;
    const uint8_t* at = data;
    const uint8_t* end = data + size;
    const std::string karts = part(at, end), tracks = part(at, end);
    const std::string list(reinterpret_cast<const char*>(at), static_cast<size_t>(end - at));

    const std::string settings = qzk_fuzz::archiveOf({{"KartUnlock", karts}, {"TrackUnlock", tracks}});
    if (archiveFile.write(settings.data(), settings.size())) {
        waf_archive* archive = waf_archive_open(archiveFile.path().c_str(), 0);
        check(archive != nullptr, "settings archive");
        GetGameServices().miscArchive = archive;
        UnlockInfo kartEntries[UnlockManager::kDriverNum];
        UnlockInfo trackEntries[UnlockManager::kTrackNum];
        UnlockManager::LoadUnlockSettings(kartEntries, UnlockManager::kDriverNum, UNLOCK_KART, "KartUnlock");
        UnlockManager::LoadUnlockSettings(trackEntries, UnlockManager::kTrackNum, UNLOCK_TRACK, "TrackUnlock");
        checkEntries(kartEntries, UnlockManager::kDriverNum, UNLOCK_KART);
        checkEntries(trackEntries, UnlockManager::kTrackNum, UNLOCK_TRACK);
        GetGameServices().miscArchive = nullptr;
        waf_archive_close(archive);
    }

    if (listFile.write(list.data(), list.size())) {
        AnimatedSpriteDataManager sprites;
        check(sprites.LoadSpriteName2ID(listFile.path().c_str()), "sprite list opens");
        // Every listed name finds its number again, and the number its name.
        for (int n = 0; n < 64; ++n) {
            const char* name = sprites.getSpriteNameByID(n);
            if (name == nullptr) break;
            const int found = sprites.getSpriteIDByName(name);
            check(found >= 0 && found <= n, "sprite name's number");
        }
    }
    return 0;
}
