// The tutorial state's scene table, entry and leaving with their learning
// log records.
#include "ZogKart/GameProcess/TutorialGameState/TutorialGameState.h"

#include "General/BaseFramework/DataStreamShell.h"
#include "General/Debug/Trace.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/LoggingHelpers.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/ControlScreen.h"
#include "ZogKart/GameProcess/TutorialGameState/TutorialEndMenu.h"
#include "ZogKart/GameProcess/TutorialGameState/TutorialPauseMenu.h"
#include "ZogKart/GameProcess/TutorialGameState/TutorialScene.h"

namespace {

// The lesson's kart: driver 5.
constexpr int32_t kLessonDriver = 5;

}  // namespace

// These two values are set once per state object. SetupTutorialSettings copies this MenuInfo into
// the race settings, and it sets mReverse again for the basic-driving lesson.
TutorialGameState::TutorialGameState() {
    mMenuInfo.mDriverType = kLessonDriver;
    mMenuInfo.mReverse = True;
}

TutorialGameState::~TutorialGameState() { ExitState(); }

bool TutorialGameState::PushScene(int index, ReservedAction action, WDataStreamShell* stream, const StateEvent* event) {
    return GameState::PushScene(GetStaticScene(index), action, 0, stream, event);
}

IScene* TutorialGameState::GetStaticScene(int index) const {
    // An id outside the table is traced and gives null. For example, index 4 traces "scene id 4 is
    // not 0..3" and returns nullptr, which the base's PushScene then receives.
    if (index < 0 || index >= TGS_COUNT) {
        TRACE("TutorialGameState: scene id %d is not 0..%d", index, TGS_COUNT - 1);
        return nullptr;
    }
    return mScenes[index];
}

TutorialScene* TutorialGameState::GetTutorialScene() const {
    return static_cast<TutorialScene*>(mScenes[TGS_TUTORIAL]);
}

// The tutorial scene gets its state before it is pushed, because its EnterScene reads the menu
// info and lesson id through mGameState. The whole table is filled before the push, so pause,
// controls and end can be pushed from the first update. mLeavingForRace is cleared here so that a
// start-race exit from an earlier visit cannot suppress this visit's exit records.
void TutorialGameState::OnEnterState() {
    auto* scene = new TutorialScene;
    scene->SetGameState(this);
    mScenes[TGS_TUTORIAL] = scene;
    mScenes[TGS_PAUSE] = new TutorialPauseMenu(this);
    mScenes[TGS_CONTROLS] = new XGUI::ControlScreen(this);
    mScenes[TGS_END] = new TutorialEndMenu(this);
    mLeavingForRace = 0;
    WDataStreamShell params;
    PushScene(TGS_TUTORIAL, RA_NONE, &params, nullptr);
    GameStart(LOGGING_DRIVING_SCHOOL);
    GameAreaStart();
}

// Each slot is nulled after its delete. After leaving, GetStaticScene and GetTutorialScene return
// null, and a second exit (the destructor calls ExitState) finds nothing to delete twice. The
// learning-log exit records are skipped only when the end page chose to go on to a race.
void TutorialGameState::OnExitState() {
    for (IScene*& scene : mScenes) {
        delete scene;
        scene = nullptr;
    }
    GameState::OnExitState();
    if (mLeavingForRace != 0) return;
    GameAreaExit();
    GameExit();
}
