// The bubble billboard around a shielded kart.
#include "ZogKart/GameObjects/PowerUp/BubbleShieldRenderer.h"

#include <GLES/gl.h>

#include "General/Debug/Assert.h"
#include "General/Math/FxArith.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Display/BillboardService.h"
#include "RacingEngine/Display/Camera/Camera.h"
#include "RacingEngine/Display/Camera/CameraManager.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "ZogKart/GameObjects/PowerUp/BubbleShield.h"
#include "ZogKart/GameObjects/PowerUp/SfxFrames.h"

// Frames shared by every renderer; the first one constructed while the list is empty loads them.
std::vector<NTTexture*> BubbleShieldRenderer::sTexture;
int BubbleShieldRenderer::sTexRef = 0;

BubbleShieldRenderer::BubbleShieldRenderer(Car* kart, TextureManager* textures) : mKart(kart) {
    if (sTexture.empty()) SfxFrames::load(textures, "bubbleshield", sTexture);
    ++sTexRef;
}

// Every renderer counts off, so the last one always drops the list (the
// textures stay with their manager).
BubbleShieldRenderer::~BubbleShieldRenderer() {
    if (sTexRef > 0) --sTexRef;
    if (sTexRef == 0) sTexture.clear();
}

void BubbleShieldRenderer::update(fx32 dt) {
    mTimer = fxa::add32(mTimer, dt);
    // A frame advances only once more than kFrameTime has gathered, and the timer then restarts at
    // 0 with the remainder dropped; with 0.05 s game frames the bubble advances every second
    // frame.
    if (mTimer <= kFrameTime) return;
    mTimer = 0;
    mFrame = SfxFrames::next(mFrame, int(sTexture.size()));
}

VecFx32 BubbleShieldRenderer::GetPosition() const {
    const Vector3Fx kart = mKart != nullptr ? mKart->mPosition : Vector3Fx();
    const Camera* camera = CameraManager::mCurrentCamera;
    if (camera == nullptr) return kart;
    // v points from the kart to the camera; right is world up (4096 = 1.0) crossed with v, and up
    // is v crossed with right, which gives the view's own up.
    Vector3Fx v = Vector3Fx(camera->position) - kart;
    v.normalize();
    Vector3Fx right = Vector3Fx(0, 4096, 0).crossProduct(v);
    right.normalize();
    Vector3Fx up = v.crossProduct(right);
    up.normalize();
    // For example, a camera straight behind on level ground gives a backward v and a vertical up,
    // so the bubble sits 3.2 towards the eye and 0.6 higher.
    return kart + v * kTowardsEye + up * kAbove;
}

BillboardScale BubbleShieldRenderer::GetScale() const {
    const int driver = mKart != nullptr ? int(mKart->getDriverType()) : -1;
    // An unknown driver or a null kart asserts and returns a zero scale, which draws nothing
    // visible.
    if (driver < 0 || driver >= BubbleShield::kDriverTypes) {
        QZK_ASSERT_MSG(false, "0");
        return {0, 0};
    }
    return {BubbleShield::BubbleSize[driver].width, BubbleShield::BubbleSize[driver].height};
}

uint32_t BubbleShieldRenderer::GetTextureId() const { return SfxFrames::glName(sTexture, mFrame); }

void BubbleShieldRenderer::render() {
    BillboardService* service = gScene != nullptr ? gScene->mBillboardService : nullptr;
    if (service == nullptr || sTexture.empty()) return;
    // The blend state is saved and restored so later drawing is unchanged; depth writes are off
    // while drawing so the bubble hides nothing behind it.
    const bool blend = glIsEnabled(GL_BLEND) == GL_TRUE;
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    service->RenderAsBillboardAdvance(*this);
    glDepthMask(GL_TRUE);
    if (!blend) glDisable(GL_BLEND);
}
