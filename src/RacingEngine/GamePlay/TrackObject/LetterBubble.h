// LetterBubble: a floating letter (or two-letter group) on the track. It
// bobs up and down (only the drawn sprite moves; collision stays at the
// base position), bursts when a kart drives through it, plays its burst
// animation and returns after the reborn time. The word games derive
// their bubbles from it and choose the text.
#pragma once
#include <cstdint>
#include <string>

#include "RacingEngine/Display/IBillboardRenderInterface.h"
#include "RacingEngine/GamePlay/TrackObject/LetterBubbleResource.h"
#include "RacingEngine/Track/TrackObject.h"

class Car;
class Scene;

class LetterBubble : public TrackObject, public IBillboardRenderInterface {
public:
    enum State : int32_t { Whole = 0, Bursting = 1, Gone = 2 };

    LetterBubble(Scene* scene, LetterBubbleResource& resource) : mResource(resource), mScene(scene) {}
    // A bubble made without a texture manager has no resource of its kind:
    // it uses an empty one (no size, no textures, no motion).
    LetterBubble(Scene* scene, LetterBubbleResource* resource)
        : LetterBubble(scene, resource != nullptr ? *resource : emptyResource()) {}

    // The placement, then reset(); False when the placement is refused.
    Boolean init(const SResource* entry, TextureManager* textures) override;
    // Back in its section's sub-space, whole, at the base, rising.
    void reset() override;
    void update(fx32 dt) override;
    // A kart of the bubble's section whose motion of this frame passes
    // within the two radii, while the bubble is enabled and whole.
    CollideResult collide(CollideObject* other) override;
    // Bursts a whole bubble, with its sound unless the race is over.
    void onCollide(CollideInfo& info) override;
    // Seen by the current camera (a sphere of three sizes, medium far plane).
    void updateVisibility() override;
    // Queued with the scene's billboard service while visible, enabled and
    // not gone.
    void render() override;

    VecFx32 GetPosition() const override;
    BillboardScale GetScale() const override;
    uint32_t GetTextureId() const override;
    BillboardUV GetTextureUV() const override;

    // Bursts the bubble silently.
    void onMessageLetterBubbleBroken(Car*);

    LetterBubbleResource& mResource;
    Scene* mScene;
    Boolean mRising = False;
    std::string mText;
    int32_t mGroupId = 0;
    fx32 mEffectTime = 0;
    fx32 mHoverOffset = 0;
    Vector3Fx mBasePosition;
    int32_t mState = Whole;
    int32_t mEffectFrame = 0;

private:
    static LetterBubbleResource& emptyResource();
    void bob(fx32 dt);
    void animateBurst(fx32 dt);
    void burst();
    const NTTexture* currentTexture() const;
};
