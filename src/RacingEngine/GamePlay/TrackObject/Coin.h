// Coin: a coin on the track (class 20), a camera-facing sprite. A kart
// that drives through it collects it: the collect animation plays and the
// coin is gone; the local player's kart pays one coin into the running
// race's transaction of the coin bank. Coins come back when the player
// finishes a lap and when all objects are reset.
#pragma once
#include <cstdint>

#include "RacingEngine/Display/IBillboardRenderInterface.h"
#include "RacingEngine/GamePlay/TrackObject/CoinResource.h"
#include "RacingEngine/Track/TrackObject.h"

class Scene;

class Coin : public TrackObject, public IBillboardRenderInterface {
public:
    enum State : int32_t { Ready = 0, Collecting = 1, Collected = 2, Hidden = 3 };

    Coin(Scene* scene, CoinResource& resource) : mResource(resource), mScene(scene) {}
    // A coin made without a texture manager has no resource of its kind:
    // it uses an empty one (no radius, no sprite, no frames).
    Coin(Scene* scene, CoinResource* resource) : Coin(scene, resource != nullptr ? *resource : emptyResource()) {}

    ECollideObjectType getClass() const override { return ECO_Coin; }
    // The placement (lifted by the radius), then reset(); False when the
    // placement is refused.
    Boolean init(const SResource* entry, TextureManager* textures) override;
    // Back in its section's sub-space, ready.
    void reset() override;
    // The collect animation's step, then the visibility.
    void update(fx32 dt) override;
    // Queued with the scene's billboard service while visible, ready or
    // collecting.
    void render() override;
    // Ready again (the animation's timer and frame stay).
    void resetLapFinished(unsigned lap) override;
    // The swept hit test of a kart of the coin's section while ready.
    CollideResult collide(CollideObject* other) override;
    // Collects a ready coin: payment for the player's kart, the animation,
    // the sound unless the race is over.
    void onCollide(CollideInfo& info) override;

    VecFx32 GetPosition() const override;
    BillboardScale GetScale() const override;
    uint32_t GetTextureId() const override;
    BillboardUV GetTextureUV() const override;

    CoinResource& mResource;
    Scene* mScene;
    int32_t mState = Ready;
    fx32 mEffectTime = 0;
    int32_t mEffectFrame = 0;

protected:
    // The state a coin ends in once its collect animation is over.
    virtual int32_t stateAfterCollect() const { return Collected; }

private:
    static CoinResource& emptyResource();
    void pay(const CollideObject* kart) const;
};
