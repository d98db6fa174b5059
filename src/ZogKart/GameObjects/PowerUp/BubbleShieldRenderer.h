// BubbleShieldRenderer: the bubble the kart renderer draws around a
// shielded kart: a flip-book billboard of the resource tree's
// "sfx"/"bubbleshield" frames (a frame once more than 0.066 s gathered),
// sized per driver, floating in front of the kart towards the viewer. The
// frames are shared by all renderers and dropped with the last one; without
// frames nothing is drawn.
#pragma once
#include <vector>

#include "RacingEngine/Display/CarRender/CarPowerUpLooks.h"
#include "RacingEngine/Display/IBillboardRenderInterface.h"

class Car;
class TextureManager;
struct NTTexture;

class BubbleShieldRenderer : public IBillboardRenderInterface, public CarEffectLook {
public:
    static constexpr fx32 kFrameTime = 272;     // 0.066 s
    static constexpr fx32 kTowardsEye = 13107;  // 3.2
    static constexpr fx32 kAbove = 2458;        // 0.6

    BubbleShieldRenderer(Car* kart, TextureManager* textures);
    ~BubbleShieldRenderer() override;
    BubbleShieldRenderer(const BubbleShieldRenderer&) = delete;
    BubbleShieldRenderer& operator=(const BubbleShieldRenderer&) = delete;

    void update(fx32 dt) override;
    void reset() {
        mFrame = 0;
        mTimer = 0;
    }
    // Blended, without depth writes, through the race scene's billboard
    // service turned to the eye; blending back off if it was off.
    void render() override;

    // The kart's position moved 3.2 towards the current camera and 0.6 up
    // across the view (the kart's own position without a camera).
    VecFx32 GetPosition() const override;
    // The size of the kart's driver; another driver type stops on "0".
    BillboardScale GetScale() const override;
    uint32_t GetTextureId() const override;
    BillboardUV GetTextureUV() const override { return {0, 0, 4096, 4096}; }

    int frameIndex() const { return mFrame; }

    static std::vector<NTTexture*> sTexture;
    static int sTexRef;

private:
    Car* mKart;
    int mFrame = 0;
    fx32 mTimer = 0;
};
