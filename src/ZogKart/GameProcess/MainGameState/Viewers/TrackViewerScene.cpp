// The main game's free-fly viewer.
#include "ZogKart/GameProcess/MainGameState/Viewers/TrackViewerScene.h"

#include "General/Base/ScreenSize.h"
#include "General/InputSystem/InputManager.h"
#include "General/Math/Constants.h"
#include "General/RenderSystem/Camera/ArcBall.h"
#include "General/RenderSystem/Camera/FPSCamera.h"
#include "General/RenderSystem/Camera/Frustum.h"
#include "ZogKart/GameProcess/MainGameState/Viewers/ViewerCameraPad.h"

// The arc ball spans the whole screen. The projection uses a 45-degree field with near 0.1 and far
// 10000.
TrackViewerScene::TrackViewerScene()
    : mFrustum(new Frustum), mCamera(new FPSCamera(FPSCamera::AIRCRAFT)), mArcBall(new ArcBall) {
    mArcBall->width = kScreenWidth;
    mArcBall->height = kScreenHeight;
    mCamera->SetProjMatrixRH(Fixed(PI / 4), Fixed(kScreenWidth) / Fixed(kScreenHeight), Fixed(0.1f), Fixed(10000.0f));
}

TrackViewerScene::~TrackViewerScene() {
    // ExitScene releases any draw-call records still held before the camera parts are deleted.
    ExitScene();
    delete mFrustum;
    delete mCamera;
    delete mArcBall;
}

void TrackViewerScene::ExitScene() {
    for (DisplayListForGL::GraphicData* data : mDrawCalls) {
        // Each record is released before it is deleted. The list is then emptied, so a second call
        // does nothing.
        data->release();
        delete data;
    }
    mDrawCalls.clear();
}

bool TrackViewerScene::Update(Fixed dt) {
    // With dt 0.1 the step is 30 × 0.1 = 3 units for each held direction.
    const Fixed d = Fixed(kSpeed) * dt;
    const uint32_t held = InputManager::instance()->getGamePad().getCurrent();
    moveCameraByPad(*mCamera, held, d);
    return true;
}

bool TrackViewerScene::InputMsgHandler(const InputMessage& msg) {
    mCamera->FpsCameraProc(msg);
    return true;
}
