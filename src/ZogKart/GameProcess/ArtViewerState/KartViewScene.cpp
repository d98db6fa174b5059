// The art viewer's kart viewer.
#include "ZogKart/GameProcess/ArtViewerState/KartViewScene.h"

#include <GLES/gl.h>

#include <cstdio>

#include "General/Base/ScreenSize.h"
#include "General/Debug/Trace.h"
#include "General/InputSystem/InputManager.h"
#include "General/Math/Math3DMatrix.h"
#include "General/RenderSystem/Camera/ArcBall.h"
#include "General/RenderSystem/Font/XFontManager.h"
#include "General/RenderSystem/GL/GLPort.h"
#include "General/RenderSystem/GL/SceneFrame.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Car/CarController.h"
#include "RacingEngine/Car/DriverFigure/CarDriver.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Display/Camera/CameraManager.h"
#include "RacingEngine/Display/Camera/FreeCamera.h"
#include "RacingEngine/Display/CarPart/CarRenderInfoMgr.h"
#include "RacingEngine/Display/TextureAnimator.h"
#include "RacingEngine/Display/TextureManager.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Model/AnimatedModel/AnimBanks.h"
#include "ZogKart/GameProcess/ArtViewerState/ArtViewCamera.h"

namespace {

// These are bit masks on the pad's state: processInput tests the held and released words bit by
// bit. InputMsgHandler instead compares msg.keys with one mask exactly, so a chord such as A with
// Left does not count as A there.
constexpr uint32_t kUp = 1, kDown = 2, kRight = 4, kLeft = 8, kA = 16, kB = 32, kHome = 256;
constexpr int kQuestionFont = 0, kActionFont = 2;
constexpr int kNone = -1;

// One row of the action table: the name, the driver state requested every
// frame while the action plays (a second one after it for "Happy") and the
// state requested once when the viewer leaves the action.
struct KartActionRow {
    KartAction action;
    const char* name;
    int playing;
    int playingThen;
    int left;
};

// Rows must stay in KartAction order, because mActionIndex and the KartAction values both index
// this table directly. Boost requests no state at all, so choosing or leaving it changes nothing
// in the driver.
const KartActionRow kat[KA_COUNT] = {
    {KA_GO_STRAIGHT, "Go Straight", 1, kNone, kNone},
    {KA_TURN_LEFT, "Turn Left", 2, kNone, 1},
    {KA_TURN_RIGHT, "Turn Right", 3, kNone, 1},
    {KA_BACK_MOVE, "Back Move", 4, kNone, 5},
    {KA_HAPPY, "Happy", 7, 1, kNone},
    {KA_JUMP, "Jump", 8, kNone, kNone},
    {KA_BRAKE, "Brake", 9, kNone, 10},
    {KA_BOOST, "Boost", kNone, kNone, kNone},
    {KA_IN_AIR, "In Air", 11, kNone, 12},
    {KA_BE_HITTED, "Be Hitted", 13, kNone, 1},
    {KA_VICTORY, "Victory", 14, kNone, 1},
    {KA_LOSS, "Loss", 15, kNone, 1},
};

// The banks' room in the viewer: models, actions, skeletons.
constexpr int kModelRoom = 10, kActionRoom = 100, kSkeletonRoom = 10;

// The 20.12 matrix as the 16.16 of the graphics library.
void multFixed(const Math3D::mat4& m) {
    GLfixed v[16];
    // Shifting the raw value left by 4 moves 12 fraction bits to 16. For example, 1.0 is raw 4096
    // in the matrix and becomes 65536 for glMultMatrixx.
    for (int i = 0; i < 16; ++i) v[i] = GLfixed(uint32_t(m[i].raw()) << 4);
    glMultMatrixx(v);
}

}  // namespace

KartViewScene::KartViewScene() : mArcBall(new ArcBall) {
    // The arc-ball is sized to the whole screen, so drags are measured across the full screen.
    mArcBall->width = kScreenWidth;
    mArcBall->height = kScreenHeight;
}

KartViewScene::~KartViewScene() {
    // UnInit frees the car and animation banks first. The three managers are deleted after it;
    // once ExitScene has run they are already null.
    UnInit();
    delete mCarRenderInfoMgr;
    delete mTextureManager;
    delete mTextureAnimator;
    delete mArcBall;
}

const char* KartViewScene::ActionName(int action) {
    return action >= 0 && action < KA_COUNT ? kat[action].name : nullptr;
}

void KartViewScene::EnterScene(RDataStreamShell&) {
    mCamera = dynamic_cast<FreeCamera*>(CameraManager::mCurrentCamera);
    if (mCamera != nullptr)
        mCamera->SetProjMatrixRH(fx32(3217), fx32(int64_t(kScreenWidth) * 4096 / kScreenHeight), fx32(410),
                                 fx32(10000 * 4096));
    CreateTextureManager();
    // The render-info manager is initialised with the texture manager made on the line before, so
    // CreateTextureManager must run first.
    mCarRenderInfoMgr = new CarRenderInfoMgr;
    mCarRenderInfoMgr->init(mTextureManager);
    Init();
}

