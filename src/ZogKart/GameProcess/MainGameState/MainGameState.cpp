// The main game state's scene table and menu information.
#include "ZogKart/GameProcess/MainGameState/MainGameState.h"

#include "General/Debug/Trace.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Race/Race.h"
#include "ZogKart/GameProcess/MainGameState/InGamePauseMenu.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/MainGameRaceScene.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/ControlScreen.h"

namespace {
// The entered main game state, whose menu information the race reads.
MainGameState* gEntered = nullptr;
}  // namespace

MainGameState::MainGameState() { mMenuInfo.mPlayMode = QTR_UNDEFINED; }

MainGameState::~MainGameState() {
    ExitState();
    OnExitState();
}

void MainGameState::OnEnterState() {
    auto* scene = new MainGame::MainGameScene;
    scene->SetGameState(this);
    mScenes[EMGS_MAIN_GAME] = scene;
    mScenes[EMGS_PAUSE] = new InGamePauseMenu(this);
    mScenes[EMGS_CONTROLS] = new XGUI::ControlScreen(this);
    gEntered = this;
    Race::sMenuInfoQuery = &MainGameState::queryMenuInfo;
    PushScene(EMGS_MAIN_GAME, RA_NONE, nullptr, nullptr);
}

const MenuInfo* MainGameState::queryMenuInfo(int& tournamentTrackIndex) {
    if (gEntered == nullptr) return nullptr;
    tournamentTrackIndex = gEntered->mTournamentTrackIndex;
    return &gEntered->mMenuInfo;
}

void MainGameState::OnExitState() {
    for (IScene*& scene : mScenes) {
        delete scene;
        scene = nullptr;
    }
    if (gEntered != this) return;
    gEntered = nullptr;
    Race::sMenuInfoQuery = nullptr;
}

IScene* MainGameState::GetStaticScene(int id) const { return id >= 0 && id < EMGS_COUNT ? mScenes[id] : nullptr; }

bool MainGameState::PushScene(int id, ReservedAction action, WDataStreamShell* stream, const StateEvent* event) {
    return GameState::PushScene(GetStaticScene(id), action, 0, stream, event);
}

void MainGameState::SetTrack(int track) {
    mMenuInfo.mTrackId = track;
    if (GameLogicData::sm_instance != nullptr) GameLogicData::sm_instance->getRaceSettings().mTrackId = track;
}
