// Stand-in system data: settable folders, each ending with a separator.
#include "Platform/SystemData.h"

#include <string>

#include "Platform/LTM.h"

namespace {

// Adds '/' only when the path does not already end with one, so "data" gives "data/", "data/"
// stays as it is, and an empty path becomes "/".
Glib::ustring asFolder(const Glib::ustring& path) {
    std::string s = path.raw();
    if (s.empty() || s.back() != '/') s += '/';
    return Glib::ustring(s);
}

}  // namespace

// Starts from the same defaults Reset restores, so a new instance and a reset one agree.
CSystemData::CSystemData() { Reset(); }

CSystemData* CSystemData::sInstance = nullptr;

CSystemData* CSystemData::Instance() {
    if (sInstance == nullptr) Platform::serviceMissing("CSystemData");
    return sInstance;
}

Glib::ustring CSystemData::GetDataProfileGamePath(uint32_t player) const {
    auto it = mProfilePaths.find(player);
    if (it != mProfilePaths.end()) return it->second;
    // With no folder set for the player, the root is joined to the decimal player number; root
    // "./Profiles/" and player 7 give "./Profiles/7/".
    return asFolder(Glib::ustring(mProfileRoot.raw() + std::to_string(player)));
}

// Builds a temporary LTM::CSystem on each call, so the answer follows whichever player it reports
// at that moment.
uint32_t CSystemData::GetCurrentPlayerID() const { return LTM::CSystem().GetCurrentPlayerID(); }

Glib::ustring CSystemData::GetLocalDataPath() const { return GetDataProfileGamePath(GetCurrentPlayerID()); }

void CSystemData::SetCurrentTitlePath(const Glib::ustring& path) { mTitlePath = asFolder(path); }
void CSystemData::SetMDLsPath(const Glib::ustring& path) { mMDLsPath = asFolder(path); }
void CSystemData::SetDataProfileRoot(const Glib::ustring& path) { mProfileRoot = asFolder(path); }

void CSystemData::SetDataProfileGamePath(uint32_t player, const Glib::ustring& path) {
    mProfilePaths[player] = asFolder(path);
}

Glib::ustring CSystemData::FindAudio(const Glib::ustring& name) const {
    auto it = mFoundAudio.find(name.raw());
    // A path set through SetFoundAudio wins and is returned exactly as it was stored, with no
    // separator added.
    if (it != mFoundAudio.end()) return it->second;
    if (mAudioLibraryPath.empty()) return Glib::ustring();
    return Glib::ustring(mAudioLibraryPath.raw() + name.raw());
}

void CSystemData::SetAudioLibraryPath(const Glib::ustring& path) {
    // Empty stays empty instead of becoming "/", because FindAudio reads an empty folder as none
    // set.
    mAudioLibraryPath = path.empty() ? path : asFolder(path);
}

void CSystemData::SetFoundAudio(const Glib::ustring& name, const Glib::ustring& path) {
    mFoundAudio[name.raw()] = path;
}

void CSystemData::SetBaseTutorialPath(const Glib::ustring& path) { mTutorialPath = asFolder(path); }

// The per-player folders and the found recordings are forgotten, so profile paths fall back to the
// root again.
void CSystemData::Reset() {
    mTitlePath = "./";
    mMDLsPath = "./MDLs/";
    mProfileRoot = "./Profiles/";
    mProfilePaths.clear();
    mAudioLibraryPath.clear();
    mFoundAudio.clear();
    mTutorialPath = "./Tutorials/";
}