void KartViewScene::CreateTextureManager() {
    delete mTextureManager;
    delete mTextureAnimator;
    mTextureAnimator = new TextureAnimator;
    mTextureManager = new TextureManager(mTextureAnimator);
}

void KartViewScene::Init() {
    mArcBall->Reset();
    // Every Init puts the camera back in the same place, so switching karts also resets the view
    // along with the arc-ball.
    if (mCamera != nullptr) {
        mCamera->setAll(VecFx32{0, 4096, 4 * 4096}, VecFx32{0, 0, 4096}, VecFx32{0, 4096, 0}, VecFx32{4096, 0, 0});
        mCamera->calculate();
    }
    Car::sInitCommonParameters();
    // Car's shared parameters and the controller's frame counter are reset before a new car is
    // built.
    CarController::sFrameIdCount = 0;
    LoadAnimation();
    LoadCar();
    mQuestionShown = 0;
    mLeftLatch = mRightLatch = mPlaying = false;
}

void KartViewScene::LoadAnimation() {
    // Any banks left from earlier are destroyed before new ones are sized. mBanksMade records that
    // UnInit must destroy the new ones.
    anim::destroyBanks();
    mBanksMade = true;
    anim::AnimModelBank::sCreateInstance()->initSpace(kModelRoom);
    anim::ActionBank::sCreateInstance()->initSpace(kActionRoom);
    anim::SkeletonBank::sCreateInstance()->initSpace(kSkeletonRoom);
    const SResource* root = SResources::sResource != nullptr ? SResources::sResource->getRoot() : nullptr;
    const SResource* drivers = root != nullptr ? root->getResource(MemberName("driveranimations")) : nullptr;
    // Without it the kart is still shown: its driver then only moves its states.
    if (drivers == nullptr) TRACE("Warning: dynamicRes for drivers does not exist\n");
    CarDriver::preLoad();
}

void KartViewScene::LoadCar() {
    // The race settings go back to their defaults before the car is built.
    if (GameLogicData::sm_instance != nullptr) GameLogicData::sm_instance->getRaceSettings().defaultSet();
    SCarPart part;
    // The kart model is the one the driver-info table gives for the current driver.
    part.mCarId = int32_t(CarDriverInfo::mDriverInfo[mDriver].mCarId);
    mCar = new Car;
    // The driver first, as in a race: the kart's behaviour states take it
    // at their set-up.
    mCar->initDriverForArtTool(CarDriverInfo::DriverType(mDriver), mTextureManager);
    mCar->initForArtTool(mCarRenderInfoMgr, 0, part, Car::TYPE_PLAYER, 0);
    mCarDriver = mCar->mDriver;
    // The driver starts going straight, and the action row is reset to match it.
    if (mCarDriver != nullptr) mCarDriver->changeState(CarDriver::DS_GOSTRAIGHT);
    mActionIndex = KA_GO_STRAIGHT;
}

void KartViewScene::UnInit() {
    delete mCar;
    mCar = nullptr;
    // Textures are released and the animator is cleared, but neither object is deleted.
    // ChangeToNextKart's Init reuses them, and only ExitScene and the destructor delete them.
    if (mTextureManager != nullptr) mTextureManager->releaseAll();
    if (mTextureAnimator != nullptr) mTextureAnimator->Clear();
    mCarDriver = nullptr;
    if (mBanksMade) anim::destroyBanks();
    mBanksMade = false;
}

void KartViewScene::ExitScene() {
    // The car is built on the render-info manager and the textures, so it goes first; the managers
    // are then freed and their pointers nulled.
    UnInit();
    if (mCarRenderInfoMgr != nullptr) mCarRenderInfoMgr->exit();
    delete mCarRenderInfoMgr;
    mCarRenderInfoMgr = nullptr;
    delete mTextureAnimator;
    mTextureAnimator = nullptr;
    delete mTextureManager;
    mTextureManager = nullptr;
}

void KartViewScene::ChangeToNextKart() {
    UnInit();
    // The driver wraps around; for example, driver 6 plus 1 is 7, and 7 % 7 gives driver 0.
    mDriver = (mDriver + 1) % kDriverCount;
    Init();
}

bool KartViewScene::Update(Fixed dt) {
    if (mCarDriver != nullptr) mCarDriver->update(dt.raw());
    // While not playing, Go Straight's state 1 is requested every frame. While playing, the
    // current row's states are requested, for example 7 then 1 for Happy.
    const KartAction a = mPlaying ? kat[mActionIndex].action : KA_GO_STRAIGHT;
    UpdateAction(a, a);
    return true;
}

