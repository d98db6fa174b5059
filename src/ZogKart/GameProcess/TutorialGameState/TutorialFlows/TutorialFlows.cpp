// The tutorial scene's three flows.
#include "ZogKart/GameProcess/TutorialGameState/TutorialFlows/TutorialFlows.h"

#include "General/Audio/PlaySequence.h"
#include "General/Base/Singleton.h"
#include "RacingEngine/Common/LoadingHook.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "RacingEngine/Race/Scene/SceneLoaded.h"
#include "ZogKart/GameObjects/VoiceOver.h"
#include "ZogKart/GameProcess/TutorialGameState/TutorialScene.h"
#include "ZogKart/Race/QZTutorial.h"
#include "ZogKart/Race/QZTutorialScene.h"

namespace {

// The tutorial's loading screen picture.
constexpr int kLoadingType = 0;

}  // namespace

// Flows are deleted through this function.
void TutorialFlow::Terminate(TutorialFlow* flow) { delete flow; }

Scene* TutorialFlow::fetchWorld() {
    // mWorld is fetched again on each flow entry. A null owner gives a null world, and the flows'
    // null checks then skip their work.
    mWorld = mOwner != nullptr ? mOwner->GetWorld() : nullptr;
    return mWorld;
}

void TutorialReadyFlow::EnterState() {
    // The world is prepared before it is fetched and loaded.
    if (mOwner != nullptr) mOwner->prepareWorldForLoad();
    Scene* world = fetchWorld();
    if (world == nullptr) return;
    // The loading screen brackets the load, which runs to completion inside this call.
    LoadingHook::LoadingStart(kLoadingType);
    world->load();
    LoadingHook::LoadingFinish();
    if (!isRaceLoaded(*world)) {
        // The load traced what it refused; the lesson is not started.
        mWorld = nullptr;
        mOwner->AbandonLesson();
        return;
    }
    // The race is started only when the owner has a current lesson.
    if (QZTutorial* lesson = mOwner->GetCurrentTutorial()) lesson->startRace();
}

void TutorialReadyFlow::UpdateState(Fixed) {
    // The ready flow lasts one update: the first update moves on to the in-game flow.
    if (mOwner != nullptr) mOwner->TransTo(&TutorialInFlow::mTypeInfo);
}

void TutorialReadyFlow::ExitState() {
    if (mWorld != nullptr) mWorld->NotifySceneReadyStageEnd();
}

void TutorialReadyFlow::restart() {
    // A restart clears the race-over flag and resets the current lesson, if there is one.
    if (gScene != nullptr) gScene->mRaceOver = False;
    if (mOwner != nullptr && mOwner->GetCurrentTutorial() != nullptr) mOwner->GetCurrentTutorial()->reset();
}

void TutorialInFlow::EnterState() {
    Scene* world = fetchWorld();
    if (world == nullptr) return;
    // The HUD is switched on for the lesson's race when the world has one.
    if (Race* race = world->getRace()) race->mHudActive = True;
    world->NotifySceneGoStageBegin();
}

void TutorialInFlow::UpdateState(Fixed dt) {
    if (mWorld == nullptr) return;
    // The flow stays here until the go stage reports that the race is over, then marks it and
    // moves to the finish flow.
    if (mWorld->UpdateSceneGoStage(dt.raw()) != Scene::STAGE_RACE_OVER) return;
    mWorld->mRaceOver = True;
    mOwner->TransTo(&TutorialFinishFlow::mTypeInfo);
}

void TutorialInFlow::ExitState() {
    if (mWorld != nullptr) mWorld->NotifySceneGoStageEnd();
}

void TutorialFinishFlow::EnterState() {
    Scene* world = fetchWorld();
    if (world != nullptr) world->NotifySceneFinishStageBegin();
    mEndPageShown = 0;
    mElapsed = 0;
}

void TutorialFinishFlow::UpdateState(Fixed dt) {
    if (gScene != nullptr) gScene->UpdateSceneFinishStage(dt.raw());
    // The end page comes on the second update. The first update only adds dt, since mElapsed
    // starts at 0; the next one sees it above 0, provided dt was above 0. mEndPageShown keeps this
    // to once.
    if (mElapsed > 0 && mEndPageShown == 0) {
        mEndPageShown = 1;
        if (mOwner != nullptr) mOwner->changeToEnd();
        auto* sequence = new PlaySequence(Fixed());
        // This is the closing voice that TutorialEndMenu waits on before it accepts input.
        sequence->mPlayNodes.emplace_back(kClosingVoice, Fixed(), true, false);
        Singleton<VoiceOver, Tag_Singleton_Manual>::instance()->playVoiceSequence(sequence);
        // Returning here skips adding dt in this frame. Later frames keep adding it.
        return;
    }
    mElapsed += dt.raw();
}

void TutorialFinishFlow::ExitState() {
    if (mWorld != nullptr) mWorld->NotifySceneFinishStageEnd();
}
