// The main game state's scene table, menu information and tournament index.
#include "ZogKart/GameProcess/MainGameState/MainGameState.h"

#include "General/BaseFramework/DataStreamShell.h"
#include "General/ConfigSystem/GameConfig.h"
#include "General/Debug/Assert.h"
#include "General/Debug/Trace.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Race/Race.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/LoggingHelpers.h"
#include "ZogKart/GameObjects/GameWorldDesc.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/MainGameRaceScene.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/QPRaceEndOption.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/QuickRaceResultScreen.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/ResultScreenAfterQuickRace.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/TMRaceEndOption.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/TournamentRaceEndScreen.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/TournamentTotalEndScreen.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/TournamentWinnerScreen.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/TrackPreviewScreen.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/TutorialJellyFishScene.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/TutorialPowerupScene.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/TutorialWordBuilderScene.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/ControlScreen.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/InGamePauseMenu.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/MenuLevelUp.h"
#include "ZogKart/GameProcess/MainGameState/StagingLight/StagingLightLauncherGadget.h"
#include "ZogKart/GameProcess/MainGameState/Viewers/KartSceneViewer.h"
#include "ZogKart/GameProcess/MainGameState/Viewers/PVSComputerScene.h"
#include "ZogKart/GameProcess/MainGameState/Viewers/TrackViewerScene.h"

namespace {
// The entered main game state, whose menu information the race reads.
MainGameState* gEntered = nullptr;

// The configuration's developer-land switch; false when absent.
bool developerLandEnabled() {
    ConfigFile* config = GetGlobalConfig();
    if (config == nullptr) return false;
    const std::string saved = config->getCurrentPath();
    config->setCurrentPath("Levels.DeveloperLand");
    bool on = false;
    const bool found = config->getProperty_Bool("Enable", on);
    config->setCurrentPath(saved.c_str());
    return found && on;
}
}  // namespace

// mStandings owns one TournamentStanding per slot for the state's whole life, so the pointers
// copied into mMenuInfo.mStandings just below stay valid across every enter and exit of the state.
MainGameState::MainGameState() : mStandings(new TournamentStanding[MenuInfo::kStandingCount]) {
    mMenuInfo.mPlayMode = QTR_UNDEFINED;
    for (int i = 0; i < MenuInfo::kStandingCount; ++i) mMenuInfo.mStandings[i] = &mStandings[i];
    // The check runs once per construction, before any scene exists; if the voice settings fail to
    // load, the assertion fires with this message.
    QZK_ASSERT_MSG(XGUI::TrackPreviewScreen::LoadVoiceSettings(),
                   "!!! \"Can't load voice settings for TrackPreviewScreen.\"");
}

// deleteScenes nulls every entry, so if the scenes were already freed by an earlier exit, this
// second pass deletes nothing.
MainGameState::~MainGameState() {
    ExitState();
    OnExitState();
}

// The 18 scenes, made in the order 1, 2, 3, 4, 10, 9, 11, 6, 12 .. 21; ids
// 0, 5, 7 and 8 have no scene and stay empty.
void MainGameState::createScenes() {
    auto* scene = new MainGameScene;
    // The main scene gets its owner through SetGameState, not through its constructor like the
    // pages below.
    scene->SetGameState(this);
    mScenes[EMGS_MAIN_GAME] = scene;
    mScenes[EMGS_TRACK_VIEWER] = new TrackViewerScene;
    mScenes[EMGS_KART_VIEWER] = new KartSceneViewer;
    mScenes[EMGS_PVS_COMPUTER] = new PVSComputerScene;
    mScenes[EMGS_RESULT_AFTER_QUICK_RACE] = new XGUI::ResultScreenAfterQuickRace(this);
    mScenes[EMGS_QUICK_RACE_RESULT] = new XGUI::QuickRaceResultScreen(this);
    // The launch quiz talks to the race through the main scene it is given here, so it is made
    // only after that scene.
    auto* quiz = new StagingLight::StagingLightLauncherGadget(this);
    quiz->SetMainGameScene(scene);
    mScenes[EMGS_STAGING_LIGHT] = quiz;
    mScenes[EMGS_PAUSE] = new InGamePauseMenu(this);
    mScenes[EMGS_CONTROLS] = new XGUI::ControlScreen(this);
    mScenes[EMGS_TOURNAMENT_RACE_END] = new XGUI::TournamentRaceEndScreen(this);
    mScenes[EMGS_TOURNAMENT_TOTAL_END] = new XGUI::TournamentTotalEndScreen(this);
    mScenes[EMGS_TOURNAMENT_WINNER] = new XGUI::TournamentWinnerScreen(this);
    mScenes[EMGS_TUTORIAL_WORD_BUILDER] = new TutorialWordBuilderScene(this);
    mScenes[EMGS_TUTORIAL_JELLYFISH] = new TutorialJellyFishScene(this);
    mScenes[EMGS_TUTORIAL_POWERUP] = new TutorialPowerupScene(this);
    mScenes[EMGS_LEVEL_UP] = new XGUI::MenuLevelUp(this);
    mScenes[EMGS_QP_RACE_END_OPTION] = new XGUI::QPRaceEndOption(this);
    mScenes[EMGS_TM_RACE_END_OPTION] = new XGUI::TMRaceEndOption(this);
}

