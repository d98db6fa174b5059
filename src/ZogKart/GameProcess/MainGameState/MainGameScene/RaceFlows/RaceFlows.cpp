// The race flows: ready (loading, fades, start line), racing (start boosts,
// go stage, the race's end) and finished (coins, badges and records).
#include "ZogKart/GameProcess/MainGameState/MainGameScene/RaceFlows/RaceFlows.h"

#include "General/Audio/AudioDevice.h"
#include "General/Audio/PlaySequence.h"
#include "General/Debug/Assert.h"
#include "General/Math/FxMath.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Common/LoadingHook.h"
#include "RacingEngine/Common/RacingMath.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/SceneLoaded.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/LoggingHelpers.h"
#include "ZogKart/GameObjects/GameServices.h"
#include "ZogKart/GameObjects/PlayerProfile/CoinMan.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/MainGameRaceScene.h"
#include "ZogKart/Race/QZRace.h"
#include "ZogKart/Race/QZRacingScene.h"

// Row i is track i, and its loading type is the track id modulo 8. For example, track 10 maps to
// type 2.
const LoadingTypeRow loadingTypes[kLoadingTypeNum] = {
    {0, 0}, {1, 1}, {2, 2},  {3, 3},  {4, 4},  {5, 5},  {6, 6},  {7, 7},
    {8, 0}, {9, 1}, {10, 2}, {11, 3}, {12, 4}, {13, 5}, {14, 6}, {15, 7},
};

const char* const kStartLineCues[kStartLineCueNum] = {
    "h_RAN_HereThyArFlksFststSmrtst_5", "h_RAN_LooksLkOrRcrsArRvvdUpAnd_5", "h_RAN_LetsGtThsMtrbtsMvn_5",
    "h_RAN_LetsGtThsEngnsStrtd_5",      "h_RAN_AndCrwdIsYllngFrSpllngLt_5", "h_RAN_ICanJstSmllAntcptnOtThrO_5",
    "h_RAN_RacersTakeYourPositions_5",
};

// Asserts that the id is in range and that its row matches it, then returns that row's loading
// type.
int loadingTypeOf(int trackId) {
    const bool row = trackId >= 0 && trackId < kLoadingTypeNum && loadingTypes[trackId].trackId == trackId;
    QZK_ASSERT_MSG(row, "CurrentTrackId == loadingTypes[CurrentTrackId].trackId");
    return loadingTypes[trackId].loadingType;
}

namespace {

AudioDevice* audioInRaceFlows() { return AudioDevice::sExists() ? AudioDevice::sInstance() : nullptr; }

// Null when the profile has no coin record, which is why each caller checks it.
CoinMan* coins() { return getRecord<CoinMan>(); }

// The race's word game in the learning log's terms.
GADGET_TYPE gadgetOf(const QZRace* race) {
    // A null race is treated as a tutorial, which maps to GADGET_NONE.
    switch (race != nullptr ? race->getRaceType() : RT_TUTORIAL) {
        case RT_TARGET_WORD: return GADGET_TARGET_WORD;
        case RT_JELLYFISH: return GADGET_JELLYFISH;
        case RT_WORD_BUILDER: return GADGET_WORD_BUILDER;
        default: return GADGET_NONE;
    }
}

int activityExitReason() {
    const int* reason = GetGameServices().activityExitReason;
    // When the services hold no reason, 1 is used.
    return reason != nullptr ? *reason : 1;
}

}  // namespace

// The start boosts of the engine's "gadget" / "staginglight" node.
struct StartBoostData {
    // The spin duration is used for any kart whose start boost speed is negative.
    fx32 spinDuration = 0;
    SArray<int32_t> playerSpeed, playerDuration, aiSpeed, aiDuration;
};

// Refreshes mWorldScene from the owner on each state entry. Without an owner it returns null and
// leaves the old pointer in place. The UpdateState methods do nothing while mWorldScene is null.
QZRacingScene* RaceFlow::takeWorldScene() {
    if (mOwner == nullptr) return nullptr;
    mWorldScene = mOwner->GetWorldScene();
    QZK_ASSERT_MSG(mWorldScene != nullptr, "mWorldScene");
    return mWorldScene;
}

