// Makes particles bounce off an infinite plane: one that would cross it from
// its front side during the pass is put back at the crossing, pushed back by
// the rest of its motion and given a mirrored, damped velocity.
#pragma once
#include "General/ParticleSystem/particle/Base/OgreParamCommands.h"
#include "General/ParticleSystem/particle/OgreParticleAffector.h"
#include "RacingEngine/Common/Vector3Fx.h"

namespace Ogre {

class DeflectorPlaneAffector : public ParticleAffector {
public:
    class CmdPlanePoint;
    class CmdPlaneNormal;
    class CmdBounce;

    explicit DeflectorPlaneAffector(ParticleSystem* psys);
    void _affectParticles(ParticleSystem* system, fx32 dt) override;

    void setPlanePoint(const Vector3Fx& pos) { mPlanePoint = pos; }
    Vector3Fx getPlanePoint() const { return mPlanePoint; }
    // Not normalised: the plane's offset is divided by its length, the
    // particles' terms are not.
    void setPlaneNormal(const Vector3Fx& normal) { mPlaneNormal = normal; }
    Vector3Fx getPlaneNormal() const { return mPlaneNormal; }
    void setBounce(fx32 bounce) { mBounce = bounce; }
    fx32 getBounce() const { return mBounce; }

protected:
    Vector3Fx mPlanePoint = Vector3Fx::ZERO;
    Vector3Fx mPlaneNormal = Vector3Fx::UNIT_Y;
    fx32 mBounce = 4096;

    static CmdPlanePoint msPlanePointCmd;
    static CmdPlaneNormal msPlaneNormalCmd;
    static CmdBounce msBounceCmd;
};

class DeflectorPlaneAffector::CmdPlanePoint
    : public VectorCommand<DeflectorPlaneAffector, &DeflectorPlaneAffector::getPlanePoint,
                           &DeflectorPlaneAffector::setPlanePoint> {};
class DeflectorPlaneAffector::CmdPlaneNormal
    : public VectorCommand<DeflectorPlaneAffector, &DeflectorPlaneAffector::getPlaneNormal,
                           &DeflectorPlaneAffector::setPlaneNormal> {};
class DeflectorPlaneAffector::CmdBounce : public RealCommand<DeflectorPlaneAffector, &DeflectorPlaneAffector::getBounce,
                                                             &DeflectorPlaneAffector::setBounce> {};

}  // namespace Ogre
