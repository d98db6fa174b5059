// WordBuilderGadgetManager: judging a kart's answer at a tester, its
// reward, and for the player the pay, sound, log record and new question.
#include <string>

#include "General/Debug/Trace.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "RacingEngine/Weapon/WeaponManager.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/Curriculum.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/LoggingHelpers.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/GadgetHud.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/GadgetRace.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/WordBuilderAnswerTester.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/WordBuilderGate.h"
#include "ZogKart/GameObjects/GamePlay/WordGame/WordBuilderGadgetManager.h"
#include "ZogKart/GameObjects/PlayerProfile/CoinMan.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"

namespace {

constexpr fx32 kBoostTime = 4096;  // 1.0 s

GadgetHud* gadgetHudInWordBuilderAnswers() {
    GadgetRace* race = GadgetRace::current();
    return race != nullptr ? race->getGadgetHud() : nullptr;
}

// Only TYPE_PLAYER counts; computer and remote karts do not.
bool isPlayerInWordBuilderAnswers(const Car* kart) { return kart->mType == Car::TYPE_PLAYER; }

// The answer with the two characters from its first '_' replaced by the
// collected word part.
std::string spelled(const std::string& answer, const std::string& part) {
    const std::string::size_type gap = answer.find('_');
    if (gap == std::string::npos) return answer;
    std::string s = answer;
    // Two characters are replaced from the gap: "b__k" with "oo" gives "book". A '_' at the very
    // end is replaced only up to the string's end.
    s.replace(gap, 2, part);
    return s;
}

}  // namespace

void WordBuilderGadgetManager::processAnswer(Car* kart, WordBuilderAnswerTester* tester) {
    if (kart == nullptr || tester == nullptr) return;
    if (gScene != nullptr && gScene->mRaceOver) return;
    // The reward kind is recorded for every kart, before any reward.
    mCurrentRewardKind = tester->getWordBuilderType();
    // A tester whose mAnswerId is not -1 holds the right answer.
    const bool right = tester->mAnswerId != -1;
    if (right) {
        rewardRightAnswer(kart, tester);
        // The player's shortcut sign is built in the reward; others stop there.
    }
    // Other karts get only the reward; the player also gets the HUD effect, pay, sound and log.
    if (!isPlayerInWordBuilderAnswers(kart)) return;
    answerOfPlayer(tester, right);
}

void WordBuilderGadgetManager::rewardRightAnswer(Car* kart, WordBuilderAnswerTester* tester) {
    switch (tester->getWordBuilderType()) {
        // One second of boost.
        case REWARD_BOOST: kart->mBehavior.beginBoost(kBoostTime, False, True); break;
        case REWARD_SHORTCUT: {
            const auto gate = mShortCutGateMap.find(tester->getGroupId());
            // The gate opens for any kart if one was gathered for the group; only the player's
            // answer builds the sign.
            if (gate != mShortCutGateMap.end()) gate->second->open();
            if (isPlayerInWordBuilderAnswers(kart)) buildShortCutSign(tester);
            break;
        }
        case REWARD_POWERUP: {
            GadgetHud* hud = gadgetHudInWordBuilderAnswers();
            // A kart already holding a weapon gets nothing, and the player's HUD is told of
            // WEAPON_NONE.
            if (kart->hasWeapon()) {
                if (isPlayerInWordBuilderAnswers(kart) && hud != nullptr) {
                    PowerupAcquiredEventArgs none;
                    none.mWeaponType = WEAPON_NONE;
                    hud->OnPowerupAcquired(none);
                }
                break;
            }
            WeaponManager* weapons = WeaponManager::ms_Singleton;
            if (weapons == nullptr) break;
            const EWeaponType w = weapons->generateWeapon(kart);
            kart->mWeaponId = weapons->generateWeaponID();
            // A computer kart is given the weapon at once; for the player it is only shown on the
            // HUD here.
            if (!isPlayerInWordBuilderAnswers(kart)) weapons->assignWeapon(kart, w);
            else if (hud != nullptr) hud->showPowerUp(w);
            break;
        }
        default:
            // Testers are refused at placement for any other type.
            TRACE("Word builder: tester of group %d has no reward kind %d\n", tester->getGroupId(),
                  tester->getWordBuilderType());
            break;
    }
}

void WordBuilderGadgetManager::answerOfPlayer(WordBuilderAnswerTester* tester, bool right) {
    if (WordBuilderHud* hud = WordBuilderHud::current())
        hud->startWordAnsweringEffect(tester->isOnTheTrackLeft() ? 1 : 0, right ? 1 : 0);
    // The spelled word fills the tester's gap with the part the player collected.
    const std::string s = spelled(tester->getAnswer(), mCollectedWord);
    if (mCurriculum != nullptr) {
        if (!right) {
            mCurriculum->playWASound(s);
            // A wrong answer breaks the in-a-row record and is logged with an empty expected
            // answer.
            mCurriculum->checkcaInARowRecord(false, false);
            LogQuestion(ANSWER_WRONG, mCurriculum->getQuestionId(), "", s, 0);
        } else {
            mAllowedShowHint = false;
            if (GadgetHud* hud = gadgetHudInWordBuilderAnswers()) hud->showRainbow();
            if (CoinMan* coins = getRecord<CoinMan>()) coins->collect(mGateAward);
            // Marks the tester's answer complete, then logs it, plays its sound and checks for a
            // quick level-up.
            mCurriculum->setAnswerComplete(tester->mAnswerId);
            LogQuestion(ANSWER_CORRECT, mCurriculum->getQuestionId(), s, s, 0);
            mCurriculum->playCASound(s, true);
            mCurriculum->checkToQuickLevelUp();
        }
    }
    // Without a curriculum only the HUD effect and these steps run. In every case the group is
    // refreshed and the curriculum hint is allowed again.
    refreshGroup(tester->getGroupId());
    mHintMode = 1;
    mAllowedShowHint = true;
}
