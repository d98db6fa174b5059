// WordBuilderGadgetManager: set-up and restart, gathering the track's
// groups, the frame update, hints, the display's answers and the
// announcer's comment on missed groups.
#include "ZogKart/GameObjects/GamePlay/WordGame/WordBuilderGadgetManager.h"

#include "General/Audio/PlaySequence.h"
#include "General/Base/Singleton.h"
#include "General/ConfigSystem/GameConfig.h"
#include "General/Debug/Trace.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Display/Camera/CameraManager.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/GamePlay/RaceMode/MultiPlayerRace.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "RacingEngine/Track/Layout/TrackSection.h"
#include "RacingEngine/Track/TrackInfo.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/Curriculum.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumManager.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/GadgetRace.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/WordBuilderAnswerTester.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/WordBuilderGate.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/WordBuilderLetterBubble.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameObjects/PlayerProfile/TutorialRecord.h"
#include "ZogKart/GameObjects/VoiceOver.h"

namespace {

// Null when there is no scene.
Race* currentRaceInWordBuilderGadgetManager() { return gScene != nullptr ? gScene->getRace() : nullptr; }

bool backwardsRaceInWordBuilderGadgetManager() {
    // True in a race run in reverse; false without race settings.
    return GameLogicData::sm_instance != nullptr && GameLogicData::sm_instance->getRaceSettings().mReverse != 0;
}

}  // namespace

void WordBuilderGadgetManager::init() {
    mCurriculum = Singleton<CurriculumManager, Tag_Singleton_Manual>::instance()->GetCurriculum(GADGET_WORD_BUILDER);
    if (mCurriculum != nullptr) mCurriculum->reset();
    refreshCurrentAnswerType();
    if (ConfigFile* config = GetGlobalConfig()) {
        // The config's current path is saved and put back after the read, so other readers keep
        // their path.
        const std::string saved = config->getCurrentPath();
        config->setCurrentPath("Module.Gaget");
        config->getProperty_Int("WordBuilderCAAward", mGateAward);
        config->setCurrentPath(saved.c_str());
    }
    // Starts at -1, so no group counts as the last collected.
    mLastCollectedGroup = -1;
    mPrevSection = mCurSection = 0;
}

void WordBuilderGadgetManager::reset() {
    mTriangleCount = mShownCount = 0;
    mRevealTime = mSignTimer = 0;
    if (mCurriculum != nullptr) mCurriculum->reset();
    mLastCollectedGroup = -1;
    // Mode 1 sends hints back to the curriculum; mAnnounce true makes the next missed group
    // announced.
    mHintMode = 1;
    mPrevSection = mCurSection = 0;
    mAnnounce = true;
    refreshCurrentAnswerType();
}

int WordBuilderGadgetManager::checkToChangeLevel() {
    return mCurriculum != nullptr ? mCurriculum->checkToChangeLevel() : kNoLevelChange;
}

void WordBuilderGadgetManager::checkBadge() {
    if (mCurriculum != nullptr) mCurriculum->checkBadgeRecord();
}

void WordBuilderGadgetManager::initWordBuildTrackObjects() {
    // All four maps are emptied first, so a repeated call rebuilds them; without a MultiPlayerRace
    // they stay empty.
    mBubbleMap.clear();
    mAnswerTesterMap.clear();
    mShortCutGateMap.clear();
    mSectionMap.clear();
    MultiPlayerRace* race = dynamic_cast<MultiPlayerRace*>(currentRaceInWordBuilderGadgetManager());
    if (race == nullptr) return;
    TrackObjectManager& objects = race->mTrackObjectManager;
    for (int i = 0; i < objects.getTrackObjectNum(); ++i) {
        TrackObject* object = objects.getTrackObject(i);
        switch (object->getClass()) {
            case ECO_WordBuilderLetterBubble: {
                auto* bubble = static_cast<WordBuilderLetterBubble*>(object);
                mBubbleMap[bubble->mGroupId].push_back(bubble);
                break;
            }
            case ECO_WordBuilderAnswerTester: {
                auto* tester = static_cast<WordBuilderAnswerTester*>(object);
                std::vector<WordBuilderAnswerTester*>& group = mAnswerTesterMap[tester->getGroupId()];
                // One reward kind a group: a tester unlike the group's first is left out.
                if (!group.empty() && group[0]->getWordBuilderType() != tester->getWordBuilderType()) {
                    TRACE("Word builder: tester %d of group %d has type %d, its group %d; left out\n", i,
                          tester->getGroupId(), tester->getWordBuilderType() + 1, group[0]->getWordBuilderType() + 1);
                    tester->mEnabled = False;
                    break;
                }
                tester->mManager = this;
                group.push_back(tester);
                break;
            }
            case ECO_WordBuilderGate: {
                auto* gate = static_cast<WordBuilderGate*>(object);
                // One gate per group; a later gate with the same id replaces the earlier one.
                mShortCutGateMap[gate->getGroupId()] = gate;
                break;
            }
            default: break;
        }
    }
    // Sections are mapped and groups refreshed only after every object has been gathered.
    refreshAllGrounp();
}

void WordBuilderGadgetManager::refreshAllGrounp() {
    for (const auto& [groupId, bubbles] : mBubbleMap) {
        // Only bubble groups are mapped, from their first bubble's section; a later group starting
        // in the same section overwrites the earlier.
        mSectionMap[bubbles.front()->mTrackSectionIndex] = groupId;
        refreshGroup(groupId);
    }
}

