// OilSlick: the oil-slick power-up (type 2): a flat patch left on the
// track where its user stands, a collide object (class 47) of the sub-space
// of its section. It arms after 3.0 s; from then on the first kart whose
// motion of a frame passes over it (its user too) spins and keeps only
// part of its speed, and the slick is gone.
#pragma once
#include "General/Math/FxMtx.h"
#include "RacingEngine/Physics/Shapes/Sphere.h"
#include "RacingEngine/Track/CollideObject.h"
#include "RacingEngine/Weapon/Weapon.h"
#include "ZogKart/GameObjects/PowerUp/OilSlickResource.h"

class OilSlick : public Weapon, public CollideObject {
public:
    enum { STATE_ARMING = 0, STATE_ARMED = 1, STATE_HIT = 2 };
    static constexpr fx32 kArmingTime = 12288;  // 3.0 s
    static constexpr fx32 kRadius = 4096;       // 1.0

    // Dropped at the user's place on the road (a null user: at the origin,
    // on no section, filed nowhere).
    OilSlick(int id, Car* owner, OilSlickResource& resource);

    void applyEffect(Car& kart, void*) override;
    void discardEffect(Car&, void*) override { killWeapon(); }
    void update(fx32 dt, const WeaponUpdateData&) override;
    // Queues every four-corner display list of the model as a quad on the
    // scene's quad service; other lists are skipped and traced.
    void render() override;
    // Leaves the sub-space, then dies.
    void killWeapon() override;

    // Only armed, only karts: the kart's motion of this frame passing
    // within its sphere radius plus 1.0 of the centre.
    CollideResult collide(CollideObject* other) override;
    void onCollide(CollideInfo& info) override;
    ECollideObjectType getClass() const override { return ECO_OilSlick; }
    int getTrackSectionIndex() const override;

    // The model's placement: the slick's frame (rows: the road's shape
    // direction, which runs across the road, the road normal, and their
    // product along the road) at the drop position, under modelView.
    void modelMatrix(const MtxFx44& modelView, MtxFx44& out) const;

    Sphere mSphere;
    fx32 mArmingTimer = 0;
    OilSlickResource& mRes;
    Vector3Fx mFrameForward{4096, 0, 0};
    Vector3Fx mFrameUp{0, 4096, 0};
    Vector3Fx mFrameSide{0, 0, 4096};
    Vector3Fx mDropPosition;

private:
    // The road's shape frame at the start of the slick's section, turned
    // half a turn on a reversed track.
    void takeSectionFrame();
};
