// ExtraCoinBox: the coin box (class 22), a spinning model. A kart that
// drives into a closed box opens it: the extra coins of its group show,
// the opening animation plays as a sprite that follows the kart, and the
// closed box comes back after the respawn wait.
#pragma once
#include <cstdint>

#include "RacingEngine/Display/IBillboardRenderInterface.h"
#include "RacingEngine/GamePlay/TrackObject/ExtraCoinBoxResource.h"
#include "RacingEngine/Track/TrackObject.h"

class Car;
class Scene;

class ExtraCoinBox : public TrackObject {
public:
    enum State : int32_t { Closed = 0, Opening = 1, Waiting = 2 };

    // The opening animation's sprite, drawn at the kart that opened the box.
    class ExtraCoinBoxBillBoardPhase : public IBillboardRenderInterface {
    public:
        explicit ExtraCoinBoxBillBoardPhase(const ExtraCoinBox* box) : mBox(box) {}
        // The opener's position, read at each draw; the box's own
        // position while no kart opened it.
        VecFx32 GetPosition() const override;
        BillboardScale GetScale() const override;
        // The current frame while opening; 0 otherwise (and for a frame
        // outside the list).
        uint32_t GetTextureId() const override;
        BillboardUV GetTextureUV() const override;

    private:
        const ExtraCoinBox* mBox;
    };

    ExtraCoinBox(Scene* scene, ExtraCoinBoxResource& resource) : mScene(scene), mResource(resource) {}
    // A box made without a texture manager has no resource of its kind: it
    // uses an empty one (no radius, no model, no frames).
    ExtraCoinBox(Scene* scene, ExtraCoinBoxResource* resource)
        : ExtraCoinBox(scene, resource != nullptr ? *resource : emptyResource()) {}

    ECollideObjectType getClass() const override { return ECO_ExtraCoinBox; }
    // The placement (lifted by the box height) and "groupid", then
    // reset(); False when the placement is refused.
    Boolean init(const SResource* entry, TextureManager* textures) override;
    // Back in its section's sub-space, closed, unturned, timer cleared.
    void reset() override;
    // Spin, opening animation or respawn wait, then the visibility.
    void update(fx32 dt) override;
    // While visible: the model turned by the angle when closed, the sprite
    // when opening, nothing while waiting.
    void render() override;
    // The swept hit test of a kart of the box's section while closed.
    CollideResult collide(CollideObject* other) override;
    // Opens the box for the kart: the animation, the group's coins, the
    // sound unless the race is over.
    void onCollide(CollideInfo& info) override;

    // Translates to the position and turns by the angle about y, in GL
    // fixed point, on the current model-view matrix.
    void applyModelTransform() const;

    ExtraCoinBoxBillBoardPhase mBillboardPhase{this};
    int32_t mEffectFrame = 0;
    Car* mOpener = nullptr;
    Scene* mScene;
    int32_t mGroupId = 0;
    fx32 mEffectTime = 0;
    // Degrees, kept within [0, 360.0) so that the GL angle never overflows.
    fx32 mAngle = 0;
    int32_t mState = Closed;
    ExtraCoinBoxResource& mResource;

private:
    static ExtraCoinBoxResource& emptyResource();
};