void WordBuilderGadgetManager::update(long dt) {
    updateSound();
    mRevealTime += dt;
    // One more triangle is shown per interval, up to mTriangleCount. mRevealTime goes back to 0,
    // so time beyond the interval is dropped and at most one step happens per frame.
    if (mRevealTime > kRevealInterval) {
        mShownCount = mShownCount + 1 < mTriangleCount ? mShownCount + 1 : mTriangleCount;
        mRevealTime = 0;
    }
    // The sign timer counts down to 0 and stops there.
    if (mSignTimer > 0) {
        mSignTimer -= dt;
        if (mSignTimer < 0) mSignTimer = 0;
    }
}

void WordBuilderGadgetManager::updateSound() {
    GadgetRace* gadgetRace = GadgetRace::current();
    Race* race = currentRaceInWordBuilderGadgetManager();
    // No announcing in a tutorial, after the race is over, or without a player kart.
    if (gadgetRace == nullptr || race == nullptr || GadgetRace::isTutorialRace(gadgetRace->getRaceType())) return;
    if (race->isRaceOver() || race->mPlayerCar == nullptr) return;
    // The section being left is saved before the kart's new section is read; nothing happens while
    // the kart stays in it.
    const int left = mCurSection;
    mPrevSection = left;
    mCurSection = race->mPlayerCar->getTrackSectionIndex();
    if (mCurSection == mPrevSection) return;
    const auto it = mSectionMap.find(left);
    // Leaving a group's section counts as a miss unless that group was the last collected.
    if (it == mSectionMap.end() || it->second == mLastCollectedGroup) return;
    // Each miss breaks the right-in-a-row record.
    if (mCurriculum != nullptr) mCurriculum->checkcaInARowRecord(false, false);
    if (mAnnounce) {
        PlaySequence* sequence = new PlaySequence(Fixed());
        sequence->mPlayNodes.push_back(PlayNode(kMissCue, Fixed(), true, false));
        Singleton<VoiceOver, Tag_Singleton_Manual>::instance()->playVoiceSequence(sequence);
    }
    // The announcer speaks on every second miss: misses 1, 2 and 3 announce 1 and 3.
    mAnnounce = !mAnnounce;
}

void WordBuilderGadgetManager::showHint() {
    if (!mAllowedShowHint) return;
    // Mode 1 asks the curriculum for hint stage 1. Mode 2, set by showHudForAnswer, starts the
    // tutorial with the collected word. Any other mode shows nothing.
    if (mHintMode == 1) {
        if (mCurriculum != nullptr) mCurriculum->showHint(1, -1, "", "");
    } else if (mHintMode == 2) {
        if (GadgetRace* race = GadgetRace::current()) race->startTutorial(mCollectedWord, false);
    }
}

void WordBuilderGadgetManager::showHudForAnswer(int groupId, bool show) {
    const auto it = mAnswerTesterMap.find(groupId);
    if (it == mAnswerTesterMap.end() || it->second.empty()) {
        TRACE("Word builder: group %d has no answer tester\n", groupId);
        return;
    }
    WordBuilderHud* hud = WordBuilderHud::current();
    if (show) {
        std::string left, right;
        // Answers are sorted by the tester's side; with two testers on one side, the later one
        // wins.
        for (const WordBuilderAnswerTester* t : it->second) (t->isOnTheTrackLeft() ? left : right) = t->getAnswer();
        Race* race = currentRaceInWordBuilderGadgetManager();
        // This is the player's collected word part, or empty without a race or player kart.
        mCollectedWord = race != nullptr && race->mPlayerCar != nullptr ? race->mPlayerCar->mWordPart : std::string();
        if (hud != nullptr) hud->setWordAnswer(left, right, mCollectedWord, mAnswerType);
    }
    if (hud != nullptr) hud->showWordBuilderGateAnswer(show);
    // calcAnswerTesterScreenPos reads these flags to find the testers on show.
    for (WordBuilderAnswerTester* t : it->second) t->mAnswerShown = show;
    mCurrentRewardKind = it->second.front()->getWordBuilderType();
    const TutorialRecord* tutorials = getRecord<TutorialRecord>();
    // The question is spoken only once the word-builder tutorial has been played.
    if (tutorials != nullptr && tutorials->isPlayed(TutorialRecord::tiWordBuilder) && mCurriculum != nullptr)
        mCurriculum->playQuestionSound(mCollectedWord);
    // Hint mode becomes 2 whether the answer is being shown or hidden.
    mHintMode = 2;
    if (mCurriculum != nullptr) mCurriculum->setHintStep(0);
}

void WordBuilderGadgetManager::calcAnswerTesterScreenPos(Vector2Fx& left, Vector2Fx& right) {
    const bool backwards = backwardsRaceInWordBuilderGadgetManager();
    for (const auto& [groupId, testers] : mAnswerTesterMap) {
        for (const WordBuilderAnswerTester* t : testers) {
            if (!t->mAnswerShown) continue;
            const Vector2Fx p = transformWorldPosToScreen(CameraManager::mCurrentCamera, t->mPosition);
            (t->isOnTheTrackLeft() != backwards ? left : right) = p;
            // The right answer's text is kept from whichever shown tester has an mAnswerId other
            // than -1.
            if (t->mAnswerId != -1) mCurrentRightAnswer = t->getAnswer();
        }
    }
}

fx32 WordBuilderGadgetManager::calcDistanceInTrackSection(int sectionA, fx32 forwardA, int sectionB, fx32 forwardB,
                                                          bool negate) {
    // Each offset becomes a distance along the track by adding its section's start. Example:
    // starts 1000 and 800 with offsets 50 and 100 give 1050 - 900 = 150, or -150 with negate.
    const fx32 a = forwardA + gTrackInfo->getTrackSection(sectionA)->mStartDistance;
    const fx32 b = forwardB + gTrackInfo->getTrackSection(sectionB)->mStartDistance;
    return negate ? b - a : a - b;
}
