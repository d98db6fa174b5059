// Scene: drawing one race frame in its fixed order under the race camera,
// and the developer kart viewer's frame under a look-at view.
#include <GLES/gl.h>

#include "General/Debug/Assert.h"
#include "General/Math/Constants.h"
#include "General/Math/FxMtx.h"
#include "RacingEngine/Car/Parts/RaceWeapons.h"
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

// The current camera's perspective as the projection matrix.
void loadProjection(const Camera& camera) {
    MtxFx44 projection;
    MTX_PerspectiveW(camera.sine, camera.cosine, camera.aspect, camera.nearDist, camera.farDist, 4096, &projection);
    glMatrixMode(GL_PROJECTION);
    loadFx44(projection);
}

// The 4x3 view loaded as the model-view matrix, then pushed.
void loadAndPushView(const MtxFx43& view43) {
    MtxFx44 view;
    MTX_Identity44_(&view);
    MTX_Copy43To44_(&view43, &view);
    glMatrixMode(GL_MODELVIEW);
    loadFx44(view);
    glPushMatrix();
}

// The unit vector of v; the zero vector when v is shorter than one raw unit.
Math3D::vec3 unitOrZero(const Math3D::vec3& v) {
    const Fixed length = v.length();
    return length < EPSILON ? Math3D::vec3() : v * (REAL_ONE / length);
}

void popView() {
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

void setBillboardCamera() {
    if (CameraManager::mCameraList[CameraType_Race] != nullptr)
        BillboardRenderer::setCameraMatrix(CameraManager::mCameraList[CameraType_Race]->view);
}

}  // namespace

Camera& Scene::GetCurrentCamera() const {
    QZK_ASSERT_MSG(CameraManager::mCurrentCamera != nullptr, "MyCamera");
    return *CameraManager::mCurrentCamera;
}

void Scene::PreRenderScene() {
    const Camera& camera = GetCurrentCamera();
    loadProjection(camera);
    QZK_ASSERT_MSG(dynamic_cast<const RaceCamera*>(&camera) != nullptr, "RaceCameraRef");
    loadAndPushView(camera.view);
}

void Scene::PreRenderSceneForViewer(Math3D::vec3& eye, Math3D::vec3& target, Math3D::vec3& up) {
    loadProjection(GetCurrentCamera());
    const Math3D::vec3 z = unitOrZero(eye - target);
    const Math3D::vec3 x = unitOrZero(Math3D::cross(up, z));
    const Math3D::vec3 y = Math3D::cross(z, x);
    // Row r of the 4x3 view is column r of GL's matrix: the axes' r-th
    // components, then the translation.
    const Math3D::vec3 axes[3] = {x, y, z};
    MtxFx43 view;
    for (int c = 0; c < 3; ++c) {
        view.m[0][c] = axes[c].x.raw();
        view.m[1][c] = axes[c].y.raw();
        view.m[2][c] = axes[c].z.raw();
        view.m[3][c] = (-Math3D::dot(axes[c], eye)).raw();
    }
    loadAndPushView(view);
}

void Scene::PostRenderScene() { popView(); }

void Scene::PostRenderSceneForViewer() { popView(); }

void Scene::renderForViewer(Math3D::vec3& eye, Math3D::vec3& target, Math3D::vec3& up) {
    if (mSkipRender) return;
    setBillboardCamera();
    PreRenderSceneForViewer(eye, target, up);
    if (mTrack != nullptr) mTrack->render(&GetCurrentCamera());
    popView();
}

void Scene::render() {
    if (mSkipRender) return;
    setBillboardCamera();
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
    if (RaceWeapons* weapons = RaceWeapons::get()) weapons->render();
    if (mTrack != nullptr) mTrack->renderDynamicObject();
    glEnable(GL_CULL_FACE);
    mRace->renderHud();
    glDisable(GL_CULL_FACE);
    popView();
}
