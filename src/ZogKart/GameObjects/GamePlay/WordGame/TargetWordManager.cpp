// The target-word game's word cycle: set-up, the frame update with its
// word end, pause and next word, the flash of a new word, the player's
// answers and the hint.
#include "ZogKart/GameObjects/GamePlay/WordGame/TargetWordManager.h"

#include <cstdio>

#include "General/Base/Singleton.h"
#include "General/ConfigSystem/GameConfig.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Display/Camera/CameraManager.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Weapon/WeaponManager.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/Curriculum.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumManager.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/LoggingHelpers.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/GadgetHud.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/GadgetRace.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/TargetWordHud.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/TargetWordLetterBubble.h"
#include "ZogKart/GameObjects/PlayerProfile/CoinMan.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"

namespace {

// Each helper yields null, or false for raceOver, when there is no scene or race.
Race* currentRaceInTargetWordManager() { return gScene != nullptr ? gScene->getRace() : nullptr; }

Car* playerKart() {
    Race* race = currentRaceInTargetWordManager();
    return race != nullptr ? race->mPlayerCar : nullptr;
}

bool raceOver() {
    const Race* race = currentRaceInTargetWordManager();
    return race != nullptr && race->isRaceOver() != False;
}

GadgetHud* raceHud() {
    GadgetRace* race = GadgetRace::current();
    return race != nullptr ? race->getGadgetHud() : nullptr;
}

// The race's lap count; 3 without race settings.
int lapCount() {
    return GameLogicData::sm_instance != nullptr ? GameLogicData::sm_instance->getRaceSettings().mLapNum : 3;
}

// kart must be non-null; a kart without a track position counts as lap 0.
int lapIndex(const Car* kart) {
    const CarOnTrack* position = kart->getTrackPosition();
    return position != nullptr ? position->mLane.mLapCount : 0;
}

}  // namespace

TargetWordManager::TargetWordManager(int raceType) : mRaceType(raceType) {}

TargetWordManager::~TargetWordManager() = default;

bool TargetWordManager::isNormalRace() const { return !GadgetRace::isTutorialRace(mRaceType); }

void TargetWordManager::readDueLetter() {
    std::string answer;
    if (mCurriculum != nullptr) mCurriculum->getAnswer(answer, true);
    // Only the first character of the curriculum's answer is due. An empty answer or no curriculum
    // gives 0, which UpdateBubbleGroup shows as empty text.
    mDueLetter = answer.empty() ? 0 : answer[0];
}

void TargetWordManager::init() {
    if (ConfigFile* config = GetGlobalConfig()) {
        config->setCurrentPath("Module.Gaget");
        config->getProperty_Int("targetwordCALetterAward", mLetterAward);
    }
    CurriculumManager* curricula = Singleton<CurriculumManager, Tag_Singleton_Manual>::instance();
    // A normal race takes the target-word curriculum; a tutorial race takes tutorial 1.
    mCurriculum = isNormalRace() ? curricula->GetCurriculum(GADGET_TARGET_WORD) : curricula->GetTutorial(1);
    mWord.clear();
    // update reads mCurriculum after its mFinished check, so setting mFinished here keeps a
    // missing curriculum from being dereferenced. StartCurriculum sets it the same way.
    if (mCurriculum == nullptr) {
        std::puts("[TargetWordManager] No curriculum for the target word: no word is offered.");
        mFinished = true;
        return;
    }
    mCurriculum->reset();
    mCurriculum->getQuestion(mWord);
    readDueLetter();
    mQuestionSoundStarted = false;
}

// Restarts the word's flash and the pause before the next word. fx32 times use 4096 per second, as
// kBoostTime's comment and updateWordFlash's divisor show, so the flash lasts 2 s and the pause 4
// s.
void TargetWordManager::startWordSettings() {
    mFlashTimer = kFlashTime;
    mFlashValue = 0.0f;
    mFlashSpeed = kFlashSpeed;
    mNextWordTimer = kNextWordTime;
}

void TargetWordManager::StartCurriculum() {
    startWordSettings();
    mWordComplete = false;
    mFinished = mCurriculum == nullptr;
    mWordsCompleted = 0;
    mCurrentGroup = 0;
    mPrevSection = 0;
    mCurSection = 0;
    // Stays -1 until ProcessAnswer records a group the player burst; isEatLBInGroup compares
    // against it.
    mLastTakenGroup = -1;
}

