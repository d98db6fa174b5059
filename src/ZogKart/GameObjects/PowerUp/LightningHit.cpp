// The lightning billboard on a struck kart.
#include "ZogKart/GameObjects/PowerUp/LightningHit.h"

#include "General/Math/FxArith.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Display/BillboardService.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "ZogKart/GameObjects/PowerUp/SfxFrames.h"

// Frames shared by every instance; the first one loads them while the list is empty, and they are
// dropped when the count returns to 0.
std::vector<NTTexture*> LightningHit::sTexture;
int LightningHit::sTexRef = 0;

LightningHit::LightningHit(Car* kart, TextureManager* textures) : mKart(kart) {
    if (sTexture.empty()) SfxFrames::load(textures, "lightninghit", sTexture);
    ++sTexRef;
}

LightningHit::~LightningHit() {
    if (sTexRef > 0) --sTexRef;
    if (sTexRef == 0) sTexture.clear();
}

void LightningHit::Update(fx32 dt) {
    mFrameTimer = fxa::add32(mFrameTimer, dt);
    // A frame advances once more than kFrameTime has gathered, and the timer restarts at 0.
    if (mFrameTimer > kFrameTime) {
        mFrameTimer = 0;
        ++mFrame;
    }
    mDarkTimer = fxa::add32(mDarkTimer, dt);
    if (mDarkTimer > kDarkTime) {
        mDarkTimer = 0;
        // Darkness toggles every kDarkTime, so the kart flashes between dark and normal.
        mDark = mDark != 0 ? 0 : 1;
        if (mKart != nullptr) mKart->set_dark(mDark != 0);
    }
    // The wrap is checked after advancing so mFrame stays within the frames; with no frames it
    // stays 0.
    if (mFrame >= int(sTexture.size())) mFrame = 0;
}

void LightningHit::Render() {
    BillboardService* service = gScene != nullptr ? gScene->mBillboardService : nullptr;
    if (service != nullptr && !sTexture.empty()) service->RenderAsBillboardImmediately(*this);
}

// A null kart puts the billboard at the origin.
VecFx32 LightningHit::GetPosition() const { return mKart != nullptr ? mKart->mPosition : VecFx32{0, 0, 0}; }

uint32_t LightningHit::GetTextureId() const { return SfxFrames::glName(sTexture, mFrame); }
