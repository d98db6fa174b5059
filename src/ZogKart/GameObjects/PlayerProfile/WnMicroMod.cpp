// The device's content packs through the platform's download list.
#include "ZogKart/GameObjects/PlayerProfile/WnMicroMod.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Platform/LTM.h"

namespace {

// Indexed by MICROMOD_TYPE; the last four entries share "KART_TRACK", so one downloaded package of
// that name marks all four types as existing.
const char* const kPackageNames[MICROMOD_TYPE_NUM] = {
    "BACKGROUND_MUSIC_1", "BACKGROUND_MUSIC_2", "BACKGROUND_MUSIC_3", "KART_TRACK_EXPANSION",
    "KART_TRACK",         "KART_TRACK",         "KART_TRACK",         "KART_TRACK",
};

}  // namespace

// No range check, so type must lie in 0..MICROMOD_TYPE_NUM-1.
const char* WnMicroMod::packageName(MICROMOD_TYPE type) { return kPackageNames[type]; }

size_t WnMicroMod::longestPackageName() {
    size_t longest = 0;
    for (const char* name : kPackageNames) longest = std::max(longest, std::strlen(name));
    return longest;
}

WnMicroMod::WnMicroMod() {
    // One entry per type, at the index equal to its type, so mMods[type] in the accessors finds
    // it; all start absent and locked, and this object deletes them.
    for (int t = 0; t < MICROMOD_TYPE_NUM; ++t) mMods.push_back(new SingleMicroMod{t, false, false});
    readPackageInfo();
}

WnMicroMod::~WnMicroMod() {
    for (SingleMicroMod* m : mMods) delete m;
    mMods.clear();
}

// Every type whose package name equals a downloaded package's name exists.
void WnMicroMod::readPackageInfo() {
    LTM::CSystem system;
    LTM::tPlayerID player = system.GetCurrentPlayerID();
    LTM::CMicroDownloads downloads;
    // Each of the current player's downloaded packages is matched by its metadata name; a match
    // only ever sets exists, so duplicate packages change nothing.
    for (const std::string& package : downloads.get(player)) {
        LTM::CMetaInfo meta{Glib::ustring(package)};
        std::string name = meta.GetPackageName().raw();
        for (SingleMicroMod* m : mMods)
            if (name == kPackageNames[m->type]) m->exists = true;
    }
}

bool WnMicroMod::isExist(MICROMOD_TYPE type) { return mMods[type]->exists; }
bool WnMicroMod::isUnLocked(MICROMOD_TYPE type) { return mMods[type]->unlocked; }
void WnMicroMod::unLock(MICROMOD_TYPE type, bool on) { mMods[type]->unlocked = on; }
