// The device's external tutorial launcher: starts the letter tutorial
// ("KSP_Tutorials.swf") or the spelling tutorial application
// ("TutorialApp.so") of the device's tutorial folder through the
// application manager, handing over the parameter string.
#pragma once
#include <cstdint>
#include <string>

#include "ZogKart/GameObjects/GamePlay/Cirriculum/Hint/ExtTutorial.h"

class CAppManager;
class CSystemData;

class WnExtTutorial : public ExtTutorial {
public:
    // Reads the services and the two paths once (until Destroy); asserts
    // that both services exist.
    void Initialize() override;
    void Destroy() override;
    void OnLaunchKSP(const std::string& param) override;
    void OnLaunchSP(const std::string& param) override;

    const std::string& kspPath() const { return mKspPath; }
    const std::string& spAppPath() const { return mSpAppPath; }

private:
    void launch(const std::string& path, const std::string& param);

    int32_t mInitCount = 0;
    CSystemData* mWnSysData = nullptr;
    CAppManager* mAppManager = nullptr;
    std::string mKspPath;
    std::string mSpAppPath;
};