void TargetWordManager::reset() {
    if (mCurriculum != nullptr) {
        // The curriculum is rewound and its question read before the due letter. That way the
        // bubbles refreshed by refreshCorrectAnswerIndex show the first letter of the first word.
        mCurriculum->reset();
        mCurriculum->getQuestion(mWord);
    }
    readDueLetter();
    StartCurriculum();
    refreshCorrectAnswerIndex();
    mQuestionSoundStarted = false;
    mAnnounceToggle = true;
    mMissedCount = 0;
}

int TargetWordManager::getNextLetterIndexInAnswer() const {
    if (mCurriculum == nullptr) return 0;
    // Once the answer is complete the index moves one past the current letter: for "cat" at index
    // 2, complete, the display gets 3.
    return mCurriculum->getCurLetterIndex() + (mCurriculum->isAnswerComplete() ? 1 : 0);
}

void TargetWordManager::refreshCorrectAnswerIndex() {
    readDueLetter();
    UpdateAllBubbles();
}

int TargetWordManager::checkToChangeLevel() {
    return mCurriculum != nullptr ? mCurriculum->checkToChangeLevel() : kNoLevelChange;
}

void TargetWordManager::checkBadge() {
    if (mCurriculum != nullptr) mCurriculum->checkBadgeRecord();
}

void TargetWordManager::showHint() {
    if (!mAllowedShowHint || mCurriculum == nullptr) return;
    // The hint always comes from the first stage, and the step goes back to 0.
    mCurriculum->showHint(0, -1, "", "");
    mCurriculum->setHintStep(0);
}

// Award and Punish only print a line, so computer karts get nothing else from a burst.
void TargetWordManager::Award(Car*) { std::puts("Award!"); }

void TargetWordManager::Punish(Car*) { std::puts("Punish!"); }

void TargetWordManager::ProcessAnswer(Car* car, int groupId, TargetWordLetterBubble* bubble) {
    if (car == nullptr || bubble == nullptr || raceOver()) return;
    const std::string letter = bubble->mText.substr(0, 1);
    // Computer karts are judged against the due letter only; no curriculum, coin or group state
    // changes.
    if (car->mType == Car::TYPE_CPU || car->mType == Car::TYPE_REMOTE_CPU) {
        if (letter == std::string(1, mDueLetter)) Award(car);
        else Punish(car);
        return;
    }
    if (car->mType != Car::TYPE_PLAYER || mCurriculum == nullptr) return;
    // Any burst by the player clears the miss count. A wrong letter only records the group and
    // pays no coins.
    mMissedCount = 0;
    if (!mCurriculum->isAnswerCorrect(letter, true)) {
        mLastTakenGroup = groupId;
        return;
    }
    Award(car);
    if (CoinMan* coins = getRecord<CoinMan>()) coins->collect(mLetterAward);
    // Coins and the curriculum's letter count come before nextAnswer, so the count covers the
    // letter just taken.
    mCurriculum->addCurLetterCount();
    if (!mCurriculum->isAnswerComplete()) {
        mCurriculum->nextAnswer();
        // After stepping on, the curriculum is told the last question is due once its letter index
        // reaches the word's last index (2 for "cat").
        if (mCurriculum->getCurLetterIndex() == static_cast<int>(mWord.size()) - 1) mCurriculum->lastQuestion(true);
        if (isNormalRace()) mCurriculum->playCASound(letter, false);
    } else if (isNormalRace()) {
        mCurriculum->playCASound(mWord, true);
    }
    // mDueLetter is not reread here, so it still holds the letter just collected for the HUD
    // effect and the log.
    const std::string due(1, mDueLetter);
    if (TargetWordHud* hud = dynamic_cast<TargetWordHud*>(raceHud()))
        hud->startWordCollectEffect(transformWorldPosToScreen(CameraManager::mCurrentCamera, bubble->mBasePosition),
                                    due);
    LogQuestion(ANSWER_CORRECT, mCurriculum->getQuestionId(), due, letter, 0);
    mLastTakenGroup = groupId;
}

void TargetWordManager::rewardPlayer() {
    Car* kart = playerKart();
    GadgetHud* hud = raceHud();
    // A kart already holding a weapon gets none; the HUD is told of WEAPON_NONE instead.
    if (kart != nullptr && kart->mHasWeapon != False) {
        PowerupAcquiredEventArgs none;
        none.mWeaponType = WEAPON_NONE;
        if (hud != nullptr) hud->OnPowerupAcquired(none);
    } else if (kart != nullptr && WeaponManager::ms_Singleton != nullptr) {
        const EWeaponType weapon = WeaponManager::ms_Singleton->generateWeapon(kart);
        kart->mWeaponId = WeaponManager::ms_Singleton->generateWeaponID();
        if (hud != nullptr) hud->showPowerUp(weapon);
    }
    // The rainbow is shown whenever a HUD exists, even with no player kart.
    if (hud != nullptr) hud->showRainbow();
}

