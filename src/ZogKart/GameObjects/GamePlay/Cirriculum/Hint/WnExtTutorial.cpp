// Starting the device's external tutorials.
#include "ZogKart/GameObjects/GamePlay/Cirriculum/Hint/WnExtTutorial.h"

#include <cstdio>

#include "General/Debug/Assert.h"
#include "Platform/AppManager.h"
#include "Platform/SystemData.h"

// mInitCount makes any call after the first a no-op until Destroy clears it.
void WnExtTutorial::Initialize() {
    if (mInitCount != 0) return;
    mInitCount = 1;
    mAppManager = CAppManager::Instance();
    QZK_ASSERT(mAppManager);
    mWnSysData = CSystemData::Instance();
    QZK_ASSERT(mWnSysData);
    // Each file name is joined to the folder as it is, with no separator added, so the folder
    // string must already end with one.
    const std::string folder = mWnSysData->GetBaseTutorialPath().raw();
    mKspPath = folder + "KSP_Tutorials.swf";
    mSpAppPath = folder + "TutorialApp.so";
}

// Drops the services and lets Initialize run again; the two paths stay until it does.
void WnExtTutorial::Destroy() {
    mAppManager = nullptr;
    mWnSysData = nullptr;
    mInitCount = 0;
}

// The parameter is wrapped in a local string whose address the application manager gets for the
// length of the call.
void WnExtTutorial::launch(const std::string& path, const std::string& param) {
    QZK_ASSERT(mAppManager);
    Glib::ustring deviceParam(param);
    mAppManager->PushApp(Glib::ustring(path), &deviceParam);
}

// Prints the string, then starts the letter tutorial with it.
void WnExtTutorial::OnLaunchKSP(const std::string& param) {
    std::printf("[WnExtTutorial][OnLaunchKSP] FullParam is %s\n", param.c_str());
    launch(mKspPath, param);
}

void WnExtTutorial::OnLaunchSP(const std::string& param) {
    std::printf("[WnExtTutorial][OnLaunchSpelling] FullParam is %s\n", param.c_str());
    launch(mSpAppPath, param);
}
