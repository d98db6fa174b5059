// The launcher of the device's external tutorials: builds the parameter
// string that tells a tutorial what to show and hands it to the variant that
// starts it (the device's application manager, or a print on the desktop).
#pragma once
#include <string>

class ExtTutorial {
public:
    virtual ~ExtTutorial() = default;

    virtual void Initialize() {}
    virtual void Destroy() {}
    virtual void OnLaunchKSP(const std::string& param) = 0;
    virtual void OnLaunchSP(const std::string& param) = 0;

    // "tutorialId=<id>&myLetter=<letter>", values as given.
    void LaunchTutorial_KSP(const std::string& tutorialId, const std::string& letter);
    // "tutorialId=<id>&customSpellingWord=<word>&offsetIntoCustomSpellingWord=<offset>".
    void LaunchTutorial_SP(const std::string& tutorialId, const std::string& word, const std::string& offset);
};
