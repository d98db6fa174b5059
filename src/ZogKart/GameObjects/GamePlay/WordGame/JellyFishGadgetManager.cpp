// JellyFishGadgetManager: set-up and restart, the answers that caught
// jellyfish carry, a kept answer's rewards and penalty, hints and the
// announcer's lines about the standings.
#include "ZogKart/GameObjects/GamePlay/WordGame/JellyFishGadgetManager.h"

#include <string>

#include "General/Audio/PlaySequence.h"
#include "General/Base/Singleton.h"
#include "General/ConfigSystem/GameConfig.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Common/SR_Random.h"
#include "RacingEngine/Common/SR_Read.h"
#include "RacingEngine/Display/Camera/CameraManager.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "RacingEngine/Weapon/WeaponManager.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/Curriculum.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumManager.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumSound.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/LoggingHelpers.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/GadgetHud.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/GadgetRace.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/JellyFish.h"
#include "ZogKart/GameObjects/PlayerProfile/CoinMan.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameObjects/PlayerProfile/TutorialRecord.h"
#include "ZogKart/GameObjects/VoiceOver.h"

namespace {

// Right-answer counts that trigger the two one-time announcements in updateSound.
constexpr int kOneAwayCount = 9, kTenCount = 10;

Race* currentRace() { return gScene != nullptr ? gScene->getRace() : nullptr; }

bool isPlayer(const Car* kart) { return kart != nullptr && kart->mType == Car::TYPE_PLAYER; }

GadgetHud* gadgetHud() {
    GadgetRace* race = GadgetRace::current();
    return race != nullptr ? race->getGadgetHud() : nullptr;
}

// Only driver types 0 to 6 have name cues; any other type gives an empty cue.
std::string driverNameCue(const Car* kart) {
    const int driver = static_cast<int>(kart->mDriverType);
    return driver >= 0 && driver < 7 ? CHARACTER_NAME_VOICE[driver][0] : "";
}

// One voice sequence of the cues, each without delay.
void announce(std::initializer_list<std::string> cues) {
    // Each cue becomes a node with zero delay, and the whole sequence goes to the voice-over in a
    // single call so the cues play in order.
    PlaySequence* sequence = new PlaySequence(Fixed());
    for (const std::string& cue : cues) sequence->mPlayNodes.push_back(PlayNode(cue, Fixed(), true, false));
    Singleton<VoiceOver, Tag_Singleton_Manual>::instance()->playVoiceSequence(sequence);
}

// The first kart of the standings with exactly count right answers.
Car* firstWithCount(const Race& race, int count) {
    // Scans mCars in order, so when several karts have the same count the earliest one in the list
    // is returned.
    for (Car* kart : race.mCars)
        if (kart != nullptr && kart->getJellyFishRightAnswerNum() == count) return kart;
    return nullptr;
}

}  // namespace

void JellyFishGadgetManager::init() {
    const SResource* root = SResources::sResource != nullptr ? SResources::sResource->getRoot() : nullptr;
    // The number of right answers that counts for a win, read from gadget / jellyfishgadget /
    // common / correctnumtowin.
    mRightNumberToWin =
        srInt32(srChild(srChild(srChild(root, "gadget"), "jellyfishgadget"), "common"), "correctnumtowin");
    if (ConfigFile* config = GetGlobalConfig()) {
        const std::string saved = config->getCurrentPath();
        // The coin award is read under "Module.Gaget", and the config's previous path is restored
        // afterwards.
        config->setCurrentPath("Module.Gaget");
        config->getProperty_Int("JellyFishCAAward", mCoinAward);
        config->setCurrentPath(saved.c_str());
    }
    mCurriculum = Singleton<CurriculumManager, Tag_Singleton_Manual>::instance()->GetCurriculum(GADGET_JELLYFISH);
    if (mCurriculum != nullptr) mCurriculum->reset();
    clearAnnouncer();
}

void JellyFishGadgetManager::clearAnnouncer() {
    mLeaderTimer = 0;
    // Clears the timer and the one-time flags, so after a restart the question plays again and
    // each announcement can be made again.
    mQuestionStarted = mOneAwayAnnounced = mTenAnnounced = mLeaderLineDue = false;
}

void JellyFishGadgetManager::reset() {
    clearAnnouncer();
    if (mCurriculum != nullptr) mCurriculum->reset();
}

