// The desktop's external tutorial launcher: prints the parameter string and
// starts nothing.
#pragma once
#include "ZogKart/GameObjects/GamePlay/Cirriculum/Hint/ExtTutorial.h"

class PcExtTutorial : public ExtTutorial {
public:
    void OnLaunchKSP(const std::string& param) override;
    void OnLaunchSP(const std::string& param) override;
};
