// The main menu state's scenes: made on entry, the entry stack, pushes by
// id, and deleted on exit.
#include "ZogKart/GameProcess/MainMenuState/MainMenuState.h"

#include "General/BaseFramework/GameManager.h"
#include "General/BaseFramework/GameStateSlots.h"
#include "General/Debug/Trace.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/TrackPreviewScreen.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/ControlScreen.h"
#include "ZogKart/GameProcess/MainMenuState/Badges/MenuBadgesMenu.h"
#include "ZogKart/GameProcess/MainMenuState/MainMenuScene.h"
#include "ZogKart/GameProcess/MainMenuState/MenuExpasionPopup.h"
#include "ZogKart/GameProcess/MainMenuState/MicroMods/MenuMicroModsMenu.h"
#include "ZogKart/GameProcess/MainMenuState/MicroMods/MicroModsPopUpMenu.h"
#include "ZogKart/GameProcess/MainMenuState/Options/MenuCreditMenu.h"
#include "ZogKart/GameProcess/MainMenuState/Options/MenuSettingsMenu.h"
#include "ZogKart/GameProcess/MainMenuState/Options/OptionScreen.h"
#include "ZogKart/GameProcess/MainMenuState/RaceSelect/KartSelectScreen.h"
#include "ZogKart/GameProcess/MainMenuState/RaceSelect/PlayModesSelectMenu.h"
#include "ZogKart/GameProcess/MainMenuState/RaceSelect/QuickRacePauseMenu.h"
#include "ZogKart/GameProcess/MainMenuState/RaceSelect/QuickRaceStartMenu.h"
#include "ZogKart/GameProcess/MainMenuState/RaceSelect/TrackSelectScreen.h"
#include "ZogKart/GameProcess/MainMenuState/RaceSelect/TutorialScreen.h"
#include "ZogKart/GameProcess/MainMenuState/Records/RaceRecordMenu.h"
#include "ZogKart/GameProcess/MainMenuState/Records/TournamentCupRecordMenu.h"
#include "ZogKart/GameProcess/MainMenuState/Records/TournamentRecordMenu.h"
#include "ZogKart/GameProcess/MainMenuState/Splash/SplashScreen.h"
#include "ZogKart/GameProcess/MainMenuState/Tournament/TournamentCupScreen.h"
#include "ZogKart/GameProcess/MainMenuState/TrackUnlock/MenuConfirmToUnlockTrackMenu.h"
#include "ZogKart/GameProcess/MainMenuState/TrackUnlock/MenuTrackLockInformationMenu.h"
#include "ZogKart/GameProcess/MainMenuState/TrackUnlock/MenuTrackUnLockInformationMenu.h"

bool MainMenuState::FirstTime = true;

MainMenuState::MainMenuState() = default;

// Scenes made by an entry whose pushes never took effect are deleted too.
MainMenuState::~MainMenuState() {
    // OnExitState sets each slot to null after deleting it, so any slot already freed is skipped
    // here, because deleting a null pointer does nothing.
    ExitState();
    OnExitState();
}

// Each entry makes a fresh set of all 24 pages, one for each id from 0 to 23, so while the state
// is active GetMenuScene finds a scene for every valid id.
void MainMenuState::createScenes() {
    mScenes[EMMS_MAIN_MENU] = new XGUI::MainMenuScene(this);
    mScenes[EMMS_PLAY_MODES] = new XGUI::PlayModesSelectMenu(this);
    mScenes[EMMS_QUICK_RACE_START] = new XGUI::QuickRaceStartMenu(this);
    mScenes[EMMS_QUICK_RACE_PAUSE] = new XGUI::QuickRacePauseMenu(this);
    mScenes[EMMS_TUTORIAL] = new XGUI::TutorialScreen(this);
    mScenes[EMMS_TRACK_SELECT] = new XGUI::TrackSelectScreen(this);
    mScenes[EMMS_KART_SELECT] = new XGUI::KartSelectScreen(this);
    mScenes[EMMS_OPTIONS] = new XGUI::OptionScreen(this);
    mScenes[EMMS_CONTROLS] = new XGUI::ControlScreen(this);
    mScenes[EMMS_TOURNAMENT_CUP] = new XGUI::TournamentCupScreen(this);
    mScenes[EMMS_BADGES] = new XGUI::MenuBadgesMenu(this);
    mScenes[EMMS_SETTINGS] = new XGUI::MenuSettingsMenu(this);
    mScenes[EMMS_TOURNAMENT_RECORD] = new XGUI::TournamentRecordMenu(this);
    mScenes[EMMS_CUP_RECORD] = new XGUI::TournamentCupRecordMenu(this);
    mScenes[EMMS_RACE_RECORD] = new XGUI::RaceRecordMenu(this);
    mScenes[EMMS_TRACK_LOCK_INFO] = new MenuTrackLockInformationMenu(this);
    mScenes[EMMS_CONFIRM_UNLOCK_TRACK] = new MenuConfirmToUnlockTrackMenu(this);
    mScenes[EMMS_TRACK_UNLOCKED_INFO] = new MenuTrackUnLockInformationMenu(this);
    mScenes[EMMS_MICROMODS] = new XGUI::MenuMicroModsMenu(this);
    mScenes[EMMS_MICROMODS_POPUP] = new MicroModsPopUpMenu(this);
    mScenes[EMMS_CREDITS] = new XGUI::MenuCreditMenu(this);
    mScenes[EMMS_SPLASH] = new XGUI::SplashScreen(this);
    mScenes[EMMS_EXPANSION_POPUP] = new XGUI::MenuExpasionPopup(this);
    mScenes[EMMS_TRACK_PREVIEW] = new XGUI::TrackPreviewScreen(this);
}