// Ready flow.

void ReadyRaceFlow::EnterState() {
    // Starts the coin count for the race before the scene is even checked.
    if (CoinMan* c = coins()) c->raceStart();
    QZRacingScene* scene = takeWorldScene();
    if (scene == nullptr) return;
    const int loadingType = loadingTypeOf(mOwner->GetCurrentRace()->mTrackId);
    // On a restart the track is still loaded from before, so the loading screen and scene load are
    // skipped.
    if (mRestart == 0) {
        LoadingHook::LoadingStart(loadingType);
        LoadingHook::LoadingUpdate();
        scene->load();
        LoadingHook::LoadingFinish();
        // A failed load clears mWorldScene so that UpdateState and ExitState stay idle.
        if (!isRaceLoaded(*scene)) {
            // The load traced what it refused; the race is torn down unstarted.
            mWorldScene = nullptr;
            mOwner->AbandonRace();
            return;
        }
    }
    // The restart flag is consumed here, so only the entry right after Restart skips the load.
    mRestart = 0;
    mOwner->PlayBackgroundMusic();
    scene->NotifySceneReadyStageBegin();
    // Stage 1 starts with the fade layer on. Its alpha comes from fadeTo on the first update.
    mStage = 1;
    mTimer = 0;
    mOwner->mFullScreenFadeOn = 1;
    playStartLine();
}

void ReadyRaceFlow::playStartLine() {
    auto* sequence = new PlaySequence(Fixed());
    sequence->mPlayNodes.emplace_back("cheer", Fixed(), true, false);
    // The unsigned cast keeps the index in range 0 to 6 even for a negative random value. For
    // example, a random value of 10 picks entry 3.
    const unsigned index = static_cast<unsigned>(QZRace::sRandom()) % kStartLineCueNum;
    sequence->mPlayNodes.emplace_back(kStartLineCues[index], Fixed(), true, false);
    // The sequence is built first and freed here when there is no device to own it.
    if (audioInRaceFlows() == nullptr) {
        delete sequence;
        mStartLineSequence = 0;
        return;
    }
    mStartLineSequence = audioInRaceFlows()->addPlaySequence(sequence);
}

void ReadyRaceFlow::Restart() {
    if (mOwner == nullptr || mOwner->GetWorldScene() == nullptr) return;
    // Marks the next EnterState to skip loading, and resets the scene that is already loaded.
    mRestart = 1;
    mOwner->GetWorldScene()->Reset();
}

void ReadyRaceFlow::fadeTo(fx32 part, fx32 whole, bool rising) {
    // The quotient comes back in the fx32 scale, in which 4096 is 1.0. For example, part 2048 of
    // whole 4096 gives x = 0.5, which is alpha 127 when rising or 127 when falling, since 127.5
    // truncates.
    const float x = static_cast<float>(FX_DivAsync(part, whole)) / 4096.0f;
    const float alpha = rising ? 255.0f * x : 255.0f - 255.0f * x;
    mOwner->setFullScreenFadeColor(0, 0, 0, static_cast<uint8_t>(static_cast<uint32_t>(alpha) & 0xFF));
}

// Stage 1 fades up from black, stage 2 shows the scene with the layer off and stage 3 fades to
// black. Stage 4 starts fully black and fades up again. Stage 5 onwards waits for the start-line
// voice to end, then brings in the staging light and drops the layer.
void ReadyRaceFlow::UpdateState(Fixed dt) {
    if (mWorldScene == nullptr) return;
    // The scene's ready stage advances on every update, whatever fade stage is running.
    mWorldScene->UpdateSceneReadyStage(dt.raw());
    mTimer += dt.raw();
    switch (mStage) {
        case 1:
            if (mTimer < STAGE1TIME) return fadeTo(mTimer, STAGE1TIME, false);
            mStage = 2;
            mTimer = 0;
            mOwner->mFullScreenFadeOn = 0;
            return;
        case 2:
            if (mTimer < STAGE2TIME) return;
            mStage = 3;
            mTimer = 0;
            mOwner->mFullScreenFadeOn = 1;
            return;
        case 3:
            if (mTimer < STAGE3TIME) return fadeTo(mTimer, STAGE3TIME, true);
            mStage = 4;
            mTimer = 0;
            mOwner->setFullScreenFadeColor(0, 0, 0, 255);
            return;
        case 4:
            if (mTimer < STAGE4TIME) return fadeTo(mTimer, STAGE4TIME, false);
            mStage = 5;
            mTimer = 0;
            return;
        default:
            // The default case covers stage 5 and any higher stage value.
            if (audioInRaceFlows() != nullptr && audioInRaceFlows()->isSequencePlaying(mStartLineSequence)) return;
            mTimer = 0;
            mOwner->PushInStagingLightGadget();
            mOwner->mFullScreenFadeOn = 0;
            return;
    }
}

