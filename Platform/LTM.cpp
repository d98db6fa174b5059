// Stand-in learning-title services with per-player state held in memory.
#include "Platform/LTM.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>

namespace LTM {
namespace {

// The defaults that ResetAll restores: player 1, cheats off, locale "en-us".
struct SystemState {
    tPlayerID player = 1;
    bool cheats = false;
    std::string locale = "en-us";
};

// Each store is a function-local static, made on its first use.
SystemState& systemState() {
    static SystemState s;
    return s;
}

struct ProfileValues {
    std::vector<uint32_t> badges;
    int32_t bitz = 0;
};

// working is what the getters and setters change, saved is the copy last made by Save, and saves
// counts the Save calls.
struct ProfileState {
    ProfileValues working;
    ProfileValues saved;
    int saves = 0;
};

// The profile methods reach this map through operator[]. Any lookup of an unknown player, even a
// read such as SavedBitz, therefore creates an empty record with 0 bitz and no badges.
std::map<tPlayerID, ProfileState>& profiles() {
    static std::map<tPlayerID, ProfileState> p;
    return p;
}

std::map<std::string, std::vector<tPlayerID>>& access() {
    static std::map<std::string, std::vector<tPlayerID>> a;
    return a;
}

std::map<std::string, std::string>& packageNames() {
    static std::map<std::string, std::string> n;
    return n;
}

std::map<std::string, CMetaInfo::TitleInfo>& titleInfos() {
    static std::map<std::string, CMetaInfo::TitleInfo> t;
    return t;
}

std::map<tPlayerID, std::vector<std::string>>& downloads() {
    static std::map<tPlayerID, std::vector<std::string>> d;
    return d;
}

// Strips trailing slashes so "/pkg/" and "/pkg" are one key. "/" alone is kept, because the loop
// stops at one character.
std::string withoutTrailingSeparator(std::string s) {
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

}  // namespace

CSystem::CSystem() = default;
CSystem::~CSystem() = default;
tPlayerID CSystem::GetCurrentPlayerID() const { return systemState().player; }
bool CSystem::AreCheatsEnabled() const { return systemState().cheats; }
void CSystem::SetCurrentPlayerID(tPlayerID player) { systemState().player = player; }
void CSystem::SetCheatsEnabled(bool on) { systemState().cheats = on; }
Glib::ustring CSystem::GetLocale() const { return Glib::ustring(systemState().locale); }
void CSystem::SetLocale(const Glib::ustring& locale) { systemState().locale = locale.raw(); }
// Restores the defaults by assigning a fresh SystemState.
void CSystem::ResetAll() { systemState() = SystemState(); }

// Every profile object of a player works on that player's one in-memory
// record; Save copies it to the saved record (what would survive a restart).
CPlayerProfile::CPlayerProfile(tPlayerID player) : mPlayer(player) { profiles()[player]; }

CPlayerProfile::~CPlayerProfile() = default;

int CPlayerProfile::GetBadges() const {
    return static_cast<int>(profiles()[mPlayer].working.badges.size());
}

// A badge already held is refused with false, so GetBadges counts distinct badges.
bool CPlayerProfile::AddBadge(uint32_t badge) {
    std::vector<uint32_t>& b = profiles()[mPlayer].working.badges;
    if (std::find(b.begin(), b.end(), badge) != b.end()) return false;
    b.push_back(badge);
    return true;
}

int32_t CPlayerProfile::GetBitz() const { return profiles()[mPlayer].working.bitz; }
void CPlayerProfile::SetBitz(int32_t bitz) { profiles()[mPlayer].working.bitz = bitz; }

// Copies the whole working record and never fails. Every call counts, so two Save calls give
// SaveCount 2.
bool CPlayerProfile::Save() {
    ProfileState& s = profiles()[mPlayer];
    s.saved = s.working;
    ++s.saves;
    return true;
}

// Sets both records, so the value reads as already saved without counting a Save.
void CPlayerProfile::SetStoredBitz(tPlayerID player, int32_t bitz) {
    ProfileState& s = profiles()[player];
    s.working.bitz = bitz;
    s.saved.bitz = bitz;
}
int32_t CPlayerProfile::SavedBitz(tPlayerID player) { return profiles()[player].saved.bitz; }
std::vector<uint32_t> CPlayerProfile::SavedBadges(tPlayerID player) { return profiles()[player].saved.badges; }
int CPlayerProfile::SaveCount(tPlayerID player) { return profiles()[player].saves; }

// Drops every player's records, so the next access starts from an empty one.
void CPlayerProfile::ResetAll() { profiles().clear(); }

// The path is normalized like the setters' keys, so a trailing slash on either side still matches.
CMetaInfo::CMetaInfo(const Glib::ustring& packagePath) : mPath(withoutTrailingSeparator(packagePath.raw())) {}
CMetaInfo::~CMetaInfo() = default;

// Hands back a malloc'd copy of the player list, which the caller owns and releases with free. It
// returns 0 with list null when there is no entry, the list is empty or the allocation fails.
int CMetaInfo::GetProfileAccess(tPlayerID*& list) const {
    list = nullptr;
    auto it = access().find(mPath);
    if (it == access().end() || it->second.empty()) return 0;
    const std::vector<tPlayerID>& ids = it->second;
    list = static_cast<tPlayerID*>(std::malloc(ids.size() * sizeof(tPlayerID)));
    if (list == nullptr) return 0;
    std::memcpy(list, ids.data(), ids.size() * sizeof(tPlayerID));
    return static_cast<int>(ids.size());
}

void CMetaInfo::SetProfileAccess(const Glib::ustring& packagePath, const std::vector<tPlayerID>& players) {
    access()[withoutTrailingSeparator(packagePath.raw())] = players;
}

// Empty when no name was set for this path.
Glib::ustring CMetaInfo::GetPackageName() const {
    auto it = packageNames().find(mPath);
    return it == packageNames().end() ? Glib::ustring() : Glib::ustring(it->second);
}

void CMetaInfo::SetPackageName(const Glib::ustring& packagePath, const Glib::ustring& name) {
    packageNames()[withoutTrailingSeparator(packagePath.raw())] = name.raw();
}

namespace {
// An unknown path gets a default-constructed TitleInfo, so the four getters fall back to its
// defaults.
CMetaInfo::TitleInfo titleInfo(const std::string& path) {
    auto it = titleInfos().find(path);
    return it == titleInfos().end() ? CMetaInfo::TitleInfo() : it->second;
}
}  // namespace

bool CMetaInfo::IsValid() const { return titleInfo(mPath).valid; }
uint32_t CMetaInfo::GetProductId() const { return titleInfo(mPath).productId; }
Glib::ustring CMetaInfo::GetPartNumber() const { return Glib::ustring(titleInfo(mPath).partNumber); }
Glib::ustring CMetaInfo::GetPackageVersion() const { return Glib::ustring(titleInfo(mPath).packageVersion); }

void CMetaInfo::SetTitleInfo(const Glib::ustring& packagePath, const TitleInfo& info) {
    titleInfos()[withoutTrailingSeparator(packagePath.raw())] = info;
}

// Clears the three per-path stores; the system, profile and download stores each have their own
// ResetAll.
void CMetaInfo::ResetAll() {
    access().clear();
    packageNames().clear();
    titleInfos().clear();
}

CMicroDownloads::CMicroDownloads() = default;
CMicroDownloads::~CMicroDownloads() = default;

// Uses find, so unlike the profile store, looking up an unknown player adds nothing and returns an
// empty list.
std::vector<std::string> CMicroDownloads::get(tPlayerID player) const {
    auto it = downloads().find(player);
    return it == downloads().end() ? std::vector<std::string>() : it->second;
}

// Replaces the player's whole list.
void CMicroDownloads::SetDownloads(tPlayerID player, const std::vector<std::string>& packages) {
    downloads()[player] = packages;
}

void CMicroDownloads::ResetAll() { downloads().clear(); }

}  // namespace LTM