void MainMenuState::OnEnterState() {
    // The scenes must exist before the entry stack is pushed, because PushScene finds each page
    // through this table and would refuse a slot that is still null.
    createScenes();
    pushEntryStack();
}

// First rule that applies: the splash alone on the program's first entry;
// the kart and track pages after a new-track choice; the return scene;
// else the main menu page. A go-next-track entry leaves the return scene
// for a later entry.
void MainMenuState::pushEntryStack() {
    if (FirstTime) {
        PushScene(EMMS_SPLASH, RA_NONE, nullptr, nullptr);
        FirstTime = false;
        return;
    }
    if (mGoNextTrack) {
        // Pushed from bottom to top, so the track page ends up on top with the kart page under it
        // and the main menu page at the bottom.
        PushScene(EMMS_MAIN_MENU, RA_NONE, nullptr, nullptr);
        PushScene(EMMS_KART_SELECT, RA_NONE, nullptr, nullptr);
        PushScene(EMMS_TRACK_SELECT, RA_NONE, nullptr, nullptr);
        mGoNextTrack = false;
        prepareKartPage();
        return;
    }
    PushScene(EMMS_MAIN_MENU, RA_NONE, nullptr, nullptr);
    // For example, ReturnToFrontEnd(9) makes this entry push the main menu page and then scene 9.
    // Resetting to 0 means the entry after that opens only the main menu page.
    if (mReturnScene != EMMS_MAIN_MENU) {
        PushScene(mReturnScene, RA_NONE, nullptr, nullptr);
        if (mReturnScene == EMMS_KART_SELECT) prepareKartPage();
        mReturnScene = EMMS_MAIN_MENU;
    }
}

// The kart page comes back in the quick-race mode without its spoken prompt.
void MainMenuState::prepareKartPage() {
    // The cast depends on createScenes having put a KartSelectScreen in slot 6, so this must run
    // only while the scenes exist.
    auto* kart = static_cast<XGUI::KartSelectScreen*>(mScenes[EMMS_KART_SELECT]);
    kart->mSuppressPrompt = 1;
    kart->SetEnterMode(EKSM_QUICK_RACE);
}

void MainMenuState::OnExitState() {
    // The loop goes by reference so that the null is written back into the table, which makes
    // GetMenuScene answer null between exit and the next entry.
    for (IScene*& scene : mScenes) {
        delete scene;
        scene = nullptr;
    }
}

bool MainMenuState::ReturnToFrontEnd(int32_t returnScene) {
    GameManager* manager = GameStateSlots::Manager();
    // A bad id is refused before any launch, so for example ReturnToFrontEnd(24) returns false and
    // leaves the state and its return scene unchanged.
    if (returnScene < 0 || returnScene >= EMMS_COUNT || manager == nullptr) return false;
    if (!manager->LaunchGameState(this)) return false;
    // The return scene is stored only after the manager accepts the launch, so a refused launch
    // keeps the earlier return scene.
    SetReturnScene(static_cast<EMAINMENUSCENE>(returnScene));
    return true;
}

bool MainMenuState::PushScene(int index, ReservedAction action, WDataStreamShell* stream, const StateEvent* event) {
    // A negative or too-large index is not checked here; after the cast, GetMenuScene turns it
    // into a null scene.
    return PushScene(static_cast<EMAINMENUSCENE>(index), action, stream, event);
}

IScene* MainMenuState::GetStaticScene(int index) const { return GetMenuScene(static_cast<EMAINMENUSCENE>(index)); }

IScene* MainMenuState::GetMenuScene(EMAINMENUSCENE id) const {
    // Both ends are checked because an int cast to the enum can be negative as well as 24 or more.
    if (id < 0 || id >= EMMS_COUNT) return nullptr;
    return mScenes[id];
}

bool MainMenuState::PushScene(EMAINMENUSCENE id, ReservedAction action, WDataStreamShell* stream,
                              const StateEvent* event) {
    IScene* scene = GetMenuScene(id);
    // Giving null to the base lets the base report and refuse the push itself, with no trace
    // message from this class.
    if (scene == nullptr) return GameState::PushScene(nullptr, action, 0, stream, event);
    if (!GameState::PushScene(scene, action, 0, stream, event)) {
        // This message is traced only when a real scene was refused by the base.
        TRACE("MainMenuState::PushScene failed");
        return false;
    }
    return true;
}