void ReadyRaceFlow::ExitState() {
    if (mWorldScene != nullptr) mWorldScene->NotifySceneReadyStageEnd();
}

// Racing flow.

void InRacingRaceFlow::EnterState() {
    mTimer = 0;
    QZRacingScene* scene = takeWorldScene();
    if (scene == nullptr) return;
    Race* race = scene->getRace();
    // The HUD is switched on before the go stage begins.
    if (race != nullptr) race->mHudActive = True;
    scene->NotifySceneGoStageBegin();
    // A word-game race logs its own game at its level; the custom word list
    // belongs to the quiz and the garage, and is left as they set it.
    if (gadgetOf(mOwner->GetCurrentRace()) != GADGET_NONE) ActivityStart();
    // Start boosts are handed out once, on entry to the racing state.
    giveStartBoosts();
}

void InRacingRaceFlow::giveStartBoosts() {
    Race* race = mWorldScene->getRace();
    // The boost tables sit at "gadget" then "staginglight" in the resource root. If the node or
    // the race is missing, no kart gets a boost.
    const SResource* root = SResources::sResource != nullptr ? SResources::sResource->getRoot() : nullptr;
    const SResource* gadget = root != nullptr ? root->getResource(MemberName("gadget")) : nullptr;
    const SResource* node = gadget != nullptr ? gadget->getResource(MemberName("staginglight")) : nullptr;
    if (race == nullptr || node == nullptr) return;
    StartBoostData data;
    data.spinDuration = node->getFx32(MemberName("spinduration"));
    data.playerSpeed = node->getFx32Array(MemberName("playerboostspeed"));
    data.playerDuration = node->getFx32Array(MemberName("playerboostduration"));
    data.aiSpeed = node->getFx32Array(MemberName("aiboostspeed"));
    data.aiDuration = node->getFx32Array(MemberName("aiboostduration"));
    for (Car* car : race->mCars)
        if (car != nullptr) giveStartBoost(*car, data);
}

void InRacingRaceFlow::giveStartBoost(Car& car, const StartBoostData& data) {
    const bool computer = car.mType == Car::TYPE_CPU || car.mType == Car::TYPE_REMOTE_CPU;
    // The player row is chosen by mBoostAdded and a computer kart's row by its AI rank, in the
    // tables for its own kind.
    int index = mBoostAdded;
    if (computer) {
        index = car.mAIRank;
        QZK_ASSERT_MSG(index >= 0 && index < data.playerSpeed.size(),
                       "aiRank >= 0 && aiRank < playerBoostSpeed.size()");
    } else {
        QZK_ASSERT_MSG(index >= 0 && index < data.playerSpeed.size(),
                       "mBoostAdded >= 0 && mBoostAdded < playerBoostSpeed.size()");
    }
    const fx32 speed = computer ? data.aiSpeed[index] : data.playerSpeed[index];
    const fx32 duration = computer ? data.aiDuration[index] : data.playerDuration[index];
    // A negative speed entry means the kart spins on the spot instead of boosting.
    if (speed < 0) {
        car.mBehavior.beginSpinOnGround(ECarRollDirection(kSpinDirection), kSpinTurns, data.spinDuration);
        return;
    }
    car.mBehavior.mBoostMaxSpeed = speed;
    car.mBehavior.beginBoost(duration, False, False);
    if (car.mType != Car::TYPE_PLAYER || audioInRaceFlows() == nullptr) return;
    // Only a player kart gets a sound. Boost level 1 plays the small cue, 2 the medium cue and 3
    // or more the rocket cue, while level 0 plays none.
    if (mBoostAdded >= 3) audioInRaceFlows()->PlaySoundCue("rocketboost");
    else if (mBoostAdded == 2) audioInRaceFlows()->PlaySoundCue("mediumboost");
    else if (mBoostAdded == 1) audioInRaceFlows()->PlaySoundCue("smallboost");
}

