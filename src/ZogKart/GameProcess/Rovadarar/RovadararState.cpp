// The garage round state's life cycle and scene table.
#include "ZogKart/GameProcess/Rovadarar/RovadararState.h"

#include "ZogKart/GameObjects/GamePlay/Cirriculum/LoggingHelpers.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/TMRaceEndOption.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/ControlScreen.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/MenuLevelUp.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararAllTightenedMenu.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararInfoPages.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararPauseMenu.h"
#include "ZogKart/GameProcess/Rovadarar/RovadararBonusScene.h"
#include "ZogKart/GameProcess/Rovadarar/RovadararGadget.h"

RovadararState::RovadararState() = default;

RovadararState::~RovadararState() {
    ExitState();
    // Each slot is nulled as it is deleted, so running OnExitState again deletes nothing twice.
    OnExitState();
}

// The time's-up and bonus pages are built though the rounds show popups of
// their own; nothing pushes the tournament's race-end options page.
void RovadararState::createScenes() {
    // The ten scenes are made anew on each entry, one for each id slot, and OnExitState deletes
    // them.
    mScenes[ERS_GARAGE_ROUND] = new RovadararGadget(this);
    mScenes[ERS_BONUS_ROUND] = new RovadararBonusScene(this);
    mScenes[ERS_TIMES_UP] = new RovaDararMainGameTimesUpMenu(this);
    mScenes[ERS_ALL_TIGHTENED] = new RovaDararAllTightenedMenu(this);
    mScenes[ERS_BONUS_INFO] = new BonusRoundInfoMenu(this);
    mScenes[ERS_BONUS_END] = new BonusRoundEndMenu(this);
    mScenes[ERS_PAUSE] = new XGUI::RovaDararPauseMenu(this);
    mScenes[ERS_CONTROLS] = new XGUI::ControlScreen(this);
    mScenes[ERS_LEVEL_UP] = new XGUI::MenuLevelUp(this);
    mScenes[ERS_RACE_END_OPTION] = new XGUI::TMRaceEndOption(this);
}

void RovadararState::OnEnterState() {
    // From the tournament the race's game and area records stay open.
    if (mEnterFrom != ERDF_TOURNAMENT_END) {
        GameStart(LOGGING_GARAGE_ROUND);
        GameAreaStart();
    }
    createScenes();
    // Only the garage round page is pushed on entry. The pages push the other scenes themselves.
    PushScene(ERS_GARAGE_ROUND, RA_NONE, nullptr, nullptr);
}

void RovadararState::OnExitState() {
    // The loop takes each slot by reference so the slot can be nulled. Unfilled slots are null,
    // and deleting them does nothing.
    for (IScene*& scene : mScenes) {
        delete scene;
        scene = nullptr;
    }
    GameState::OnExitState();
}

IScene* RovadararState::GetScene(EROVADARARSCENE id) const {
    // Any id outside 0..ERS_COUNT-1 gives null instead of reading past the table.
    if (id < 0 || id >= ERS_COUNT) return nullptr;
    return mScenes[id];
}

bool RovadararState::PushScene(int id, ReservedAction action, WDataStreamShell* stream, const StateEvent* event) {
    // An id out of range reaches the base as a null scene, and the base refuses it.
    return GameState::PushScene(GetScene(static_cast<EROVADARARSCENE>(id)), action, 0, stream, event);
}
