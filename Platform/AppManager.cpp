// Stand-in application manager: records pop and push requests.
#include "Platform/AppManager.h"

CAppManager* CAppManager::sInstance = nullptr;

CAppManager* CAppManager::Instance() {
    // sInstance is set only by startDevice, a friend, so any call made before the device starts
    // ends in serviceMissing.
    if (sInstance == nullptr) Platform::serviceMissing("CAppManager");
    return sInstance;
}

void CAppManager::PopApp() { ++mPopCount; }

void CAppManager::PushApp(const Glib::ustring& path, void* param) {
    mPushed.push_back(path.raw());
    const Glib::ustring* text = static_cast<const Glib::ustring*>(param);
    // A null param and an empty one both record "", so PushedParams cannot tell them apart.
    mPushedParams.push_back(text != nullptr ? text->raw() : std::string());
}

void CAppManager::Reset() {
    mExitCode = 0;
    mPopCount = 0;
    mPushed.clear();
    mPushedParams.clear();
    mLogFile.Clear();
}
