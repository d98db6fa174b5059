// The main game scene: the race's set-up, frame, drawing and tear-down.
#include "ZogKart/GameProcess/MainGameState/MainGameRaceScene.h"

#include <GLES/gl.h>

#include "General/Debug/Assert.h"
#include "General/Debug/Trace.h"
#include "General/InputSystem/InputManager.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Car/DriverFigure/CarDriver.h"
#include "RacingEngine/Common/SR_Random.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Race/Setup/MenuInfo.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/RaceFacts.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/ShuffleClock.h"
#include "ZogKart/GameProcess/MainGameState/FrontEndReturn.h"
#include "ZogKart/GameProcess/MainGameState/InGamePauseMenu.h"
#include "ZogKart/GameProcess/MainGameState/MainGameState.h"
#include "ZogKart/GameProcess/MainGameState/RaceFlows.h"
#include "ZogKart/Race/QZRace.h"
#include "ZogKart/Race/QZRacingScene.h"

namespace MainGame {

namespace {

// Binds the game logic data's car and track tables when start-up left them
// unbound; false when the resource tree has no such tables.
bool bindLogicTables(GameLogicData& logic) {
    // The tables count as bound when car 0 has a resource. init runs only when the root holds both
    // "cars" and "tracks".
    if (logic.getCarRes(0) != nullptr) return true;
    const SResource* root = SResources::sResource != nullptr ? SResources::sResource->getRoot() : nullptr;
    if (root == nullptr || root->getResource(MemberName("cars")) == nullptr ||
        root->getResource(MemberName("tracks")) == nullptr)
        return false;
    logic.init();
    return true;
}

}  // namespace

// The order is ready, racing, finished. RestartRace relies on the ready flow being first.
MainGameScene::MainGameScene() {
    mFlows.push_back(new ReadyRaceFlow(*this));
    mFlows.push_back(new InRacingRaceFlow(*this));
    mFlows.push_back(new FinishedRaceFlow(*this));
}

MainGameScene::~MainGameScene() {
    // tearDownRace checks each pointer, so this works whether or not a race is still set up.
    tearDownRace();
    for (RaceFlow* flow : mFlows) delete flow;
}

bool MainGameScene::ConfigRaceSetting() {
    GameLogicData* logic = GameLogicData::sm_instance;
    if (mGameState == nullptr || logic == nullptr || !bindLogicTables(*logic)) {
        TRACE("Error! MainGameScene: no game logic data to set a race up.\n");
        return false;
    }
    const MenuInfo info = *mGameState->GetMenuInfo();
    // The track is checked before the race is made, so a refused set-up leaves mCurrentRace null.
    if (logic->getTrackRes(info.mTrackId) == nullptr) {
        TRACE("Error! MainGameScene: track %d has no resource; no race.\n", int(info.mTrackId));
        return false;
    }
    logic->getRaceSettings().init(info);
    mCurrentRace = new QZRace(RT_TARGET_WORD);
    mCurrentRace->load(nullptr);
    mCurrentRace->mTrackId = info.mTrackId;
    return true;
}

void MainGameScene::EnterScene(RDataStreamShell&) {
    // A refused set-up is torn down and sent to the front end. No scene, flows or seed are set up.
    if (!ConfigRaceSetting()) {
        tearDownRace();
        ReturnToFrontEnd();
        return;
    }
    mWorldScene = new QZRacingScene;
    mWorldScene->mRace = mCurrentRace;
    mWorldScene->Initialize();
    // Only one race scene may be current. The tear-down clears gScene only when it is this
    // scene's.
    QZK_ASSERT_MSG(gScene == nullptr, "gScene == 0");
    gScene = mWorldScene;
    SetRaceFacts(&mRaceFacts);
    // The flows must be added before TransTo can name the ready flow.
    for (RaceFlow* flow : mFlows) AddNewState(*flow);
    TransTo(&ReadyRaceFlow::mTypeInfo);
    // The race's draws (the computer karts' wander and power-up delays)
    // start from the wall-clock second.
    Random::sSeed(ShuffleClock::seconds());
}

void MainGameScene::ExitScene() {
    ExitState();
    tearDownRace();
}

void MainGameScene::tearDownRace() {
    // The race facts are cleared only while they are still this scene's, so facts set by someone
    // else are left alone.
    if (GetRaceFacts() == &mRaceFacts) SetRaceFacts(nullptr);
    // Destroy runs before the delete, and both pointers are nulled so a second tear-down does
    // nothing.
    if (mWorldScene != nullptr) {
        mWorldScene->Destroy();
        if (gScene == mWorldScene) gScene = nullptr;
        delete mWorldScene;
        mWorldScene = nullptr;
    }
    delete mCurrentRace;
    mCurrentRace = nullptr;
}

bool MainGameScene::Update(Fixed dt) {
    UpdateState(dt);
    return true;
}

bool MainGameScene::InputMsgHandler(const InputMessage& msg) {
    // Only a key-down of exactly the pause key opens the menu.
    if (msg.type == IMT_KEY_DOWN && msg.keys == BUTTON_PAUSE) openPauseMenu();
    return false;
}

void MainGameScene::openPauseMenu() {
    if (mGameState == nullptr || mCurrentRace == nullptr) return;
    auto* menu = dynamic_cast<InGamePauseMenu*>(mGameState->GetStaticScene(EMGS_PAUSE));
    if (menu == nullptr) return;
    mCurrentRace->setDriverPlayAnimAtCountDown();
    mCurrentRace->mHudHidden = 1;
    // mOpenedFrom is set only when the push is accepted. A refused push still leaves the driver
    // pose and the hidden heads-up display as set above.
    if (!mGameState->PushScene(EMGS_PAUSE, RA_RENDER, nullptr, nullptr)) return;
    menu->mOpenedFrom = InGamePauseMenu::kOverRace;
}

void MainGameScene::RestartRace() {
    if (mWorldScene == nullptr) return;
    TransTo(&ReadyRaceFlow::mTypeInfo);
    // mFlows.front() is the ReadyRaceFlow, by the constructor's order.
    static_cast<ReadyRaceFlow*>(mFlows.front())->Restart();
}

void MainGameScene::Render() {
    // Each frame clears depth and resets both matrices before drawing the 3D race. Depth testing
    // and writing are switched off again at the end for whatever draws next.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glClearDepthf(1.0f);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisable(GL_TEXTURE_2D);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_TEXTURE_2D);
    // The race is drawn once the ready flow has loaded its track.
    if (mWorldScene != nullptr && mWorldScene->mTrack != nullptr) mWorldScene->render();
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
}

// Return scene 0: the main menu page alone.
void MainGameScene::ReturnToFrontEnd() { FrontEndReturn::Return(0); }

}  // namespace MainGame
