// The tutorial scene: the lesson's set-up, its race world, the flows, the
// frame, the pause button and the restart.
#include "ZogKart/GameProcess/TutorialGameState/TutorialScene.h"

#include <GLES/gl.h>

#include "General/Base/Sys.h"
#include "General/Debug/Assert.h"
#include "General/Debug/Trace.h"
#include "General/InputSystem/InputManager.h"
#include "General/Math/Math3DRandom.h"
#include "General/RenderSystem/GL/SceneFrame.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Track/TrackID.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/FrontEndReturn.h"
#include "ZogKart/GameProcess/TutorialGameState/TutorialFlows/TutorialFlows.h"
#include "ZogKart/GameProcess/TutorialGameState/TutorialGameState.h"
#include "ZogKart/Race/QZTutorialScene.h"
#include "ZogKart/Race/TutorialBasicDrivingRace.h"

// The order matters: restart casts mFlows.front() to TutorialReadyFlow, so the ready flow must
// stay first.
TutorialScene::TutorialScene() {
    mFlows.push_back(new TutorialReadyFlow(*this));
    mFlows.push_back(new TutorialInFlow(*this));
    mFlows.push_back(new TutorialFinishFlow(*this));
}

// ExitScene runs first, so the current flow's ExitState happens while the flow objects still
// exist. After that each flow is deleted.
TutorialScene::~TutorialScene() {
    ExitScene();
    for (TutorialFlow* flow : mFlows) TutorialFlow::Terminate(flow);
    mFlows.clear();
}

// MenuInfo is taken as a copy, so setting reverse and the track here never changes the state's own
// MenuInfo. Only lesson 1 makes a race. Any other id, including 0 when there is no state, hits the
// first assert and leaves mCurrentTutorial null for the second. A failed bindTables is only
// traced; the race settings are still initialised.
void TutorialScene::SetupTutorialSettings() {
    MenuInfo info = mGameState != nullptr ? *mGameState->GetMenuInfo() : MenuInfo();
    const TutorialID id = mGameState != nullptr ? mGameState->CurrentTutorial() : 0;
    if (id == TutorialGameState::kBasicDriving) {
        mCurrentTutorial = new TutorialBasicDrivingRace;
        info.mReverse = True;
        info.mTrackId = ETRACK_TUTORIAL;
        mCurrentTutorial->mTrackId = ETRACK_TUTORIAL;
    } else {
        QZK_ASSERT_MSG(false, "!!! \"Unsupported tutorial.\"");
    }
    GameLogicData* logic = GameLogicData::sm_instance;
    if (logic != nullptr) {
        // The game's start-up leaves the car and track tables to the first race.
        if (!logic->bindTables()) TRACE("Error! TutorialScene: no car and track tables for the lesson.\n");
        logic->getRaceSettings().init(info);
    }
    QZK_ASSERT_MSG(mCurrentTutorial != nullptr, "mCurrentTutorial != 0");
}

// The settings run first because the new world takes mCurrentTutorial as its race. gScene is
// pointed at this world so global users reach it. mWorldLoaded is false, so the ready flow's first
// prepareWorldForLoad keeps this freshly made world instead of rebuilding it. TransTo happens
// after every flow is registered with AddNewState.
void TutorialScene::EnterScene(RDataStreamShell&) {
    mFrontEndWanted = false;
    SetupTutorialSettings();
    mWorld = new QZTutorialScene;
    mWorld->mRace = mCurrentTutorial;
    mWorld->Initialize();
    gScene = mWorld;
    mWorldLoaded = false;
    for (TutorialFlow* flow : mFlows) AddNewState(*flow);
    TransTo(&TutorialReadyFlow::mTypeInfo);
    // The stand-in's clock, virtual in tests and host runs.
    Math3D::Random_Seed(static_cast<int>(sys::getGlobalTime()));
}

// On the first load mWorldLoaded is false, so the flag is only set. On a later load, such as after
// a restart, the old world is destroyed and a new one is built around the same race.
void TutorialScene::prepareWorldForLoad() {
    if (mWorldLoaded && mWorld != nullptr) {
        // A restart: a fresh world rather than a second load into the old one.
        mWorld->Destroy();
        // gScene is cleared only when it points at the world being deleted, so it never keeps a
        // pointer to freed memory.
        if (gScene == mWorld) gScene = nullptr;
        delete mWorld;
        mWorld = new QZTutorialScene;
        mWorld->mRace = mCurrentTutorial;
        mWorld->Initialize();
        gScene = mWorld;
    }
    mWorldLoaded = true;
}

// With mWorld null, Render, InputMsgHandler and ExitScene all skip the world.
// FrontEndReturn::Return answering false leaves mFrontEndWanted true, and Update then retries it
// on each frame.
void TutorialScene::AbandonLesson() {
    TRACE("Error! TutorialScene: the lesson cannot be loaded; no lesson, back to the front end.\n");
    if (mWorld != nullptr) {
        mWorld->Destroy();
        if (gScene == mWorld) gScene = nullptr;
        delete mWorld;
        mWorld = nullptr;
    }
    // Refused while the switch into the tutorial state is still going on:
    // asked again at each update.
    mFrontEndWanted = !FrontEndReturn::Return(0);
}

// The state machine exits first, so the current flow's ExitState runs while the world and race
// still exist. The world is deleted before the race because the world holds it as mRace.
void TutorialScene::ExitScene() {
    XStateMachine::ExitState();
    if (mWorld != nullptr) {
        mWorld->Destroy();
        if (gScene == mWorld) gScene = nullptr;
        delete mWorld;
        mWorld = nullptr;
    }
    delete mCurrentTutorial;
    mCurrentTutorial = nullptr;
}

// The pending front-end return is retried before the flows update. Update always reports true.
bool TutorialScene::Update(Fixed dt) {
    if (mFrontEndWanted) mFrontEndWanted = !FrontEndReturn::Return(0);
    UpdateState(dt);
    return true;
}

// Texturing is enabled before the world draws. The frame ends with depth testing and depth writes
// turned off.
void TutorialScene::Render() {
    BeginSceneFrame();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_TEXTURE_2D);
    if (mWorld != nullptr) mWorld->render();
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
}

// Only a key-down of the pause button acts, and only with a state and a race. The event is still
// reported as unhandled (false). The HUD flag set here is cleared by the pause menu's onCancel.
bool TutorialScene::InputMsgHandler(const InputMessage& msg) {
    if (msg.type != IMT_KEY_DOWN || msg.keys != BUTTON_PAUSE || mGameState == nullptr) return false;
    Race* race = mWorld != nullptr ? mWorld->getRace() : nullptr;
    if (race == nullptr) return false;
    race->setDriverPlayAnimAtCountDown();
    race->mHudHidden = 1;
    mGameState->PushScene(TutorialGameState::TGS_PAUSE, RA_RENDER, nullptr, nullptr);
    return false;
}

// The end page is pushed with RA_UPDATE_RENDER, while the pause menu uses RA_RENDER.
void TutorialScene::changeToEnd() {
    if (mGameState != nullptr) mGameState->PushScene(TutorialGameState::TGS_END, RA_UPDATE_RENDER, nullptr, nullptr);
}

// This relies on the ready flow being first in mFlows (see the constructor). An empty list skips
// the flow's restart.
void TutorialScene::restart() {
    TransTo(&TutorialReadyFlow::mTypeInfo);
    if (!mFlows.empty()) static_cast<TutorialReadyFlow*>(mFlows.front())->restart();
}