void JellyFishGadgetManager::update(long dt) {
    // The first update after init or reset plays the current question once.
    if (!mQuestionStarted && mCurriculum != nullptr) {
        mCurriculum->playCurQuestionSound();
        mQuestionStarted = true;
        mCurriculum->setSubLevelId(mCurriculum->getSubLevelId());
    }
    updateSound(static_cast<fx32>(dt));
}

int JellyFishGadgetManager::checkToChangeLevel() {
    return mCurriculum != nullptr ? mCurriculum->checkToChangeLevel() : kNoLevelChange;
}

void JellyFishGadgetManager::checkBadge() {
    if (mCurriculum != nullptr) mCurriculum->checkBadgeRecord();
}

void JellyFishGadgetManager::generateAnswerForOneJellyFish(JellyFishGadgetAnswer& answer, bool advance) {
    // r is drawn from 0 to 99, and draws of 0 to 66 give a right answer, which is 67 in 100: r =
    // 66 is right and r = 67 is wrong.
    const uint32_t r = Random::sGetUInt32(100);
    answer.mRight = r <= kLastRightDraw;
    // Without a curriculum the text is empty and the type is 0 for a right answer and 1 for a
    // wrong one.
    if (mCurriculum == nullptr) {
        answer.mText.clear();
        answer.mAnswerType = answer.mRight ? 0 : 1;
        return;
    }
    mCurriculum->getAnswer(answer.mText, answer.mRight);
    // Type 0 marks a right answer; processAnswer treats any nonzero type as wrong.
    answer.mAnswerType = answer.mRight ? 0 : mCurriculum->getWrongAnswerType();
    // Only a right answer with advance set moves the curriculum on to its next answer.
    if (answer.mRight && advance) mCurriculum->nextAnswer();
}

void JellyFishGadgetManager::processAnswer(Car* kart, JellyFish* jellyFish) {
    if (kart == nullptr || jellyFish == nullptr) return;
    // Once the race is over, caught jellyfish no longer count.
    if (gScene != nullptr && gScene->mRaceOver) return;
    const JellyFishGadgetAnswer& answer = jellyFish->getAnswer();
    const bool player = isPlayer(kart);
    GadgetHud* hud = gadgetHud();
    // A wrong answer hits every kart with 2.0 s of lightning and a spin; only for the player does
    // it also show the effect, play the sound, break the correct-in-a-row record and log the
    // answer.
    if (answer.mAnswerType != 0) {
        kart->mLightningHitTime = kLightningTime;
        kart->mBehavior.beginSpinOnGround(ECarRollDirection(kSpinDirection), kSpinTurns, kLightningTime);
        if (!player) return;
        if (hud != nullptr) hud->startJellyFishAnsweringEffect(0, Vector2Fx());
        if (mCurriculum != nullptr) {
            mCurriculum->playWASound(answer.mText);
            mCurriculum->checkcaInARowRecord(false, false);
            LogQuestion(ANSWER_WRONG, mCurriculum->getQuestionId(), "", answer.mText, 0);
        }
        return;
    }
    // A right answer gives the player the display effects, a count in the curriculum and a log
    // entry; after that, every kart is rewarded.
    if (player) {
        if (hud != nullptr) {
            hud->flashPlayerIcon(kart->mCarIndex);
            hud->startJellyFishAnsweringEffect(
                1, transformWorldPosToScreen(CameraManager::mCurrentCamera, jellyFish->mPosition));
        }
        if (mCurriculum != nullptr) {
            mCurriculum->addCurCACount(1);
            LogQuestion(ANSWER_CORRECT, mCurriculum->getQuestionId(), answer.mText, answer.mText, 0);
            mCurriculum->playCASound(answer.mText, true);
        }
    }
    rewardPowerUp(kart, player);
    // Only the player's count grows, and it stops at mRightNumberToWin. With 10 to win, a player
    // already at 10 still gets the power-up but no further count or coins.
    if (player && kart->mJellyFishCount < mRightNumberToWin) {
        ++kart->mJellyFishCount;
        if (CoinMan* coins = getRecord<CoinMan>()) coins->collect(mCoinAward);
    }
}

