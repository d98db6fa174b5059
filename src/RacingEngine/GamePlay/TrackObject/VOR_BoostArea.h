// VOR_BoostArea: a boost pad on the road. A kart on the ground that enters
// it starts a boost; while the camera sees it, it draws itself as textured
// quads handed to the scene's quad service. Its kind's shared resource
// holds the boost time and the pad model; a pad made without it (no
// texture manager) neither boosts nor draws.
#pragma once
#include "RacingEngine/GamePlay/TrackObject/BoostAreaResources.h"
#include "RacingEngine/GamePlay/TrackObject/KartContact/VOR_StaticAreaTrackObject.h"

struct MtxFx44;

class VOR_BoostArea : public VOR_StaticAreaTrackObject {
public:
    explicit VOR_BoostArea(BoostAreaResources* resources) : mResources(resources) {}

    // A kart on the ground inside.
    CollideResult collide(CollideObject* other) override;
    // A boost of the shared duration with its sound; a boosting kart keeps its own.
    void onCollide(CollideInfo& info) override;
    ECollideObjectType getClass() const override { return ECO_BoostArea; }
    // Visible while the current camera sees a sphere of the larger side at
    // the position (medium far plane).
    void update(fx32 dt) override;
    // Queues one quad per pad list, corners in view space.
    void render() override;
    // The placement, then the road normal.
    Boolean init(const SResource* entry, TextureManager* textures) override;

    // scale (width, 1.0, length) x road frame x translation (position, y +
    // 0.2) x modelView, row-vector order.
    void padMatrix(const MtxFx44& modelView, MtxFx44& out) const;

    BoostAreaResources* mResources;
    Vector3Fx mNormal;
    fx32 mNormalY = 0;
};
