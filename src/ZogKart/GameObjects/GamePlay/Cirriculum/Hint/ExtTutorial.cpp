// The external tutorials' parameter strings.
#include "ZogKart/GameObjects/GamePlay/Cirriculum/Hint/ExtTutorial.h"

// Example: id "t1" and letter "b" give "tutorialId=t1&myLetter=b".
void ExtTutorial::LaunchTutorial_KSP(const std::string& tutorialId, const std::string& letter) {
    OnLaunchKSP("tutorialId=" + tutorialId + "&myLetter=" + letter);
}

// Example: id "t2", word "cat" and offset "1" give
// "tutorialId=t2&customSpellingWord=cat&offsetIntoCustomSpellingWord=1".
void ExtTutorial::LaunchTutorial_SP(const std::string& tutorialId, const std::string& word, const std::string& offset) {
    OnLaunchSP("tutorialId=" + tutorialId + "&customSpellingWord=" + word + "&offsetIntoCustomSpellingWord=" + offset);
}