void InRacingRaceFlow::UpdateState(Fixed dt) {
    if (mWorldScene == nullptr) return;
    // The timer stops growing once it reaches BOOSTLIMITTIME, so this cap is applied exactly once.
    // After that, every kart's boost cap becomes twice its max speed (2 * 4096 is 2.0).
    if (mTimer < BOOSTLIMITTIME) {
        mTimer += dt.raw();
        if (mTimer >= BOOSTLIMITTIME && mWorldScene->getRace() != nullptr)
            for (Car* car : mWorldScene->getRace()->mCars)
                if (car != nullptr) car->mBehavior.mBoostMaxSpeed = gMulFx32(car->mBehavior.mMaxSpeed, 2 * 4096);
    }
    // EndRace runs before the switch to the finished state, so the finished flow enters a race
    // that is already closed.
    if (mWorldScene->UpdateSceneGoStage(dt.raw()) != Scene::STAGE_RACE_OVER) return;
    EndRace();
    mOwner->TransTo(&FinishedRaceFlow::mTypeInfo);
}

void InRacingRaceFlow::EndRace() {
    // Falls back to the owner's scene when mWorldScene is not yet set.
    QZRacingScene* scene =
        mWorldScene != nullptr ? mWorldScene : (mOwner != nullptr ? mOwner->GetWorldScene() : nullptr);
    if (scene == nullptr || scene->getRace() == nullptr) return;
    Race* race = scene->getRace();
    scene->mRaceOver = True;
    const int laps = GameLogicData::sm_instance != nullptr ? GameLogicData::sm_instance->getRaceSettings().mLapNum : 0;
    for (Car* car : race->mCars) {
        CarOnTrack* position = car->getTrackPosition();
        // Karts that have not completed the lap count get UNFINISHEDTIME as lap time 0 and are
        // marked as ended, all before the race is notified.
        if (position == nullptr || position->mLane.mLapCount >= laps) continue;
        car->mLapTime[0] = UNFINISHEDTIME;
        position->mLane.mRaceEnded = true;
    }
    race->notifyRaceFinished();
    scene->mFinishCamera = True;
}

void InRacingRaceFlow::ExitState() {
    if (mWorldScene != nullptr) mWorldScene->NotifySceneGoStageEnd();
}

// Finished flow.

void FinishedRaceFlow::EnterState() {
    // Commits the coins earned in the race when the finished state is entered.
    if (CoinMan* c = coins()) c->raceCommit();
    QZRacingScene* scene = takeWorldScene();
    if (scene == nullptr) return;
    scene->NotifySceneFinishStageBegin();
    mDone = 0;
    if (audioInRaceFlows() != nullptr) audioInRaceFlows()->PlaySoundCue("cheer");
    mTimer = 0;
}

void FinishedRaceFlow::UpdateState(Fixed dt) {
    if (mWorldScene == nullptr) return;
    mWorldScene->UpdateSceneFinishStage(dt.raw());
    mTimer += dt.raw();
    // After FINISHTIME the badges are checked and the level-up pop is shown. mDone makes sure this
    // happens only once per entry.
    if (mDone != 0 || mTimer < FINISHTIME) return;
    if (QZRace* race = mOwner->GetCurrentRace()) race->checkBadgeAtEndOfRace();
    mDone = 1;
    mOwner->showLevelUpPop();
}

void FinishedRaceFlow::ExitState() {
    if (mOwner == nullptr) return;
    if (mWorldScene != nullptr) mWorldScene->NotifySceneFinishStageEnd();
    // Stops the music and then logs the activity exit with the services' reason, or 1 when none is
    // set.
    mOwner->StopBackgroundMusic();
    ActivityExit(0, static_cast<ActivityExitReason>(activityExitReason()));
}
