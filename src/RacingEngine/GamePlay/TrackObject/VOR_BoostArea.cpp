// VOR_BoostArea: the hit, the boost, visibility and drawing the pad.
#include "RacingEngine/GamePlay/TrackObject/VOR_BoostArea.h"

#include <GLES/gl.h>

#include <cstring>

#include "General/Debug/Trace.h"
#include "General/Math/FxMtx.h"
#include "General/RenderSystem/DisplayList/DisplayListForGL.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Display/Camera/Camera.h"
#include "RacingEngine/Display/Camera/CameraManager.h"
#include "RacingEngine/Display/DisplayList.h"
#include "RacingEngine/Display/ModelQuads.h"
#include "RacingEngine/Display/QuadRenderService.h"
#include "RacingEngine/Race/Scene/Scene.h"

namespace {
// The pad floats 0.2 above the road.
constexpr fx32 kPadLift = 819;

}  // namespace

CollideResult VOR_BoostArea::collide(CollideObject* other) {
    CollideResult r;
    // An airborne kart over the pad gives no hit, and neither does any object that is not inside.
    if (!isKartInside(other) || !static_cast<Car*>(other)->mBehavior.mOnGround) return r;
    r.mReceiver = this;
    r.mOther = other;
    r.mHit = True;
    return r;
}

void VOR_BoostArea::onCollide(CollideInfo& info) {
    if (mResources == nullptr || info.mCollideObject == nullptr || info.mCollideObject->getClass() != ECO_Car) return;
    // The class check above is what makes this cast hold. A pad without resources never boosts.
    static_cast<Car*>(info.mCollideObject)->mBehavior.beginBoost(mResources->mBoostTime, False, True);
}

void VOR_BoostArea::update(fx32) {
    const Camera* camera = CameraManager::mCurrentCamera;
    // The radius is the larger side. A 3.0 by 8.0 pad tests a sphere of 8.0, wider than its
    // half-diagonal. With no current camera the pad stays hidden.
    const fx32 radius = mWidth > mLength ? mWidth : mLength;
    mIsVisible = camera != nullptr ? camera->testSphereInFrustum(mPosition, radius, FarPlane_Medium) : False;
}

Boolean VOR_BoostArea::init(const SResource* entry, TextureManager* textures) {
    if (!VOR_StaticAreaTrackObject::init(entry, textures)) return False;
    const auto& m = mRoadFrame.m;
    // The frame's second row is the pad's up axis. On a flat road it is (0, 1, 0), and mNormalY is
    // then 4096, which is 1.0.
    mNormal = Vector3Fx(m[1][0], m[1][1], m[1][2]);
    mNormalY = mNormal.dotProduct(Vector3Fx::UNIT_Y);
    // reset runs only after the placement has been accepted.
    reset();
    return True;
}

void VOR_BoostArea::padMatrix(const MtxFx44& modelView, MtxFx44& out) const {
    const auto& f = mRoadFrame.m;
    MtxFx44 scale, frame, move;
    // 4096 is 1.0, so the unit pad keeps its height and is stretched to width by length.
    MTX_Scale44_(&scale, mWidth, 4096, mLength);
    frame = MtxFx44{{{f[0][0], f[0][1], f[0][2], 0},
                     {f[1][0], f[1][1], f[1][2], 0},
                     {f[2][0], f[2][1], f[2][2], 0},
                     {0, 0, 0, 4096}}};
    MTX_Translate44(&move, mPosition.x, fxa::add32(mPosition.y, kPadLift), mPosition.z);
    // Each concat multiplies the running product on the right, reusing out as both input and
    // output. The scale therefore acts first on the pad's vertices and the model view last.
    MTX_Concat44(&scale, &frame, &out);
    MTX_Concat44(&out, &move, &out);
    MTX_Concat44(&out, &modelView, &out);
}

void VOR_BoostArea::render() {
    // A hidden pad, or one without resources, queues nothing.
    if (!mIsVisible || mResources == nullptr) return;
    QuadRenderService* quads = gScene != nullptr ? gScene->mQuadRenderService : nullptr;
    if (quads == nullptr) {
        TRACE("Boost area: mQuadRenderService missing, pad not drawn\n");
        return;
    }
    MtxFx44 modelView;
    // The current model view is read at draw time, so the pad follows the camera of this frame.
    currentModelView(modelView);
    MtxFx44 m;
    padMatrix(modelView, m);
    renderModelQuads(mResources->mModel, m, *quads, "Boost area: pad");
}
