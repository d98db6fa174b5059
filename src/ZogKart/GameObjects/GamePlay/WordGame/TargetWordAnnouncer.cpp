// The target-word game's announcer: a comment and a reminder of the word
// when the player's kart leaves the start section of a taking-part group
// without having burst any of its bubbles.
#include <string>

#include "General/Audio/PlaySequence.h"
#include "General/Base/Singleton.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Common/SR_Random.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/Curriculum.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumSound.h"
#include "ZogKart/GameObjects/GamePlay/WordGame/TargetWordManager.h"
#include "ZogKart/GameObjects/VoiceOver.h"

namespace {

// Adds one voice cue with zero delay.
void addCue(PlaySequence& s, const std::string& cue) { s.mPlayNodes.push_back(PlayNode(cue, Fixed(), true, false)); }

// The first voice cue of the player's driver; none without a race.
std::string driverNameCueInTargetWordAnnouncer() {
    // The player's driver name cue; it is empty when there is no race or player kart, or the
    // driver type is outside 0 to 6.
    const Race* race = gScene != nullptr ? gScene->getRace() : nullptr;
    const Car* kart = race != nullptr ? race->mPlayerCar : nullptr;
    const int driver = kart != nullptr ? static_cast<int>(kart->mDriverType) : -1;
    return driver >= 0 && driver < 7 ? CHARACTER_NAME_VOICE[driver][0] : "";
}

}  // namespace

void TargetWordManager::playMissSequence() {
    // Counts every miss, whether or not a comment is played for it.
    ++mMissedCount;
    PlaySequence* sequence = new PlaySequence(Fixed());
    // The comment plays only when the toggle is set; the toggle flips after every miss, so
    // comments come on alternate misses.
    if (mAnnounceToggle) {
        // Draws 0 and 1 name the player's driver; draws 2 to 5, four in six, use the general miss
        // cue.
        const uint32_t r = Random::sGetUInt32(6);
        if (r == 0) {
            addCue(*sequence, "h_RAN_OhAndItLooksLike_1");
            addCue(*sequence, driverNameCueInTargetWordAnnouncer());
            addCue(*sequence, "h_RAN_JustMssdThLttrBbbl_5");
        } else if (r == 1) {
            addCue(*sequence, "h_RAN_And_1");
            addCue(*sequence, driverNameCueInTargetWordAnnouncer());
            addCue(*sequence, "h_RAN_JustMssdAnthrLttrBbbl_5");
        } else {
            addCue(*sequence, "missLetterBubbleInTargetWord");
        }
    }
    // From the second miss on, every sequence ends with a reminder and, when a sound cue exists
    // for the target word, the word itself.
    if (mMissedCount >= 2) {
        addCue(*sequence, "collectLetterBubblesToSpellTheWord");
        std::string word;
        mCurriculum->getCAWord(word);
        const std::string file = CurriculumSound::getWordSoundCue(word);
        if (!file.empty()) sequence->mPlayNodes.push_back(PlayNode(file, Fixed(), false, false));
    }
    Singleton<VoiceOver, Tag_Singleton_Manual>::instance()->playVoiceSequence(sequence);
    mAnnounceToggle = !mAnnounceToggle;
    // Each miss also breaks the correct-in-a-row record.
    mCurriculum->checkcaInARowRecord(false, false);
}

// Works only in a normal race that has a curriculum, and not once the race is over.
void TargetWordManager::updateSoundLogic(fx32, int section) {
    if (!isNormalRace() || mCurriculum == nullptr) return;
    const Race* race = gScene != nullptr ? gScene->getRace() : nullptr;
    if (race != nullptr && race->isRaceOver() != False) return;
    const int left = mCurSection;
    mPrevSection = left;
    mCurSection = section;
    // Acts only when the kart changes section. It counts a miss when the section just left starts
    // a taking-part group other than mLastTakenGroup. For example, leaving the start section of
    // group 2 while mLastTakenGroup is 1 plays the miss sequence.
    if (section == left) return;
    int group = 0;
    if (!isPassLBGroup(left, group) || group == mLastTakenGroup) return;
    playMissSequence();
}
