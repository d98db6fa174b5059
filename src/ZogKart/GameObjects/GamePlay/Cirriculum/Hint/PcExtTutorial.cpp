// The desktop's external tutorials: printed only.
#include "ZogKart/GameObjects/GamePlay/Cirriculum/Hint/PcExtTutorial.h"

#include <cstdio>

// Prints the string only; no tutorial is started on the desktop.
void PcExtTutorial::OnLaunchKSP(const std::string& param) {
    std::printf("[PcExtTutorial][OnLaunchKSP] FullParam is %s\n", param.c_str());
}

// The printed tag reads OnLaunchSpelling, matching the device variant's message.
void PcExtTutorial::OnLaunchSP(const std::string& param) {
    std::printf("[PcExtTutorial][OnLaunchSpelling] FullParam is %s\n", param.c_str());
}