void KartViewScene::UpdateAction(KartAction previous, KartAction next) {
    if (mCarDriver == nullptr) return;
    // An equal pair means "still playing", not a change of action. This is also how A's release on
    // Go Straight ends up requesting state 1 again.
    if (previous == next) {
        const KartActionRow& row = kat[previous];
        if (row.playing != kNone) mCarDriver->changeState(CarDriver::DriverState(row.playing));
        if (row.playingThen != kNone) mCarDriver->changeState(CarDriver::DriverState(row.playingThen));
        return;
    }
    if (kat[previous].left != kNone) {
        mCarDriver->changeState(CarDriver::DriverState(kat[previous].left));
        // The driver's table may turn the request away (leaving "Loss" while
        // the driver goes straight): there is then nothing to apply.
        if (mCarDriver->getNextState() != CarDriver::DS_NONE) mCarDriver->processStateChange();
    }
    // Entering Happy sends the driver straight first.
    if (next == KA_HAPPY) mCarDriver->changeState(CarDriver::DS_GOSTRAIGHT);
}

void KartViewScene::stepAction(int delta) {
    const KartAction old = kat[mActionIndex].action;
    // Adding KA_COUNT keeps the sum non-negative before the modulo. From row 0, a step of -1 gives
    // (0 - 1 + 12) % 12 = 11, which is Loss; from row 11, +1 gives 0.
    mActionIndex = (mActionIndex + delta + KA_COUNT) % KA_COUNT;
    UpdateAction(old, kat[mActionIndex].action);
}

void KartViewScene::processInput() {
    const GamePad& pad = InputManager::instance()->getGamePad();
    const uint32_t held = pad.getCurrent(), released = pad.getReleased();
    // Only one branch runs per call. A latch lets a held left or right step once, until that key's
    // release clears it.
    if ((held & kLeft) != 0 && !mLeftLatch) {
        mLeftLatch = true;
        stepAction(-1);
    } else if ((held & kRight) != 0 && !mRightLatch) {
        mRightLatch = true;
        stepAction(1);
    } else if ((held & kB) != 0) {
        mPlaying = false;
    } else if ((held & kA) != 0) {
        mPlaying = true;
    } else if ((held & (kUp | kDown)) != 0) {
    } else if ((released & kLeft) != 0) {
        mLeftLatch = false;
    } else if ((released & kRight) != 0) {
        mRightLatch = false;
    } else if ((released & kA) != 0) {
        mPlaying = false;
        // Releasing A leaves the current action for Go Straight, applying the row's leaving state
        // at once.
        UpdateAction(kat[mActionIndex].action, KA_GO_STRAIGHT);
    }
}

bool KartViewScene::InputMsgHandler(const InputMessage& msg) {
    // While the question is shown, neither the pad nor drags reach the kart.
    if (mQuestionShown == 0) {
        processInput();
        mArcBall->MsgProcForArtTool(msg);
    }
    // A release of the home key toggles the question. That message is a key-up, so it returns on
    // the next line before A or B are checked.
    if (msg.type == IMT_KEY_UP && msg.keys == kHome) mQuestionShown = mQuestionShown == 0 ? 1 : 0;
    if (mQuestionShown == 0 || msg.type != IMT_KEY_DOWN) return true;
    if (msg.keys == kA) {
        // A switches to the next kart and closes the question; B only closes it.
        ChangeToNextKart();
        mQuestionShown = 0;
    } else if (msg.keys == kB) {
        mQuestionShown = 0;
    }
    return true;
}

void KartViewScene::Render() {
    BeginSceneFrame();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    if (mCamera != nullptr) ArtViewCamera::applyCamera(*mCamera);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // The arc-ball's rotation and translation become the model matrix. The push and pop keep the
    // camera's matrix intact for later drawing.
    multFixed(Math3D::mul(mArcBall->GetRotMatrix(), mArcBall->translation));
    if (mCar != nullptr) mCar->getRenderer().renderForArtTool();
    glPopMatrix();

    // Text is laid out on a fixed 320 by 240 area, whatever the screen size: the question sits at
    // the top, and the action reads as, for example, "< Go Straight >" centred near the bottom.
    XFontManager::begin(0, 0, 320, 240);
    glDisable(GL_DEPTH_TEST);
    glColor4ub(255, 255, 255, 255);
    if (mQuestionShown != 0) {
        XFontManager::instance()->drawStringInBox(kQuestionFont, 0, 30, kQuestion, 300);
    } else {
        char text[64];
        std::snprintf(text, sizeof text, "< %s >", kat[mActionIndex].name);
        XFontManager::instance()->drawStringCenter(kActionFont, 160, 220, text);
    }
    XFontManager::end();
    // The frame ends with identity matrices, texturing on, and depth testing and writing off.
    glEnable(GL_TEXTURE_2D);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
}