// Scenes are rebuilt on each entry, because OnExitState deleted the previous set.
void MainGameState::OnEnterState() {
    createScenes();
    // gEntered and the race's query pointer are set together, so Race reads this state's menu
    // information only while it is entered.
    gEntered = this;
    Race::sMenuInfoQuery = &MainGameState::queryMenuInfo;
    const bool developerLand = developerLandEnabled();
    WDataStreamShell params;
    PushScene(EMGS_MAIN_GAME, RA_NONE, &params, nullptr);
    if (developerLand) params << kDeveloperLandLocation;
}

// Before any entry, or after exit, the answer is null and tournamentTrackIndex is left untouched;
// otherwise it receives the current race index, e.g. 2 for the third tournament race after two
// increases.
const MenuInfo* MainGameState::queryMenuInfo(int& tournamentTrackIndex) {
    if (gEntered == nullptr) return nullptr;
    tournamentTrackIndex = gEntered->mTournamentTrackIndex;
    return &gEntered->mMenuInfo;
}

void MainGameState::deleteScenes() {
    // Empty ids hold null, and deleting null does nothing; resetting each slot to null makes
    // GetStaticScene return null afterwards, not a freed scene.
    for (IScene*& scene : mScenes) {
        delete scene;
        scene = nullptr;
    }
}

void MainGameState::OnExitState() {
    deleteScenes();
    // The registration is cleared only if this state is the one registered, so exiting a state
    // that was never entered leaves another state's registration in place.
    if (gEntered != this) return;
    gEntered = nullptr;
    Race::sMenuInfoQuery = nullptr;
}

IScene* MainGameState::GetStaticScene(int id) const {
    // An id such as -1 is traced and answered with null instead of indexing outside mScenes.
    if (id < 0 || id >= EMGS_COUNT) {
        TRACE("MainGameState: scene id %d is not 0..%d", id, EMGS_COUNT - 1);
        return nullptr;
    }
    return mScenes[id];
}

bool MainGameState::PushScene(int id, ReservedAction action, WDataStreamShell* stream, const StateEvent* event) {
    // The id is resolved to a scene pointer first, so an empty or out-of-range id reaches
    // GameState's push as null.
    return GameState::PushScene(GetStaticScene(id), action, 0, stream, event);
}

void MainGameState::SetTrack(ETrackID track) {
    mMenuInfo.mTrackId = track;
    // Without a GameLogicData instance only the menu information changes; the area-start log below
    // runs either way.
    if (GameLogicData::sm_instance != nullptr) GameLogicData::sm_instance->getRaceSettings().mTrackId = track;
    GameAreaStart(track);
}

void MainGameState::SetPlayMode(QuickOrTournamentRace mode) {
    mMenuInfo.mPlayMode = mode;
    // The cast keeps the mode's number, so the log records the same value that is stored in the
    // menu information.
    GameStart(static_cast<LoggingGameMode>(mode));
}

void MainGameState::ResetTournamentTrackIndex() {
    // Only the points and the index are cleared; the standing records keep their last contents.
    for (int32_t& points : mMenuInfo.mRacePoints) points = 0;
    mTournamentTrackIndex = 0;
}

bool MainGameState::SetRacePoint(int points, int slot) {
    // Slots are checked against the standing count, e.g. -1 or kStandingCount itself is traced and
    // refused, leaving every point unchanged.
    if (slot < 0 || slot >= MenuInfo::kStandingCount) {
        TRACE("MainGameState: race point slot %d is not 0..%d", slot, MenuInfo::kStandingCount - 1);
        return false;
    }
    mMenuInfo.mRacePoints[slot] = points;
    return true;
}
