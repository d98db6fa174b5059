// Stand-in application manager: records pop and push requests.
#include "Platform/AppManager.h"

CAppManager* CAppManager::Instance() {
    static CAppManager manager;
    return &manager;
}

void CAppManager::PopApp() { ++mPopCount; }

void CAppManager::PushApp(const Glib::ustring& path, void*) { mPushed.push_back(path.raw()); }

void CAppManager::Reset() {
    mExitCode = 0;
    mPopCount = 0;
    mPushed.clear();
}
