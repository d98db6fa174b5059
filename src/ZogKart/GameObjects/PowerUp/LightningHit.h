// LightningHit: the lightning billboard on a kart struck by the scepter
// (or whose lightning-hit timer runs): a flip-book of the resource tree's
// "sfx"/"lightninghit" frames at the kart, a frame once more than 0.05 s
// gathered, while the kart's dark look is switched off and on every 0.1 s
// (off first). The kart renderer owns one per kart and drives it only while
// the look shows, so it resumes where it stopped. The frames are shared by
// all of them and dropped with the last one; without frames nothing is drawn.
#pragma once
#include <cstdint>
#include <vector>

#include "RacingEngine/Display/CarRender/CarPowerUpLooks.h"
#include "RacingEngine/Display/IBillboardRenderInterface.h"

class Car;
class TextureManager;
struct NTTexture;

class LightningHit : public IBillboardRenderInterface, public CarEffectLook {
public:
    static constexpr fx32 kFrameTime = 204;  // 0.05 s
    static constexpr fx32 kDarkTime = 409;   // 0.1 s
    static constexpr fx32 kSize = 28672;     // 7.0

    LightningHit(Car* kart, TextureManager* textures);
    ~LightningHit() override;
    LightningHit(const LightningHit&) = delete;
    LightningHit& operator=(const LightningHit&) = delete;

    void Update(fx32 dt);
    // At once through the race scene's billboard service; nothing without
    // a scene or frames.
    void Render();
    void update(fx32 dt) override { Update(dt); }
    void render() override { Render(); }

    VecFx32 GetPosition() const override;
    BillboardScale GetScale() const override { return {kSize, kSize}; }
    uint32_t GetTextureId() const override;
    BillboardUV GetTextureUV() const override { return {0, 0, 4096, 4096}; }

    int frameIndex() const { return mFrame; }
    uint8_t dark() const { return mDark; }

    static std::vector<NTTexture*> sTexture;
    static int sTexRef;

private:
    Car* mKart;
    fx32 mFrameTimer = 0;
    fx32 mDarkTimer = 0;
    uint8_t mDark = 1;
    int mFrame = 0;
};
