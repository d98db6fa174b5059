// Scene: drawing one race frame in its fixed order under the race camera.
#include <GLES/gl.h>

#include "General/Debug/Assert.h"
#include "General/Math/FxMtx.h"
#include "RacingEngine/Display/BillboardRenderer.h"
#include "RacingEngine/Display/BillboardService.h"
#include "RacingEngine/Display/Camera/CameraManager.h"
#include "RacingEngine/Display/Camera/RaceCamera.h"
#include "RacingEngine/Display/QuadRenderService.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "RacingEngine/Track/Track.h"

namespace {

// A 20.12 matrix loaded into the current GL matrix in 16.16.
void loadFx44(const MtxFx44& m) {
    GLfixed v[16];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) v[r * 4 + c] = GLfixed(uint32_t(m.m[r][c]) << 4);
    glLoadMatrixx(v);
}

}  // namespace

Camera& Scene::GetCurrentCamera() const {
    QZK_ASSERT_MSG(CameraManager::mCurrentCamera != nullptr, "MyCamera");
    return *CameraManager::mCurrentCamera;
}

void Scene::PreRenderScene() {
    const Camera& camera = GetCurrentCamera();
    MtxFx44 projection;
    MTX_PerspectiveW(camera.sine, camera.cosine, camera.aspect, camera.nearDist, camera.farDist, 4096, &projection);
    glMatrixMode(GL_PROJECTION);
    loadFx44(projection);
    QZK_ASSERT_MSG(dynamic_cast<const RaceCamera*>(&camera) != nullptr, "RaceCameraRef");
    MtxFx44 view;
    MTX_Identity44_(&view);
    MTX_Copy43To44_(&camera.view, &view);
    glMatrixMode(GL_MODELVIEW);
    loadFx44(view);
    glPushMatrix();
}

void Scene::render() {
    if (mSkipRender) return;
    if (CameraManager::mCameraList[CameraType_Race] != nullptr)
        BillboardRenderer::setCameraMatrix(CameraManager::mCameraList[CameraType_Race]->view);
    PreRenderScene();
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    if (mTrack != nullptr) mTrack->render(&GetCurrentCamera());
    mRace->render();
    if (mBillboardService != nullptr) mBillboardService->Render();
    if (mQuadRenderService != nullptr) mQuadRenderService->Render();
    mRace->renderKart();
    mRace->renderKartTransparentSFX();
    if (mTrack != nullptr) mTrack->renderDynamicObject();
    glEnable(GL_CULL_FACE);
    mRace->renderHud();
    glDisable(GL_CULL_FACE);
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}
