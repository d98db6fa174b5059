// StaticObstacle: a sprite obstacle resting on the road (class 23). A kart
// of its section that drives into it, even across it within one frame, is
// turned over and thrown at speed 10.0; the obstacle itself never changes.
// It uses a crate record of its own kind's slot and is drawn in every frame.
#pragma once
#include "RacingEngine/Display/IBillboardRenderInterface.h"
#include "RacingEngine/GamePlay/TrackObject/CrateResources.h"
#include "RacingEngine/Track/TrackObject.h"

class Scene;

class StaticObstacle : public TrackObject, public IBillboardRenderInterface {
public:
    // Made without a texture manager (no record): an empty record. It is
    // drawn in every frame, in the camera's view or not, and the manager
    // draws only objects marked visible: it stays marked for good (it never
    // tests its visibility).
    StaticObstacle(Scene* scene, CrateResources* resource)
        : mRes(resource != nullptr ? resource : &CrateResources::empty()), mScene(scene) {
        mIsVisible = True;
    }

    ECollideObjectType getClass() const override { return ECO_StaticObstacle; }
    // On the ground of its section, raised by the radius; False when the
    // placement is refused.
    Boolean init(const SResource* entry, TextureManager* textures) override;
    // Back in its section's sub-space.
    void reset() override;
    void update(fx32) override {}
    void release() override {}
    // A kart of the obstacle's section whose motion of this frame passes
    // within the crate radius plus its own sphere's.
    CollideResult collide(CollideObject* other) override;
    // Turns the kart over: roll direction 5, speed 10.0, the turn-over bit.
    void onCollide(CollideInfo& info) override;
    // Queued with the scene's billboard service in every frame, seen or not.
    void render() override;

    VecFx32 GetPosition() const override;
    BillboardScale GetScale() const override;
    uint32_t GetTextureId() const override;
    BillboardUV GetTextureUV() const override;

    CrateResources* mRes;  // never null
    Scene* mScene;
};
