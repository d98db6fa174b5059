// The target-word race: its word game and display through the creation
// hooks, and the power-up tutorial request.
#include "ZogKart/Race/TargetWordRace.h"

#include "General/BaseFramework/GameState.h"
#include "RacingEngine/Common/LoadingHook.h"
#include "RacingEngine/Race/RaceHud.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/GadgetManager.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameObjects/PlayerProfile/TutorialRecord.h"
#include "ZogKart/Race/SilentHud.h"

namespace {

// Defaults until RaceWordGames and RaceDisplays register: a plain game and a SilentHud, so init
// always has a game to initialise and a display to keep.
GadgetManager* makeSilentManager(TargetWordRace&) { return new GadgetManager; }
void noStep(GadgetManager&) {}
RaceHud* makeSilentHudInTargetWordRace(TargetWordRace&, TextureManager*) { return new SilentHud; }

}  // namespace

TargetWordRace::ManagerMaker TargetWordRace::sMakeManager = &makeSilentManager;
TargetWordRace::ManagerStep TargetWordRace::sStartCurriculum = &noStep;
TargetWordRace::ManagerStep TargetWordRace::sSetUpBubbles = &noStep;
TargetWordRace::HudMaker TargetWordRace::sMakeHud = &makeSilentHudInTargetWordRace;

TargetWordRace::TargetWordRace() : QZRace(RT_TARGET_WORD) { SetRaceFacts(&mRaceFacts); }

// Clears the facts only while they are still this race's own, so facts another race installed
// since stay.
TargetWordRace::~TargetWordRace() {
    if (GetRaceFacts() == &mRaceFacts) SetRaceFacts(nullptr);
}

// Returns True whatever the base set-up returned. The game and display are made only when missing,
// so a second init keeps both. The game is initialised and its curriculum started before the
// display is made, with a loading update between stages.
Boolean TargetWordRace::init(Scene* scene, TextureManager* textureManager) {
    QZRace::init(scene, textureManager);
    LoadingHook::LoadingUpdate();
    if (mGadgetManager == nullptr) mGadgetManager = sMakeManager(*this);
    mGadgetManager->init();
    sStartCurriculum(*mGadgetManager);
    LoadingHook::LoadingUpdate();
    // Without a scene the display maker gets null textures.
    if (mHudManager == nullptr) mHudManager = sMakeHud(*this, gScene != nullptr ? gScene->mTextureManager : nullptr);
    LoadingHook::LoadingUpdate();
    return True;
}

void TargetWordRace::NotifyRaceReadyStageBegin() {
    QZRace::NotifyRaceReadyStageBegin();
    if (mGadgetManager != nullptr) sSetUpBubbles(*mGadgetManager);
}

// The base go stage (hint and comments) runs before the word game's update.
void TargetWordRace::UpdateRaceGoStage(fx32 dt) {
    QZRace::UpdateRaceGoStage(dt);
    if (mGadgetManager != nullptr) mGadgetManager->update(dt);
}

void TargetWordRace::render() {
    MultiPlayerRace::render();
    if (mGadgetManager != nullptr) mGadgetManager->render();
}

// Pushes the power-up tutorial scene unless the record says it was played; without a record it is
// pushed, and without a game state nothing happens.
void TargetWordRace::LaunchPowerupTutorial() {
    const TutorialRecord* record = getRecord<TutorialRecord>();
    if (record != nullptr && record->isPlayed(TutorialRecord::tiPowerUp)) return;
    if (GameState* state = GetGameState()) state->PushScene(kPowerupTutorialScene, RA_RENDER, nullptr, nullptr);
}