void TargetWordManager::update(long dt) {
    // The question sound is started again every frame until the curriculum reports it playing.
    // This part runs even after mFinished.
    if (!mQuestionSoundStarted && mCurriculum != nullptr) {
        if (mCurriculum->isPlayingQuestionSound()) mQuestionSoundStarted = true;
        else mCurriculum->playCurQuestionSound();
    }
    if (mFinished) return;
    // The complete answer is caught once, and the reward is given at that moment. mWordComplete
    // stays set through the pause, which updateWord runs.
    if (!mWordComplete && mCurriculum->isAnswerComplete()) {
        mWordComplete = true;
        mNextWordTimer = kNextWordTime;
        rewardPlayer();
    }
    updateWord(dt);
    updateWordFlash(dt);
    Car* kart = playerKart();
    // Without a player kart the last known section is used. mSectionMap holds left-out groups too,
    // so mCurrentGroup may name one.
    const int section = kart != nullptr ? kart->getTrackSectionIndex() : mCurSection;
    const auto at = mSectionMap.find(section);
    if (at != mSectionMap.end() && at->second != mCurrentGroup) mCurrentGroup = at->second;
    updateSoundLogic(dt, section);
}

// Makes a triangle wave between 0 and 1 for getWordOpacity: the value moves by mFlashSpeed per
// second and reflects at both ends. Example: 0.9 at speed 4 with dt 256 (1/16 s) gives 1.15,
// folded to 0.85 with speed -4. When the flash time runs out, the word stays fully opaque.
void TargetWordManager::updateWordFlash(fx32 dt) {
    if (mFlashTimer <= 0) {
        mFlashValue = 1.0f;
        return;
    }
    mFlashValue += (static_cast<float>(dt) / 4096.0f) * mFlashSpeed;
    if (mFlashValue > 1.0f) {
        mFlashSpeed = -kFlashSpeed;
        mFlashValue = 2.0f - mFlashValue;
    }
    if (mFlashValue < 0.0f) {
        mFlashValue = -mFlashValue;
        mFlashSpeed = kFlashSpeed;
    }
    mFlashTimer -= dt;
}

void TargetWordManager::updateWord(fx32 dt) {
    if (!mWordComplete) return;
    // While a finished word pauses, hints are off and the active bubbles are disabled again every
    // frame.
    mAllowedShowHint = false;
    InactivateAllBubbles();
    mNextWordTimer -= dt;
    if (mNextWordTimer > 0) return;
    mWordComplete = false;
    ++mWordsCompleted;
    const int maxWords = isNormalRace() ? kWordsPerRace : kWordsPerTutorialRace;
    bool end = mWordsCompleted >= maxWords;
    const Car* kart = playerKart();
    // On the last lap (lap index at least lapCount - 1), the words end early when fewer active
    // groups lie ahead than letters in the word. mWord is still the word just finished. Example: 3
    // laps, lap index 2, "cat" and 2 groups with ids above mCurrentGroup, so the words end.
    if (!end && kart != nullptr && lapIndex(kart) >= lapCount() - 1) {
        int ahead = 0;
        for (const auto& group : mActiveGroups)
            if (group.first > mCurrentGroup) ++ahead;
        end = ahead < static_cast<int>(mWord.size());
    }
    if (end) endWords();
    else startNextWord();
}

void TargetWordManager::endWords() {
    mAllowedShowHint = false;
    // The finished word counts as a right answer for the curriculum, then everything stops;
    // afterwards update only tends the question sound.
    mCurriculum->addCurCACount(1);
    InactivateAllBubbles();
    mFinished = true;
}

void TargetWordManager::startNextWord() {
    mCurriculum->addCurCACount(1);
    // Bubbles are reset before the next question is read; refreshCorrectAnswerIndex then puts its
    // first due letter on them.
    ActivateAllBubbles();
    mCurriculum->nextAnswer();
    mCurriculum->getQuestion(mWord);
    refreshCorrectAnswerIndex();
    startWordSettings();
    if (isNormalRace()) mCurriculum->playCurQuestionSound();
    mAllowedShowHint = true;
    mCurriculum->setHintStep(0);
}
