// VOR_PicnicTable: a table on the road (class 18, as the crate's). The
// first kart of its section that runs into it has its speed scaled by the
// slow-down factor; the table then leaves (gone two updates later) until
// the track objects are reset.
#pragma once
#include "RacingEngine/GamePlay/TrackObject/PicnicTableResources.h"
#include "RacingEngine/Physics/Shapes/Sphere.h"
#include "RacingEngine/Track/TrackObject.h"

class VOR_PicnicTable : public TrackObject {
public:
    enum State : int32_t { Standing = 1, Hit = 2, Leaving = 3 };

    // Made without a texture manager (no record): an empty record.
    explicit VOR_PicnicTable(PicnicTableResources* resource)
        : mRes(resource != nullptr ? resource : &PicnicTableResources::empty()) {}

    ECollideObjectType getClass() const override { return ECO_Crate; }
    // On the ground of its section raised by the record's height, the
    // collision sphere there; False when the placement is refused.
    Boolean init(const SResource* entry, TextureManager* textures) override;
    // Back in its section's sub-space, standing and enabled.
    void reset() override;
    void release() override {}
    // Hit, then leaving, then disabled; a standing table updates its
    // visibility.
    void update(fx32 dt) override;
    // A kart of the table's section whose sphere overlaps the table's,
    // while the table stands.
    CollideResult collide(CollideObject* other) override;
    // Scales the kart's speed by the slow-down factor; the table is hit.
    void onCollide(CollideInfo& info) override;
    // Hands the sprite to the billboard renderer while seen and standing
    // (an entry point that draws nothing).
    void render() override;

    PicnicTableResources* mRes;  // never null
    int32_t mState = Standing;
    Sphere mSphere;
};
