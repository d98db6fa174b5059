// The system services over the device stand-in and the registered application object.
#include "General/Base/Sys.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "General/Base/SysApplication.h"
#include "General/Debug/Trace.h"
#include "Platform/AppManager.h"
#include "Platform/FileSystem.h"
#include "Platform/KernelMPI.h"
#include "Platform/LTM.h"
#include "Platform/SystemData.h"

namespace sys {

namespace {

// The current player as the application's system object knows it.
uint32_t appPlayer() {
    // Prefers the player the registered application names; with none registered it asks the
    // device.
    if (IApplication* app = application()) return app->getSystemPlayerID();
    LTM::CSystem system;
    return system.GetCurrentPlayerID();
}

// The largest package description taken: a few named fields fit in far less.
const uint64_t kLargestMetaInfo = 65536;

bool copyIfFits(const std::string& text, char* buffer, int size) {
    if (buffer == nullptr || size <= 0) return false;
    // The text needs room for its terminator: "abc" needs size 4 or more. A short buffer is left
    // untouched.
    if (text.size() + 1 > static_cast<std::size_t>(size)) return false;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return true;
}

}  // namespace

// Always asks the device, unlike appPlayer, which prefers the application's player.
uint32_t getCurrentPlayerID() {
    LTM::CSystem system;
    return system.GetCurrentPlayerID();
}

int getBadgeNum() {
    LTM::CPlayerProfile profile(getCurrentPlayerID());
    return profile.GetBadges();
}

bool addBadge(uint32_t badge) {
    if (badge == 0) return false;
    LTM::CPlayerProfile profile(getCurrentPlayerID());
    return profile.AddBadge(badge);
}

bool saveSysPlayerProfile() {
    LTM::CPlayerProfile profile(getCurrentPlayerID());
    return profile.Save();
}

bool isCheatEnable() {
    LTM::CSystem system;
    return system.AreCheatsEnabled();
}

int32_t getBitz() {
    LTM::CPlayerProfile profile(getCurrentPlayerID());
    // A negative stored value reads as 0.
    return std::max<int32_t>(profile.GetBitz(), 0);
}

bool addBitz(int32_t n) {
    // Returns before touching the profile, so nothing is read or saved.
    if (n == 0) return true;
    LTM::CPlayerProfile profile(getCurrentPlayerID());
    // Worked through: an old value of 2147483000 plus 1000 clamps to 2147483647, and an old value
    // of 5 plus -10 clamps to 0.
    const int64_t old = std::max<int32_t>(profile.GetBitz(), 0);
    // Summed in 64 bits so that a huge n saturates instead of wrapping.
    const int64_t sum = std::clamp<int64_t>(old + n, 0, std::numeric_limits<int32_t>::max());
    profile.SetBitz(static_cast<int32_t>(sum));
    // The result of Save is not checked; the call returns true whatever it reports.
    profile.Save();
    return true;
}

void setBitz(int32_t) {}

void pushApp(const char* name) {
    IApplication* app = application();
    if (app == nullptr || name == nullptr) return;
    // The name is appended directly to the title path, with no separator added.
    const std::string path = CSystemData::Instance()->GetCurrentTitlePath().raw() + name;
    app->pushApp(path.c_str());
}

// Goes to the device's application manager directly, not to the application object.
void popApp() { CAppManager::Instance()->PopApp(); }

float getTime() {
    IApplication* app = application();
    // With no application registered, the clock reads 0.
    return app != nullptr ? app->getTotalTime() : 0.0f;
}

float getElapsedTime() {
    IApplication* app = application();
    return app != nullptr ? app->getStepTime() : 0.0f;
}

void resetTime() {
    if (IApplication* app = application()) app->resetTime();
}

float getGlobalTime() {
    Ossivant::Vesk::CKernelMPI kernel;
    // Milliseconds become seconds: 1500 ms gives 1.5.
    return static_cast<float>(kernel.GetElapsedTimeAsMSecs() / 1000.0);
}

void sleep(uint32_t ms) {
    Ossivant::Vesk::CKernelMPI kernel;
    kernel.TaskSleep(ms);
}

bool getMicroModsPath(char* buffer, int size) {
    return copyIfFits(CSystemData::Instance()->GetMDLsPath().raw(), buffer, size);
}

bool getProfilePath(char* buffer, int size) {
    // Uses appPlayer, so the application's player decides the folder.
    return copyIfFits(CSystemData::Instance()->GetDataProfileGamePath(appPlayer()).raw(), buffer, size);
}

bool microModIsOwner(int index) {
    char name[64];
    // A fixed prefix followed by index + 1, zero-padded to six digits. Index 0 gives 000001, and
    // the long long cast keeps index + 1 from overflowing int.
    std::snprintf(name, sizeof name, "TRD3-0x0018000C-%06lld", static_cast<long long>(index) + 1);
    const std::string package = CSystemData::Instance()->GetMDLsPath().raw() + name;
    const std::string metaPath = package + "/meta.inf";
    Platform::FileSystem::ReadResult read;
    // The meta file must be readable and within kLargestMetaInfo bytes before it is parsed.
    if (!Platform::FileSystem::isReadable(metaPath.c_str(), kLargestMetaInfo, read)) {
        // No package there is no download; anything else in its file's place is named.
        if (read.outcome != Platform::FileSystem::Outcome::Missing)
            TRACE("sys: %s cannot be read: %s.", metaPath.c_str(), read.why.c_str());
        return false;
    }

    LTM::CMetaInfo info{Glib::ustring(package)};
    LTM::tPlayerID* list = nullptr;
    // Fills list with count player IDs, which the caller releases with std::free below.
    const int count = info.GetProfileAccess(list);
    const uint32_t player = getCurrentPlayerID();
    bool owner = false;
    // The null test keeps a positive count with no list from being read.
    for (int i = 0; i < count && list != nullptr; ++i)
        if (list[i] == player) owner = true;
    std::free(list);
    return owner;
}

}  // namespace sys