void JellyFishGadgetManager::rewardPowerUp(Car* kart, bool player) {
    GadgetHud* hud = gadgetHud();
    // A kart that already holds a weapon gets nothing new; for the player, the display is sent an
    // acquired event with WEAPON_NONE.
    if (kart->hasWeapon()) {
        if (player && hud != nullptr) {
            PowerupAcquiredEventArgs none;
            none.mWeaponType = WEAPON_NONE;
            hud->OnPowerupAcquired(none);
        }
        return;
    }
    WeaponManager* weapons = WeaponManager::ms_Singleton;
    if (weapons == nullptr) return;
    const EWeaponType type = weapons->generateWeapon(kart);
    // Every rewarded kart gets a fresh weapon id; computer-driven karts are given the weapon here,
    // while the player's is only shown on the display.
    kart->mWeaponId = weapons->generateWeaponID();
    if (!player) weapons->assignWeapon(kart, type);
    else if (hud != nullptr) hud->showPowerUp(type);
}

void JellyFishGadgetManager::showHint() {
    // The question cue is fetched before the branch because only the spoken hint below uses it.
    if (!mAllowedShowHint) return;
    const std::string question = mCurriculum != nullptr ? mCurriculum->getCurQuestionSoundCue() : std::string();
    const Race* race = currentRace();
    const Car* kart = race != nullptr ? race->mPlayerCar : nullptr;
    // If the player can answer a jellyfish, the tutorial shown depends on whether the held
    // jellyfish's answer is right; otherwise the question and a steering hint are spoken.
    if (kart != nullptr && kart->canAnswerJellyFish()) {
        if (GadgetRace* gadgetRace = GadgetRace::current())
            gadgetRace->startJellyFishTutorial(kart->mJellyFish != nullptr && kart->mJellyFish->getAnswer().mRight
                                                   ? TutorialRecord::tiJellyFishCA
                                                   : TutorialRecord::tiJellyFishWA);
        return;
    }
    announce({question, "h_BN_SteerIntoThemWithYourCar_5"});
}

void JellyFishGadgetManager::updateSound(fx32 dt) {
    const Race* race = currentRace();
    if (race == nullptr || race->isRaceOver()) return;
    // Each flag is set as soon as any kart reaches the count, even when that kart is the player.
    // So if the player gets there first, that line is never spoken for anyone else.
    if (!mOneAwayAnnounced) {
        if (const Car* kart = firstWithCount(*race, kOneAwayCount)) {
            mOneAwayAnnounced = true;
            if (!isPlayer(kart)) announce({"h_RAN_UhOh_5", driverNameCue(kart), "h_RAN_IsOneAwayFromWinning_5"});
        }
    }
    if (!mTenAnnounced) {
        if (const Car* kart = firstWithCount(*race, kTenCount)) {
            mTenAnnounced = true;
            if (!isPlayer(kart)) {
                if (Random::sGetUInt32(2) == 0)
                    announce({"h_RAN_ThatsTenFor_1", driverNameCue(kart), "h_RAN_ItsARaceToTheFinish_5"});
                else announce({driverNameCue(kart), "h_RAN_HasTnAndIsHdngFrThFnshLn_5"});
            }
        }
    }
    // Once the timer passes 60 s, the leader line becomes due. It stays due, and the timer starts
    // over, until the voice is free to speak it.
    mLeaderTimer += dt;
    if (mLeaderTimer > kLeaderInterval) {
        mLeaderLineDue = true;
        mLeaderTimer = 0;
    }
    // A voice sequence (another announcement) keeps the voice busy too, or
    // the line would be handed over only to be refused and lost.
    const VoiceOver* voice = Singleton<VoiceOver, Tag_Singleton_Manual>::instance();
    if (!mLeaderLineDue || voice->isVoicePlaying() || voice->hasCurrentSequence()) return;
    const uint32_t r = Random::sGetUInt32(2);
    const Car* leader = nullptr;
    // The leader is the kart with the most right answers. Ties go to the player, and otherwise to
    // the earliest kart in mCars: with a computer kart at 5 and the player at 5, the player leads.
    for (const Car* kart : race->mCars) {
        if (kart == nullptr) continue;
        if (leader == nullptr || kart->getJellyFishRightAnswerNum() > leader->getJellyFishRightAnswerNum() ||
            (kart->getJellyFishRightAnswerNum() == leader->getJellyFishRightAnswerNum() && isPlayer(kart)))
            leader = kart;
    }
    if (leader != nullptr) {
        if (r == 0) announce({"h_RAN_Wow_5", driverNameCue(leader), "h_RAN_HasTakenACommandingLead_5"});
        else announce({driverNameCue(leader), "h_RAN_IsJllyfshCtchngMchnOtThr_5"});
    }
    // The due line is cleared after every attempt, even when no kart was found.
    mLeaderLineDue = false;
}
